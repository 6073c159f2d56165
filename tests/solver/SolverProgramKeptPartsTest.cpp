// Results parts the user keeps in the solver file. The program replaces only the part its record of
// runs names for this file, found with the bytes it wrote right after the line that stood before it;
// every other part (another run's, a copy, one the user typed into, one whose mark was edited, an
// earlier build's, one of a file copied elsewhere) is the user's, stays whole beside its notes, and the
// run names it with its lines and why. Three runs in a row; a kill at every step of a run.

#include "SolverProgramFiles.h"
#include "SolverProgramMechanisms.h"
#include "SolverProgramResults.h"
#include "SolverResultFiles.h"
#include "common/state/Globals.h"
#include "solver/SolverResults.h"
#include "functions/SolverRunRecord.h"
#include "solverprogram/SolverFileWrite.h"
#include "solverprogram/SolverRun.h"
#include "support/TempProgram.h"

#include <QDir>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace SolverProgramMechanisms;
using SolverProgramResults::readFile;
using SolverProgramResults::writeFile;

// The text with every mark line's id as "#": the ids are random.
std::string withoutIds(const std::string &text) {
    static const std::regex mark("!\\$RUN [0-9A-F]{16}");
    return std::regex_replace(text, mark, "!$RUN #");
}

// The number (from 1) of the first line after text.
long lineAfter(const std::string &text) { return long(SolverProgramResults::splitLines(text).size()) + 1; }

std::string run(const std::string &path, const std::string &records, int *code = nullptr) {
    std::ostringstream out;
    const int exit = SolverRun::run(path, out, SolverRun::LinearSolver::Automatic, records).exitCode;
    if (code)
        *code = exit;
    return out.str();
}

// The part a run writes on a file of this mechanism, as it stands after the mechanism.
std::string partOf(const std::string &mechanism) {
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/part.txt";
    writeFile(path, mechanism);
    run(path, dir.path().toStdString());
    return readFile(path).substr(mechanism.size());
}
// The part without its mark line: what a user copies from "!$RESULTS" on.
std::string unmarked(const std::string &part) { return part.substr(part.find("!$RESULTS\r\n")); }

