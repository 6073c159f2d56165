// "Run Solver": every refusal with its message and page and nothing written (numbers beyond what a
// box carries among them), the silent corrections, the parameter lines and fractions written back,
// and a real run of the solver program on the written file.

#include "SolverRunDialogFixture.h"
#include "functions/SolverFileParts.h"
#include "functions/SolverRunRecord.h"
#include "common/text/CheckedWrite.h"
#include "functions/ResultsFormat.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {

class SolverRunValidationTest : public SolverRunDialogFixture {
protected:
    QString pathFile() const { return program->file(QStringLiteral("SolverFilePath.txt")); }

    // The lines 14 to 28 of a written file.
    static QStringList parameterLines(const QString &path) { return fileLines(path).mid(13, 15); }
};

struct Refusal {
    const char *what;
    std::function<void(SOL_RUN *)> change;
    QString message;
    int page;
    const char *box; // objectName of the box that gets the cursor, or null
};

// Each case starts from values that run, changes one thing and must be refused with its message on
// its page, the box's text selected, the dialog open, and neither the solver file nor
// "SolverFilePath.txt" touched.
TEST_F(SolverRunValidationTest, EveryRefusalShowsItsMessageAndWritesNothing) {
    const auto box = [](const char *name, const char *text) {
        return [name, text](SOL_RUN *dialog) { dialog->findChild<QLineEdit *>(QString::fromLatin1(name))->setText(text); };
    };
    const QString steps = "Maximum number of computed steps, please enter a positive integer at most 100000.";
    const QString lines = "Maximum number of output lines, please enter a positive integer at most 10000.";
    const QString pressure = "Pressure, please enter a positive number.";
    const QString interval = "Allowable temperature interval, please enter a positive number.";
    const QString rtol = "Relative tolerance, please enter a number on the interval (1.E-14, 0.01): with a larger "
                         "tolerance the solver's errors grow as large as the values themselves, and the results show "
                         "negative mass fractions and a wrong temperature.";
    const QString fractions = "Initial mole fractions, please enter positive decimal numbers.";
    const QString tooShort = "Final time, please enter a number further from the initial time: the solver's "
                             "integrator cannot start on a span this short.";
    const std::vector<Refusal> cases = {
        {"pressure text", box("Text1", "abc"), pressure, 1, "Text1"},
        {"temperature text", box("Text3", "1000 K"), "Initial temperature, please enter a positive number.", 1, "Text3"},
        {"initial time text", box("Text4_0", "t"), "Initial time, please enter a number.", 1, "Text4_0"},
        {"final time text", box("Text4_1", ""), "Final time, please enter a number.", 1, "Text4_1"},
        {"step text", box("Text4_2", "1e"), "Initial step size, please enter a positive number.", 1, "Text4_2"},
        {"rtol text", box("Text4_3", "x"), rtol, 1, "Text4_3"},
        {"atol text", box("Text4_4", "x"), "Absolute tolerance, please enter a positive number.", 1, "Text4_4"},
        {"steps text", box("Text4_5", "many"), steps, 2, "Text4_5"},
        {"delta N text", box("Text4_6", "x"), "Step of point representation, please enter a positive integer.", 2,
         "Text4_6"},
        {"lines text", box("Text4_7", "x"), lines, 2, "Text4_7"},
        {"steps above the limit", box("Text4_5", "100001"), steps, 2, "Text4_5"},
        {"steps rounding above the limit", box("Text4_5", "100000.6"), steps, 2, "Text4_5"},
        {"lines above the limit", box("Text4_7", "10001"), lines, 2, "Text4_7"},
        {"maximum text", box("Text6", "hot"), interval, 2, "Text6"},
        {"minimum text", box("Text7", "cold"), interval, 2, "Text7"},
        {"pressure zero", box("Text1", "0"), pressure, 1, "Text1"},
        {"pressure negative", box("Text1", "-1"), pressure, 1, "Text1"},
        {"rtol above 1", box("Text4_3", "1.1"), rtol, 1, "Text4_3"},
        {"rtol 1", box("Text4_3", "1"), rtol, 1, "Text4_3"},
        {"rtol just above 0.01", box("Text4_3", "0.0101"), rtol, 1, "Text4_3"},
        {"rtol below 1E-14", box("Text4_3", "1E-15"), rtol, 1, "Text4_3"},
        {"negative fraction", [](SOL_RUN *d) { typeFraction(d, 2, "-0.1"); }, fractions, 1, nullptr},
        {"fraction text", [](SOL_RUN *d) { typeFraction(d, 2, "0.1x"); }, fractions, 1, nullptr},
        {"steps zero", box("Text4_5", "0"), steps, 2, "Text4_5"},
        {"steps rounding to zero", box("Text4_5", "0.5"), steps, 2, "Text4_5"},
        {"lines zero", box("Text4_7", "0"), lines, 2, "Text4_7"},
        {"minimum negative", box("Text7", "-1"),
         "Minimum value of the allowable temperature interval, please enter a positive number.", 2, "Text7"},
        {"minimum equal to maximum",
         [](SOL_RUN *d) {
             d->Text7->setText("6000");
             d->Text3->setText("6000");
         },
         "Allowable temperature interval, the minimum value is equal to or greater than the maximum value. "
         "Enter correct values.",
         2, "Text7"},
        {"temperature below the interval", box("Text3", "100"),
         "The initial temperature is outside of the temperature interval (200, 6000). Enter a correct value.", 1,
         "Text3"},
        {"temperature above the interval", box("Text3", "6000.5"),
         "The initial temperature is outside of the temperature interval (200, 6000). Enter a correct value.", 1,
         "Text3"},
        {"temperature on the maximum with the temperature equation", box("Text3", "6000"),
         "The initial temperature equals the maximum of the temperature interval (200, 6000): with the temperature "
         "equation the run would stop as soon as the temperature rises. Enter a correct value.",
         1, "Text3"},
        {"final time equal to initial", box("Text4_1", "0"),
         "The initial time is equal to or greater than the final time. Enter correct values.", 1, "Text4_0"},
        {"negative step", box("Text4_2", "-1E-12"), "Initial step size, please enter a positive number.", 1,
         "Text4_2"},
        // Spans the solver's integrator cannot start on, as the file carries the times.
        {"a final time of 1E-300", box("Text4_1", "1E-300"), tooShort, 1, "Text4_1"},
        {"a final time of 1E-300, the integrator choosing the first step",
         [](SOL_RUN *d) {
             d->Text4[1]->setText("1E-300");
             d->Text4[2]->setText("0");
         },
         tooShort, 1, "Text4_1"},
        // Times the results, with their two-digit exponents, would show as 0.
        {"a final time of 1E-100", box("Text4_1", "1E-100"),
         "Final time, please enter a number of magnitude 1.E-99 s or more: the results show a smaller time as 0.", 1,
         "Text4_1"},
        {"a final time of -1E-100 after a negative initial time",
         [](SOL_RUN *d) {
             d->Text4[0]->setText("-1");
             d->Text4[1]->setText("-1E-100");
         },
         "Final time, please enter a number of magnitude 1.E-99 s or more: the results show a smaller time as 0.", 1,
         "Text4_1"},
        {"an initial step of 9.9E-100", box("Text4_2", "9.9E-100"),
         "Initial step size, please enter 0 or a positive number not below 1.E-99 s: the solver's results carry no "
         "smaller time.",
         1, "Text4_2"},
        {"atol zero", box("Text4_4", "0"), "Absolute tolerance, please enter a positive number.", 1, "Text4_4"},
        {"delta N zero", box("Text4_6", "0.4"), "Step of point representation, please enter a positive integer.", 2,
         "Text4_6"},
        {"all fractions zero", [](SOL_RUN *d) { d->Command4->click(); },
         "The solver cannot start, all initial mole fractions are zero.", 1, nullptr},
        // Numbers beyond what the solver or a whole number carries: each box's own message.
        {"maximum temperature 1E80", box("Text6", "1E80"),
         "Maximum value of the allowable temperature interval, please enter a number not above 1.E+50 K: the "
         "solver's numbers cannot carry a higher temperature.",
         2, "Text6"},
        {"initial temperature 1E300 in an interval up to 1E300",
         [](SOL_RUN *d) {
             d->Text3->setText("1E300");
             d->Text6->setText("1E300");
         },
         "Initial temperature, please enter a positive number not above 1.E+50 K: the solver's numbers cannot "
         "carry a higher temperature.",
         1, "Text3"},
        {"minimum temperature 1E51", box("Text7", "1E51"),
         "Minimum value of the allowable temperature interval, please enter a number not above 1.E+50 K: the "
         "solver's numbers cannot carry a higher temperature.",
         2, "Text7"},
        {"steps below a whole number", box("Text4_5", "-2147483649"), steps, 2, "Text4_5"},
        {"lines far below a whole number", box("Text4_7", "-1E10"), lines, 2, "Text4_7"},
        {"delta N beyond a whole number", box("Text4_6", "3E9"),
         "Step of point representation, please enter a positive integer.", 2, "Text4_6"},
        {"delta N below a whole number", box("Text4_6", "-2147483649"),
         "Step of point representation, please enter a positive integer.", 2, "Text4_6"},
        {"delta N whose threefold is beyond a whole number", box("Text4_6", "1000000000"),
         "Step of point representation, please enter a positive integer.", 2, "Text4_6"},
    };

    const QString path = runFile();
    const QByteArray original = TempProgram::readAll(path);
    for (const Refusal &c : cases) {
        SOL_RUN *dialog = open(path);
        typeFraction(dialog, 1, "1");
        dialog->Check1->setChecked(true);
        c.change(dialog);
        // The other page is showing when the run is asked for.
        dialog->ShowTab(c.page == 1 ? 2 : 1);
        Prompt::Script::reset();
        dialog->Command5->click();

        ASSERT_EQ(Prompt::Script::shown().size(), 1) << c.what << ": " << Prompt::Script::texts().join("|").toStdString();
        const Prompt::Shown &shown = Prompt::Script::shown()[0];
        EXPECT_EQ(shown.text, c.message) << c.what;
        EXPECT_EQ(shown.title, "QUORVEL") << c.what;
        EXPECT_EQ(shown.icon, Prompt::Exclamation) << c.what;
        EXPECT_EQ(dialog->TabStrip1->currentIndex(), c.page - 1) << c.what;
        EXPECT_EQ(dialog->Frame5[std::size_t(c.page - 1)]->isVisible(), true) << c.what;
        if (c.box) {
            auto *field = dialog->findChild<QLineEdit *>(QString::fromLatin1(c.box));
            EXPECT_EQ(field->selectedText(), field->text()) << c.what;
        }
        EXPECT_EQ(SOL_RUN::loaded(), dialog) << c.what;
        EXPECT_EQ(TempProgram::readAll(path), original) << c.what;
        EXPECT_FALSE(QFile::exists(pathFile())) << c.what;
        // The console choice is kept even by a refused run.
        EXPECT_EQ(Globals::KeepConsoleOpen, 1) << c.what;
        Globals::KeepConsoleOpen = 0;
        SOL_RUN::unload();
    }
}

