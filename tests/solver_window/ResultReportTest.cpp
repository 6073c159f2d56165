// The Print to File page of the result window: the text report file as written (read back byte for
// byte), the refusals of an empty selection and of more than 20 species, the points kept by "Use
// one out of every", the output path chosen with "..." or typed, with the same refusals, and a file
// that cannot be written named with the reason.

#include "ResultWindowFixture.h"
#include "support/LockedFolder.h"
#include "common/state/Globals.h"
#include "common/text/Masks.h"
#include "common/widgets/Prompt.h"
#include "solver/window/MenuForm.h"
#include "solver/window/UnboundGrid.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextEdit>

namespace {

using SolverResultFiles::written;

QString right(const QString &text, int width) { return text.rightJustified(width, QLatin1Char(' ')); }

class ResultReportTest : public ResultWindowFixture {
protected:
    static void tick(MenuForm *form, const QList<long> &species) {
        for (long i : species)
            form->SpeciesChecked[std::size_t(i)] = true;
    }

    QStringList printed(MenuForm *form) {
        reportPath = program->file("report.txt");
        form->Text7->setText(reportPath);
        QFile::remove(reportPath);
        form->Command7->click();
        if (!QFile::exists(reportPath))
            return {};
        const QByteArray bytes = TempProgram::readAll(reportPath);
        if (bytes.isEmpty())
            return {};
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        QStringList lines = QString::fromLatin1(bytes).split("\r\n");
        lines.removeLast();
        return lines;
    }

    QString reportPath;
};

TEST_F(ResultReportTest, PrintToFileWritesTheTickedParametersAndSpecies) {
    MenuForm *form = openRun(SolverResultFiles::Synthetic{});
    form->Check2[0]->setChecked(true); // T
    tick(form, {1, 3});
    const QStringList lines = printed(form);
    ASSERT_EQ(lines.size(), 10);
    EXPECT_TRUE(lines[0].startsWith("  Quorvel, " + Masks::formatDate(QDate::currentDate(), "mmm d yyyy") + ", "))
        << lines[0].toStdString();
    EXPECT_EQ(lines[1], "  Solver file:  " + solverPath);
    EXPECT_EQ(lines[2], " ");
    EXPECT_EQ(lines[3], "  Average parameters and Mole fractions");
    EXPECT_EQ(lines[4], "    No        Time (sec)          T, K          S1          S3");
    for (int r = 1; r <= 5; ++r) {
        // Mole fractions by hand: (Y / W) over the sum of Y / W; W = 10 + j / 2.
        const auto y = [r](int j) { return written(1e-3 * j + 1e-6 * r); };
        const double S = y(1) / 10.5 + y(2) / 11 + y(3) / 11.5;
        char x1[32], x3[32];
        std::snprintf(x1, sizeof x1, "%.3e", y(1) / 10.5 / S);
        std::snprintf(x3, sizeof x3, "%.3e", y(3) / 11.5 / S);
        EXPECT_EQ(lines[4 + r], right(QString::number(r), 6) +
                                    right(Masks::format(written(1e-4 * (r - 1)), "0.00000000E+00"), 18) +
                                    right(Masks::format(1000 + 10.0 * r, "0.00"), 14) + right(x1, 12) + right(x3, 12))
            << r;
    }
    EXPECT_EQ(Prompt::Script::texts(), QStringList());
    // The ticks are remembered.
    EXPECT_EQ(Globals::MenuPrintChecks[0].toLongLong(), 1);
    EXPECT_EQ(Globals::MenuPrintChecks[11].toString(), "S1");
}

TEST_F(ResultReportTest, ConcentrationsInWideColumnsWithoutParameters) {
    SolverResultFiles::Synthetic run;
    run.value = [](long r, int q) { return q == 2 ? 0.0 : SolverResultFiles::defaultValue(r, q); };
    MenuForm *form = openRun(run);
    form->Option14->click(); // 1/cm^3
    form->Option2->click();  // concentrations
    form->Option16->setChecked(true);
    tick(form, {1});
    const QStringList lines = printed(form);
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[3], "  Concentrations, 1/cm^3");
    EXPECT_EQ(lines[4], "    No        Time (sec)" + right("S1", 17));
    // S1 is zero throughout: below the noise limit it prints "0".
    EXPECT_EQ(lines[5], "     1    0.00000000E+00" + right("0", 17));
}