std::size_t count(const std::string &text, const std::string &what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// The file's text after the first run, then after each of two more, an edit of the user's before
// the second.
struct Runs {
    QTemporaryDir dir;
    std::string path, records;
    std::vector<std::string> files, progress, ids; // ids: the id the record names after each run
    std::vector<int> codes;
    Runs(const std::string &text, const std::function<std::string(const std::string &)> &edit)
        : path(dir.path().toStdString() + "/kept.txt"), records(dir.path().toStdString()) {
        writeFile(path, text);
        for (int k = 0; k < 3; ++k) {
            if (k == 1 && edit)
                writeFile(path, edit(readFile(path)));
            int code = 0;
            progress.push_back(run(path, records, &code));
            codes.push_back(code);
            files.push_back(readFile(path));
            const auto record = SolverRunRecord::find(records, path);
            ids.push_back(record ? record->id : std::string());
        }
    }
};

TEST(SolverProgramKeptParts, EveryKeptPartStaysWholeBesideItsNotesOverThreeRuns) {
    const std::string mechanism = aToB(shortRunOf(1));
    const std::string marked = partOf(mechanism);
    ASSERT_EQ(withoutIds(marked).rfind("!$RUN #\r\n!$RESULTS\r\n", 0), 0u) << marked.substr(0, 80);
    const std::string P = withoutIds(marked);
    const std::string part = unmarked(marked);
    // Another run of the mechanism, at 1250 K: from "!$RESULTS" on, and with its mark (from a copy of
    // this file run in another folder).
    Parameters hotter = shortRunOf(1);
    hotter.T0 = 1250;
    const std::string hot = aToB(hotter);
    const std::string otherMarked = partOf(hot);
    const std::string other = unmarked(otherMarked);
    ASSERT_NE(other, part);
    const std::string kept = "Run of 3 May, T0 = 1250 K, kept for comparison:\r\n";
    const std::string above = "The run of 2 May, as it was:\r\n", below = "(end of the copy)\r\n";
    // An editor's save: LF line ends, the blanks at the lines' ends trimmed.
    const auto editorSave = [](const std::string &text) {
        std::string out;
        for (const std::string &line : SolverProgramResults::splitLines(text)) {
            std::string trimmedLine = line;
            while (!trimmedLine.empty() && (trimmedLine.back() == ' ' || trimmedLine.back() == '\t'))
                trimmedLine.pop_back();
            out += trimmedLine + "\n";
        }
        return out;
    };
    const auto afterMechanism = [&](const std::string &file) { return file.substr(mechanism.size()); };
    // A record line of the program's part with one digit changed.
    const auto typedInto = [&](const std::string &after) {
        std::string changed = after;
        const std::size_t at = changed.find("E-0", changed.find("!$RESULTS") + 200);
        changed[at - 1] = changed[at - 1] == '1' ? '2' : '1';
        return changed;
    };
    const long m = lineAfter(mechanism), partLines = lineAfter(marked) - 1;
    const struct {
        const char *what;
        std::string start; // the file before the first run
        std::function<std::string(const std::string &)> edit;
        std::string first, later; // what the first run adds; the text after the mechanism after the second and third
        std::string says;         // in the second run's notes
    } rows[] = {
        {"a file never run, another file's part pasted under a note", mechanism + kept + other, nullptr, P,
         kept + other + P, ""},
        {"a part pasted with its mark from a copy of the file in another folder", mechanism + kept + otherMarked, nullptr,
         P, kept + withoutIds(otherMarked) + P, ""},
        // The line above the program's part is no longer the one that stood there: the part is kept.
        {"another run's part pasted before the program's", mechanism,
         [&](const std::string &f) { return mechanism + kept + other + afterMechanism(f); }, P, kept + other + P + P,
         "Note: the part at lines " + std::to_string(lineAfter(mechanism + kept + other)) + " to " +
             std::to_string(lineAfter(mechanism + kept + other) + partLines - 1) +
             " is kept as yours: a note was typed right above it after the run."},
        {"a copy of the program's part, from its marker on, under a note after it", mechanism,
         [&](const std::string &f) { return f + above + part + below; }, P, P + above + part + below + P,
         "Note: the part at lines " + std::to_string(m) + " to " + std::to_string(m + partLines - 1) +
             " is kept as yours: another run wrote a part after it."},
        {"a copy of the program's part with its mark under a note after it", mechanism,
         [&](const std::string &f) { return f + above + afterMechanism(f) + below; }, P, above + P + below + P,
         "Note: a copy of the part the solver program wrote, at lines " + std::to_string(m + 1) + " to " +
             std::to_string(m + partLines) + ", is kept."},
        {"its mark line deleted", mechanism, [&](const std::string &f) { return mechanism + unmarked(afterMechanism(f)); },
         P, part + P,
         "Note: the part at lines " + std::to_string(m) + " to " + std::to_string(m + partLines - 2) +
             " is kept as yours: the solver program has no record of writing it."},
        {"a word added to its mark line", mechanism,
         [&](const std::string &f) {
             const std::string after = afterMechanism(f);
             return mechanism + after.substr(0, after.find("\r\n")) + " (the one I keep)" + after.substr(after.find("\r\n"));
         },
         P, "!$RUN # (the one I keep)\r\n" + part + P,
         "Note: the part at lines " + std::to_string(m + 1) + " to " + std::to_string(m + partLines - 1) +
             " is kept as yours: the solver program has no record of writing it."},
        {"a number of a record typed over", mechanism,
         [&](const std::string &f) { return mechanism + typedInto(afterMechanism(f)); }, P,
         withoutIds(typedInto(marked)) + P,
         "Note: the part at lines " + std::to_string(m) + " to " + std::to_string(m + partLines - 1) +
             " is kept as yours: it was changed after the run."},
        {"a note typed right above the part", mechanism,
         [&](const std::string &f) { return mechanism + above + afterMechanism(f); }, P, above + P + P,
         "Note: the part at lines " + std::to_string(m + 1) + " to " + std::to_string(m + partLines) +
             " is kept as yours: a note was typed right above it after the run."},
        // The program's part stays its own through an editor's trim and line ends, and through a title
        // retyped and T0 changed: it is replaced.
        {"an editor's trim and LF line ends", mechanism, editorSave, P, "", ""},
        {"line 1 retyped and T0 set to 1250 K", mechanism,
         [&](const std::string &f) { return " H2/O2, A1 doubled" + hot.substr(hot.find("\r\n")) + afterMechanism(f); },
         P, "", ""},
        // Files an earlier build wrote: its part, with or without its mark, is the user's.
        {"an earlier build's part", mechanism + part, nullptr, P, part + P, ""},
        {"an earlier build's marked part", mechanism + "!$RUN 1 0123456789ABCDEF\r\n" + part, nullptr, P,
         "!$RUN 1 0123456789ABCDEF\r\n" + part + P, ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        const Runs runs(row.start, row.edit);
        EXPECT_EQ(withoutIds(runs.files[0]), withoutIds(row.start) + row.first) << runs.progress[0];
        std::string later = row.later;
        std::string head = mechanism;
        if (std::string(row.what) == "an editor's trim and LF line ends")
            head = editorSave(mechanism);
        if (std::string(row.what) == "line 1 retyped and T0 set to 1250 K") {
            head = " H2/O2, A1 doubled" + hot.substr(hot.find("\r\n"));
            later = withoutIds(otherMarked);
        }
        if (later.empty())
            later = P;
        for (std::size_t k = 0; k < runs.files.size(); ++k) {
            SCOPED_TRACE("run " + std::to_string(k + 1));
            EXPECT_EQ(runs.codes[k], 0) << runs.progress[k];
            if (k > 0) {
                EXPECT_EQ(withoutIds(runs.files[k]), withoutIds(head) + later) << runs.progress[k];
            }
            // The newest part is the one the record names.
            ASSERT_FALSE(runs.ids[k].empty());
            EXPECT_EQ(runs.files[k].rfind("!$RUN " + runs.ids[k]), runs.files[k].rfind("!$RUN "));
        }
        // Every reader shows the newest part, the one the record names, and says nothing of it.
        Globals::AppFolder = QString::fromStdString(runs.records);
        const std::string &last = runs.files.back();
        const SolverResults::ResultsPart shown =
            SolverResults::resultsPart(QByteArray::fromStdString(last), QString::fromStdString(runs.path));
        EXPECT_FALSE(shown.unrecorded);
        EXPECT_EQ(shown.mark, lineAfter(last.substr(0, last.rfind("!$RUN "))));
        if (!std::string(row.says).empty()) {
            EXPECT_EQ(count(runs.progress[1], row.says + "\n"), 1u) << runs.progress[1];
        }
    }
}

// A part of an earlier build is named as the user's, once, by its lines, and the run goes on.
TEST(SolverProgramKeptParts, AnEarlierBuildsPartIsNamedOnceAsTheUsers) {
    const std::string mechanism = aToB(shortRunOf(1));
    const std::string part = unmarked(partOf(mechanism));
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/earlier.txt";
    writeFile(path, mechanism + "kept:\r\n" + part);
    int code = 1;
    const std::string said = run(path, dir.path().toStdString(), &code);
    EXPECT_EQ(code, 0) << said;
    const long m = lineAfter(mechanism);
    EXPECT_EQ(count(said, "Note: the part at lines " + std::to_string(m + 1) + " to " +
                              std::to_string(m + lineAfter(part) - 1) +
                              " is kept as yours: the solver program has no record of writing it.\n"),
              1u)
        << said;
}

// The record knows a file by its path: a copy of the file in another folder keeps the part the original's
// run wrote, and the original's next run still replaces it.
TEST(SolverProgramKeptParts, ACopyOfTheFileKeepsThePartItsOriginalsRunWrote) {
    const std::string mechanism = aToB(shortRunOf(1));
    QTemporaryDir dir;
    const std::string records = dir.path().toStdString();
    const std::string original = records + "/original.txt";
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("B")));
    const std::string copy = records + "/B/copy.txt";
    writeFile(original, mechanism);
    run(original, records);
    const std::string first = readFile(original);
    writeFile(copy, first);
    run(copy, records);
    EXPECT_EQ(withoutIds(readFile(copy)), withoutIds(first + first.substr(mechanism.size())));
    run(original, records);
    EXPECT_EQ(withoutIds(readFile(original)), withoutIds(first));
    EXPECT_NE(readFile(original), first); // a new part, with a new id
}

