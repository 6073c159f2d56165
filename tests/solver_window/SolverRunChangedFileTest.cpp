// The run dialog's solver file and the program's text windows: a text window cannot save the file
// while the dialog holds it, so the run has no change of the program's own to lose and writes
// without a question. (Another program's change is asked about: SolverRunWriteBackTest.)

#include "SolverRunFixture.h"
#include "documents/RES_ShowFile.h"
#include "shell/DocumentOpening.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class SolverRunChangedFileTest : public SolverRunFixture {};

TEST_F(SolverRunChangedFileTest, ATextWindowCannotSaveTheFileTheDialogHolds) {
    standInSolver();
    const QString path = program->file(QStringLiteral("mechanism.txt"));
    const QByteArray original = QByteArray::fromStdString(shortRun());
    TempProgram::writeAll(path, original);
    Module1::OpenDocument(path);
    RES_ShowFile *text = RES_ShowFile::active();
    ASSERT_NE(text, nullptr);

    SOL_RUN *dialog = SOL_RUN::load();
    QString file = path;
    dialog->GETPASS(file);
    dialog->show();
    dialog->Text1->setText("2");

    QTextCursor cursor = text->RichTextBox1->textCursor();
    cursor.movePosition(QTextCursor::End);
    text->RichTextBox1->setTextCursor(cursor);
    QTest::keyClicks(text->RichTextBox1, "note");
    Prompt::Script::reset();
    bool cancelled = false;
    text->SVTXT(cancelled);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(Prompt::Script::texts(),
              QStringList{"The file '" + path + "' is open in a QUORVEL window. Please enter another file path."});
    EXPECT_EQ(TempProgram::readAll(path), original);

    Prompt::Script::reset();
    dialog->Command5->click();
    EXPECT_EQ(SOL_RUN::loaded(), nullptr) << Prompt::Script::texts().join("|").toStdString();
    for (const QString &shown : Prompt::Script::texts())
        EXPECT_FALSE(shown.contains("has been changed since it was opened")) << shown.toStdString();
    const QByteArray written = TempProgram::readAll(path);
    EXPECT_TRUE(written.contains("\r\n 2.00E+00 !Initial Pressure, atm\r\n"));
    EXPECT_FALSE(written.contains("note"));
}

} // namespace