// Two species whose names agree in their first 15 characters, the length of the labels of the
// results part: the grids and the report name each by its whole name, in its own column.
TEST_F(ResultReportTest, SpeciesAlikeInTheirLabelsKeepTheirWholeNames) {
    SolverResultFiles::Synthetic run;
    for (int j = 1; j <= 3; ++j)
        run.species.push_back(SolverResultFiles::syntheticSpecies(j));
    run.species[0].name = "H2O2";
    run.species[1].name = "HOOH-ISOMER-LAB";
    run.species[2].name = "HOOH-ISOMER-LABX";
    MenuForm *form = openRun(run);
    for (UnboundGrid *grid : {form->GridEX1, form->GridEX2}) {
        QStringList names;
        const int c = grid->columnNumber("Species") - 1;
        for (int r = 0; r < grid->rowCount(); ++r)
            names << grid->model()->index(r, c).data().toString();
        EXPECT_EQ(names, QStringList({"H2O2", "HOOH-ISOMER-LAB", "HOOH-ISOMER-LABX"}));
    }
    tick(form, {3, 2});
    const QStringList lines = printed(form);
    ASSERT_EQ(lines.size(), 10);
    // Names longer than the narrow columns are written whole, a blank apart.
    EXPECT_EQ(lines[4], "    No        Time (sec) HOOH-ISOMER-LAB HOOH-ISOMER-LABX");
    const auto y = [](int j) { return written(1e-3 * j + 1e-6); };
    const double S = y(1) / 10.5 + y(2) / 11 + y(3) / 11.5;
    char x2[32], x3[32];
    std::snprintf(x2, sizeof x2, "%.3e", y(2) / 11 / S);
    std::snprintf(x3, sizeof x3, "%.3e", y(3) / 11.5 / S);
    EXPECT_EQ(lines[5], "     1    0.00000000E+00" + right(x2, 12) + right(x3, 12));
    // The ticks are remembered by the whole names.
    EXPECT_EQ(Globals::MenuPrintChecks[11].toString(), "HOOH-ISOMER-LAB");
    EXPECT_EQ(Globals::MenuPrintChecks[12].toString(), "HOOH-ISOMER-LABX");
}

TEST_F(ResultReportTest, RefusedSelectionsWriteNothing) {
    SolverResultFiles::Synthetic run;
    run.speciesCount = 25;
    MenuForm *form = openRun(run);
    struct Case {
        QList<long> species;
        bool parameters;
        QString message;
    };
    const Case cases[] = {
        {{}, false, "In the tables there are no checked parameters."},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21}, true,
         "The maximum number of subsets you can print is 20; you are attempting to print 21."},
    };
    for (const Case &c : cases) {
        Prompt::Script::reset();
        form->Command2->click(); // "Clear "
        tick(form, c.species);
        form->Check2[3]->setChecked(c.parameters);
        EXPECT_EQ(printed(form), QStringList());
        EXPECT_FALSE(QFile::exists(reportPath));
        EXPECT_EQ(Prompt::Script::texts(), QStringList({c.message}));
        EXPECT_EQ(Prompt::Script::shown().value(0).icon, int(Prompt::Exclamation));
    }
    // 20 species and all seven parameters are accepted.
    Prompt::Script::reset();
    form->Command2->click();
    tick(form, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
    for (QCheckBox *box : form->Check2)
        box->setChecked(true);
    const QStringList lines = printed(form);
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[4].left(24 + 7 * 14), "    No        Time (sec)          T, K   C, mol/cm^3        P, atm    "
                                           "Ro, g/cm^3      M, g/mol     H, kJ/mol   Cp, J/K mol");
}

