// Running the solver program from the workbench: the console window, the scan of the solver file
// after the run, the final message and its buttons, the runs that fail (no program, a program
// closed half-way, a solver error, a results part cut short), and the main window's state.

#include "SolverRunFixture.h"

#include "solver/SolverOutputCheck.h"

#include "common/state/SOL_Module.h"
#include "common/text/Masks.h"
#include "functions/ResultsFormat.h"
#include "shell/DocumentOpening.h"
#include "solver/window/MenuForm.h"
#include "solver/window/SOL_RUN.h"


#include <QElapsedTimer>
#include <cerrno>
#include <cstring>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSignalSpy>

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString Success = QStringLiteral("The chemical kinetics problem has been successfully solved.");
const QString Abnormal = QStringLiteral("Solver has been terminated abnormally.");
const QString ShowOutput = QStringLiteral("\r\n\r\nShow output?");

using SolverRunTest = SolverRunFixture;

// What the solver left at the end of the file decides the message, its icon and its buttons. The
// program here leaves the file as written, so each case meets exactly the lines it names. The
// program's own part counts where it proves one; a file without one is read as the results format
// has always been read (markers in any letter case, between blanks).
TEST_F(SolverRunTest, TheEndOfTheFileDecidesTheMessage) {
    standInSolver();
    const std::string mechanism = shortRun();
    const std::string header = "!$RESULTS\r\n" + ResultsFormat::headerLines({"A", "B"})[0] + "\r\n";
    const std::string record =
        "        0.000000000E+00  1.000000000E+03  1.000000000E+00  0.000000000E+00\r\n";
    const std::string integrator = "The integrator failed at t = 1.000000000E-03 s with CV_CONV_FAILURE (-4).";
    const std::string words = "CVode: At t = 0.001 and h = 1e-20, the corrector convergence test failed repeatedly.";
    const std::string steps = "More steps are needed than the maximum number of steps, 150: the run reached t = "
                              "7.248063732E-05 s of 1.000000000E-03 s.";
    struct Case {
        const char *name;
        std::string tail;
        QString message;
        int buttons;
        int icon;
        bool failed;
    };
    const Case cases[] = {
        {"results and the end", header + record + record + "!$END\r\n", Success + ShowOutput, Prompt::YesNo,
         Prompt::Information, false},
        {"the end without results", "!$END\r\n", Success, Prompt::OKOnly, Prompt::Information, false},
        {"nothing after the mechanism", "", Abnormal + CrLf, Prompt::OKOnly, Prompt::Exclamation, false},
        {"results cut off", header + record, Abnormal + CrLf + ShowOutput, Prompt::YesNo, Prompt::Exclamation,
         false},
        {"an error without results", "ERROR\r\n" + integrator + "\r\n" + words + "\r\n",
         Abnormal + CrLf + QString::fromStdString(integrator + "\r\n" + words + "\r\n"), Prompt::OKOnly,
         Prompt::Exclamation, true},
        {"an error after results", header + record + "ERROR\r\n" + steps + "\r\n",
         Abnormal + CrLf + QString::fromStdString(steps) + CrLf + ShowOutput, Prompt::YesNo, Prompt::Exclamation,
         true},
        {"the end before an error", header + record + "!$END\r\nERROR\r\n" + steps + "\r\n", Success + ShowOutput,
         Prompt::YesNo, Prompt::Information, false},
        {"an error in other words than the solver's", "ERROR\r\nThe first line of the reason.\r\n   and its second  \r\n",
         Abnormal + CrLf + "The first line of the reason.\r\n   and its second  \r\n", Prompt::OKOnly,
         Prompt::Exclamation, true},
        {"markers in any letter case, between blanks, LF line ends",
         "   !$Results of the run\n" + record.substr(0, record.size() - 2) + "\n   !$end   \n",
         Success + ShowOutput, Prompt::YesNo, Prompt::Information, false},
        {"a word that only begins like the end", "!$ENDING\r\n", Abnormal + CrLf, Prompt::OKOnly,
         Prompt::Exclamation, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeSolverFile(mechanism + c.tail);
        Prompt::Script::reset();
        Prompt::Script::answer(Prompt::No);
        const Run run = runSolver();
        EXPECT_EQ(str(run.path), str(solverFile));
        EXPECT_EQ(str(run.message), str(c.message));
        EXPECT_EQ(run.icon, c.icon);
        EXPECT_EQ(run.failed, c.failed);
        const QList<Prompt::Shown> shown = Prompt::Script::shown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(str(shown[0].text), str(c.message));
        EXPECT_EQ(shown[0].buttons, c.buttons);
        EXPECT_EQ(shown[0].icon, c.icon);
        EXPECT_EQ(str(shown[0].title), "QUORVEL");
        // No is the end of it: no result window, no text window.
        EXPECT_EQ(MenuForm::loaded(), nullptr);
        EXPECT_TRUE(textWindows().isEmpty());
    }
}

// The header record after "!$RESULTS" is its lines whatever its labels read: a finished run whose
// species 51 is named ERROR... (the label that opens the header's second line) was solved.
TEST_F(SolverRunTest, ASpeciesNamedErrorInTheHeaderIsNoErrorPart) {
    standInSolver();
    for (const char *name : {"ERROR", "ERRORS-1"}) {
        SCOPED_TRACE(name);
        SolverResultFiles::Synthetic s;
        s.speciesCount = 51;
        s.records = 5;
        for (int j = 1; j <= 51; ++j)
            s.species.push_back(SolverResultFiles::syntheticSpecies(j));
        s.species[50].name = name;
        writeSolverFile(SolverResultFiles::text(s));
        Prompt::Script::reset();
        Prompt::Script::answer(Prompt::No);
        const Run run = runSolver();
        EXPECT_EQ(str(run.message), str(Success + ShowOutput));
        EXPECT_EQ(run.icon, Prompt::Information);
        EXPECT_FALSE(run.failed);
    }
}

// A real run: the console goes by itself when the solver ends, the message offers the output, and
// Yes opens the solver file as a text document in solver-file mode and the result window on it.
TEST_F(SolverRunTest, ASuccessfulRunOffersTheOutputAndYesShowsIt) {
    writeSolverFile(shortRun());
    const QByteArray mechanism = mechanismPart(solverFileBytes());
    ASSERT_FALSE(mechanism.isEmpty());
    whileConsoleOpen([&](SolverConsole *console) {
        // Should the console stay after the end, the test would wait for ever: close it and fail.
        if (!console->running() && console->isVisible()) {
            ADD_FAILURE() << "the console stayed open after the run";
            console->close();
            return true;
        }
        return false;
    });
    Prompt::Script::answer(Prompt::Yes);
    const Run run = runSolver();

    EXPECT_EQ(str(run.message), str(Success + ShowOutput));
    EXPECT_EQ(run.icon, Prompt::Information);
    EXPECT_FALSE(run.failed);
    EXPECT_EQ(str(run.path), str(solverFile));
    EXPECT_TRUE(consoles().isEmpty());

    const QByteArray after = solverFileBytes();
    EXPECT_TRUE(after.startsWith(mechanism));
    EXPECT_TRUE(after.endsWith("!$END\r\n"));
    ASSERT_EQ(str(Prompt::Script::texts().join('|')), str(Success + ShowOutput));

    const QList<RES_ShowFile *> texts = textWindows();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(str(texts[0]->windowTitle()), "SOLTMP.txt");
    EXPECT_TRUE(texts[0]->IsSolFile);
    MenuForm *form = MenuForm::loaded();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(str(form->results().ResultFilePath), str(solverFile));
    EXPECT_EQ(form->results().ResultSpeciesCount, 2);
}

// KeepConsoleOpen 1: the console shows the two lines of ours and the solver's output and stays
// after the end; the run is over, and its message shown, only once the user closes it. With 0 it
// closes by itself (previous test).
TEST_F(SolverRunTest, KeepConsoleOpenKeepsTheConsoleUntilTheUserClosesIt) {
    Globals::KeepConsoleOpen = 1;
    writeSolverFile(shortRun());
    QString shownText;
    qsizetype boxesBeforeClose = -1;
    int ticksAfterEnd = 0;
    whileConsoleOpen([&](SolverConsole *console) {
        if (console->running())
            return false;
        // The solver has ended; the console is still there half a second later.
        if (++ticksAfterEnd < 50)
            return false;
        EXPECT_TRUE(console->isVisible());
        EXPECT_EQ(console->windowModality(), Qt::ApplicationModal);
        shownText = console->text();
        boxesBeforeClose = Prompt::Script::shown().size();
        console->close();
        return true;
    });
    Prompt::Script::answer(Prompt::No);
    const Run run = runSolver();

    EXPECT_EQ(boxesBeforeClose, 0);
    EXPECT_EQ(str(run.message), str(Success + ShowOutput));
    const QStringList lines = shownText.split('\n');
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(str(lines[0]), "To end the task, click the button CLOSE (X) in this window.");
    EXPECT_EQ(str(lines[1]), str(QString(63, '-')));
    EXPECT_EQ(str(lines[2]), str("QUORVEL_SOLVER_5: " + solverFile));
    EXPECT_TRUE(shownText.contains("\n Finished at t = 5.000000000E-03 s: T = ")) << shownText.toStdString();
    EXPECT_TRUE(consoles().isEmpty());
}

// Without the solver program nothing runs: the wait ends at once, and the message says the run
// ended abnormally and why. The solver file is left as it was.
TEST_F(SolverRunTest, AMissingSolverProgramEndsTheRunAbnormallyAndSaysWhy) {
    Globals::KeepConsoleOpen = 1; // even a console that stays after a run does not wait here
    ASSERT_TRUE(QFile::remove(solver));
    writeSolverFile(shortRun());
    const QByteArray before = solverFileBytes();
    const Run run = runSolver();

    const QString message =
        Abnormal + CrLf + "The solver program '" + solver + "' could not be started." + CrLf;
    EXPECT_EQ(str(run.message), str(message));
    EXPECT_EQ(run.icon, Prompt::Exclamation);
    EXPECT_FALSE(run.failed);
    ASSERT_EQ(Prompt::Script::shown().size(), 1);
    EXPECT_EQ(Prompt::Script::shown()[0].buttons, Prompt::OKOnly);
    EXPECT_EQ(solverFileBytes(), before);
    EXPECT_TRUE(consoles().isEmpty());
}

// Closing the console while a long run goes on ends the solver process and the wait: the run is
// reported as ended abnormally, stopped by the user, the mechanism in the file is intact, nothing
// waits any longer.
TEST_F(SolverRunTest, ClosingTheConsoleEndsALongRunHalfWay) {
    writeSolverFile(longRun());
    const QByteArray mechanism = mechanismPart(solverFileBytes());
    ASSERT_FALSE(mechanism.isEmpty());
    qint64 pid = 0;
    QElapsedTimer sinceStart;
    whileConsoleOpen([&](SolverConsole *console) {
        if (!sinceStart.isValid())
            sinceStart.start();
        // Under way: the solver has read the file and started integrating.
        if (!console->text().contains(" 4 species, 3 reactions; ") || sinceStart.elapsed() < 300)
            return false;
        pid = console->processId();
        EXPECT_TRUE(console->running());
        console->close();
        return true;
    });
    Prompt::Script::answer(Prompt::No);
    const Run run = runSolver();

    ASSERT_GT(pid, 0);
    EXPECT_FALSE(processAlive(pid));
    EXPECT_TRUE(consoles().isEmpty());
    EXPECT_TRUE(run.message.startsWith(Abnormal + CrLf)) << run.message.toStdString();
    EXPECT_EQ(run.icon, Prompt::Exclamation);
    EXPECT_FALSE(run.failed);
    const QByteArray after = solverFileBytes();
    EXPECT_TRUE(after.startsWith(mechanism));
    EXPECT_FALSE(after.contains("!$END"));
    // The records the solver had written out are offered where the results check shows them; a run
    // stopped before its first record says so. The box has the buttons to match.
    bool checkFailed = true;
    QString checkMessage;
    SOL_Module::CheckSolverOutput(solverFile, checkFailed, checkMessage);
    const qsizetype header = after.indexOf("!$RESULTS");
    // Nothing after the marker and the header's line: no record.
    const bool none = header < 0 || after.indexOf("\r\n", after.indexOf("\r\n", header) + 2) + 2 >= after.size();
    EXPECT_EQ(str(run.message),
              str(Abnormal + CrLf +
                  (none ? "The run was stopped before its first record." : "The run was stopped before it finished.") +
                  CrLf + (checkFailed ? QString() : ShowOutput)));
    ASSERT_EQ(Prompt::Script::shown().size(), 1);
    EXPECT_EQ(Prompt::Script::shown()[0].buttons, checkFailed ? Prompt::OKOnly : Prompt::YesNo);
}

// A solver that stops with an error: its reason follows the abnormal-end line. A file it cannot
// read has no results, so only OK; a run that ran out of output lines has two records, which the
// result window refuses on Yes as incomplete. The mechanism stays in the file both times.
TEST_F(SolverRunTest, SolverErrorsAreReportedWithTheirReason) {
    // The first 17 lines of a solver file: the run parameters end there.
    std::string truncated;
    {
        const std::vector<std::string> lines = SolverProgramResults::splitLines(shortRun());
        for (std::size_t k = 0; k < 17; ++k)
            truncated += lines[k] + "\r\n";
    }
    writeSolverFile(truncated);
    Run run = runSolver();
    QByteArray after = solverFileBytes();
    EXPECT_TRUE(after.startsWith(QByteArray::fromStdString(truncated)));
    const qsizetype error = after.indexOf("\r\nERROR\r\n");
    ASSERT_GT(error, 0);
    // The reason up to the ERROR part's closing line, which ends the file.
    ASSERT_TRUE(after.endsWith("\r\n!$END ERROR\r\n"));
    const QString reason = QString::fromLatin1(after.mid(error + 9, after.size() - 13 - (error + 9)));
    ASSERT_FALSE(reason.trimmed().isEmpty());
    EXPECT_EQ(str(run.message), str(Abnormal + CrLf + reason));
    EXPECT_EQ(run.icon, Prompt::Exclamation);
    EXPECT_TRUE(run.failed);
    ASSERT_EQ(Prompt::Script::shown().size(), 1);
    EXPECT_EQ(Prompt::Script::shown()[0].buttons, Prompt::OKOnly);

    SolverProgramFiles::Parameters few = SolverProgramMechanisms::shortRunOf(1);
    few.maxRecords = 2;
    writeSolverFile(shortRun(few));
    const QByteArray mechanism = mechanismPart(solverFileBytes());
    Prompt::Script::reset();
    Prompt::Script::answer(Prompt::Yes);
    run = runSolver();
    after = solverFileBytes();
    EXPECT_TRUE(after.startsWith(mechanism));
    EXPECT_TRUE(run.failed);
    EXPECT_TRUE(run.message.startsWith(Abnormal + CrLf +
                                       "More output records are needed than the maximum number "
                                       "of output lines, 2: the run reached t = "))
        << run.message.toStdString();
    // Where the user raises the limit, as the run dialog names the field and its page.
    EXPECT_TRUE(run.message.endsWith(
        ".\r\nTo write more, raise \"Maximum number of lines in output\" (at most 10000) on the \"Options and "
        "Tips\" page of the run dialog, or write one out of every more accepted steps there.\r\n"))
        << run.message.toStdString();
    // Its two records are too few to show: no "Show output?" whose Yes ends in a second message.
    const QList<Prompt::Shown> shown = Prompt::Script::shown();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].buttons, Prompt::OKOnly);
    EXPECT_EQ(MenuForm::loaded(), nullptr);
    EXPECT_TRUE(textWindows().isEmpty());
}