// Without a record (a file copied in, or run by an earlier build) the readers show the file's last
// results part and say so, naming its line; a note the user typed among its records is named as the
// user's and not read.
TEST(SolverProgramKeptParts, WithoutARecordTheReadersShowTheLastPartAndSaySo) {
    SolverResultFiles::setReaderConstants();
    const std::string mechanism = aToB(shortRunOf(1));
    const std::string marked = partOf(mechanism);
    Parameters hotter = shortRunOf(1);
    hotter.T0 = 1250;
    const std::string other = unmarked(partOf(aToB(hotter)));
    // A note typed after the second record of the last part.
    std::string last = marked;
    std::size_t at = last.find("!$RESULTS\r\n");
    for (int k = 0; k < 4; ++k)
        at = last.find("\r\n", at) + 2;
    last.insert(at, "my note among the records\r\n");
    QTemporaryDir dir, program;
    const std::string path = dir.path().toStdString() + "/copied.txt";
    writeFile(path, mechanism + "kept:\r\n" + other + last);
    Globals::AppFolder = program.path();
    SolverResultData d;
    bool failed = true;
    QString message;
    int icon = -1;
    ASSERT_EQ(SolverResults::Read(QString::fromStdString(path), d, failed, message, icon),
              SolverResults::Outcome::Loaded)
        << message.toStdString();
    const long first = lineAfter(mechanism + "kept:\r\n" + other) + 1;
    EXPECT_NE(message.toStdString().find("The solver program has no record of the run that wrote the results shown: "
                                         "they are the last results part in the file, from line " +
                                         std::to_string(first) + "."),
              std::string::npos)
        << message.toStdString();
    // The records shown are the last part's: its first record at 1000 K, not the kept 1250 K run's.
    ASSERT_GE(d.ResultTable.size(), 2);
    EXPECT_NE(d.ResultTable[1].indexOf(QStringLiteral("1.000000000E+03")), -1) << d.ResultTable[1].toStdString();
    const SolverResults::ResultsPart part =
        SolverResults::resultsPart(QByteArray::fromStdString(readFile(path)), QString::fromStdString(path));
    EXPECT_TRUE(part.unrecorded);
    ASSERT_EQ(part.notes.size(), 1u);
    EXPECT_EQ(part.notes[0].first, first + 4);
}

