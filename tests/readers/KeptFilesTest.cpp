// Files users keep, read as the program reads them (tests/data/kept, made by the solver program on
// a small H2/O2 mechanism, see its README.md): runs that did not finish show their whole records
// with a note saying where and why they end; files written by earlier builds (the header's old
// notice wording among them) read as before; settings files with the user's own notes in them, or
// written in the form of older files, start the program as they always did; documents older editors
// saved open as before; texts a user selected and pasted read as the build before read them. One row
// per file, with what the user sees.

#include "charts/SubsetClipText.h"
#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/widgets/Prompt.h"
#include "functions/SolverFileParts.h"
#include "functions/SolverRunRecord.h"
#include "solver/SolverResults.h"
#include "solver/window/SOL_RUN.h"
#include "solver/window/UnboundGrid.h"
#include "documents/RES_ShowFile.h"
#include "shell/DocumentOpening.h"
#include "shell/MDIForm1.h"
#include "shell/OptionsFile.h"
#include "shell/ThermoPathFile.h"
#include "support/StoredReactions.h"
#include "support/TempProgram.h"
#include "textio/ReactionPaste.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <memory>

namespace {

std::string str(const QString &text) { return text.toStdString(); }

enum class Reader {
    Results,   // the result window's reader: records, last time, the note of its box
    RunDialog, // the solver run dialog on a solver file: species, fractions, mechanism line
    Options,   // OPTIONS.txt as the start reads it: the gas constant and back colour taken, or the refusal
    ThermoPath, // THERMOPath.txt as the start reads it: the THERMO database's path, or the refusal
    TextWindow, // a document the text window opens: its text, and no message
    ThermoPathStart, // THERMOPath.txt as the start reads it, and the start connecting the database it names
    ChartPaste,    // clipboard text pasted into a chart: the points of the curves added, and the box
    ReactionPaste, // clipboard text pasted into a reaction database: the rows stored, and the boxes
};

struct Kept {
    const char *file;  // below tests/data/kept
    Reader reader;
    long count;        // data records (Results), species (RunDialog), points (ChartPaste), rows
                       // (ReactionPaste)
    double lastTime;   // s, the last record's time (Results)
    std::string text;  // the note of the result window's box (Results), the dialog's mechanism line,
                       // what the start takes from a settings file, or the text the window shows
};

std::string optionsRead(const QString &path) {
    Globals::RGasJ = -1;
    Globals::MainBackColor = 0x8F8F8F;
    QString note, fault;
    if (!OptionsFile::readStartUp(path, [](long) { return true; }, &note, &fault))
        return "refused: " + str(fault);
    return str(QStringLiteral("R %1, back colour %2%3")
                   .arg(OptionsFile::numberText(Globals::RGasJ))
                   .arg(Globals::MainBackColor)
                   .arg(note.isEmpty() ? QString() : QStringLiteral(", note: ") + note));
}

std::string thermoPathRead(const QString &path) {
    try {
        return "path \"" + str(ThermoPathFile::read(path)) + "\"";
    } catch (const QuorvelError &e) {
        return "refused: " + str(e.description());
    }
}

// The chart paste's reading of a text: each curve added with its label and points, then the box of
// lines not read; the points counted in count.
std::string chartPasted(const QString &path, long &count) {
    SubsetClipText::Pasted pasted;
    if (SubsetClipText::read(QString::fromUtf8(TempProgram::readAll(path)), pasted) ==
        SubsetClipText::Reading::NoPlotData)
        return "refused: " + str(SubsetClipText::NoPlotDataMessage);
    count = 0;
    QStringList curves;
    for (const SubsetClipText::Curve &curve : pasted.curves) {
        QString points;
        for (qsizetype p = 0; p < curve.xs.size(); ++p)
            points += QStringLiteral(" (%1, %2)").arg(curve.xs[p]).arg(curve.ys[p]);
        curves << QStringLiteral("curve '%1':%2").arg(curve.label, points);
        count += long(curve.xs.size());
    }
    const QString box = SubsetClipText::unreadMessage(pasted);
    return str(curves.join(QStringLiteral("; ")) + (box.isEmpty() ? QString() : QStringLiteral(" | ") + box));
}

class KeptFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Globals::AvogadroNumber = 6.02214076E+23;
        Globals::BoltzmannCgs = 1.380649E-16;
        Globals::AtmCgs = 1013250;
        Globals::AppFolder = program.path();
        Globals::AssistPath = program.path() + QStringLiteral("/AssistFiles/");
        Prompt::Script::reset();
    }
    void TearDown() override {
        SOL_RUN::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Prompt::Script::reset();
    }

    // A copy in the test's program folder: the dialog may write beside the file, never into the
    // repository.
    QString copied(const char *name) const {
        const QString path = program.file(QFileInfo(QString::fromLatin1(name)).fileName());
        TempProgram::writeAll(path, TempProgram::readAll(TempProgram::testData(QStringLiteral("kept/") +
                                                                                QString::fromLatin1(name))));
        return path;
    }

    TempProgram program;
};

