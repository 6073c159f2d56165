#include "common/widgets/ChartTextEditor.h"

#include "common/frame/ChartWindowCommands.h"
#include "common/state/ErrorTrap.h"
#include "common/frame/MainWindowServices.h"
#include "common/frame/Twips.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>

namespace {

QPointer<ChartTextEditor> mainEditor;

// The active chart window, or null when the active document window is none.
ChartWindowCommands *activeChart() {
    MainWindowServices *main = MainWindowServices::instance();
    QWidget *window = main ? main->activeDocumentWidget() : nullptr;
    return window ? qobject_cast<ChartWindowCommands *>(window) : nullptr;
}

} // namespace

ChartTextEditor::ChartTextEditor(QWidget *row) : QObject(row) {
    setObjectName(QStringLiteral("ChartTextEditor"));
    Command3 = new QPushButton(QStringLiteral("OK"), row);
    Command3->setObjectName(QStringLiteral("Command3"));
    RichTextBox6 = new QTextEdit(row);
    RichTextBox6->setObjectName(QStringLiteral("RichTextBox6"));
    RichTextBox6->setAcceptRichText(false);
    RichTextBox6->setLineWrapMode(QTextEdit::NoWrap);
    RichTextBox6->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichTextBox6->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RichTextBox6->document()->setDocumentMargin(2);
    RichTextBox6->installEventFilter(this);
    Text8 = new QLineEdit(QStringLiteral("SubSet"), row);
    Text8->setObjectName(QStringLiteral("Text8"));
    Text8->setReadOnly(true);
    Text8->setFocusPolicy(Qt::ClickFocus);
    Text8->installEventFilter(this);
    // The kind box looks like the button beside it.
    QPalette colours = Text8->palette();
    colours.setColor(QPalette::Base, Command3->palette().color(QPalette::Button));
    Text8->setPalette(colours);
    connect(Command3, &QPushButton::clicked, this, &ChartTextEditor::ChartFext);
    for (QWidget *control : {static_cast<QWidget *>(Command3), static_cast<QWidget *>(RichTextBox6),
                             static_cast<QWidget *>(Text8)})
        control->hide();
    mainEditor = this;
}

ChartTextEditor::~ChartTextEditor() {
    if (mainEditor == this)
        mainEditor = nullptr;
}

ChartTextEditor *ChartTextEditor::instance() { return mainEditor.data(); }

void ChartTextEditor::SetMode(bool visible, int subsetIndex) {
    ErrorTrap::run("MDI#013. ", [&] {
        SubsetIndex = subsetIndex;
        Command3->setVisible(visible);
        RichTextBox6->setVisible(visible);
        Text8->setVisible(visible);
        if (!visible)
            RichTextBox6->clear();
        else
            for (QWidget *control : {static_cast<QWidget *>(Text8), static_cast<QWidget *>(RichTextBox6),
                                     static_cast<QWidget *>(Command3)})
                control->raise();
    });
}

void ChartTextEditor::HideContr() {
    ErrorTrap::skip([this] {
        Text8->hide();
        Command3->hide();
        RichTextBox6->hide();
        RichTextBox6->clear();
    });
}

void ChartTextEditor::open(const QString &kind, const QString &text, int subsetIndex) {
    SetMode(true, subsetIndex);
    Text8->setText(kind);
    RichTextBox6->setPlainText(text);
}

QString ChartTextEditor::kind() const { return Text8->text(); }

QString ChartTextEditor::text() const { return RichTextBox6->toPlainText(); }

bool ChartTextEditor::isShown() const { return !Text8->isHidden(); }

void ChartTextEditor::ChartFext() {
    ErrorTrap::run("MDI#010 ", [this] {
        using Text = ChartWindowCommands::ChartText;
        const QString kind = Text8->text().trimmed();
        const QString text = RichTextBox6->toPlainText();
        ChartWindowCommands *chart = activeChart();
        // The editor belongs to its chart: without one it goes instead of acting.
        if (!chart) {
            HideContr();
            return;
        }
        if (kind == QLatin1String("Main Title"))
            chart->setChartText(Text::MainTitle, 0, text);
        else if (kind == QLatin1String("SubTitle"))
            chart->setChartText(Text::SubTitle, 0, text);
        else if (kind == QLatin1String("XAxis Label"))
            chart->setChartText(Text::XAxisLabel, 0, text);
        else if (kind == QLatin1String("YAxis Label"))
            chart->setChartText(Text::YAxisLabel, 0, text);
        else if (kind == QLatin1String("SubSet Label"))
            chart->setChartText(Text::SubsetLabel, SubsetIndex, text);
        else if (kind == QLatin1String("New Annotation"))
            chart->TextAnnotationsNew();
        else if (kind == QLatin1String("Annotation"))
            chart->TextAnnotationsOld();
        chart->Refr();
        chart->MustSave();
        chart->focusChart();
    });
}

void ChartTextEditor::layOut(int toolbarTop) {
    const int t = toolbarTop + twips(50);
    Command3->setGeometry(twips(9000), t - twips(50), twips(900), twips(300));
    RichTextBox6->setGeometry(twips(9000 - 3000 - 100), t - twips(70), twips(3000), twips(350));
    Text8->setGeometry(twips(9000 - 3000 - 100 - 1200 - 40), t - twips(20), twips(1200), twips(300));
}

bool ChartTextEditor::eventFilter(QObject *watched, QEvent *event) {
    if (watched == RichTextBox6 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            ChartFext();
            return true;
        }
    } else if (watched == Text8 && event->type() == QEvent::MouseButtonPress) {
        ErrorTrap::skip([] {
            MainWindowServices *main = MainWindowServices::instance();
            if (QWidget *window = main ? main->activeDocumentWidget() : nullptr) {
                if (auto *chart = qobject_cast<ChartWindowCommands *>(window))
                    chart->focusChart();
                else
                    window->setFocus();
            }
        });
        return true;
    }
    return QObject::eventFilter(watched, event);
}