TEST_F(ResultReportTest, OneOutOfEveryFivePointsOfTwelveRecords) {
    SolverResultFiles::Synthetic run;
    run.records = 12;
    MenuForm *form = openRun(run);
    form->Text5->setText("5");
    form->Check2[0]->setChecked(true);
    const QStringList lines = printed(form);
    ASSERT_EQ(lines.size(), 8);
    EXPECT_EQ(lines[3], "  Average parameters");
    const int records[] = {1, 6, 12};
    for (int t = 1; t <= 3; ++t)
        EXPECT_EQ(lines[4 + t], right(QString::number(t), 6) +
                                    right(Masks::format(written(1e-4 * (records[t - 1] - 1)), "0.00000000E+00"), 18) +
                                    right(Masks::format(1000 + 10.0 * records[t - 1], "0.00"), 14));
}

TEST_F(ResultReportTest, ViewDataShowsTheNewFileInOneWindow) {
    MenuForm *form = openRun(SolverResultFiles::Synthetic{});
    form->Check1->setChecked(true); // "View Data"
    form->Check2[0]->setChecked(true);
    printed(form);
    form->Check2[2]->setChecked(true);
    printed(form);
    // The window of the first print was closed; one window shows the second.
    const QList<RES_ShowFile *> windows = textWindows();
    ASSERT_EQ(windows.size(), 1);
    EXPECT_EQ(windows[0]->windowTitle(), "report.txt");
    EXPECT_TRUE(windows[0]->RichTextBox1->toPlainText().contains("          T, K        P, atm"));
    EXPECT_EQ(windows[0]->rightMargin(), 200000);
    EXPECT_EQ(Prompt::Script::texts(), QStringList());
}

