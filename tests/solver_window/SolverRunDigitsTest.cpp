// The run dialog gives the run the digits typed: the run parameters and initial mole fractions go
// into the solver file with every digit the typed number needs (the older columns where they hold
// it), the dialog opened again and the settings recalled show them, and the solver program reads
// them back. A line "End" of the user's after the mechanism's " End" is the user's.

#include "SolverRunDialogFixture.h"

#include "common/widgets/Prompt.h"
#include "solverprogram/SolverInput.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>

namespace {

class SolverRunDigitsTest : public SolverRunDialogFixture {
protected:
    void SetUp() override {
        SolverRunDialogFixture::SetUp();
        standInSolver();
    }

    static void closeDialog() {
        SOL_RUN::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// Typed fractions and parameters with more digits than the older columns keep: the file carries
// them to the last digit, the solver program reads the typed numbers, the dialog opened on the file
// shows them and Save then Enter recalls them. Numbers within the older columns keep their text.
TEST_F(SolverRunDigitsTest, TheRunGetsTheDigitsTypedAndTheDialogShowsThem) {
    const struct {
        const char *what;
        QString fractionA, fractionB; // typed
        QString finalTime;            // typed
        QByteArray lineA, lineB;      // the fraction columns from 75 of the species lines
        QByteArray line20;
        double xA, xB, tf;
    } cases[] = {
        {"five and six digits", "0.20946", "0.000123456", "1.23456789012E-3", "2.0946E-01", "1.23456E-04",
         " 1.23456789012E-03 !Final Time", 0.20946, 0.000123456, 1.23456789012E-3},
        {"fifteen digits", "0.209461234567891", "1.23456789012345E-4", "0.001", "2.09461234567891E-01",
         "1.23456789012345E-04", " 1.00E-03 !Final Time", 0.209461234567891, 1.23456789012345E-4, 0.001},
        {"the older columns' digits", "0.25", "0.125", "2E-3", "2.500E-01 ", "1.250E-01 ",
         " 2.00E-03 !Final Time", 0.25, 0.125, 2E-3},
    };
    for (const auto &c : cases) {
        const QString path = runFile();
        SOL_RUN *dialog = open(path);
        ASSERT_TRUE(Prompt::Script::texts().isEmpty()) << c.what;
        typeFraction(dialog, 1, c.fractionA);
        typeFraction(dialog, 2, c.fractionB);
        dialog->Text4[1]->setText(c.finalTime);
        dialog->Command5->click();
        ASSERT_EQ(SOL_RUN::loaded(), nullptr) << c.what << ": " << Prompt::Script::texts().join('|').toStdString();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        const QByteArray bytes = TempProgram::readAll(path);
        const QList<QByteArray> lines = bytes.split('\n');
        EXPECT_EQ(lines[19].chopped(1), c.line20) << c.what;
        EXPECT_EQ(lines[34].chopped(1).mid(74), c.lineA) << c.what;
        EXPECT_EQ(lines[38].chopped(1).mid(74), c.lineB) << c.what;
        const SolverInput input = SolverInputReader::read(std::string_view(bytes.constData(), std::size_t(bytes.size())));
        EXPECT_EQ(input.species[0].x0, c.xA) << c.what;
        EXPECT_EQ(input.species[1].x0, c.xB) << c.what;
        EXPECT_EQ(input.run.tf, c.tf) << c.what;

        // Opened again: the dialog shows what runs.
        dialog = open(path);
        EXPECT_EQ(fractionCells(dialog), (QStringList{QString::fromLatin1(c.lineA).trimmed(),
                                                      QString::fromLatin1(c.lineB).trimmed()}))
            << c.what;
        // Saved and recalled: the same.
        dialog->Command3->click();
        dialog->Command4->click();
        ASSERT_EQ(fractionCells(dialog), (QStringList{QString(), QString()})) << c.what;
        dialog->Command6->click();
        const QStringList recalled = fractionCells(dialog);
        ASSERT_EQ(recalled.size(), 2) << c.what;
        EXPECT_EQ(recalled[0].toDouble(), c.xA) << c.what << ": " << recalled[0].toStdString();
        EXPECT_EQ(recalled[1].toDouble(), c.xB) << c.what << ": " << recalled[1].toStdString();
        closeDialog();
        Prompt::Script::reset();
    }
}

// A line "End" the user typed after the Reactions block's " End", with the count of line 11
// complete, is no part of the mechanism: the dialog shows the file and the run writes it back with
// the user's lines.
TEST_F(SolverRunDigitsTest, AUsersEndAfterTheMechanismsEndIsTheUsers) {
    const QString path = runFile();
    const QByteArray notes = "My note on this run\r\nEnd\r\n";
    TempProgram::writeAll(path, TempProgram::readAll(path) + notes);
    SOL_RUN *dialog = open(path);
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join('|').toStdString();
    ASSERT_EQ(dialog->GridEX1->rowCount(), 2);
    typeFraction(dialog, 1, "1");
    // Another program touches the file while the dialog is open: the question is the one that keeps it.
    TempProgram::writeAll(path, TempProgram::readAll(path) + "another note\r\n");
    Prompt::Script::answer(Prompt::Yes);
    dialog->Command5->click();
    // The question first; the stand-in solver's run then ends without results, as it should.
    ASSERT_GE(Prompt::Script::shown().size(), 1);
    EXPECT_FALSE(Prompt::Script::shown()[0].text.contains("no longer holds")) << Prompt::Script::shown()[0].text.toStdString();
    EXPECT_EQ(Prompt::Script::shown()[0].buttons, Prompt::YesNo);
    EXPECT_TRUE(Prompt::Script::shown()[0].text.contains("Yes: write the dialog's run parameters and initial mole "
                                                         "fractions into the file as it now is"))
        << Prompt::Script::shown()[0].text.toStdString();
    EXPECT_TRUE(TempProgram::readAll(path).endsWith(notes + "another note\r\n"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A question whose Yes replaces the file, deleting what another program put there, has No as its
// default.
TEST_F(SolverRunDigitsTest, AQuestionWhoseYesReplacesTheFileDefaultsToNo) {
    const QString path = runFile();
    SOL_RUN *dialog = open(path);
    typeFraction(dialog, 1, "1");
    QStringList lines = fileLines(path);
    lines[34].replace(6, 1, QStringLiteral("C"));
    TempProgram::writeAll(path, (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    Prompt::Script::answer(Prompt::No);
    dialog->Command5->click();
    ASSERT_EQ(Prompt::Script::shown().size(), 1);
    EXPECT_TRUE(Prompt::Script::shown()[0].text.contains("Yes: replace the file"));
    EXPECT_EQ(Prompt::Script::shown()[0].buttons, Prompt::YesNo | Prompt::DefaultButton2);
    closeDialog();
}

// A carriage return left inside line 3 (a stream edit of the CR LF file) reads as a line break:
// the dialog names line 3, the line an editor shows it on, not the line the count then misses.
TEST_F(SolverRunDigitsTest, AStrayCarriageReturnIsNamedOnTheLineAnEditorShows) {
    const QString path = runFile();
    QByteArray bytes = TempProgram::readAll(path);
    const qsizetype at = bytes.indexOf("fixed format");
    ASSERT_GT(at, 0);
    bytes.insert(at, '\r');
    TempProgram::writeAll(path, bytes);
    SOL_RUN *dialog = open(path);
    EXPECT_EQ(Prompt::Script::texts().join('|').toStdString(),
              std::string("Sol#304. Line 3 of the solver file holds a carriage return without a line feed after it, "
                          "which reads as a line break: every later line stands one further down than an editor "
                          "shows it, and the file does not read (Line 10 of the solver file holds no '!': ''). Remove "
                          "the carriage return from line 3."));
    EXPECT_EQ(dialog->GridEX1->rowCount(), 0);
    closeDialog();
}

} // namespace
