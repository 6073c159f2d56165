// A user's lines in a solver file around the solver program's own part, from the workbench: the run
// dialog and the real solver program keep them byte for byte, each once and in order, the earlier
// part taken out and the new one after them; the final message, the results check and the result
// window read the program's part and never take the user's lines for the solver's reason; a run the
// user stops says so and leaves the user's lines before the records.

#include "SolverRunFixture.h"

#include "solver/SolverOutputCheck.h"
#include "functions/ResultsFormat.h"
#include "solver/SolverUserLineFiles.h"
#include "solver/window/UnboundGrid.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QPushButton>

namespace {

using namespace SolverUserLineFiles;

const QString CrLf = QStringLiteral("\r\n");
const QString Success = QStringLiteral("The chemical kinetics problem has been successfully solved.");
const QString Abnormal = QStringLiteral("Solver has been terminated abnormally.");
const QString ShowOutput = QStringLiteral("\r\n\r\nShow output?");

class SolverRunUserLinesTest : public SolverRunFixture {
protected:
    // The run dialog on the solver file, Run Solver with the values the file holds, and the answer
    // to the final message; false when the dialog stays (its refusal in the prompts).
    bool runFromTheDialog(int answer) {
        SOL_RUN *dialog = SOL_RUN::load();
        QString file = solverFile;
        dialog->GETPASS(file);
        dialog->show();
        if (!Prompt::Script::texts().isEmpty())
            return false;
        Prompt::Script::answer(answer);
        dialog->Command5->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return SOL_RUN::loaded() == nullptr;
    }

    // A finished run's part of mechanism, written by the solver program.
    static std::string finishedPart(const std::string &mechanism) {
        const SolverProgramResults::InProcessRun run(mechanism);
        EXPECT_EQ(run.outcome.exitCode, 0) << run.progress;
        const std::string part = run.file.substr(mechanism.size());
        // Its mark line, then "!$RESULTS".
        EXPECT_EQ(SolverProgramResults::withoutIds(part).rfind(SolverProgramResults::markLine() + "!$RESULTS\r\n", 0), 0u);
        EXPECT_EQ(part.find("!$END\r\n"), part.size() - 7);
        return part;
    }

    static std::string after(const std::string &what) { return " The text from line " + what; }
};

// Through the run dialog and the real solver program, the table of files with a user's lines before
// an earlier run's part (finished, stopped, cut by a full disk inside a record, inside "!$RESULTS" or
// inside its header, failed, refused, none), after it, or both: after the run the file is the
// mechanism as the dialog writes it, the user's lines byte for byte and in their order, and the new
// results. The final message is the success, and the result window shows the new results with a note
// that names the user's lines before them. A file whose lines the program cannot tell from its own is
// left as the dialog wrote it, and the final message gives the program's reason.
// Off: it takes an earlier build's part for the program's, which the record of runs now keeps as
// the user's; to be rewritten on parts the record names.
TEST_F(SolverRunUserLinesTest, DISABLED_ARunFromTheDialogPutsItsResultsAfterTheUsersLines) {
    SolverResultFiles::setReaderConstants();
    // The mechanism and the results as the dialog and the program write them.
    writeSolverFile(shortRun());
    ASSERT_TRUE(runFromTheDialog(Prompt::No)) << str(Prompt::Script::texts().join('|'));
    const std::string first = solverFileBytes().toStdString();
    const std::string mechanism = mechanismPart(QByteArray::fromStdString(first)).toStdString();
    ASSERT_FALSE(mechanism.empty());
    const std::string finished = first.substr(mechanism.size());
    ASSERT_EQ(SolverProgramResults::withoutIds(finished).rfind(SolverProgramResults::markLine() + "!$RESULTS\r\n", 0), 0u);
    // The mark, the marker, the header and "!$END" aside.
    const long records = long(SolverProgramResults::splitLines(finished).size()) - 4;
    // The cases hold the part as an earlier build wrote it, without the mark line.
    const std::string older = finished.substr(finished.find("!$RESULTS\r\n"));

    for (const Case &c : cases(older)) {
        SCOPED_TRACE(c.what);
        Prompt::Script::reset();
        writeSolverFile(shortRun() + c.before + c.part + c.after);
        if (c.refused) {
            // The dialog may refuse the file itself (a line " End" in it); else the program does.
            const bool ran = runFromTheDialog(Prompt::No);
            EXPECT_EQ(solverFileBytes().toStdString(), (ran ? mechanism : shortRun()) + c.before + c.part + c.after);
            const QStringList texts = Prompt::Script::texts();
            ASSERT_EQ(texts.size(), 1);
            if (ran) {
                // The solver refused the file: the box says so, then the solver's reason.
                const QString refused = "The solver program did not run the solver file and left it as it was:" + CrLf;
                EXPECT_TRUE(texts[0].startsWith(refused + "The solver file is malformed at line ") ||
                            texts[0].startsWith(refused + "The solver file is left as it was: "))
                    << str(texts[0]);
                EXPECT_TRUE(texts[0].contains(QString::fromStdString(c.says))) << str(texts[0]);
                EXPECT_TRUE(texts[0].contains("The file is left as it was") ||
                            texts[0].contains("The solver file is left as it was: "))
                    << str(texts[0]);
                // The earlier results are no results of this run: nothing to show.
                EXPECT_FALSE(texts[0].contains("Show output?")) << str(texts[0]);
            }
            SOL_RUN::unload();
            continue;
        }
        ASSERT_TRUE(runFromTheDialog(Prompt::No)) << str(Prompt::Script::texts().join('|'));
        const std::string userLines = kept(mechanism, c);
        EXPECT_EQ(solverFileBytes().toStdString(), userLines + finished);

        // The output as Yes shows it, without the text window.
        SOL_Module::ShowSolverOutput(solverFile, false);
        QStringList texts = {Success + ShowOutput};
        if (const std::string note = noteBefore(mechanism, userLines.substr(mechanism.size())); !note.empty())
            texts << QString::fromStdString(note);
        EXPECT_EQ(str(Prompt::Script::texts().join('|')), str(texts.join('|')));
        MenuForm *form = MenuForm::loaded();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->results().ResultRecordCount - 1, records);
        MenuForm::unload();
    }
}

