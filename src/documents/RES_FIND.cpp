#include "documents/RES_FIND.h"

#include "common/ErrorTrap.h"
#include "documents/RES_ShowFile.h"
#include "shell/MDIForm1.h"
#include "shell/Twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>

namespace {
QPointer<RES_FIND> loadedDialog;
} // namespace

RES_FIND *RES_FIND::instance() { return loadedDialog.data(); }

RES_FIND *RES_FIND::showDialog() {
    if (!loadedDialog) {
        loadedDialog = new RES_FIND(MDIForm1::instance());
        loadedDialog->Form_Load();
    }
    loadedDialog->show();
    loadedDialog->raise();
    return loadedDialog.data();
}

void RES_FIND::unload() {
    if (RES_FIND *dialog = loadedDialog.data()) {
        loadedDialog = nullptr;
        dialog->close();
        delete dialog;
    }
}

RES_FIND::RES_FIND(QWidget *parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("RES_FIND"));
    setWindowTitle(QStringLiteral("Find"));
    setModal(false);

    const auto place = [this](QWidget *control, const char *name, int left, int top, int width, int height) {
        control->setObjectName(QString::fromLatin1(name));
        control->setGeometry(twips(left), twips(top), twips(width), twips(height));
    };
    Label1 = new QLabel(QStringLiteral("Find What:"), this);
    place(Label1, "Label1", 120, 150, 1100, 300);
    Text1 = new QLineEdit(this);
    place(Text1, "Text1", 1300, 120, 2500, 315);
    Label2 = new QLabel(QStringLiteral("Replace With:"), this);
    place(Label2, "Label2", 120, 600, 1200, 300);
    Text2 = new QLineEdit(this);
    place(Text2, "Text2", 1300, 570, 2500, 315);
    Check1 = new QCheckBox(QStringLiteral("Find Whole Word Only"), this);
    place(Check1, "Check1", 120, 1100, 2600, 300);
    Check2 = new QCheckBox(QStringLiteral("Match Case"), this);
    place(Check2, "Check2", 120, 1450, 2600, 300);
    Command1 = new QPushButton(QStringLiteral("Find Next"), this);
    place(Command1, "Command1", 3950, 120, 1300, 360);
    Command3 = new QPushButton(QStringLiteral("Replace"), this);
    place(Command3, "Command3", 3950, 560, 1300, 360);
    Command4 = new QPushButton(QStringLiteral("Replace All"), this);
    place(Command4, "Command4", 3950, 1000, 1300, 360);
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    place(Command2, "Command2", 3950, 1440, 1300, 360);
    Command1->setDefault(true);

    connect(Command1, &QPushButton::clicked, this, &RES_FIND::MeFind);
    connect(Command3, &QPushButton::clicked, this, &RES_FIND::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &RES_FIND::Command4_Click);
    connect(Command2, &QPushButton::clicked, this, [] { unload(); });
}

void RES_FIND::Form_Load() {
    // The page setup dialog of text documents would close here; it is not part of the program yet.
    setFixedSize(twips(5445), twips(2625));
    if (MDIForm1 *main = MDIForm1::instance())
        move(main->x() + twips(2100), main->y() + twips(1500));
    if (RES_ShowFile *window = RES_ShowFile::active()) {
        QString selected = window->RichTextBox1->textCursor().selectedText();
        selected.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        Text1->setText(selected);
        Text1->selectAll();
        EnDisComm(window->GetIsSolFile());
    }
}

void RES_FIND::EnDisComm(bool solver) {
    for (QWidget *control : {static_cast<QWidget *>(Command3), static_cast<QWidget *>(Command4),
                             static_cast<QWidget *>(Text2), static_cast<QWidget *>(Label2)})
        control->setEnabled(!solver);
}

int RES_FIND::options() const { return (Check1->isChecked() ? 2 : 0) + (Check2->isChecked() ? 4 : 0); }

void RES_FIND::MeFind() {
    const QString findText = Text1->text();
    if (findText.isEmpty())
        return;
    if (RES_ShowFile *window = RES_ShowFile::active())
        window->Find_Rich(findText, options(), true);
}

void RES_FIND::Command3_Click() {
    const QString replaceText = Text2->text();
    if (Text1->text().isEmpty())
        return;
    MeFind();
    if (RES_ShowFile *window = RES_ShowFile::active())
        window->Replace_Rich(replaceText);
}

void RES_FIND::Command4_Click() {
    const QString findText = Text1->text();
    if (findText.isEmpty())
        return;
    if (RES_ShowFile *window = RES_ShowFile::active())
        window->Replace_ALL(findText, Text2->text(), options());
}
