// "Run Solver" writes the run parameters and the fractions back into the solver file and changes
// nothing else: every other line keeps its bytes and its line end, whatever the file's line ends
// and encoding. A stand-in solver program leaves the file as the dialog wrote it.

#include "SolverRunDialogFixture.h"

#include <QProcess>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// A line of a file as bytes, and its line end.
struct Line {
    QByteArray text, end;
};

// The file's lines cut at CR LF, LF or a lone CR, each with the end it had.
QList<Line> byteLines(const QByteArray &bytes) {
    QList<Line> lines;
    Line line;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
            line.end = "\r\n";
            ++i;
        } else if (bytes[i] == '\r' || bytes[i] == '\n') {
            line.end = QByteArray(1, bytes[i]);
        } else {
            line.text += bytes[i];
            continue;
        }
        lines << line;
        line = Line();
    }
    if (!line.text.isEmpty())
        lines << line;
    return lines;
}

QByteArray joined(const QList<Line> &lines) {
    QByteArray bytes;
    for (const Line &line : lines)
        bytes += line.text + line.end;
    return bytes;
}

std::string shown(const QByteArray &bytes) { return bytes.toPercentEncoding(" !.,+-()/:").toStdString(); }

class SolverRunWriteBackTest : public SolverRunDialogFixture {
protected:
    void SetUp() override {
        SolverRunDialogFixture::SetUp();
        standInSolver();
    }
};