// The solver's part as a file holds it after a run that failed, was stopped or finished, with the
// user's lines between and after: the final message takes the solver's reason from its ERROR part
// alone, up to the part's closing line (in a file without one, to the end of the file, as before),
// never a user's line that begins with "Error"; the results check passes; the result window shows
// the records and names the user's first line after them. The program here leaves the file as it is.
TEST_F(SolverRunUserLinesTest, TheReadersTakeTheSolversPartAndNotTheUsersLines) {
    SolverResultFiles::setReaderConstants();
    const std::string mechanism = shortRun();
    const std::string finished = finishedPart(mechanism);
    standInSolver();
    const std::string failed = recordsOf(finished, 4) + "ERROR\r\n" + Reason + "\r\n!$END ERROR\r\n";
    const std::string stopped = recordsOf(finished, 5);
    const auto line = [&](const std::string &before) { return std::to_string(lineAfter(mechanism + Between + before)); };
    const std::string notRead =
        " on, after the results part, is no part of the run and was not read: \"" + FirstAfterLine + "\".";
    // The user's lines before the part, its first and last lines that are not blank.
    const std::string betweenLines = "lines " + std::to_string(lineAfter(mechanism)) + " to " +
                                     std::to_string(lineAfter(mechanism + Between) - 1) + ", before the results part, ";
    const std::string between =
        " The text of " + betweenLines + "is no part of the run and was not read: \"" + FirstBetweenLine + "\".";
    struct Row {
        const char *what;
        std::string part, after;
        QString message;
        bool failed;
        long records;
        std::string note; // the result window's note up to its line of the records shown
    };
    const Row rows[] = {
        {"a finished run", finished, After, Success + ShowOutput, false,
         long(SolverProgramResults::splitLines(finished).size()) - 4,
         "The run finished; the text of " + betweenLines + "is no part of it and was not read: \"" +
             FirstBetweenLine + "\"; the text from line " + line(finished) +
             " on, after the results part's \"!$END\", is no part of it and was not read: \"" + FirstAfterLine +
             "\"."},
        {"a failed run", failed, After, Abnormal + CrLf + QString::fromStdString(Reason) + CrLf + ShowOutput, true, 4,
         "The run did not finish: the solver stopped it with the error at line " + line(recordsOf(finished, 4)) +
             ": " + Reason + between + after(line(failed)) + notRead},
        {"a failed run of an older build, without the closing line", recordsOf(finished, 4) + "ERROR\r\n" + Reason + "\r\n",
         "", Abnormal + CrLf + QString::fromStdString(Reason) + CrLf + ShowOutput, true, 4,
         "The run did not finish: the solver stopped it with the error at line " + line(recordsOf(finished, 4)) +
             ": " + Reason + between},
        {"a stopped run", stopped, After, Abnormal + CrLf + ShowOutput, false, 5,
         "The run did not finish: its records end at line " + std::to_string(lineAfter(mechanism + Between + stopped) - 1) +
             " without \"!$END\" (the run was stopped)." + between + after(line(stopped)) + notRead},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        writeSolverFile(mechanism + Between + r.part + r.after);
        const QByteArray before = solverFileBytes();

        bool checkFailed = true;
        QString checkMessage;
        SOL_Module::CheckSolverOutput(solverFile, checkFailed, checkMessage);
        EXPECT_FALSE(checkFailed) << str(checkMessage);

        Prompt::Script::reset();
        Prompt::Script::answer(Prompt::No);
        const Run run = runSolver();
        EXPECT_EQ(str(run.message), str(r.message));
        EXPECT_EQ(run.failed, r.failed);
        // The output as Yes shows it, without the text window.
        SOL_Module::ShowSolverOutput(solverFile, false);
        const QStringList texts = Prompt::Script::texts();
        ASSERT_GE(texts.size(), 1);
        EXPECT_EQ(str(texts[0]), str(r.message));
        MenuForm *form = MenuForm::loaded();
        ASSERT_NE(form, nullptr) << str(texts.join('|'));
        EXPECT_EQ(form->results().ResultRecordCount - 1, r.records);
        ASSERT_EQ(texts.size(), 2) << str(texts.join('|'));
        const std::string note = str(texts[1]);
        if (r.part == finished)
            EXPECT_EQ(note, r.note);
        else
            EXPECT_EQ(note.substr(0, note.find("\r\n")), r.note);
        MenuForm::unload();
        EXPECT_EQ(solverFileBytes(), before);
    }
}