// Print to File with View Data against the text windows open at the time: only the windows of the
// very file printed give way, each one's unsaved text is asked about first, naming the file, and
// Cancel leaves every window and the file as they were. Afterwards the windows of the file show
// what the file holds, and a window of another file of the same name is left as it was.
TEST_F(ResultReportTest, PrintWithViewDataAsksAboutTheWindowsOfTheVeryFileOnly) {
    enum class Open { SameFile, OtherFileOfTheName, ReportsOwnWindow };
    struct Case {
        const char *label;
        Open open;
        bool typed;
        QList<int> answers; // after Yes to "overwrite?"
        bool asked;
        bool printed;
    };
    const Case cases[] = {
        {"the same file, unedited", Open::SameFile, false, {}, false, true},
        {"the same file, edited, No", Open::SameFile, true, {Prompt::No}, true, true},
        {"the same file, edited, Yes", Open::SameFile, true, {Prompt::Yes}, true, true},
        {"the same file, edited, Cancel", Open::SameFile, true, {Prompt::Cancel}, true, false},
        {"another file of the same name, unedited", Open::OtherFileOfTheName, false, {}, false, true},
        {"another file of the same name, edited", Open::OtherFileOfTheName, true, {}, false, true},
        {"the report's own window with typed notes, Yes", Open::ReportsOwnWindow, true, {Prompt::Yes}, true, true},
        {"the report's own window with typed notes, No", Open::ReportsOwnWindow, true, {Prompt::No}, true, true},
    };
    const auto plain = [](const QByteArray &bytes) {
        QString text = QString::fromLatin1(bytes);
        text.replace("\r\n", "\n");
        while (text.endsWith('\n'))
            text.chop(1);
        return text;
    };
    const auto shownText = [](RES_ShowFile *window) {
        QString text = window->RichTextBox1->toPlainText();
        while (text.endsWith('\n'))
            text.chop(1);
        return text;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        MenuForm *form = openRun(SolverResultFiles::Synthetic{});
        form->Check1->setChecked(true); // "View Data"
        form->Check2[0]->setChecked(true);
        const QString report = program->file("notes/report.txt");
        ASSERT_TRUE(QDir().mkpath(program->file("notes")));
        ASSERT_TRUE(QDir().mkpath(program->file("other")));
        const QString other = program->file("other/report.txt");
        form->Text7->setText(report);
        const QByteArray notes = "My notes on the run\r\n";
        TempProgram::writeAll(report, notes);
        TempProgram::writeAll(other, "another report\r\n");
        if (c.open == Open::ReportsOwnWindow) {
            Prompt::Script::reset();
            Prompt::Script::answer(Prompt::Yes); // overwrite
            form->Command7->click();
            ASSERT_EQ(textWindows().size(), 1);
        } else {
            main->openDocument(c.open == Open::SameFile ? report : other);
            ASSERT_EQ(textWindows().size(), 1);
        }
        RES_ShowFile *open = textWindows().first();
        if (c.typed) {
            open->RichTextBox1->moveCursor(QTextCursor::End);
            QTest::keyClicks(open->RichTextBox1, "typed line");
            ASSERT_TRUE(open->ResMustSave);
        }
        const QString openText = open->RichTextBox1->toPlainText();
        const QByteArray before = TempProgram::readAll(report);
        form->Check2[2]->setChecked(true);
        Prompt::Script::reset();
        Prompt::Script::answer(Prompt::Yes); // overwrite
        for (int answer : c.answers)
            Prompt::Script::answer(answer);
        form->Command7->click();
        QTest::qWait(1);

        const QStringList texts = Prompt::Script::texts();
        const QString question = "Do you want to save changes to '" + report +
                                 "' before Print to File replaces it with the report?";
        EXPECT_EQ(texts.contains(question), c.asked) << texts.join(" | ").toStdString();
        EXPECT_EQ(texts.size(), c.asked ? 2 : 1) << texts.join(" | ").toStdString();
        EXPECT_EQ(Prompt::Script::unanswered(), 0);
        const QByteArray after = TempProgram::readAll(report);
        for (RES_ShowFile *window : textWindows())
            EXPECT_NE(window->windowTitle(), "DelWin");
        if (!c.printed) {
            // Everything as it was: the file, the window, its typed text and its caption.
            EXPECT_EQ(after, before);
            ASSERT_EQ(textWindows(), QList<RES_ShowFile *>{open});
            EXPECT_EQ(open->RichTextBox1->toPlainText(), openText);
            EXPECT_TRUE(open->ResMustSave);
            EXPECT_EQ(open->windowTitle(), "report.txt");
            open->ResMustSave = false;
        } else {
            EXPECT_TRUE(after.contains("P, atm")) << after.toStdString();
            QList<RES_ShowFile *> ofReport;
            for (RES_ShowFile *window : textWindows())
                if (window->ResPath == report)
                    ofReport << window;
            // One window shows the file, and it shows what the file holds, saved.
            ASSERT_EQ(ofReport.size(), 1);
            EXPECT_EQ(shownText(ofReport[0]), plain(after));
            EXPECT_FALSE(ofReport[0]->ResMustSave);
            EXPECT_EQ(ofReport[0]->rightMargin(), 200000);
            if (c.open == Open::OtherFileOfTheName) {
                // The other file's window is left as it was, its typing too.
                ASSERT_EQ(textWindows().size(), 2);
                EXPECT_EQ(textWindows().first(), open);
                EXPECT_EQ(open->RichTextBox1->toPlainText(), openText);
                EXPECT_EQ(open->ResMustSave, c.typed);
                EXPECT_EQ(TempProgram::readAll(other), "another report\r\n");
                open->ResMustSave = false;
            } else {
                EXPECT_EQ(textWindows().size(), 1);
            }
        }
        MenuForm::unload();
        FunctionPlotSupport::closeChartsAndTexts();
        ASSERT_TRUE(textWindows().isEmpty());
    }
}