// A refused fraction puts the cursor on that species' "Fraction" cell, in the order of "No".
TEST_F(SolverRunValidationTest, RefusedFractionPlacesTheCursorOnItsCell) {
    SOL_RUN *dialog = open(displayFile());
    typeFraction(dialog, 1, "0.5");
    emit dialog->GridEX1->headerClicked(2);
    emit dialog->GridEX1->headerClicked(2); // O2 N2 H2 h2 AR
    typeFraction(dialog, 1, "0.1x");        // O2, species 4
    dialog->Command5->click();
    EXPECT_EQ(Prompt::Script::texts(), QStringList{"Initial mole fractions, please enter positive decimal numbers."});
    waitForCursorPlacement(dialog);
    EXPECT_EQ(dialog->GridEX1->currentRow(), 4);
    EXPECT_EQ(dialog->GridEX1->currentColumn(), 4);
    EXPECT_EQ(dialog->GridEX1->text(4, 2), "O2");
    EXPECT_EQ(dialog->GridEX1->text(4, 4), "0.1x");
}

// The corrections happen without a message and stay in their boxes although a later check (all
// fractions zero) refuses the run.
TEST_F(SolverRunValidationTest, SilentCorrectionsStayInTheirBoxes) {
    struct Case {
        const char *box;
        const char *text;
        const char *other; // a second box and its text, or null
        const char *otherText;
        const char *shown;
    };
    const Case cases[] = {
        {"Text4_2", "1E-7", "Text4_1", "1E-6", "1.0E-08"},
        {"Text4_6", "2.6", nullptr, nullptr, "3"},
        {"Text4_5", "2", "Text4_6", "5", "15"},
        {"Text4_7", "1", nullptr, nullptr, "3"},
        {"Text4_5", "2.5", nullptr, nullptr, "3"},
        {"Text4_5", "1500.5", nullptr, nullptr, "1500"},
        // A hundredth of the span below 1E-99 s: the integrator chooses the first step.
        {"Text4_2", "1E-10", "Text4_1", "1E-98", "0"},
    };
    const QString path = runFile();
    for (const Case &c : cases) {
        SOL_RUN *dialog = open(path);
        dialog->findChild<QLineEdit *>(QString::fromLatin1(c.box))->setText(c.text);
        if (c.other)
            dialog->findChild<QLineEdit *>(QString::fromLatin1(c.other))->setText(c.otherText);
        Prompt::Script::reset();
        dialog->Command5->click();
        EXPECT_EQ(Prompt::Script::texts(), QStringList{"The solver cannot start, all initial mole fractions are zero."})
            << c.box << " " << c.text;
        EXPECT_EQ(dialog->findChild<QLineEdit *>(QString::fromLatin1(c.box))->text(), c.shown) << c.box << " " << c.text;
        EXPECT_FALSE(QFile::exists(pathFile()));
        SOL_RUN::unload();
    }
}