// Closing the console stops the run: the final message says the user stopped it, and the file keeps
// the user's lines that stood before and after the earlier part, each once, the records written so
// far after them.
// Off: it takes an earlier build's part for the program's, which the record of runs now keeps as
// the user's; to be rewritten on parts the record names.
TEST_F(SolverRunUserLinesTest, DISABLED_ARunTheUserStopsSaysSoAndKeepsTheUsersLines) {
    const std::string mechanism = longRun();
    // An earlier run's part between the user's lines.
    const std::string header = "!$RESULTS\r\n" + ResultsFormat::headerLines({"A", "X", "Y", "P"})[0] + "\r\n";
    writeSolverFile(mechanism + Between + header + "!$END\r\n" + After);
    QElapsedTimer sinceStart;
    whileConsoleOpen([&](SolverConsole *console) {
        if (!sinceStart.isValid())
            sinceStart.start();
        if (!console->text().contains(" 4 species, 3 reactions; ") || sinceStart.elapsed() < 300)
            return false;
        console->close();
        return true;
    });
    Prompt::Script::answer(Prompt::No);
    const Run run = runSolver();

    const std::string file = SolverProgramResults::withoutIds(solverFileBytes().toStdString());
    // The user's lines, then the mark of the run's part and its opening.
    const std::string head = mechanism + Between + After + "\r\n" + SolverProgramResults::markLine() + header;
    ASSERT_EQ(file.substr(0, head.size()), head);
    EXPECT_EQ(file.find("!$END"), std::string::npos);
    // Records are written four at a time or more: the file may hold none yet.
    const bool none = file.size() == head.size();
    EXPECT_EQ(str(run.message), str(Abnormal + CrLf +
                                    (none ? QStringLiteral("The run was stopped before its first record.") + CrLf
                                          : QStringLiteral("The run was stopped before it finished.") + CrLf + ShowOutput)));
    EXPECT_EQ(run.icon, Prompt::Exclamation);
    EXPECT_FALSE(run.failed);
}