TEST_F(ResultReportTest, ShowFileRestoresTheSolverFileWindow) {
    MenuForm *form = openRun(SolverResultFiles::Synthetic{});
    form->Command6->click(); // no window shows the solver file: nothing happens
    EXPECT_TRUE(textWindows().isEmpty());
    main->openDocument(solverPath);
    ASSERT_EQ(textWindows().size(), 1);
    RES_ShowFile *text = textWindows()[0];
    ASSERT_EQ(text->windowTitle(), "run.txt");
    text->subWindow()->showMinimized();
    form->Command6->click();
    EXPECT_FALSE(text->subWindow()->isMinimized());
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), text->subWindow());
}

// A name typed into "File path" gets the checks of the "..." button: the files the program holds
// or owns and the refused extensions are refused, and an existing file is replaced only on Yes.
// Whatever is refused stays byte for byte, and the name stays in the box to be mended.
TEST_F(ResultReportTest, TypedPathGetsTheChecksOfTheButton) {
    MenuForm *form = openRun(SolverResultFiles::Synthetic{});
    form->Check2[0]->setChecked(true);
    const QString existing = program->file("old.txt");
    const QString soltmp = program->file("SOLTMP.txt");
    TempProgram::writeAll(soltmp, "the solver file of a run");
    const QString options = program->assist("OPTIONS.txt");
    const QString internal = "The file '%1' is an internal QUORVEL file. Please enter another file path.";
    const QString question = "The file already exists.\r\n\r\n%1\r\n\r\nDo you want to overwrite it?";
    struct Case {
        const char *name;
        QString path;
        QList<int> answers;
        QStringList messages;
        bool written;
    };
    const Case cases[] = {

        {"solver file the window shows", solverPath, {},
         {"The file '" + solverPath + "' is open in a QUORVEL window. Please enter another file path."}, false},
        {"solver file of a run", soltmp, {}, {internal.arg(soltmp)}, false},
        {"settings in AssistFiles", options, {}, {internal.arg(options)}, false},
        // Every database has this extension.
        {"database extension", program->file("thermo.MDB"), {Prompt::OK},
         {"The file extension 'MDB' is not valid for text file."}, false},
        {"existing file, No", existing, {Prompt::No}, {question.arg(existing)}, false},
        {"existing file, Yes", existing, {Prompt::Yes}, {question.arg(existing)}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempProgram::writeAll(existing, "an older table");
        const bool there = QFile::exists(c.path);
        const QByteArray before = there ? TempProgram::readAll(c.path) : QByteArray();
        Prompt::Script::reset();
        for (int answer : c.answers)
            Prompt::Script::answer(answer);
        form->Text7->setText(c.path);
        form->Command7->click();
        EXPECT_EQ(Prompt::Script::texts(), c.messages);
        EXPECT_EQ(Prompt::Script::shown().value(0).title, Prompt::Title);
        EXPECT_EQ(form->Text7->text(), c.path);
        if (c.written) {
            EXPECT_TRUE(TempProgram::readAll(c.path).startsWith("  Quorvel, "));
        } else {
            EXPECT_EQ(QFile::exists(c.path), there);
            EXPECT_EQ(there ? TempProgram::readAll(c.path) : QByteArray(), before);
            EXPECT_EQ(form->Text7->selectedText(), c.path);
        }
    }
}

// A file the report cannot be written to is named with the system's reason; a file in a folder that
// takes no new file is written in place, keeping its name and nothing left behind.
TEST_F(ResultReportTest, UnwritablePathIsNamedWithTheReason) {
    MenuForm *form = openRun(SolverResultFiles::Synthetic{});
    form->Check2[0]->setChecked(true);
    const QString dir = program->path();
    const QString folder = program->file("tables.txt");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString locked = program->file("locked");
    ASSERT_TRUE(QDir().mkdir(locked));
    const QString lockedFile = locked + "/old.txt";
    TempProgram::writeAll(lockedFile, "an older table");
    struct Case {
        QString path;
        QStringList messages; // any one of them
    };
    QList<Case> cases = {
        {dir + "/no/such/report.txt", {"The folder '" + dir + "/no/such' does not exist."}},
        {folder, {"'" + folder + "' is a folder, not a file."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        Prompt::Script::reset();
        Prompt::Script::answer(Prompt::Yes); // to the overwrite question the existing file gets
        form->Text7->setText(c.path);
        form->Command7->click();
        const QString shown = Prompt::Script::texts().value(Prompt::Script::texts().size() - 1);
        EXPECT_TRUE(c.messages.contains(shown)) << shown.toStdString();
        // Every refusal of a named file looks alike, here as in the chart export.
        EXPECT_EQ(Prompt::Script::shown().last().title, Prompt::Title);
        EXPECT_EQ(Prompt::Script::shown().last().icon, Prompt::Exclamation);
        EXPECT_EQ(form->Text7->selectedText(), c.path);
    }
    // The folder takes no new file beside the old one: the report goes into the file itself.
    if (!lockFolder(locked, true))
        GTEST_SKIP() << "the folder could not be locked here";
    Prompt::Script::reset();
    Prompt::Script::answer(Prompt::Yes);
    form->Text7->setText(lockedFile);
    form->Command7->click();
    EXPECT_EQ(Prompt::Script::texts(),
              QStringList{"The file already exists.\r\n\r\n" + lockedFile + "\r\n\r\nDo you want to overwrite it?"});
    EXPECT_TRUE(TempProgram::readAll(lockedFile).startsWith("  Quorvel, "));
    EXPECT_EQ(QDir(locked).entryList(QDir::Files | QDir::Hidden), QStringList{"old.txt"});
    lockFolder(locked, false);
}

TEST_F(ResultReportTest, OutputPathChosenWithTheButton) {
    MenuForm *form = openRun(SolverResultFiles::Synthetic{});
    // No extension: ".txt" is appended.
    Prompt::Script::file(program->file("table"), 2);
    form->Command1->click();
    EXPECT_EQ(Globals::PrintFilePath, program->file("table.txt"));
    EXPECT_EQ(form->Text7->text(), program->file("table.txt"));
    EXPECT_EQ(Prompt::Script::fileRequests().value(0).filter, "All Files (*.*)|*.*|Text files (*.txt)|*.txt");
    EXPECT_EQ(Prompt::Script::fileRequests().value(0).filterIndex, 2);
    // The overwrite question comes with the print, for a chosen name as for a typed one.
    EXPECT_FALSE(Prompt::Script::fileRequests().value(0).confirmOverwrite);

    // An .exe answered with Cancel, the program's own solver file and the one the window shows:
    // the path stays.
    Prompt::Script::reset();
    Prompt::Script::file(program->file("tool.EXE"));
    Prompt::Script::answer(Prompt::Cancel);
    form->Command1->click();
    Prompt::Script::file(Globals::AppFolder + "/soltmp.TXT");
    form->Command1->click();
    Prompt::Script::file(solverPath);
    form->Command1->click();
    EXPECT_EQ(Prompt::Script::texts(),
              QStringList({"The file extension 'EXE' is not valid for text file.",
                           "The file '" + Globals::AppFolder + "/soltmp.TXT" +
                               "' is an internal QUORVEL file. Please enter another file path.",
                           "The file '" + solverPath + "' is open in a QUORVEL window. Please enter another file path."}));
    EXPECT_EQ(Globals::PrintFilePath, program->file("table.txt"));

    // OK to the extension message opens the dialog again.
    Prompt::Script::reset();
    Prompt::Script::file(program->file("chart.pg"));
    Prompt::Script::answer(Prompt::OK);
    Prompt::Script::file(program->file("chart.dat"));
    form->Command1->click();
    EXPECT_EQ(Globals::PrintFilePath, program->file("chart.dat"));
}

} // namespace