// A line "ERROR" pasted into the Reactions block: the solver leaves the file as it is, and the message
// says why with the line's number, from what the solver wrote on its console; neither the stray line
// nor the reactions after it are taken for the outcome of the run.
TEST_F(SolverRunTest, AStrayErrorLineInTheMechanismIsReportedAndTheFileKept) {
    std::vector<std::string> lines = SolverProgramResults::splitLines(shortRun());
    ASSERT_EQ(lines[45], " 1    A<=>B");
    lines.insert(lines.begin() + 45, "ERROR");
    std::string text;
    for (const std::string &line : lines)
        text += line + "\r\n";
    writeSolverFile(text);
    const QByteArray before = solverFileBytes();

    const Run run = runSolver();
    EXPECT_EQ(solverFileBytes(), before);
    const QString reason = "The solver file is malformed at line 46: the line \"ERROR\" stands inside the Reactions "
                           "block, before the Reactions block's \" End\" at line 50; a results part begins only after "
                           "that line. The file is left as it was.";
    // The solver refused the file: the box says so, and what to do.
    EXPECT_EQ(str(run.message), str("The solver program did not run the solver file and left it as it was:" + CrLf +
                                    reason + CrLf + "Put right what this names, and run again." + CrLf));
    EXPECT_EQ(run.icon, Prompt::Exclamation);
    EXPECT_TRUE(run.failed);
    ASSERT_EQ(Prompt::Script::shown().size(), 1);
    EXPECT_EQ(Prompt::Script::shown()[0].buttons, Prompt::OKOnly);
}