// How a run ended, through the run dialog: the final message's words and what Yes shows. The solver is
// a stand-in that appends to the file what the real program would have written by then, and then
// ends as the row says: by itself with exit code 0 or 1, stopped by the user (the console closed),
// killed from outside (another program, the system's out-of-memory killer), or ending with exit code
// 1 without an "ERROR" line (a program that could not open its file). Only the first is "solved".
TEST_F(SolverRunUserLinesTest, TheFinalMessageSaysHowTheRunEnded) {
    SolverResultFiles::setReaderConstants();
    writeSolverFile(shortRun());
    ASSERT_TRUE(runFromTheDialog(Prompt::No)) << str(Prompt::Script::texts().join('|'));
    const std::string first = solverFileBytes().toStdString();
    const std::string mechanism = mechanismPart(QByteArray::fromStdString(first)).toStdString();
    const std::string finished = first.substr(mechanism.size());
    // The mark, the marker, the header and "!$END" aside.
    const long records = long(SolverProgramResults::splitLines(finished).size()) - 4;
    const std::string failed = recordsOf(finished, 4) + "ERROR\r\n" + Reason + "\r\n!$END ERROR\r\n";
    const QString stopped = Abnormal + CrLf + QStringLiteral("The run was stopped before it finished.") + CrLf;
    const QString killed = Abnormal + CrLf +
                           QStringLiteral("The solver program was ended from outside (by the system or another "
                                          "program) before it finished");
    enum class End { Exit0, Exit1WithError, Exit1, Stop, Kill };
    const struct {
        const char *what;
        std::string earlier; // the file's part before the run
        std::string writes;  // what the solver appends before it ends
        End end;
        QString message;
        long shown; // records Yes shows; -1: no "Show output?"
    } rows[] = {
        {"finished", "", finished, End::Exit0, Success + ShowOutput, records},
        {"failed", "", failed, End::Exit1WithError, Abnormal + CrLf + QString::fromStdString(Reason) + CrLf + ShowOutput,
         4},
        {"stopped by the user before its first record", "", recordsOf(finished, 0), End::Stop,
         Abnormal + CrLf + QStringLiteral("The run was stopped before its first record.") + CrLf, -1},
        {"stopped by the user after its first records", "", recordsOf(finished, 5), End::Stop, stopped + ShowOutput, 5},
        {"stopped by the user before it changed the file", finished, "", End::Stop,
         Abnormal + CrLf + QStringLiteral("The run was stopped before its first record.") + CrLf, -1},
        {"killed before the file changed", finished, "", End::Kill,
         killed + QStringLiteral("; the solver file is as it was before the run.") + CrLf, -1},
        {"killed after the file changed", "", recordsOf(finished, 5), End::Kill, killed + "." + CrLf + ShowOutput, 5},
        {"exit code 1 without an ERROR line", finished, "", End::Exit1,
         Abnormal + CrLf + QStringLiteral("The solver program ended with exit code 1 and gave no reason.") + CrLf, -1},
    };
    const QString appended = program->file(QStringLiteral("appended.txt"));
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        Prompt::Script::reset();
        MenuForm::unload();
        TempProgram::writeAll(appended, QByteArray::fromStdString(row.writes));
        std::string script = "#!/bin/sh\nf=$(head -n 1 SolverFilePath.txt | tr -d '\\r')\ncat appended.txt >> \"$f\"\n";
        switch (row.end) {
        case End::Exit0:
            script += "exit 0\n";
            break;
        case End::Exit1WithError:
            script += "echo ERROR\necho '" + Reason + "'\nexit 1\n";
            break;
        case End::Exit1:
            script += "echo 'no file'\nexit 1\n";
            break;
        case End::Stop:
            script += "touch appended.done\nsleep 30\n";
            break;
        case End::Kill:
            script += "kill -9 $$\n";
            break;
        }
        QFile::remove(solver);
        QFile::remove(program->file(QStringLiteral("appended.done")));
        TempProgram::writeAll(solver, QByteArray::fromStdString(script));
        QFile::setPermissions(solver, QFile::permissions(solver) | QFile::ExeOwner);
        if (row.end == End::Stop) {
            const QString done = program->file(QStringLiteral("appended.done"));
            whileConsoleOpen([done](SolverConsole *console) {
                if (!QFileInfo::exists(done))
                    return false;
                console->close();
                return true;
            });
        }
        writeSolverFile(shortRun() + row.earlier);
        ASSERT_TRUE(runFromTheDialog(Prompt::Yes)) << str(Prompt::Script::texts().join('|'));
        const QStringList texts = Prompt::Script::texts();
        ASSERT_GE(texts.size(), 1);
        EXPECT_EQ(str(texts[0]), str(row.message));
        MenuForm *form = MenuForm::loaded();
        if (row.shown < 0) {
            EXPECT_EQ(texts.size(), 1) << str(texts.join('|'));
            EXPECT_EQ(form, nullptr);
        } else {
            ASSERT_NE(form, nullptr) << str(texts.join('|'));
            EXPECT_EQ(form->results().ResultRecordCount - 1, row.shown);
        }
        EXPECT_EQ(solverFileBytes().toStdString(), mechanism + row.earlier + row.writes);
    }
}

} // namespace