// The hashes: SHA-256 itself, and lines whose ends an editor changed hash alike.
TEST(SolverProgramKeptParts, TheRecordsHashesPassOverLineEndsAndTrailingBlanks) {
    EXPECT_EQ(SolverRunRecord::sha256(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(SolverRunRecord::sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(SolverRunRecord::sha256(std::string(1000, 'a')),
              "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3");
    const std::string hash = SolverRunRecord::linesHash("!$RUN 0123456789ABCDEF\r\n A  B \r\n!$END\r\n");
    EXPECT_EQ(SolverRunRecord::linesHash("!$RUN 0123456789ABCDEF\n A  B\n!$END\n"), hash);
    EXPECT_EQ(SolverRunRecord::linesHash("!$RUN 0123456789ABCDEF\r A  B\t\r!$END"), hash);
    EXPECT_NE(SolverRunRecord::linesHash("!$RUN 0123456789ABCDEF\n A B\n!$END\n"), hash);
    EXPECT_NE(SolverRunRecord::linesHash("!$RUN 0123456789ABCDEF\n\n A  B\n!$END\n"), hash);
    EXPECT_EQ(SolverRunRecord::markId("!$RUN 0123456789ABCDEF  "), "0123456789ABCDEF");
    EXPECT_EQ(SolverRunRecord::markId("!$RUN 0123456789ABCDEF kept"), "");
    EXPECT_EQ(SolverRunRecord::markId(" !$RUN 0123456789ABCDEF"), "");
    EXPECT_EQ(SolverRunRecord::markId("!$RUN 1 0123456789ABCDEF"), "");
    EXPECT_NE(SolverRunRecord::newId(), SolverRunRecord::newId());
}

// A kill at every step of a run, the record's writes included: every user line stays once, and the part
// a killed run leaves is never taken for the program's by the next run, nor is a kept part.
TEST(SolverProgramKeptParts, AKillAtEveryStepLosesNoUserLineAndMakesNoPartTheProgramsWrongly) {
    const std::string mechanism = aToB(shortRunOf(1));
    const std::string marked = partOf(mechanism);
    const std::string part = unmarked(marked);
    const std::string note = "My note after the run\r\n", kept = "kept:\r\n";
    // In memory where the system has it, for speed.
    const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    for (int step = 1;; ++step) {
        SCOPED_TRACE("killed before step " + std::to_string(step));
        QTemporaryDir dir(base + QStringLiteral("/kill-XXXXXX"));
        ASSERT_TRUE(dir.isValid());
        const std::string records = dir.path().toStdString(), path = records + "/SOLTMP.txt";
        // The program's part of a run, a note after it (which moves before the new part), a kept part.
        writeFile(path, mechanism + kept + part);
        run(path, records);
        writeFile(path, readFile(path) + note);
        const pid_t child = ::fork();
        if (child == 0) {
            int made = 0;
            SolverFileWrite::setFailureHook([&](const char *) {
                if (++made == step)
                    ::raise(SIGKILL);
                return 0;
            });
            std::ostringstream out;
            SolverRun::run(path, out, SolverRun::LinearSolver::Automatic, records);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        const std::string after = readFile(path);
        EXPECT_EQ(after.rfind(mechanism + kept + part, 0), 0u);
        EXPECT_EQ(count(after, note), 1u);
        if (!killed) {
            EXPECT_EQ(after.substr(after.size() - marked.size()).rfind("!$RUN ", 0), 0u);
        }
        // The next run: the kept part and the note stay once; the file ends with one whole new part.
        run(path, records);
        const std::string next = readFile(path);
        EXPECT_EQ(next.rfind(mechanism + kept + part, 0), 0u) << next.substr(mechanism.size(), 200);
        EXPECT_EQ(count(next, note), 1u);
        EXPECT_EQ(withoutIds(next.substr(next.size() - marked.size())), withoutIds(marked));
        const auto record = SolverRunRecord::find(records, path);
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(next.rfind("!$RUN " + record->id), next.size() - marked.size());
        if (!killed)
            break;
        ASSERT_LT(step, 200);
    }
}

// GRI-Mech 3.0 (53 species): a record and the header take two lines each. A note typed after a
// record's first line, or between the header's two lines, stays; the records around it and the old
// "!$END" go, three runs in a row. In an earlier build's part the note stays with the whole part.
TEST(SolverProgramKeptParts, NotesInsideTwoLineRecordsAndHeadersStay) {
    SolverProgramFiles::Mechanism m = SolverProgramFiles::gri30(TempProgram::publishedData(QString()), false);
    SolverProgramFiles::setFuelAir(m, "CH4", 2);
    Parameters p;
    p.T0 = 1400;
    p.tf = 1e-4;
    p.h0 = 0;
    p.everySteps = 20;
    const std::string mechanism = SolverProgramFiles::text(p, m.species, m.reactionLines, m.reactionCount);
    const std::string note = "! ignition about here (my note)\r\n";
    const std::string two = "my note, line 1\r\n\r\nmy note, line 3\r\n";
    // Lines (from 0) of the marked part: 0 the mark, 1 "!$RESULTS", 2 and 3 the header, then records
    // of two lines from 4 on.
    const struct {
        const char *what;
        std::size_t after;
        std::string note;
    } rows[] = {
        {"a note after a record's first line", 4 + 2 * 3, note},
        {"three note lines after a record's first line", 4 + 2 * 1, two},
        {"a lone ERROR after a record's first line", 4 + 2 * 4, "ERROR\r\n"},
        {"a note between the header's lines", 2, note},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        const auto with = [&](const std::string &file) {
            const std::vector<std::string> lines = SolverProgramResults::splitLines(file.substr(mechanism.size()));
            std::string text = mechanism;
            for (std::size_t k = 0; k < lines.size(); ++k) {
                text += lines[k] + "\r\n";
                if (k == row.after)
                    text += row.note;
            }
            return text;
        };
        const Runs runs(mechanism, with);
        const std::string P = withoutIds(runs.files[0].substr(mechanism.size()));
        for (std::size_t k = 1; k < runs.files.size(); ++k) {
            SCOPED_TRACE("run " + std::to_string(k + 1));
            EXPECT_EQ(runs.codes[k], 0) << runs.progress[k];
            EXPECT_EQ(withoutIds(runs.files[k]), mechanism + row.note + P);
        }
    }
}

} // namespace
