// The solver run dialog on files of the workbench's writer: what it reads from the solver file, its
// species grid, the settings file (Save, Enter), Default Settings, Clear Fractions, Cancel and the
// THERMO-data warning under the grid.

#include "FractionTyping.h"
#include "SolverRunDialogFixture.h"
#include "functions/SolverFileParts.h"
#include "functions/SolverRunRecord.h"
#include "solver/window/MenuForm.h"
#include "support/MainWindowFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

class SolverRunDialogTest : public SolverRunDialogFixture {
protected:
    // The file with one line replaced (line numbers from 1).
    QString withLine(const QString &path, int number, const QString &text) const {
        QStringList lines = fileLines(path);
        lines[number - 1] = text;
        TempProgram::writeAll(path, (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        return path;
    }

    QString settingsPath() const { return program->assist(QStringLiteral("SolverData.txt")); }

    // A, B and a species named END, the one collider of reaction 2 (A+M<=>B+M), whose names line
    // then reads "END": species lines 35-46, " End" 47, " Reactions" 49, reaction 1 (B=>A) on lines
    // 50-52, reaction 2 on lines 53-58 (the names line 56), " End" 59.
    QString endColliderFile() const {
        using namespace SolverProgramFiles;
        std::vector<std::string> reactions = {" 1    B=>A", codeLine({2}, {1}, 0, 0, 0, 0, false),
                                              rateLine("      ", 1e3, 0, 0, false), " 2    A+M<=>B+M",
                                              codeLine({1}, {2}, 2, 1, 0, 0, true),
                                              rateLine("      ", 1e10, 0, 0, false)};
        for (const std::string &line : colliderLines({{"END", 2}}, {{3, 2}}))
            reactions.push_back(line);
        loadTables({species("A", true), species("B", true, -1000), species("END", true)}, reactions, 2);
        return writeFile(QStringLiteral("end.txt"));
    }
};

// A new file shows the writer's defaults: adiabatic at constant pressure, the parameters of lines
// 14 to 28, every fraction cell empty, the species in file order and the reaction count.
TEST_F(SolverRunDialogTest, NewFileOpensWithItsDefaults) {
    const QString path = displayFile();
    SOL_RUN *dialog = open(path);
    EXPECT_EQ(dialog->windowTitle(), "Solver File display.txt");
    EXPECT_TRUE(dialog->Option3->isChecked());
    EXPECT_FALSE(dialog->Option1->isChecked());
    EXPECT_TRUE(dialog->Option2->isChecked());
    EXPECT_FALSE(dialog->Option4->isChecked());
    EXPECT_EQ(dialog->Text1->text(), "1");
    EXPECT_EQ(dialog->Text3->text(), "1000");
    EXPECT_EQ(dialog->Text7->text(), "200");
    EXPECT_EQ(dialog->Text6->text(), "6000");
    const QStringList boxes = {"0", "1.E+00", "1.E-10", "1.E-06", "1.E-15", "1000", "1", "1000"};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(dialog->Text4[std::size_t(k)]->text(), boxes[k]) << "Text4 " << k;
    EXPECT_EQ(dialog->Label2->text(), "Reaction mechanism consists of 2 valid reactions.");
    EXPECT_EQ(dialog->FirstSpeciesLine, 35);
    EXPECT_EQ(dialog->SpeciesCount, 5);
    EXPECT_EQ(dialog->SolFileLineCount, 66);
    EXPECT_EQ(dialog->SolFileLines[66], " End");

    UnboundGrid *grid = dialog->GridEX1;
    ASSERT_EQ(grid->rowCount(), 5);
    EXPECT_EQ(grid->columnCaption(1), "No");
    EXPECT_EQ(grid->columnCaption(2), "Species Name");
    EXPECT_EQ(grid->columnCaption(3), "Molecular Formula");
    EXPECT_EQ(grid->columnCaption(4), "Fraction");
    EXPECT_EQ(grid->columnWidth(1), 107); // 1600 twips
    QStringList names, formulas;
    for (int row = 1; row <= 5; ++row) {
        EXPECT_EQ(grid->text(row, 1), QString::number(row));
        names << grid->text(row, 2);
        formulas << grid->text(row, 3);
    }
    EXPECT_EQ(names, (QStringList{"AR", "H2", "N2", "O2", "h2"}));
    EXPECT_EQ(formulas, (QStringList{"AR1", "H21", "N21", "O21", "H21"}));
    EXPECT_EQ(fractionCells(dialog), QStringList(5, QString()));

    EXPECT_EQ(dialog->TabStrip1->currentIndex(), 0);
    EXPECT_EQ(dialog->TabStrip1->tabText(0), "Starting Values");
    EXPECT_EQ(dialog->TabStrip1->tabText(1), "Options and Tips");
    EXPECT_TRUE(dialog->Frame5[0]->isVisible());
    EXPECT_FALSE(dialog->Frame5[1]->isVisible());
    // The design size is the least the dialog takes.
    EXPECT_GE(dialog->width(), 533);
    EXPECT_GE(dialog->height(), 520);
    // The shipped settings file makes "Enter" available from the start.
    EXPECT_TRUE(dialog->Command6->isEnabled());
    EXPECT_TRUE(Prompt::Script::texts().isEmpty());
}

// Line 15 chooses the two option pairs; too small step and line counts are shown raised.
TEST_F(SolverRunDialogTest, FileLinesChooseOptionsAndRaiseSmallCounts) {
    struct Case {
        int line;
        const char *text;
        bool adiabatic, constantPressure;
        int box;
        const char *shown;
    };
    const Case cases[] = {
        {15, " 0 !Temperature Mode", false, true, -1, ""},
        {15, " 2 !Temperature Mode", false, false, -1, ""},
        {15, " 3 !Temperature Mode", true, false, -1, ""},
        {22, " 2 !Maximum number of steps", true, true, 5, "3"},
        {27, " 2 !Maximum number of output lines", true, true, 7, "3"},
        {28, " 0 !Delta N", true, true, 6, "1"},
        {22, " 7 !Maximum number of steps", true, true, 5, "7"},
    };
    const QString path = displayFile();
    const QByteArray original = TempProgram::readAll(path);
    for (const Case &c : cases) {
        TempProgram::writeAll(path, original);
        SOL_RUN *dialog = open(withLine(path, c.line, QString::fromLatin1(c.text)));
        EXPECT_EQ(dialog->Option3->isChecked(), c.adiabatic) << c.text;
        EXPECT_EQ(dialog->Option1->isChecked(), !c.adiabatic) << c.text;
        EXPECT_EQ(dialog->Option2->isChecked(), c.constantPressure) << c.text;
        EXPECT_EQ(dialog->Option4->isChecked(), !c.constantPressure) << c.text;
        if (c.box >= 0) {
            EXPECT_EQ(dialog->Text4[std::size_t(c.box)]->text(), c.shown) << c.text;
        }
        SOL_RUN::unload();
    }
    EXPECT_TRUE(Prompt::Script::texts().isEmpty());
}

// A solver file whose lines an editor cut after their last character: each species' fraction is what
// stands from column 74 to the end of its line, "0" as well, and the run takes them.
TEST_F(SolverRunDialogTest, SpeciesLinesWithoutTrailingBlanksKeepTheirFractions) {
    const QString path = runFile();
    QStringList lines = fileLines(path);
    ASSERT_GT(lines[34].size(), 74);
    lines[34] = lines[34].left(74) + QStringLiteral("2.500E-01");
    for (QString &line : lines)
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
    ASSERT_TRUE(lines[38].endsWith(" 1000.    0"));
    TempProgram::writeAll(path, (lines.join("\r\n") + "\r\n").toUtf8());

    SOL_RUN *dialog = open(path);
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
    EXPECT_EQ(fractionCells(dialog), QStringList({"2.500E-01", ""}));
    dialog->Text4[1]->setText("1E-3");
    dialog->Text4[5]->setText("100000");
    Prompt::Script::answer(Prompt::No);
    dialog->Command5->click();
    EXPECT_EQ(SOL_RUN::loaded(), nullptr);
    ASSERT_FALSE(Prompt::Script::texts().isEmpty());
    EXPECT_TRUE(Prompt::Script::texts()[0].startsWith("The chemical kinetics problem has been successfully solved."))
        << Prompt::Script::texts().join("|").toStdString();
    EXPECT_TRUE(fileLines(path)[34].trimmed().endsWith(" 1000.    2.500E-01"));
}

// A reaction's line that reads "END" (a collider of that name) is part of the reaction: the dialog
// reads the whole mechanism, writes it back whole with only its own fields changed, and the run
// goes through.
TEST_F(SolverRunDialogTest, AReactionLineReadingEndIsPartOfTheMechanism) {
    const QString path = endColliderFile();
    const QStringList written = fileLines(path);
    ASSERT_EQ(written.size(), 59);
    ASSERT_EQ(written[55].trimmed(), "END");
    SOL_RUN *dialog = open(path);
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
    EXPECT_EQ(dialog->SolFileLineCount, 59);
    EXPECT_EQ(dialog->GridEX1->rowCount(), 3);
    typeFraction(dialog, 1, "1");
    dialog->Text4[1]->setText("1E-4");
    Prompt::Script::answer(Prompt::No);
    dialog->Command5->click();

    EXPECT_EQ(SOL_RUN::loaded(), nullptr);
    EXPECT_EQ(Prompt::Script::texts(),
              QStringList{"The chemical kinetics problem has been successfully solved.\r\n\r\nShow output?"});
    const QStringList lines = fileLines(path);
    ASSERT_GT(lines.size(), 59);
    for (int k = 0; k < 59; ++k) {
        if (k >= 13 && k <= 27)
            continue; // the run parameters
        if (k == 34 || k == 38 || k == 42) { // the species' first lines, with their fractions from column 75
            EXPECT_EQ(lines[k], written[k].left(74) + (k == 34 ? "1.000E+00 " : "0         ")) << "line " << k + 1;
            continue;
        }
        EXPECT_EQ(lines[k], written[k]) << "line " << k + 1;
    }
    EXPECT_EQ(lines[19], " 1.00E-04 !Final Time");
    // The mark line of the run's part, whose id the record of runs in the program folder names, then its marker.
    const auto record = SolverRunRecord::find(Globals::AppFolder.toStdString(), path.toStdString());
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(lines[59].toStdString(), SolverRunRecord::markLine(record->id));
    EXPECT_EQ(lines[60], "!$RESULTS");
    EXPECT_EQ(lines.last(), "!$END");
}

// An earlier run's results follow the Reactions block's " End"; their header spells the species'
// names, and a name alone on a header line reads END: it belongs to the results, not the mechanism,
// which the dialog reads as before; every line is held to be written back.
TEST_F(SolverRunDialogTest, AnEarlierRunsHeaderReadingEndIsNoPartOfTheMechanism) {
    const QString path = endColliderFile();
    QStringList lines = fileLines(path);
    lines << "!$RESULTS" << "   Time (sec)          A               B" << "   END" << "!$END";
    TempProgram::writeAll(path, (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    SOL_RUN *dialog = open(path);
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
    EXPECT_EQ(dialog->SolFileLineCount, 63);
    EXPECT_EQ(dialog->GridEX1->rowCount(), 3);
}

// A file whose counts disagree with its blocks, in either direction, is refused with the line where
// they part; the dialog opens without the species.
TEST_F(SolverRunDialogTest, CountsThatDisagreeWithTheBlocksAreRefusedNamingTheLine) {
    const QString path = endColliderFile();
    const QByteArray original = TempProgram::readAll(path);
    const QStringList lines = fileLines(path);
    const auto edited = [&](const std::function<void(QStringList &)> &edit) {
        QStringList changed = lines;
        edit(changed);
        return (changed.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    };
    const auto line = [&](int number, const QString &text) {
        return edited([=](QStringList &l) { l[number - 1] = text; });
    };
    const struct {
        const char *what;
        QByteArray file;
        QString message;
    } cases[] = {
        {"more reactions counted than written", line(11, " 3 !Reactions"),
         "Line 59 of the solver file: line 11 gives 3 reactions, the Reactions block holds 2."},
        {"fewer reactions counted than written", line(11, " 1 !Reactions"),
         "Line 59 of the solver file: line 11 gives 1 reactions, the Reactions block holds 2."},
        {"more species counted than written", line(10, " 4 !Species"),
         "Line 47 of the solver file: line 10 gives 4 species, the THERMO block holds 3."},
        {"fewer species counted than written", line(10, " 2 !Species"),
         "Line 43 of the solver file: line 10 gives 2 species, the THERMO block holds more; \" End\" expected, "
         "found '" + lines[42].trimmed().left(60) + "...'."},
        {"a stray End after reaction 1", edited([](QStringList &l) { l.insert(52, " End"); }),
         "Line 53 of the solver file: an \" End\" after reaction 1 of the Reactions block, which goes on at line 54; "
         "line 11 gives 2 reactions."},
        {"a collider count that is no number", line(54, lines[53].left(54) + "x   " + lines[53].mid(58)),
         "Line 54 of the solver file: 'x' in columns 55-58 (the collider count of reaction 2) is not a whole number "
         "from 0 to 10."},
        {"a file cut inside reaction 2", edited([](QStringList &l) { l = l.mid(0, 57); }),
         "The solver file ends at line 57, before line 58 that it needs."},
        {"no Reactions line", line(49, " Reaktions"),
         "Line 49 of the solver file: \" Reactions\" expected, found 'Reaktions'."},
    };
    for (const auto &c : cases) {
        TempProgram::writeAll(path, c.file);
        Prompt::Script::reset();
        SOL_RUN *dialog = open(path);
        EXPECT_EQ(Prompt::Script::texts(), QStringList{"Sol#304. " + c.message}) << c.what;
        EXPECT_EQ(dialog->GridEX1->rowCount(), 0) << c.what;
        SOL_RUN::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    TempProgram::writeAll(path, original);
    Prompt::Script::reset();
    open(path);
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
}

// A value line without its "!" stops the reading with the open's code; the dialog still opens with
// what was read and the defaults elsewhere.
TEST_F(SolverRunDialogTest, BrokenFileStopsTheReadingWithItsCode) {
    const QString path = withLine(displayFile(), 16, QStringLiteral(" 1500 Initial Temperature"));
    SOL_RUN *dialog = open(path);
    ASSERT_EQ(Prompt::Script::texts().size(), 1);
    EXPECT_TRUE(Prompt::Script::texts()[0].startsWith("Sol#304. Line 16 of the solver file holds no '!'"))
        << Prompt::Script::texts()[0].toStdString();
    EXPECT_EQ(dialog->Text1->text(), "1");
    EXPECT_EQ(dialog->Text4[1]->text(), "1.E+00");
    EXPECT_EQ(dialog->GridEX1->rowCount(), 0);
}

// Default Settings puts back the boxes of the parameters and nothing else.
TEST_F(SolverRunDialogTest, DefaultSettingsLeavesPressureModeAndFractions) {
    SOL_RUN *dialog = open(displayFile());
    dialog->Text1->setText("2.5");
    dialog->Text3->setText("1500");
    dialog->Option1->click();
    dialog->Option4->click();
    dialog->Check1->setChecked(true);
    typeFraction(dialog, 2, "0.5");
    for (QLineEdit *box : dialog->Text4)
        box->setText("x");
    dialog->Text6->setText("3000");
    dialog->Text7->setText("300");

    dialog->Command1->click();
    const QStringList boxes = {"0", "1.E+00", "1.E-10", "1.E-06", "1.E-15", "1000", "1", "1000"};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(dialog->Text4[std::size_t(k)]->text(), boxes[k]) << "Text4 " << k;
    EXPECT_EQ(dialog->Text7->text(), "200");
    EXPECT_EQ(dialog->Text6->text(), "6000");
    EXPECT_EQ(dialog->Text1->text(), "2.5");
    EXPECT_EQ(dialog->Text3->text(), "1500");
    EXPECT_TRUE(dialog->Option1->isChecked());
    EXPECT_TRUE(dialog->Option4->isChecked());
    EXPECT_TRUE(dialog->Check1->isChecked());
    EXPECT_EQ(fractionCells(dialog), (QStringList{"", "0.5", "", "", ""}));
}

// Save writes n, the path, the fourteen fields and one line per positive fraction; a fraction typed
// but not yet committed counts; a cleared cell is 0 and not written.
TEST_F(SolverRunDialogTest, SaveWritesTheSettingsFile) {
    const QString path = displayFile();
    SOL_RUN *dialog = open(path);
    dialog->Text1->setText(" 2 ");
    dialog->Text7->setText(" 250");
    dialog->Option1->click();
    dialog->Command3->click();
    EXPECT_EQ(TempProgram::readAll(settingsPath()),
              ("14\r\n" + path + "\r\n2\r\n1000\r\n 250\r\n6000\r\n0\r\n1.E+00\r\n1.E-10\r\n1.E-06\r\n1.E-15\r\n"
                                 "1000\r\n1\r\n1000\r\nFalse\r\nTrue\r\n")
                  .toUtf8());
    EXPECT_EQ(fileLines(settingsPath()).size(), 16);

    typeFraction(dialog, 4, "0.25");
    typeFraction(dialog, 1, "0.1");
    typeFraction(dialog, 1, "");
    EXPECT_EQ(dialog->SpeciesFractions[0].fraction, QVariant(0.0));
    // "H2" typed in the cell and left open in its editor.
    UnboundGrid *grid = dialog->GridEX1;
    grid->setCurrentCell(2, 4);
    grid->editCurrentCell();
    auto *editor = grid->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    editor->setText("7.5E-01");
    ASSERT_TRUE(grid->isEditing());
    dialog->Command3->click();
    const QStringList lines = fileLines(settingsPath());
    ASSERT_EQ(lines.size(), 18);
    EXPECT_EQ(lines[0], "16");
    EXPECT_EQ(lines.mid(16), (QStringList{"H2 7.5E-01", "O2 0.25"}));
    EXPECT_TRUE(Prompt::Script::texts().isEmpty());
}

// A fraction typed in the grid shows with the digits typed, however small, and Save writes it so.
TEST_F(SolverRunDialogTest, FractionsShowAndSaveTheDigitsTyped) {
    SOL_RUN *dialog = open(displayFile());
    const std::pair<const char *, const char *> typed[] = {
        {"H2", "0.000123456"}, {"N2", "2.5e-7"}, {"O2", "0.21"}, {"h2", "1.0000001E-12"}};
    for (const auto &[name, text] : typed)
        ::typeFraction(dialog->GridEX1, QString::fromLatin1(name), QString::fromLatin1(text));
    EXPECT_EQ(fractionCells(dialog), (QStringList{"", "0.000123456", "2.5e-7", "0.21", "1.0000001E-12"}));
    // The cells are wide enough for what they show.
    for (int row = 2; row <= 5; ++row) {
        const QString text = dialog->GridEX1->text(row, 4);
        const QRect cell = dialog->GridEX1->visualRect(dialog->GridEX1->model()->index(row - 1, 3));
        EXPECT_GE(cell.width(), dialog->GridEX1->fontMetrics().horizontalAdvance(text) + 6) << text.toStdString();
    }
    // Opened again, the cell's editor holds the same digits.
    UnboundGrid *grid = dialog->GridEX1;
    grid->setCurrentCell(3, 4);
    grid->editCurrentCell();
    auto *editor = grid->viewport()->findChild<QLineEdit *>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "2.5e-7");
    QTest::keyClick(editor, Qt::Key_Escape);

    dialog->Command3->click();
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join('|').toStdString();
    EXPECT_EQ(fileLines(settingsPath()).mid(16),
              (QStringList{"H2 0.000123456", "N2 2.5e-7", "O2 0.21", "h2 1.0000001E-12"}));
}

// Save applies the checks of "Run Solver": a value the run would refuse is refused with the run's
// message, and no settings file is written for "Enter" to bring back.
TEST_F(SolverRunDialogTest, SaveRefusesWhatTheRunWouldRefuse) {
    const auto box = [](const char *name, const char *text) {
        return [name, text](SOL_RUN *dialog) { dialog->findChild<QLineEdit *>(QString::fromLatin1(name))->setText(text); };
    };
    const struct {
        const char *what;
        std::function<void(SOL_RUN *)> change;
        QString message; // the whole message, or its start when it ends in "..."
    } cases[] = {
        {"100000 output lines", box("Text4_7", "100000"),
         "Maximum number of output lines, please enter a positive integer at most 10000."},
        {"a relative tolerance of 1", box("Text4_3", "1"),
         "Relative tolerance, please enter a number on the interval (1.E-14, 0.01): with a larger tolerance the "
         "solver's errors grow as large as the values themselves, and the results show negative mass fractions and "
         "a wrong temperature."},
        {"a pressure that is no number", box("Text1", "abc"), "Pressure, please enter a positive number."},
        {"a fraction that is no number", [](SOL_RUN *d) { typeFraction(d, 2, "0.1x"); },
         "Initial mole fractions, please enter positive decimal numbers."},
        {"a number of steps beyond a whole number", box("Text4_5", "-1E10"),
         "Maximum number of computed steps, please enter a positive integer at most 100000."},
    };
    for (const auto &c : cases) {
        QFile::remove(settingsPath());
        SOL_RUN *dialog = open(displayFile());
        ASSERT_FALSE(dialog->Command6->isEnabled());
        c.change(dialog);
        Prompt::Script::reset();
        dialog->Command3->click();
        ASSERT_EQ(Prompt::Script::shown().size(), 1) << c.what;
        const QString shown = Prompt::Script::shown()[0].text;
        if (c.message.endsWith(QLatin1String("...")))
            EXPECT_TRUE(shown.startsWith(c.message.chopped(3))) << c.what << ": " << shown.toStdString();
        else
            EXPECT_EQ(shown, c.message) << c.what;
        EXPECT_FALSE(QFile::exists(settingsPath())) << c.what;
        EXPECT_FALSE(dialog->Command6->isEnabled()) << c.what;
        SOL_RUN::unload();
    }
}

// Enter takes settings saved for another mechanism: the fields, the options, and the fractions of
// the species of the same names (letter case counting); the other species get 0.
TEST_F(SolverRunDialogTest, EnterAppliesSettingsOfAnotherMechanism) {
    TempProgram::writeAll(settingsPath(), "20\r\n/other/mechanism.txt\r\n 3 \r\n1200\r\n250\r\n4000\r\n0\r\n"
                                          "2.E-03\r\n1.E-09\r\n1.E-05\r\n1.E-12\r\n5000\r\n2\r\n500\r\nFalse\r\n"
                                          "False\r\nH2 0.5\r\nCH4 0.1\r\nO2  0.25\r\nnoblank\r\nar 0.05\r\nN2 abc\r\n");
    SOL_RUN *dialog = open(displayFile());
    typeFraction(dialog, 5, "0.3"); // h2, not named in the settings
    dialog->Command6->click();
    // Names not in this mechanism are passed over; a line that gives no name and fraction is named.
    EXPECT_EQ(Prompt::Script::texts(), QStringList{"Sol#304-1 Line 20 (Fraction): 'noblank' is not a species name, a "
                                                   "blank and a fraction; it was not recalled."});
    EXPECT_EQ(dialog->Text1->text(), "3");
    EXPECT_EQ(dialog->Text3->text(), "1200");
    EXPECT_EQ(dialog->Text7->text(), "250");
    EXPECT_EQ(dialog->Text6->text(), "4000");
    const QStringList boxes = {"0", "2.E-03", "1.E-09", "1.E-05", "1.E-12", "5000", "2", "500"};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(dialog->Text4[std::size_t(k)]->text(), boxes[k]) << "Text4 " << k;
    EXPECT_TRUE(dialog->Option1->isChecked());
    EXPECT_TRUE(dialog->Option4->isChecked());
    EXPECT_EQ(dialog->SpeciesFractions[1].fraction, QVariant("5.E-01"));
    EXPECT_EQ(dialog->SpeciesFractions[3].fraction, QVariant("2.5E-01"));
    EXPECT_EQ(dialog->SpeciesFractions[2].fraction, QVariant("abc"));
    EXPECT_EQ(dialog->SpeciesFractions[4].fraction, QVariant("0"));
    EXPECT_EQ(dialog->SpeciesFractions[0].fraction, QVariant("0")); // "AR" is not "ar"
    EXPECT_EQ(fractionCells(dialog), (QStringList{"", "5.E-01", "abc", "2.5E-01", ""}));
    waitForCursorPlacement(dialog);
    EXPECT_EQ(dialog->GridEX1->currentRow(), 1);
    EXPECT_EQ(dialog->GridEX1->currentColumn(), 1);
}

// The cursor placement Timer1 still owes after "Enter" or a refused fraction never undoes what the
// user did meanwhile, however quickly: the user's key, click or sort acts on the placed cursor.
TEST_F(SolverRunDialogTest, QuickKeysAndClicksActOnThePlacedCursor) {
    struct Case {
        const char *what;
        bool refusal; // a refused fraction of O2 (species 4) instead of "Enter"
        std::function<void(UnboundGrid *)> act;
        QString species; // of the current row afterwards
        int column;
    };
    const Case cases[] = {
        {"Ctrl+End", false, [](UnboundGrid *grid) { QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier); },
         "h2", 1},
        {"click on a fraction",
         false,
         [](UnboundGrid *grid) {
             const QModelIndex cell = grid->model()->index(2, 3);
             QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
         },
         "N2", 4},
        {"sorted by name, descending", true,
         [](UnboundGrid *grid) {
             emit grid->headerClicked(2);
             emit grid->headerClicked(2);
         },
         "O2", 4},
    };
    const QString path = displayFile();
    for (const Case &c : cases) {
        SOL_RUN *dialog = open(path);
        UnboundGrid *grid = dialog->GridEX1;
        waitForCursorPlacement(dialog);
        Prompt::Script::reset();
        if (c.refusal) {
            typeFraction(dialog, 4, "0.1x");
            dialog->Command5->click();
            EXPECT_EQ(Prompt::Script::texts(),
                      QStringList{"Initial mole fractions, please enter positive decimal numbers."})
                << c.what;
        } else {
            dialog->Command6->click();
            EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << c.what;
        }
        ASSERT_TRUE(dialog->Timer1->isActive()) << c.what; // the placement is still owed
        c.act(grid);
        waitForCursorPlacement(dialog);
        EXPECT_EQ(grid->text(grid->currentRow(), 2).toStdString(), c.species.toStdString()) << c.what;
        EXPECT_EQ(grid->currentColumn(), c.column) << c.what;
        SOL_RUN::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The settings shipped with the program: the default parameters and a stoichiometric hydrogen-air
// mixture, for the species names of the QuickStart THERMO database.
TEST_F(SolverRunDialogTest, ShippedSettingsHoldAHydrogenAirMixture) {
    SOL_RUN *dialog = open(displayFile());
    dialog->Text1->setText("5");
    dialog->Option1->click();
    dialog->Command6->click();
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
    EXPECT_EQ(fractionCells(dialog), (QStringList{"", "2.96E-01", "5.56E-01", "1.48E-01", ""}));
    EXPECT_EQ(dialog->Text1->text(), "1");
    EXPECT_EQ(dialog->Text3->text(), "1000");
    EXPECT_TRUE(dialog->Option3->isChecked());
    EXPECT_TRUE(dialog->Option2->isChecked());
    const QStringList boxes = {"0", "1.E+00", "1.E-10", "1.E-06", "1.E-15", "1000", "1", "1000"};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(dialog->Text4[std::size_t(k)]->text(), boxes[k]) << "Text4 " << k;
    EXPECT_EQ(dialog->Text7->text(), "200");
    EXPECT_EQ(dialog->Text6->text(), "6000");
    const QByteArray shipped = TempProgram::readAll(settingsPath());
    EXPECT_EQ(shipped.count("\r\n"), 19);
    EXPECT_EQ(shipped.count('\n'), 19);
}

// Enter on a missing, short or bad settings file: its message, naming the line and its setting, and
// "Enter" disabled.
TEST_F(SolverRunDialogTest, EnterRefusesAMissingOrBadSettingsFile) {
    // The fourteen settings after the file path, with line 1 and the lines 15 and 16 given.
    const auto settings = [](const std::string &first, const std::string &adiabatic, const std::string &pressure,
                             const std::string &more = "") {
        return first + "\r\n/x\r\n1\r\n1000\r\n200\r\n6000\r\n0\r\n1.E+00\r\n1.E-10\r\n1.E-06\r\n1.E-15\r\n1000\r\n1\r\n"
                       "1000\r\n" +
               adiabatic + "\r\n" + pressure + "\r\n" + more;
    };
    const std::string longField(100000, 'x');
    struct Case {
        std::string content; // empty: no file
        QString message;
    };
    const Case cases[] = {
        {"", "Setting was not saved."},
        {settings("16", "True", "True", "H2 0.5\r\n"),
         "Sol#304-1. Setting isn't saved or an error occurs: line 1 (Number of entries) gives 16 entries after the "
         "file path, the file holds 15."},
        {settings("14", "Yes", "True"), "Sol#304-1 Line 15 (Adiabatic): Type mismatch: 'Yes' is not True or False."},
        {settings("14", "True", "maybe"),
         "Sol#304-1 Line 16 (Constant Pressure): Type mismatch: 'maybe' is not True or False."},
        {settings("14", longField, "True"),
         "Sol#304-1 Line 15 (Adiabatic): Type mismatch: '" + QString(60, 'x') + "...' is not True or False."},
        {settings("-17", "True", "True", "H2 0.5\r\nO2 0.5\r\n"),
         "Sol#304-1 Line 1 (Number of entries): -17 entries after the file path, fewer than the 14 settings; the "
         "file holds 16."},
        {settings("abc", "True", "True"), "Sol#304-1 Line 1 (Number of entries): Type mismatch: 'abc' is not a number."},
        {settings(longField, "True", "True"),
         "Sol#304-1 Line 1 (Number of entries): Type mismatch: '" + QString(60, 'x') + "...' is not a number."},
    };
    for (const Case &c : cases) {
        QFile::remove(settingsPath());
        if (!c.content.empty())
            TempProgram::writeAll(settingsPath(), QByteArray::fromStdString(c.content));
        SOL_RUN *dialog = open(displayFile());
        Prompt::Script::reset();
        dialog->Command6->setEnabled(true);
        dialog->Command6->click();
        ASSERT_EQ(Prompt::Script::shown().size(), 1) << c.message.left(200).toStdString();
        EXPECT_EQ(Prompt::Script::shown()[0].text, c.message);
        EXPECT_EQ(Prompt::Script::shown()[0].title, "Quorvel-I");
        EXPECT_FALSE(dialog->Command6->isEnabled()) << c.message.left(200).toStdString();
        SOL_RUN::unload();
    }
    // Save makes it available again.
    SOL_RUN *dialog = open(displayFile());
    EXPECT_TRUE(dialog->Command6->isEnabled()); // the bad file of the last case is still readable
    QFile::remove(settingsPath());
    SOL_RUN::unload();
    dialog = open(displayFile());
    EXPECT_FALSE(dialog->Command6->isEnabled());
    dialog->Command3->click();
    EXPECT_TRUE(dialog->Command6->isEnabled());
}

// Clear Fractions empties every cell, sorts by "No" and goes to row 1; the header clicks sort.
TEST_F(SolverRunDialogTest, ClearFractionsAndTheGridSort) {
    SOL_RUN *dialog = open(displayFile());
    UnboundGrid *grid = dialog->GridEX1;
    typeFraction(dialog, 2, "0.5");
    typeFraction(dialog, 4, "0.25");

    emit grid->headerClicked(2);
    QStringList names;
    for (int row = 1; row <= 5; ++row)
        names << grid->text(row, 2);
    EXPECT_EQ(names, (QStringList{"AR", "H2", "h2", "N2", "O2"})); // letter case aside
    emit grid->headerClicked(2);
    names.clear();
    for (int row = 1; row <= 5; ++row)
        names << grid->text(row, 2);
    EXPECT_EQ(names, (QStringList{"O2", "N2", "H2", "h2", "AR"}));
    grid->setCurrentCell(4, 2);
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid->currentRow(), 5);
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grid->currentRow(), 1);

    dialog->Command4->click();
    EXPECT_EQ(fractionCells(dialog), QStringList(5, QString()));
    EXPECT_EQ(grid->text(1, 2), "AR");
    EXPECT_EQ(grid->unboundRow(5), 5);
    EXPECT_EQ(grid->currentRow(), 1);
    for (const SOL_RUN::SpeciesFraction &species : dialog->SpeciesFractions)
        EXPECT_EQ(species.fraction, QVariant(0.0));
    EXPECT_TRUE(Prompt::Script::texts().isEmpty());
}

// Owned by the main window and placed from its corner; the form load closes the result window;
// Cancel maximizes the main window again only when the run command had taken it out of that state.
class SolverRunDialogWindowTest : public MainWindowFixture {};

TEST_F(SolverRunDialogWindowTest, OwnedByTheMainWindowAndCancelRestoresIt) {
    SolverRunDialogFixture::loadTables(
        {SolverRunDialogFixture::species("A", true), SolverRunDialogFixture::species("B", true)},
        {" 1    A<=>B", SolverProgramFiles::codeLine({1}, {2}, 0, 0, 0, 0, true),
         SolverProgramFiles::rateLine("      ", 1000, 0, 0, false)},
        1);
    const QString path = program->file(QStringLiteral("owned.txt"));
    SOL_Module::writeSolverFile(path, QString(), QString(), QDateTime::currentDateTime());
    for (const bool wasMaximized : {true, false}) {
        main->showNormal();
        Globals::MainWasMaximized = wasMaximized;
        MenuForm::load();
        SOL_RUN *dialog = SOL_RUN::load();
        EXPECT_EQ(MenuForm::loaded(), nullptr);
        QString file = path;
        dialog->GETPASS(file);
        dialog->show();
        EXPECT_EQ(dialog->parentWidget(), main);
        EXPECT_EQ(dialog->pos(), main->pos() + QPoint(133, 100));
        EXPECT_EQ(SOL_RUN::load(), dialog);
        dialog->Command2->click();
        EXPECT_EQ(SOL_RUN::loaded(), nullptr);
        EXPECT_EQ(main->isMaximized(), wasMaximized);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Globals::MainWasMaximized = false;
    SOL_Module::clearSolverTables();
}

// In the "Adiabatic" mode the label names the species whose fourteen coefficients are all zero, at
// most five and within 64 characters of list; coefficients that only sum to zero are data.
TEST_F(SolverRunDialogTest, ThermoWarningNamesSpeciesWithoutCoefficients) {
    const QString prefix = QStringLiteral("Temperature can be calculated erroneously because thermodynamic data "
                                          "aren't specified for the species: ");
    SOL_Module::SolverSpecies cancelling = species("C", false);
    cancelling.A[0] = 2.5;
    cancelling.A[9] = -2.5;
    struct Case {
        std::vector<SOL_Module::SolverSpecies> rows;
        QString label;
    };
    std::vector<SOL_Module::SolverSpecies> seven;
    for (int k = 1; k <= 7; ++k)
        seven.push_back(species(QStringLiteral("N%1").arg(k), false));
    std::vector<SOL_Module::SolverSpecies> longNames;
    for (const char *name : {"AAAAAAAAAAAAAAA1", "AAAAAAAAAAAAAAA2", "AAAAAAAAAAAAAAA3", "AAAAAAAAAAAAAAA4"})
        longNames.push_back(species(QString::fromLatin1(name), false));
    const Case cases[] = {
        {{species("A", false), species("B", false), cancelling, species("D", true)}, prefix + "'A, B'."},
        {seven, prefix + "'N1, N2, N3, N4, N5'..."},
        {longNames, (prefix + "'AAAAAAAAAAAAAAA1, AAAAAAAAAAAAAAA2, AAAAAAAAAAAAAAA3'.").left(128) + "..."},
        {{cancelling, species("D", true)}, QString()},
    };
    for (const Case &c : cases) {
        loadTables(c.rows, {" 1    D=>D", SolverProgramFiles::codeLine({1}, {1}, 0, 0, 0, 0, false),
                            SolverProgramFiles::rateLine("      ", 1, 0, 0, false)},
                   1);
        SOL_RUN *dialog = open(writeFile(QStringLiteral("warning.txt")));
        EXPECT_EQ(dialog->Label9->text(), c.label);
        dialog->Option1->click();
        EXPECT_EQ(dialog->Label9->text(), QString());
        dialog->Option3->click();
        EXPECT_EQ(dialog->Label9->text(), c.label);
        SOL_RUN::unload();
    }
    EXPECT_TRUE(Prompt::Script::texts().isEmpty());
}

} // namespace