const std::string Finished;

TEST_F(KeptFilesTest, KeptFilesReadAsTheUserSeesThem) {
    const Kept rows[] = {
        // Result files: the H2/O2 run to 1 ms, whole and cut as a stopped run leaves it.
        {"finished-old-header.txt", Reader::Results, 61, 1e-3, Finished},
        {"stopped-inside-a-line.txt", Reader::Results, 39, 1.016611e-4,
         "The run did not finish: its records end at line 243, inside a record cut short (the run was stopped while "
         "it wrote that record).\r\nThe 39 whole records are shown, to t = 1.016611E-04 s of a run to 1.000000E-03 s."},
        {"stopped-after-a-record.txt", Reader::Results, 45, 1.259763e-4,
         "The run did not finish: its records end at line 248, and the file ends there without \"!$END\" (the run "
         "was stopped).\r\nThe 45 whole records are shown, to t = 1.259763E-04 s of a run to 1.000000E-03 s."},
        {"error-part.txt", Reader::Results, 19, 6.878553e-5,
         "The run did not finish: the solver stopped it with the error at line 223: More steps are needed than the "
         "maximum number of steps, 150: the run reached t = 7.248063732E-05 s of 1.000000000E-03 s.\r\nThe 19 whole "
         "records are shown, to t = 6.878553E-05 s of a run to 1.000000E-03 s."},
        // Solver files as earlier builds wrote them, read by the run dialog.
        {"solver-file-old-header.txt", Reader::RunDialog, 14, 0, "Reaction mechanism consists of 29 valid reactions."},
        // Settings files with the user's own notes after the values the program reads.
        {"settings/OPTIONS-note-after-line-17.txt", Reader::Options, 0, 0, "R 8.314462618, back colour 9408399"},
        {"settings/THERMOPath-note-after-path.txt", Reader::ThermoPath, 0, 0,
         "path \"/home/ana/thermo/THERMO_lab.mdb\""},
        {"settings/THERMOPath-quote-in-folder.txt", Reader::ThermoPath, 0, 0,
         "path \"/home/ana/6\" samples/THERMO.mdb\""},
        // Rich text an older editor saved, with its end-of-file mark (Ctrl-Z) after the closing brace.
        {"notes-ctrl-z-after-end.rtf", Reader::TextWindow, 0, 0,
         "H2/O2 in air, 1 atm\nIgnition at 1100 K after 0.1 ms; see run 12."},
        // The path written as an input field: no quotes, a comma after it.
        {"settings/THERMOPath-input-field.txt", Reader::ThermoPathStart, 0, 0,
         "path \"/home/ana/thermo/THERMO_lab.mdb\""},
        // Texts a user selected and pasted. A table typed with its own column-title line: each further
        // line a point of the one curve it titles, with nothing left unread.
        {"clipboard/table-with-its-own-header.txt", Reader::ChartPaste, 3, 0,
         "curve '': (300, 1.5) (400, 2.5) (500, 3.5)"},
        // The chart's data view whose column-title line lost its leading blanks: its values stand in
        // the view's columns, so each curve keeps its label and every point.
        {"clipboard/data-view-title-without-leading-blanks.txt", Reader::ChartPaste, 6, 0,
         "curve 'H2, Cp': (300, 28.8) (400, 29.2) (500, 29.3); curve 'R12, Kfor': (300, 1e+10) (400, 2e+10) "
         "(500, 3e+10)"},
        // GRI-Mech 3.0 selected from its first reaction to its end, where a TRANSPORT block follows:
        // what the reactions alone store, and the block named.
        {"clipboard/gri30-reactions-to-the-end-then-transport.txt", Reader::ReactionPaste, 325, 0,
         "The reactions were read up to the END on line 428; the TRANSPORT block after it (lines 429 to 435) "
         "was not read."},
    };
    for (const Kept &row : rows) {
        SCOPED_TRACE(row.file);
        const QString path = copied(row.file);
        switch (row.reader) {
        case Reader::Results: {
            SolverResultData d;
            bool failed = true;
            QString message;
            int icon = -1;
            const SolverResults::Outcome outcome = SolverResults::Read(path, d, failed, message, icon);
            ASSERT_EQ(outcome, SolverResults::Outcome::Loaded) << str(message);
            EXPECT_FALSE(failed);
            EXPECT_EQ(d.ResultRecordCount - 1, row.count);
            EXPECT_EQ(d.ResultLastTime, row.lastTime);
            EXPECT_EQ(str(message), row.text);
            EXPECT_EQ(icon, row.text.empty() ? 0 : 48);
            break;
        }
        case Reader::RunDialog: {
            SOL_RUN *dialog = SOL_RUN::load();
            QString file = path;
            dialog->GETPASS(file);
            EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << str(Prompt::Script::texts().join('|'));
            EXPECT_EQ(dialog->SpeciesCount, row.count);
            EXPECT_EQ(str(dialog->Label2->text()), row.text);
            SOL_RUN::unload();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            break;
        }
        case Reader::Options:
            EXPECT_EQ(optionsRead(path), row.text);
            break;
        case Reader::ThermoPath: {
            EXPECT_EQ(thermoPathRead(path), row.text);
            // The start's care for an empty path file leaves a kept one as it is.
            const QByteArray bytes = TempProgram::readAll(path);
            EXPECT_FALSE(ThermoPathFile::fillEmpty(path, QStringLiteral("/opt/q/QuickStart/THERMO_h2.mdb")));
            EXPECT_EQ(TempProgram::readAll(path), bytes);
            break;
        }
        case Reader::TextWindow: {
            auto main = std::make_unique<MDIForm1>();
            bool failed = true;
            main->OptionOpen(failed);
            ASSERT_FALSE(failed);
            main->show();
            Module1::OpenDocument(path);
            RES_ShowFile *window = RES_ShowFile::active();
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(str(window->RichTextBox1->toPlainText()), row.text);
            EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << str(Prompt::Script::texts().join('|'));
            main.reset();
            QTest::qWait(1);
            break;
        }
        case Reader::ThermoPathStart: {
            EXPECT_EQ(thermoPathRead(path), row.text);
            // The start on the file as it stands, its path moved below the test's program folder:
            // the database it names is connected and the THERMO window opens on it.
            const QString kept = QString::fromStdString(row.text).section('"', 1, 1);
            const QString database = program.path() + kept;
            ASSERT_TRUE(QDir().mkpath(QFileInfo(database).path()));
            ASSERT_TRUE(QFile::copy(program.path() + QStringLiteral("/QuickStart/THERMO_h2.mdb"), database));
            QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
            const QByteArray bytes = TempProgram::readAll(path).replace(kept.toUtf8(), database.toUtf8());
            const QString thermoPath = program.assist(QStringLiteral("THERMOPath.txt"));
            TempProgram::writeAll(thermoPath, bytes);
            Globals::ThermoPath.clear();
            auto main = std::make_unique<MDIForm1>();
            main->load();
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return main->fileMenu->menuAction()->isEnabled() && main->splash() == nullptr; }, 10000));
            EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << str(Prompt::Script::texts().join('|'));
            EXPECT_EQ(str(Globals::ThermoPath), str(database));
            auto *thermo = main->findChild<QWidget *>(QStringLiteral("TDB"));
            EXPECT_TRUE(thermo != nullptr && thermo->isVisible());
            EXPECT_EQ(TempProgram::readAll(thermoPath), bytes) << "the start leaves the file as it is";
            main.reset();
            QTest::qWait(1);
            break;
        }
        case Reader::ChartPaste: {
            long points = -1;
            EXPECT_EQ(chartPasted(path, points), row.text);
            EXPECT_EQ(points, row.count);
            break;
        }
        case Reader::ReactionPaste: {
            ReactionPaste::Target target;
            target.dbPath =
                templateCopy(program, QStringLiteral("EmptyReac.mdb"), QStringLiteral("pasted.mdb"));
            Prompt::Script::reset();
            const ReactionPaste::Result result =
                ReactionPaste::paste(QString::fromLatin1(TempProgram::readAll(path)), target, {});
            EXPECT_EQ(result.PastedCount, row.count);
            Connection db(target.dbPath);
            EXPECT_EQ(db.query(QStringLiteral("SELECT * FROM [Reactions];")).recordCount(), row.count);
            EXPECT_EQ(str(Prompt::Script::texts().join(QStringLiteral(" | "))), row.text);
            break;
        }
        }
    }
}