// The output of a file whose results part was cut short, or is missing, is refused with the
// reason; nothing opens.
TEST_F(SolverRunTest, ShowSolverOutputRefusesAResultsPartCutShort) {
    writeSolverFile(shortRun());
    Prompt::Script::answer(Prompt::No);
    runSolver();
    const QByteArray finished = solverFileBytes();
    const qsizetype results = finished.indexOf("!$RESULTS\r\n");
    ASSERT_GT(results, 0);
    // The header and three records of the finished run.
    qsizetype cut = results;
    for (int line = 0; line < 5; ++line)
        cut = finished.indexOf("\r\n", cut) + 2;
    struct Case {
        const char *name;
        QByteArray bytes;
        QString message;
    };
    const Case cases[] = {
        {"three records", finished.left(cut), "', the output information is incomplete."},
        {"no results part", finished.left(results), "', output information not found."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempProgram::writeAll(solverFile, c.bytes);
        Prompt::Script::reset();
        SOL_Module::ShowSolverOutput(solverFile, true);
        EXPECT_EQ(str(Prompt::Script::texts().join('|')), str("In the file '" + solverFile + c.message));
        EXPECT_EQ(MenuForm::loaded(), nullptr);
        EXPECT_TRUE(textWindows().isEmpty());
    }
}

// The solver's results cannot all reach the disk (here a file-size limit on the solver, its signal
// ignored; a full disk alike): the run is not "successfully solved", and the message gives the
// reason the solver program wrote on its console.
TEST_F(SolverRunTest, AResultsWriteThatFailsIsReportedWithItsReason) {
    writeSolverFile(shortRun());
    const QByteArray mechanism = solverFileBytes();
    const QString real = program->file(QStringLiteral("solver_limited"));
    ASSERT_TRUE(QFile::rename(solver, real));
    TempProgram::writeAll(solver, "#!/bin/sh\ntrap '' XFSZ\nexec prlimit --fsize=" +
                                      QByteArray::number(mechanism.size() + 100) + " " + real.toUtf8() + "\n");
    QFile::setPermissions(solver, QFile::permissions(solver) | QFile::ExeOwner);
    Prompt::Script::answer(Prompt::No);
    const Run run = runSolver();
    EXPECT_TRUE(run.failed);
    EXPECT_EQ(run.icon, Prompt::Exclamation);
    EXPECT_EQ(str(run.message), str(Abnormal + CrLf + "The results could not be written into the solver file: " +
                                    QString::fromLocal8Bit(std::strerror(EFBIG)) + "." + CrLf));
    EXPECT_TRUE(solverFileBytes().startsWith(mechanism));
}

// A run stopped from its console leaves its file ending inside a record line, or after a whole
// record: Yes to "Show output?" shows its whole records in the result window, and the note says
// where and why they end and the time they reach.
TEST_F(SolverRunTest, ShowSolverOutputShowsTheWholeRecordsOfAStoppedRun) {
    writeSolverFile(shortRun());
    Prompt::Script::answer(Prompt::No);
    runSolver();
    const QByteArray finished = solverFileBytes();
    const qsizetype results = finished.indexOf("!$RESULTS\r\n");
    ASSERT_GT(results, 0);
    const long resultsLine = long(finished.left(results).count('\n')) + 1;
    // The start of record 7 (the header, then six records).
    qsizetype record7 = results;
    for (int line = 0; line < 8; ++line)
        record7 = finished.indexOf("\r\n", record7) + 2;
    const QString time6 = QString::fromLatin1(finished.mid(finished.lastIndexOf("\r\n", record7 - 3) + 2 + 7, 16));
    const QString reached = QStringLiteral("The 6 whole records are shown, to t = %1 s of a run to 5.000000E-03 s.")
                                .arg(Masks::format(Masks::toDouble(time6.trimmed()), QStringLiteral("0.000000E+00")));
    const struct {
        const char *name;
        QByteArray bytes;
        QString note;
    } cases[] = {
        {"inside record 7's line", finished.left(record7 + 40),
         QStringLiteral("The run did not finish: its records end at line %1, inside a record cut short (the run was "
                        "stopped while it wrote that record).")
             .arg(resultsLine + 8)},
        {"after record 6", finished.left(record7),
         QStringLiteral("The run did not finish: its records end at line %1, and the file ends there without "
                        "\"!$END\" (the run was stopped).")
             .arg(resultsLine + 7)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempProgram::writeAll(solverFile, c.bytes);
        Prompt::Script::reset();
        MenuForm::unload();
        SOL_Module::ShowSolverOutput(solverFile, false);
        EXPECT_EQ(str(Prompt::Script::texts().join('|')), str(c.note + CrLf + reached));
        ASSERT_EQ(Prompt::Script::shown().size(), 1);
        EXPECT_EQ(Prompt::Script::shown()[0].icon, Prompt::Exclamation);
        MenuForm *form = MenuForm::loaded();
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->results().ResultRecordCount - 1, 6);
    }
}

// When "SolverFilePath.txt" or the file it names cannot be read, the run ends with the warning of
// its error code and no final message.
TEST_F(SolverRunTest, AnUnreadableFileListOrSolverFileShowsTheRunWarning) {
    standInSolver();
    const QString listing = program->file(QStringLiteral("SolverFilePath.txt"));
    const QString missing = program->file(QStringLiteral("gone.txt"));
    struct Case {
        const char *name;
        std::function<void()> prepare;
        QString warning;
    };
    const Case cases[] = {
        {"no SolverFilePath.txt", [&] { QFile::remove(listing); },
         "401#001. The file '" + listing + "' cannot be read."},
        {"the named file is missing",
         [&] { TempProgram::writeAll(listing, ("\"" + missing + "\"\r\n").toUtf8()); },
         "401#001. The file '" + missing + "' cannot be read."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        Prompt::Script::reset();
        runSolver();
        EXPECT_EQ(str(Prompt::Script::texts().join('|')), str(c.warning));
    }
}

// The run command takes a maximized main window out of its maximized state; the run maximizes it
// again at the end. A window that was not maximized is left where it is.
TEST_F(SolverRunTest, TheMainWindowIsMaximizedAgainAfterTheRun) {
    standInSolver();
    writeSolverFile(shortRun() + "!$END\r\n");

    main->showNormal();
    main->setGeometry(100, 100, 700, 500);
    SOL_Module::PrepareMainWindowForSolver();
    EXPECT_FALSE(Globals::MainWasMaximized);
    EXPECT_EQ(main->geometry(), QRect(100, 100, 700, 500));

    main->showMaximized();
    QTest::qWait(10);
    SOL_Module::PrepareMainWindowForSolver();
    EXPECT_TRUE(Globals::MainWasMaximized);
    EXPECT_FALSE(main->isMaximized());
    const QRect screen = main->screen()->geometry();
    EXPECT_EQ(main->width(), screen.width());
    EXPECT_EQ(main->height(), screen.height() - 13); // 200 twips

    runSolver();
    EXPECT_TRUE(main->isMaximized());
}

// "Solver Output Dialog" of a text window on a finished solver file opens the result window on that
// file; the window that opened it last closes it when it closes, another does not. Closing the
// text window of the program folder's solver file closes the result window too.
TEST_F(SolverRunTest, TextWindowsOpenAndCloseTheResultWindow) {
    writeSolverFile(shortRun());
    Prompt::Script::answer(Prompt::No);
    runSolver();
    const QString first = program->file(QStringLiteral("first.txt"));
    const QString second = program->file(QStringLiteral("second.txt"));
    ASSERT_TRUE(QFile::copy(solverFile, first));
    ASSERT_TRUE(QFile::copy(solverFile, second));
    Module1::OpenDocument(first);
    Module1::OpenDocument(second);
    QList<RES_ShowFile *> texts = textWindows();
    ASSERT_EQ(texts.size(), 2);
    RES_ShowFile *one = texts[0];
    RES_ShowFile *two = texts[1];
    ASSERT_TRUE(one->IsSolFile);
    QAction *output = one->item(QStringLiteral("TXT_OUTPUT"));
    ASSERT_NE(output, nullptr);
    EXPECT_TRUE(output->isEnabled());

    Prompt::Script::reset();
    output->trigger();
    MenuForm *form = MenuForm::loaded();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(str(form->results().ResultFilePath), str(first));
    EXPECT_TRUE(one->OutputOpen);
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << str(Prompt::Script::texts().join('|'));
    // As a command, not as a new document: no further text window.
    EXPECT_EQ(textWindows().size(), 2);

    // The second window's command takes the result window over.
    two->item(QStringLiteral("TXT_OUTPUT"))->trigger();
    form = MenuForm::loaded();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(str(form->results().ResultFilePath), str(second));
    EXPECT_FALSE(one->OutputOpen);
    EXPECT_TRUE(two->OutputOpen);

    ASSERT_TRUE(one->unloadWindow());
    QTest::qWait(5);
    EXPECT_NE(MenuForm::loaded(), nullptr);
    ASSERT_TRUE(two->unloadWindow());
    QTest::qWait(5);
    EXPECT_EQ(MenuForm::loaded(), nullptr);

    // The program folder's solver file, opened by Yes to the output, takes its result window along.
    Prompt::Script::reset();
    Prompt::Script::answer(Prompt::Yes);
    runSolver();
    ASSERT_NE(MenuForm::loaded(), nullptr);
    RES_ShowFile *solTmp = nullptr;
    for (RES_ShowFile *text : textWindows())
        if (text->subWindow() && text->subWindow()->isVisible() && text->IsSolTmp)
            solTmp = text;
    ASSERT_NE(solTmp, nullptr);
    EXPECT_FALSE(solTmp->OutputOpen);
    ASSERT_TRUE(solTmp->unloadWindow());
    QTest::qWait(5);
    EXPECT_EQ(MenuForm::loaded(), nullptr);
    EXPECT_TRUE(Prompt::Script::texts().size() == 1) << str(Prompt::Script::texts().join('|'));
}

// The exit closes the result window and the run dialog before the document windows.
TEST_F(SolverRunTest, TheExitClosesTheResultWindowAndTheRunDialog) {
    writeSolverFile(shortRun());
    Prompt::Script::answer(Prompt::No);
    runSolver();
    SOL_Module::ShowSolverOutput(solverFile, false);
    ASSERT_NE(MenuForm::loaded(), nullptr);
    SOL_RUN::load()->show();
    ASSERT_NE(SOL_RUN::loaded(), nullptr);

    QSignalSpy ended(main, &MDIForm1::programEnded);
    main->requestExit();
    ASSERT_TRUE(ended.wait(5000));
    EXPECT_EQ(MenuForm::loaded(), nullptr);
    EXPECT_EQ(SOL_RUN::loaded(), nullptr);
    // The solver file of the runs went with the program's other scratch files.
    EXPECT_FALSE(QFile::exists(solverFile));
}

} // namespace