// A table of files: after the run's write-back the lines of the run parameters (14 to 24, 27, 28)
// hold the dialog's values and the species' first lines their fractions from column 75; every other
// line, the lines 25 and 26 between the parameters among them, is byte for byte as it was, and each
// line ends as it ended. What follows the Reactions block's " End" is an earlier run's part, which
// the run replaces: it is not written back.
TEST_F(SolverRunWriteBackTest, ARunChangesOnlyTheParameterLinesAndTheFractionColumns) {
    const QString path = runFile();
    const QList<Line> written = byteLines(TempProgram::readAll(path));
    ASSERT_EQ(written.size(), 49);
    ASSERT_EQ(written[48].text, " End");
    const QMap<int, QByteArray> parameters = {
        {14, " 1.00E+00 !Initial Pressure, atm"},
        {15, " 1 !Temperature Equation and Constant Pressure"},
        {16, " 1.00E+03 !Initial Temperature"},
        {17, " 2.00E+02 !Minimal Allowable Temperature"},
        {18, " 6.00E+03 !Maximal Allowable Temperature"},
        {19, " 0.00E+00 !Initial Time"},
        {20, " 1.00E-03 !Final Time"},
        {21, " 1.00E-10 !Initial Step Size"},
        {22, " 1000 !Maximum Number of Steps"},
        {23, " 1.00E-06 !Relative Tolerance"},
        {24, " 1.00E-15 !Absolute Tolerance"},
        {27, " 1000 !Maximum Number of Output Lines"},
        {28, " 1 !Delta N"},
    };
    const auto allEnds = [](const QByteArray &end) {
        return [end](QList<Line> &lines) {
            for (Line &line : lines)
                line.end = end;
        };
    };
    const struct {
        const char *what;
        std::function<void(QList<Line> &)> edit;
        QByteArray after; // bytes after the last line
    } cases[] = {
        {"CR LF", [](QList<Line> &) {}, {}},
        {"LF", allEnds("\n"), {}},
        {"CR", allEnds("\r"), {}},
        {"mixed line ends",
         [](QList<Line> &lines) {
             const QByteArray ends[] = {"\n", "\r", "\r\n"};
             for (qsizetype k = 0; k < lines.size(); ++k)
                 lines[k].end = ends[k % 3];
         },
         {}},
        {"a byte order mark", [](QList<Line> &lines) { lines[0].text.prepend("\xEF\xBB\xBF"); }, {}},
        {"a Latin-1 byte on the database path line",
         [](QList<Line> &lines) { lines[5].text = " THERMO Database: /data/caf\xE9/THERMO.mdb"; }, {}},
        {"a Latin-1 byte in a species line before its fraction",
         [](QList<Line> &lines) {
             ASSERT_EQ(lines[34].text[39], ' ');
             lines[34].text[39] = '\xE9';
         },
         {}},
        {"no line end after the last line", [](QList<Line> &lines) { lines[48].end.clear(); }, {}},
        {"an earlier run's part after the blocks", allEnds("\n"), "!$RESULTS\n      Time(s)          T(K)\r\n!$END\n"},
    };
    for (const auto &c : cases) {
        QList<Line> input = written;
        c.edit(input);
        TempProgram::writeAll(path, joined(input) + c.after);
        QFile::remove(program->file(QStringLiteral("SolverFilePath.txt")));
        SOL_RUN *dialog = open(path);
        ASSERT_TRUE(Prompt::Script::texts().isEmpty()) << c.what << ": " << Prompt::Script::texts().join('|').toStdString();
        typeFraction(dialog, 1, "0.25");
        dialog->Text4[1]->setText("1E-3");
        dialog->Command5->click();
        ASSERT_EQ(SOL_RUN::loaded(), nullptr) << c.what << ": " << Prompt::Script::texts().join('|').toStdString();
        Prompt::Script::reset();

        const QByteArray whole = TempProgram::readAll(path);
        ASSERT_TRUE(whole.endsWith(c.after)) << c.what << ": what follows the blocks is written back";
        const QList<Line> output = byteLines(whole.left(whole.size() - c.after.size()));
        ASSERT_EQ(output.size(), 49) << c.what;
        for (int n = 1; n <= 49; ++n) {
            const Line &before = input[n - 1], &after = output[n - 1];
            QByteArray expected = before.text;
            if (parameters.contains(n))
                expected = parameters[n];
            else if (n == 35)
                expected = before.text.left(74) + "2.500E-01 ";
            else if (n == 39)
                expected = before.text.left(74) + "0         ";
            EXPECT_EQ(shown(after.text), shown(expected)) << c.what << ", line " << n;
            EXPECT_EQ(shown(after.end), shown(before.end)) << c.what << ", line " << n;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The words a user typed after a rewritten line's value stay: only the program's own comment for the
// line, in this build's wording or an earlier one's, exactly, as whole words, gives way to this build's.
TEST_F(SolverRunWriteBackTest, ARewrittenLineKeepsTheUsersWordsAfterItsValue) {
    const QString path = runFile();
    const QList<Line> written = byteLines(TempProgram::readAll(path));
    ASSERT_EQ(written.size(), 49);
    const struct {
        int line;
        QByteArray before, after;
    } rows[] = {
        {16, " 1.10E+03 !Initial Temperature - 1100 K as in Fig. 3", " 1.10E+03 !Initial Temperature - 1100 K as in Fig. 3"},
        {16, " 1.10E+03 !Initial Temperature", " 1.10E+03 !Initial Temperature"},
        {16, " 1.10E+03 !initial temperature", " 1.10E+03 !initial temperature"},
        {16, " 1.10E+03 !Initial Temperatures of Fig. 3", " 1.10E+03 !Initial Temperatures of Fig. 3"},
        {14, " 1 !Pressure (shock tube)", " 1.00E+00 !Initial Pressure, atm (shock tube)"},
        {14, " 1 !Pressures", " 1.00E+00 !Pressures"},
        {15, " 1 !Temperature Mode as set", " 1 !Temperature Equation and Constant Pressure as set"},
        {15, " 1 !Constant Temperature and Constant Volume, see note", " 1 !Temperature Equation and Constant Pressure, see note"},
        {22, " 1000 !Maximum number of steps", " 1000 !Maximum Number of Steps"},
        {27, " 1000 !Maximum number of output lines: enough", " 1000 !Maximum Number of Output Lines: enough"},
        {28, " 1 !Delta N - every step", " 1 !Delta N - every step"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.before.toStdString());
        QList<Line> input = written;
        input[row.line - 1].text = row.before;
        TempProgram::writeAll(path, joined(input));
        QFile::remove(program->file(QStringLiteral("SolverFilePath.txt")));
        SOL_RUN *dialog = open(path);
        ASSERT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join('|').toStdString();
        typeFraction(dialog, 1, "0.25");
        dialog->Text4[1]->setText("1E-3");
        dialog->Command5->click();
        ASSERT_EQ(SOL_RUN::loaded(), nullptr) << Prompt::Script::texts().join('|').toStdString();
        Prompt::Script::reset();
        const QList<Line> output = byteLines(TempProgram::readAll(path));
        ASSERT_EQ(output.size(), 49);
        EXPECT_EQ(shown(output[row.line - 1].text), shown(row.after));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// What follows the Reactions block's " End" is written back byte for byte, a user's lines and an
// earlier run's part (the results marker and the header record, or the solver's ERROR block)
// alike: the solver program replaces its own part and keeps the user's lines where they stand.
TEST_F(SolverRunWriteBackTest, AUsersLinesAfterTheMechanismAreWrittenBack) {
    const QString path = runFile();
    const QByteArray mechanism = TempProgram::readAll(path);
    ASSERT_TRUE(mechanism.endsWith(" End\r\n"));
    const struct {
        const char *what;
        QByteArray after;
    } cases[] = {
        {"two note lines", "note: run at 1 atm\r\nsecond note\r\n"},
        {"a note after a blank line, no line end", "\r\nmy note"},
        {"a note before an earlier run's part", "kept\r\n!$RESULTS\r\n      Time(s)\r\n!$END\r\n"},
        {"a results marker without its header", "!$RESULTS\r\nmy own text\r\n"},
        {"an earlier run's part, then a note", "!$RESULTS\r\n      Time(s)          T(K)\r\n!$END\r\nmy note\r\n"},
        {"the solver's ERROR block", "\r\nERROR\r\nThe solver file is malformed at line 20.\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TempProgram::writeAll(path, mechanism + c.after);
        SOL_RUN *dialog = open(path);
        ASSERT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join('|').toStdString();
        typeFraction(dialog, 1, "0.25");
        dialog->Command5->click();
        ASSERT_EQ(SOL_RUN::loaded(), nullptr) << Prompt::Script::texts().join('|').toStdString();
        Prompt::Script::reset();
        const QByteArray written = TempProgram::readAll(path);
        const qsizetype end = written.indexOf(" End\r\n", written.indexOf(" Reactions\r\n")) + 6;
        ASSERT_GT(end, 6);
        EXPECT_EQ(shown(written.mid(end)), shown(c.after));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// "Add species" on a file with LF line ends: the species' four lines end as the lines around them,
// line 10 gets the new count with its own line end, and the other lines keep their bytes.
TEST_F(SolverRunWriteBackTest, AnAddedSpeciesTakesTheLineEndsOfTheFile) {
    const QString thermo = thermoDatabase(QStringLiteral("thermo.mdb"), {TestSpecies{"N2", "N2", {}, 300, 5000, 1000, 28,
                                                                                   {3.5, 0, 0, 0, 0, 0, 5, 3.5, 0, 0, 0,
                                                                                    0, 0, 5}}});
    const QString path = runFile();
    QList<Line> input = byteLines(TempProgram::readAll(path));
    for (Line &line : input)
        line.end = "\n";
    input[5].text = " THERMO Database: " + thermo.toUtf8();
    TempProgram::writeAll(path, joined(input));

    SOL_RUN *dialog = open(path);
    ASSERT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join('|').toStdString();
    ASSERT_TRUE(dialog->addSpecies(QStringLiteral("N2")));
    typeFraction(dialog, 1, "0.25");
    typeFraction(dialog, 3, "0.75");
    dialog->Text4[1]->setText("1E-3");
    dialog->Command5->click();
    ASSERT_EQ(SOL_RUN::loaded(), nullptr) << Prompt::Script::texts().join('|').toStdString();

    const QList<Line> output = byteLines(TempProgram::readAll(path));
    ASSERT_EQ(output.size(), 53);
    for (const Line &line : output)
        EXPECT_EQ(shown(line.end), "%0A") << shown(line.text);
    EXPECT_EQ(output[9].text, " 3 !Species");
    EXPECT_TRUE(output[42].text.simplified().startsWith("3 N2 N2 0 300. 5000. 1000. ")) << shown(output[42].text);
    EXPECT_EQ(output[42].text.mid(74), "7.500E-01 ");
    for (int n = 1; n <= 49; ++n) {
        if (n == 10 || (n >= 14 && n <= 28 && n != 25 && n != 26) || n == 35 || n == 39)
            continue;
        EXPECT_EQ(shown(output[n <= 42 ? n - 1 : n + 3].text), shown(input[n - 1].text)) << "line " << n;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The question before Run Solver writes into a solver file another program changed: what Yes and
// what No do with the file as it now is.
QString changedQuestion(const QString &path, const QString &yes, const QString &no) {
    return "The solver file '" + path + "' has been changed by another program since the run dialog read it.\n\n" +
           yes + "\n" + no;
}
const QString IntoTheFile = "Yes: write the dialog's run parameters and initial mole fractions into the file as it now "
                            "is, keeping the other program's change, and run the solver.";
QString replacingIt(const QString &why) {
    return "Yes: replace the file with the dialog's solver file, its run parameters and initial mole fractions, and "
           "run the solver; the other program's change is lost, as the file no longer holds the dialog's species (" +
           why + ").";
}
const QString ShownInTheDialog = "No: keep the file as it now is and show its run parameters and initial mole "
                                 "fractions in the dialog, without running the solver; Run Solver then asks no more "
                                 "unless the file changes again.";
QString notShown(const QString &why) {
    return "No: keep the file as it now is and the dialog as it is, without running the solver; the dialog cannot "
           "show the file, as it no longer reads as a solver file (" + why + "), and Run Solver asks again.";
}

// Another program changes the file through the shell: a stream editor puts a new file in place, a
// redirection appends to the file itself.
struct OtherProgram {
    const char *what;
    const char *command; // $1 is the file
    void operator()(const QString &path) const {
        ASSERT_EQ(QProcess::execute(QStringLiteral("/bin/sh"),
                                    {QStringLiteral("-c"), QString::fromLatin1(command), QStringLiteral("sh"), path}),
                  0);
    }
};
const OtherProgram EditsAReactionAndTheFinalTime{
    "a stream editor edits a reaction line and the final time",
    "sed -i 's/A<=>B/A<=>B    !checked by hand/; s/^.*!Final Time/ 2.E-03 !Final Time/' \"$1\""};
const OtherProgram AppendsANote{"a redirection appends a note",
                                "printf 'note: rate from the 2024 review\\r\\n' >> \"$1\""};
const OtherProgram RenamesASpecies{"a stream editor renames species B", "sed -i 's/^ 2    B / 2    C /' \"$1\""};
const OtherProgram CutsTheFileShort{"a stream editor cuts the file after line 29", "sed -i '30,$d' \"$1\""};
const QString CutShort = "the solver file ends at line 29, before the THERMO block";

// The questions among the boxes shown (a run shows its own messages after them).
QStringList questionsAsked() {
    QStringList questions;
    for (const QString &text : Prompt::Script::texts())
        if (text.contains(QLatin1String("has been changed by another program")))
            questions << text;
    return questions;
}

// Yes: where the file still holds the dialog's species, the dialog's parameters and fractions go
// into it as the other program left it, its change standing beside them; where it no longer does,
// the dialog's file replaces it, as the question says. The run starts.
TEST_F(SolverRunWriteBackTest, YesToAFileChangedByAnotherProgramWritesAsTheQuestionSays) {
    const QString path = runFile();
    const QByteArray original = TempProgram::readAll(path);
    // The file opened, a fraction and the final time typed, the file changed, Run Solver answered.
    const auto run = [&](const std::function<void()> &meanwhile) {
        TempProgram::writeAll(path, original);
        QFile::remove(program->file(QStringLiteral("SolverFilePath.txt")));
        SOL_RUN *dialog = open(path);
        typeFraction(dialog, 1, "0.25");
        dialog->Text4[1]->setText("1E-3");
        meanwhile();
        Prompt::Script::reset();
        Prompt::Script::answer(Prompt::Yes);
        dialog->Command5->click();
    };
    // The dialog's own write-back of the file as it opened.
    run([] {});
    ASSERT_EQ(SOL_RUN::loaded(), nullptr) << Prompt::Script::texts().join('|').toStdString();
    ASSERT_TRUE(questionsAsked().isEmpty());
    const QByteArray written = TempProgram::readAll(path);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const struct {
        OtherProgram change;
        QString question;
        QByteArray file; // afterwards
        int buttons;     // a Yes that replaces the other program's file is not the default
    } cases[] = {
        {EditsAReactionAndTheFinalTime, changedQuestion(path, IntoTheFile, ShownInTheDialog),
         QByteArray(written).replace(" 1    A<=>B\r\n", " 1    A<=>B    !checked by hand\r\n"), Prompt::YesNo},
        {AppendsANote, changedQuestion(path, IntoTheFile, ShownInTheDialog),
         written + "note: rate from the 2024 review\r\n", Prompt::YesNo},
        {RenamesASpecies, changedQuestion(path, replacingIt("its species 2 is 'C', the dialog's is 'B'"), ShownInTheDialog),
         written, Prompt::YesNo | Prompt::DefaultButton2},
        {CutsTheFileShort, changedQuestion(path, replacingIt(CutShort), notShown(CutShort)), written,
         Prompt::YesNo | Prompt::DefaultButton2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.change.what);
        run([&] { c.change(path); });
        const QList<Prompt::Shown> &asked = Prompt::Script::shown();
        ASSERT_FALSE(asked.isEmpty());
        EXPECT_EQ(asked[0].text.toStdString(), c.question.toStdString());
        EXPECT_EQ(asked[0].icon, Prompt::Question);
        EXPECT_EQ(asked[0].buttons, c.buttons);
        EXPECT_EQ(asked[0].title, "QUORVEL");
        EXPECT_EQ(shown(TempProgram::readAll(path)), shown(c.file));
        EXPECT_EQ(SOL_RUN::loaded(), nullptr) << "the run starts";
        EXPECT_TRUE(QFile::exists(program->file(QStringLiteral("SolverFilePath.txt"))));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// No: nothing is written, neither the file nor "SolverFilePath.txt", and the dialog stays open,
// showing the file as the other program left it, as it shows a file it opens (what was typed
// before is gone). The next Run Solver asks nothing and writes into that file as it writes into a
// file it opened. Where the file no longer reads as a solver file, the dialog keeps what it shows,
// and the next Run Solver asks again.
TEST_F(SolverRunWriteBackTest, NoToAFileChangedByAnotherProgramShowsTheFileAndAsksNoMore) {
    const QString path = runFile();
    const QByteArray original = TempProgram::readAll(path);
    const struct {
        OtherProgram change;
        QString question;
        bool shownInTheDialog;
        QString finalTime; // as the dialog shows it after No
    } cases[] = {
        {EditsAReactionAndTheFinalTime, changedQuestion(path, IntoTheFile, ShownInTheDialog), true, "2.E-03"},
        {AppendsANote, changedQuestion(path, IntoTheFile, ShownInTheDialog), true, "1.E+00"},
        {CutsTheFileShort, changedQuestion(path, replacingIt(CutShort), notShown(CutShort)), false, "1E-3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.change.what);
        TempProgram::writeAll(path, original);
        c.change(path);
        const QByteArray changed = TempProgram::readAll(path);
        // What Run Solver writes into the changed file opened anew, with the fraction typed.
        QByteArray opened;
        if (c.shownInTheDialog) {
            SOL_RUN *fresh = open(path);
            typeFraction(fresh, 1, "0.25");
            Prompt::Script::reset();
            fresh->Command5->click();
            ASSERT_EQ(SOL_RUN::loaded(), nullptr) << Prompt::Script::texts().join('|').toStdString();
            ASSERT_TRUE(questionsAsked().isEmpty());
            opened = TempProgram::readAll(path);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }

        TempProgram::writeAll(path, original);
        QFile::remove(program->file(QStringLiteral("SolverFilePath.txt")));
        SOL_RUN *dialog = open(path);
        typeFraction(dialog, 1, "0.25");
        dialog->Text4[1]->setText("1E-3");
        c.change(path);
        Prompt::Script::reset();
        Prompt::Script::answer(Prompt::No);
        dialog->Command5->click();
        EXPECT_EQ(Prompt::Script::texts(), QStringList{c.question});
        ASSERT_EQ(SOL_RUN::loaded(), dialog);
        EXPECT_EQ(shown(TempProgram::readAll(path)), shown(changed));
        EXPECT_FALSE(QFile::exists(program->file(QStringLiteral("SolverFilePath.txt"))));
        EXPECT_EQ(dialog->Text4[1]->text(), c.finalTime);
        EXPECT_EQ(fractionCells(dialog).value(0), c.shownInTheDialog ? QString() : QStringLiteral("0.25"));

        Prompt::Script::reset();
        Prompt::Script::answer(Prompt::No);
        typeFraction(dialog, 1, "0.25");
        dialog->Command5->click();
        if (c.shownInTheDialog) {
            EXPECT_TRUE(questionsAsked().isEmpty()) << Prompt::Script::texts().join('|').toStdString();
            EXPECT_EQ(SOL_RUN::loaded(), nullptr) << "the run starts";
            EXPECT_EQ(shown(TempProgram::readAll(path)), shown(opened));
        } else {
            EXPECT_EQ(Prompt::Script::texts(), QStringList{c.question});
            EXPECT_EQ(SOL_RUN::loaded(), dialog);
            EXPECT_EQ(shown(TempProgram::readAll(path)), shown(changed));
        }
        SOL_RUN::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A solver file without any write bit is refused with the file and the reason, even for root, before
// anything is written; the run does not start and the dialog stays open.
TEST_F(SolverRunWriteBackTest, AReadOnlySolverFileIsRefusedWithItsReason) {
    const QString path = runFile();
    const QByteArray original = TempProgram::readAll(path);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    QFile::remove(program->file(QStringLiteral("SolverFilePath.txt")));
    SOL_RUN *dialog = open(path);
    typeFraction(dialog, 1, "0.25");
    Prompt::Script::reset();
    dialog->Command5->click();
    const QList<Prompt::Shown> &refused = Prompt::Script::shown();
    ASSERT_EQ(refused.size(), 1) << Prompt::Script::texts().join('|').toStdString();
    EXPECT_EQ(refused[0].text.toStdString(),
              ("The file '" + path + "' cannot be written: Permission denied.").toStdString());
    EXPECT_EQ(refused[0].icon, Prompt::Exclamation);
    EXPECT_EQ(refused[0].title, "QUORVEL");
    EXPECT_EQ(SOL_RUN::loaded(), dialog);
    EXPECT_EQ(TempProgram::readAll(path), original);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0444u);
    EXPECT_FALSE(QFile::exists(program->file(QStringLiteral("SolverFilePath.txt"))));
}

} // namespace