// Solver files of earlier builds with a user's note after their results, as users keep them: the
// result reader names the note where it stands, never a record cut short, and the solver program run
// on the file keeps it, before its new results, and takes out only the earlier part.
// Off: it takes an earlier build's part for the program's, which the record of runs now keeps as
// the user's; to be rewritten on parts the record names.
TEST_F(KeptFilesTest, DISABLED_AUsersNoteAfterAKeptRunIsNamedAndKeptByTheNextRun) {
    const QString solver = program.copySolverProgram();
    ASSERT_FALSE(solver.isEmpty());
    const auto run = [&](const QString &path) {
        QProcess process;
        process.setWorkingDirectory(program.path());
        process.start(solver, {path});
        EXPECT_TRUE(process.waitForFinished(120000));
        return process.readAllStandardOutput().toStdString();
    };
    const struct {
        const char *file;
        std::string note;     // after the file's last line
        std::string shown;    // the result window's note, up to its line of the records shown
        std::string nextNote; // the same after the next run, which moves the note before the results
    } rows[] = {
        {"stopped-after-a-record.txt", "My note after: checked 2024-03-07",
         "The run did not finish: its records end at line 248 without \"!$END\" (the run was stopped). The text "
         "from line 249 on, after the results part, is no part of the run and was not read: \"My note after: "
         "checked 2024-03-07\".",
         "The run finished; the text of line 202, before the results part, is no part of it and was not read: \"My "
         "note after: checked 2024-03-07\"."},
        {"error-part.txt", "My note after\r\n",
         "The run did not finish: the solver stopped it with the error at line 223: More steps are needed than the "
         "maximum number of steps, 150: the run reached t = 7.248063732E-05 s of 1.000000000E-03 s. The text from "
         "line 225 on, after the results part, is no part of the run and was not read: \"My note after\".",
         "The run did not finish: the solver stopped it with the error at line 225: More steps are needed than the "
         "maximum number of steps, 150: the run reached t = 7.248063732E-05 s of 1.000000000E-03 s. The text of line "
         "202, before the results part, is no part of the run and was not read: \"My note after\"."},
        {"finished-old-header.txt", "My note after\r\n",
         "The run finished; the text from line 266 on, after the results part's \"!$END\", is no part of it and was "
         "not read: \"My note after\".",
         "The run finished; the text of line 202, before the results part, is no part of it and was not read: \"My "
         "note after\"."},
    };
    const auto note = [](const QString &path) {
        SolverResultData d;
        bool failed = true;
        QString message;
        int icon = -1;
        EXPECT_EQ(SolverResults::Read(path, d, failed, message, icon), SolverResults::Outcome::Loaded) << str(message);
        return str(message.section(QStringLiteral("\r\n"), 0, 0));
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.file);
        const QString path = copied(row.file);
        const std::string kept = TempProgram::readAll(path).toStdString();
        const std::string mechanism = kept.substr(0, kept.find("!$RESULTS\r\n"));
        // The part a run writes on the mechanism alone.
        TempProgram::writeAll(path, QByteArray::fromStdString(mechanism));
        run(path);
        const std::string part = TempProgram::readAll(path).toStdString().substr(mechanism.size());
        // Its mark line, whose id the record of runs names, then "!$RESULTS".
        const auto record = SolverRunRecord::find(Globals::AppFolder.toStdString(), path.toStdString());
        ASSERT_TRUE(record.has_value());
        ASSERT_EQ(part.rfind(SolverRunRecord::markLine(record->id) + "\r\n!$RESULTS\r\n", 0), 0u);

        TempProgram::writeAll(path, QByteArray::fromStdString(kept + row.note));
        EXPECT_EQ(note(path), row.shown);
        const std::string said = run(path);
        const std::string lineEnd = row.note.ends_with("\r\n") ? "" : "\r\n";
        EXPECT_EQ(TempProgram::readAll(path).toStdString(), mechanism + row.note + lineEnd + part) << said;
        EXPECT_EQ(note(path), row.nextNote);
    }
}

} // namespace
