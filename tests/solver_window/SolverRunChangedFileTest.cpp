// The run dialog's solver file and the program's text windows: a text window cannot save the file
// while the dialog holds it, so the run has no change of the program's own to lose and writes
// without a question. Another program's change is asked about (SolverRunWriteBackTest), anew when
// the file changes again while the question is up.

#include "SolverRunFixture.h"
#include "documents/RES_ShowFile.h"
#include "shell/DocumentOpening.h"
#include "support/RealBoxes.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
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
        EXPECT_FALSE(shown.contains("has been changed")) << shown.toStdString();
    const QByteArray written = TempProgram::readAll(path);
    EXPECT_TRUE(written.contains("\r\n 2.00E+00 !Initial Pressure, atm\r\n"));
    EXPECT_FALSE(written.contains("note"));
}

// Yes answers the question about the file as it was when the question came up: a change made while
// it is up is asked about anew, and nothing is written over it unasked. No to the new question
// keeps both changes and shows the file as it now is.
TEST_F(SolverRunChangedFileTest, AChangeWhileTheQuestionIsUpIsAskedAboutAnew) {
    standInSolver();
    const QByteArray original = QByteArray::fromStdString(shortRun());
    writeSolverFile(shortRun());
    QFile::remove(program->file(QStringLiteral("SolverFilePath.txt")));
    SOL_RUN *dialog = SOL_RUN::load();
    QString file = solverFile;
    dialog->GETPASS(file);
    dialog->show();
    const QString finalTime = dialog->Text4[1]->text();
    dialog->Text4[1]->setText("1E-3");
    const auto append = [this](const char *note) {
        ASSERT_EQ(QProcess::execute(QStringLiteral("/bin/sh"),
                                    {QStringLiteral("-c"), QStringLiteral("printf '%s\\r\\n' \"$2\" >> \"$1\""),
                                     QStringLiteral("sh"), solverFile, QString::fromLatin1(note)}),
                  0);
    };
    append("first note");

    QStringList asked;
    {
        const RealBoxes real;
        onMessageBox([&](QMessageBox *first) {
            asked << first->text();
            append("second note");
            onMessageBox([&](QMessageBox *second) {
                asked << second->text();
                // Whatever comes after it is answered from the script.
                Prompt::Script::enable();
                QAbstractButton *no = second->button(QMessageBox::No);
                (no ? no : second->buttons().first())->click();
            });
            first->button(QMessageBox::Yes)->click();
        });
        dialog->Command5->click();
    }
    const QString question =
        "The solver file '" + solverFile +
        "' has been changed by another program since the run dialog read it.\n\n"
        "Yes: write the dialog's run parameters and initial mole fractions into the file as it now is, keeping the "
        "other program's change, and run the solver.\n"
        "No: keep the file as it now is and show its run parameters and initial mole fractions in the dialog, "
        "without running the solver; Run Solver then asks no more unless the file changes again.";
    EXPECT_EQ(str(asked.join("\n---\n")), str(question + "\n---\n" + question));
    EXPECT_EQ(solverFileBytes().toStdString(), (original + "first note\r\nsecond note\r\n").toStdString());
    EXPECT_FALSE(QFile::exists(program->file(QStringLiteral("SolverFilePath.txt"))));
    ASSERT_EQ(SOL_RUN::loaded(), dialog);
    EXPECT_EQ(dialog->Text4[1]->text(), finalTime);
}

} // namespace
