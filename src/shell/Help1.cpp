#include "shell/Help1.h"

#include "common/state/ErrorTrap.h"
#include "common/text/LineEnds.h"
#include "common/frame/MenuItems.h"
#include "common/state/REP_Module4.h"
#include "common/frame/Twips.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWindow>

Help1::Help1(QWidget *mainWindow) : QMainWindow(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("Help1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Quorvel"));

    RichTextBox1 = new QTextEdit(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setReadOnly(true);
    RichTextBox1->setLineWrapMode(QTextEdit::WidgetWidth);
    auto *frame = new QWidget(this);
    auto *margins = new QVBoxLayout(frame);
    margins->setContentsMargins(twips(110), twips(100), twips(190), twips(100));
    margins->addWidget(RichTextBox1);
    setCentralWidget(frame);

    QMenu *edit = menuBar()->addMenu(QStringLiteral("Edit"));
    edit->setObjectName(QStringLiteral("HELPED"));
    QAction *copy = MenuItems::addItem(edit, QStringLiteral("HELPCOPY"), QStringLiteral("Copy"));
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    QAction *selectAll = MenuItems::addItem(edit, QStringLiteral("HELPSELALL"), QStringLiteral("Select All"));
    selectAll->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    edit->addSeparator();
    QAction *exitItem = MenuItems::addItem(edit, QStringLiteral("HELPEXIT"), QStringLiteral("Exit"));
    QMenu *format = menuBar()->addMenu(QStringLiteral("Format"));
    format->setObjectName(QStringLiteral("HFORMAT"));
    QMenu *sizes = format->addMenu(QStringLiteral("Text Size"));
    sizes->setObjectName(QStringLiteral("HFONT"));
    FONTLarge = MenuItems::addItem(sizes, QStringLiteral("FONTLarge"), QStringLiteral("Large"));
    FONTMedium = MenuItems::addItem(sizes, QStringLiteral("FONTMedium"), QStringLiteral("Medium"));
    FONTSmall = MenuItems::addItem(sizes, QStringLiteral("FONTSmall"), QStringLiteral("Small"));
    for (QAction *item : {FONTLarge, FONTMedium, FONTSmall})
        item->setCheckable(true);

    connect(copy, &QAction::triggered, RichTextBox1, &QTextEdit::copy);
    connect(selectAll, &QAction::triggered, this,
            [this] { ErrorTrap::run("H1#01. ", [this] { RichTextBox1->selectAll(); }); });
    connect(exitItem, &QAction::triggered, this, &QWidget::close);
    connect(FONTLarge, &QAction::triggered, this, [this] { FntSize(14); });
    connect(FONTMedium, &QAction::triggered, this, [this] { FntSize(11); });
    connect(FONTSmall, &QAction::triggered, this, [this] { FntSize(9); });

    FONTMedium->setChecked(true);
    FONTLarge->setChecked(false);
    FONTSmall->setChecked(false);
    if (mainWindow) {
        const QRect main = mainWindow->frameGeometry();
        move(main.left() + twips(2100), main.top() + twips(1500));
        // Kept above the main window without being one of its children.
        winId();
        if (windowHandle() && mainWindow->windowHandle())
            windowHandle()->setTransientParent(mainWindow->windowHandle());
    }
    resize(twips(12000), twips(7500));
    HelpTxt();
    OPENHELP();
}

void Help1::HelpTxt() {
    const QString crlf = QStringLiteral("\r\n");
    const QString dashes(67, QLatin1Char('-'));
    const QStringList table = {
        QStringLiteral("Format Feature         Symbol       Correct         Incorrect"),
        dashes,
        QStringLiteral("Decimal Symbol          . (Point)   123456789.00    123456789,00   "),
        QStringLiteral("                                    123.456E+23     123,456E+23    "),
        dashes,
        QStringLiteral("Digit Grouping          No          123456789.00    123.456.789.00 "),
        QStringLiteral("                                                    123,456,789.00 "),
        dashes,
        QStringLiteral("Negative Sign Symbol     -                                         "),
        dashes,
        QStringLiteral("Negative Sign Format                 -1.1            (1.1)         "),
        QStringLiteral("                                                     1.1-          "),
        dashes,
    };
    helpText =
        QStringLiteral("Number Format") + crlf + crlf +
        QStringLiteral("In most text databases on thermodynamics and chemical kinetics, a number ") +
        QStringLiteral("format with the decimal point as Decimal Symbol is used. The Quorvel ") +
        QStringLiteral("subroutines must process numeric data from these databases. Because of ") +
        QStringLiteral("this you must set an appropriate number format on your system. Main features ") +
        QStringLiteral("of the format are presented in the table.") + crlf + crlf;
    for (const QString &line : table)
        helpText += line + crlf;
    helpText += crlf;
}

void Help1::OPENHELP() {
    bool shown = false;
    ErrorTrap::skip([&] {
        RichTextBox1->hide();
        QFont font(QStringLiteral("Courier New"));
        font.setStyleHint(QFont::Monospace);
        RichTextBox1->document()->setDefaultFont(font);
        RichTextBox1->setPlainText(LineEnds::toLf(helpText));
        RichTextBox1->moveCursor(QTextCursor::Start);
        RichTextBox1->show();
        RichTextBox1->repaint();
        FntSize(11);
        shown = true;
    });
    // A window that cannot show its text goes, and with it the program, as its close does.
    if (!shown)
        close();
}

void Help1::FntSize(long size) {
    ErrorTrap::run("17#032. ", [this, size] {
        QTextCursor current = RichTextBox1->textCursor();
        QTextCharFormat plain;
        plain.setFontWeight(QFont::Normal);
        plain.setFontItalic(false);
        current.mergeCharFormat(plain);
        const int anchor = current.anchor();
        const int position = current.position();
        RichTextBox1->hide();

        QTextCursor whole(RichTextBox1->document());
        whole.select(QTextCursor::Document);
        QTextCharFormat sized;
        sized.setFontPointSize(static_cast<double>(size));
        whole.mergeCharFormat(sized);
        QTextBlockFormat paragraph;
        paragraph.setRightMargin(twips(200));
        whole.mergeBlockFormat(paragraph);

        QTextCursor restored(RichTextBox1->document());
        restored.setPosition(anchor);
        restored.setPosition(position, QTextCursor::KeepAnchor);
        RichTextBox1->setTextCursor(restored);
        RichTextBox1->show();

        FONTLarge->setChecked(size == 14);
        FONTMedium->setChecked(size == 11);
        FONTSmall->setChecked(size == 9);
    });
}

void Help1::closeEvent(QCloseEvent *event) {
    ErrorTrap::run("H1#03. ", [] { REP_Module4::EndProgram(); });
    QMainWindow::closeEvent(event);
}