// The written file: lines 14 to 28 exactly, the fractions from column 75, every other line as it
// was, and an earlier run's results dropped. The run goes on to the real solver, whose final
// question is answered No.
// Off: it takes an earlier build's part for the program's, which the record of runs now keeps as
// the user's; to be rewritten on parts the record names.
TEST_F(SolverRunValidationTest, DISABLED_RunWritesParametersAndFractionsAndRunsTheSolver) {
    struct Case {
        bool adiabatic, constantVolume;
        QStringList parameters;
    };
    const Case cases[] = {
        {false, false,
         {" 2.50E+00 !Initial Pressure, atm", " 0 !Constant Temperature and Constant Pressure",
          " 1.20E+03 !Initial Temperature", " 3.00E+02 !Minimal Allowable Temperature",
          " 5.00E+03 !Maximal Allowable Temperature", " 0.00E+00 !Initial Time", " 1.00E-03 !Final Time",
          " 1.00E-05 !Initial Step Size", " 100000 !Maximum Number of Steps", " 1.00E-06 !Relative Tolerance",
          " 1.2345678E-14 !Absolute Tolerance", " ", " !Output Parameters", " 10000 !Maximum Number of Output Lines",
          " 2 !Delta N"}},
        {true, true,
         {" 2.50E+00 !Initial Pressure, atm", " 3 !Temperature Equation and Constant Volume",
          " 1.20E+03 !Initial Temperature", " 3.00E+02 !Minimal Allowable Temperature",
          " 5.00E+03 !Maximal Allowable Temperature", " 0.00E+00 !Initial Time", " 1.00E-03 !Final Time",
          " 1.00E-05 !Initial Step Size", " 100000 !Maximum Number of Steps", " 1.00E-06 !Relative Tolerance",
          " 1.2345678E-14 !Absolute Tolerance", " ", " !Output Parameters", " 10000 !Maximum Number of Output Lines",
          " 2 !Delta N"}},
    };
    for (const Case &c : cases) {
        const QString path = runFile();
        const QStringList written = fileLines(path);
        // An earlier run's part as the solver program writes it for the species A and B.
        const QString earlier =
            QStringLiteral("        9.999999999E-01  1.000000000E+03  1.000000000E+00  0.000000000E+00");
        TempProgram::writeAll(path, TempProgram::readAll(path) + "!$RESULTS\r\n" +
                                        QByteArray::fromStdString(ResultsFormat::headerLines({"A", "B"})[0]) +
                                        "\r\n" + earlier.toUtf8() + "\r\n!$END\r\n");
        SOL_RUN *dialog = open(path);
        dialog->Text1->setText(" 2.5 ");
        dialog->Text3->setText("1200");
        dialog->Text7->setText("300");
        dialog->Text6->setText("5000");
        dialog->Text4[1]->setText("1E-3");
        dialog->Text4[2]->setText("1E-4"); // a hundredth of the span at most: 1.0E-05
        dialog->Text4[4]->setText("1.2345678E-14");
        dialog->Text4[5]->setText("100000");
        dialog->Text4[6]->setText("2");
        dialog->Text4[7]->setText("10000");
        (c.adiabatic ? dialog->Option3 : dialog->Option1)->click();
        (c.constantVolume ? dialog->Option4 : dialog->Option2)->click();
        typeFraction(dialog, 1, "0.25");
        typeFraction(dialog, 2, "");
        Prompt::Script::reset();
        Prompt::Script::answer(Prompt::No);
        dialog->Command5->click();

        EXPECT_EQ(SOL_RUN::loaded(), nullptr);
        EXPECT_EQ(TempProgram::readAll(pathFile()), (path + "\r\n").toUtf8());
        const QStringList lines = fileLines(path);
        ASSERT_GT(lines.size(), 50) << Prompt::Script::texts().join("|").toStdString();
        EXPECT_EQ(lines.mid(13, 15), c.parameters);
        EXPECT_EQ(lines[34].mid(74), "2.500E-01 ");
        EXPECT_EQ(lines[38].mid(74), "0         ");
        EXPECT_EQ(lines[34].left(74), written[34].left(74));
        for (int k = 0; k < 49; ++k) {
            if ((k < 13 || k > 27) && k != 34 && k != 38) {
                EXPECT_EQ(lines[k], written[k]) << "line " << k + 1;
            }
        }
        // What follows the closing line is the new run's results only.
        EXPECT_EQ(lines[48], " End");
        EXPECT_FALSE(lines.contains(earlier));
        // The mark line of the run's part, whose id the record of runs in the program folder names, then its marker.
        const auto record = SolverRunRecord::find(Globals::AppFolder.toStdString(), path.toStdString());
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(lines[49].toStdString(), SolverRunRecord::markLine(record->id));
        EXPECT_EQ(lines[50], "!$RESULTS");
        EXPECT_EQ(lines.last(), "!$END");
        EXPECT_EQ(Prompt::Script::texts(),
                  QStringList{"The chemical kinetics problem has been successfully solved.\r\n\r\nShow output?"});
        EXPECT_EQ(Prompt::Script::unanswered(), 0);
        EXPECT_EQ(Globals::KeepConsoleOpen, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The settings file, "SolverFilePath.txt" and the solver file are each written whole. A file with
// a second name (a hard link) is written in place so that both names see the new bytes, its old
// bytes kept aside until the new ones are on the disk; no copy of them stays after the write.
TEST_F(SolverRunValidationTest, FilesAreReplacedByCompleteNewFiles) {
    const QString path = runFile();
    const QByteArray written = TempProgram::readAll(path);
    const QString settings = program->assist(QStringLiteral("SolverData.txt"));
    TempProgram::writeAll(settings, "old settings\r\n");
    TempProgram::writeAll(pathFile(), "old path\r\n");
    const struct {
        QString file, link;
        QByteArray before;
    } kept[] = {
        {settings, settings + QStringLiteral(".old"), "old settings\r\n"},
        {pathFile(), pathFile() + QStringLiteral(".old"), "old path\r\n"},
        {path, path + QStringLiteral(".old"), written},
    };
    for (const auto &k : kept)
        ASSERT_EQ(::link(QFile::encodeName(k.file).constData(), QFile::encodeName(k.link).constData()), 0);

    SOL_RUN *dialog = open(path);
    typeFraction(dialog, 1, "1");
    dialog->Text4[1]->setText("1E-4");
    dialog->Command3->click();
    EXPECT_TRUE(fileLines(settings).contains("A 1"));
    Prompt::Script::reset();
    Prompt::Script::answer(Prompt::No);
    dialog->Command5->click();
    ASSERT_EQ(SOL_RUN::loaded(), nullptr) << Prompt::Script::texts().join("|").toStdString();
    EXPECT_EQ(TempProgram::readAll(pathFile()), (path + "\r\n").toUtf8());
    EXPECT_EQ(fileLines(path).last(), "!$END");
    for (const auto &k : kept) {
        EXPECT_NE(TempProgram::readAll(k.file), k.before) << k.file.toStdString();
        EXPECT_EQ(TempProgram::readAll(k.link), TempProgram::readAll(k.file)) << k.file.toStdString();
        EXPECT_TRUE(CheckedWrite::keptCopyOf(k.link).isNull()) << k.file.toStdString();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The boundaries that pass: 100000 steps and 10000 output lines (the "at most" of their messages;
// one more is refused above), relative tolerances 0.01 and 1E-14, an interval from 0,
// an initial temperature on its lower end, and the smallest final time and initial step the results
// show.
TEST_F(SolverRunValidationTest, BoundaryValuesPass) {
    struct Case {
        const char *box;
        const char *text;
        int line;
        const char *written;
    };
    const Case cases[] = {
        {"Text4_5", "100000", 22, " 100000 !Maximum Number of Steps"},
        {"Text4_7", "10000", 27, " 10000 !Maximum Number of Output Lines"},
        {"Text4_3", "0.01", 23, " 1.00E-02 !Relative Tolerance"},
        {"Text4_3", "1E-14", 23, " 1.00E-14 !Relative Tolerance"},
        {"Text7", "0", 17, " 0.00E+00 !Minimal Allowable Temperature"},
        {"Text3", "200", 16, " 2.00E+02 !Initial Temperature"},
        {"Text4_2", "0", 21, " 0.00E+00 !Initial Step Size"},
        {"Text4_1", "1E-99", 20, " 1.00E-99 !Final Time"},
        {"Text4_2", "1E-99", 21, " 1.00E-99 !Initial Step Size"},
    };
    for (const Case &c : cases) {
        const QString path = runFile();
        SOL_RUN *dialog = open(path);
        typeFraction(dialog, 1, "1");
        dialog->Text4[1]->setText("1E-4");
        dialog->findChild<QLineEdit *>(QString::fromLatin1(c.box))->setText(c.text);
        Prompt::Script::reset();
        Prompt::Script::answer(Prompt::No);
        dialog->Command5->click();
        EXPECT_EQ(SOL_RUN::loaded(), nullptr) << c.box << " " << c.text;
        EXPECT_EQ(fileLines(path).value(c.line - 1), c.written) << c.box << " " << c.text;
        ASSERT_FALSE(Prompt::Script::texts().isEmpty());
        EXPECT_FALSE(Prompt::Script::texts()[0].contains("please")) << Prompt::Script::texts()[0].toStdString();
        QFile::remove(pathFile());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
