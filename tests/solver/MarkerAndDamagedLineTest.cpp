// Where a reader of solver files meets a line that looks like a marker (a species or collider
// named ERROR..., END) or a damaged line, it reads on as the format allows or refuses the file
// naming that line; it never shows the part before and drops the rest. One row per place: the
// result reader's results part, the check after a run, and the solver program's input reader.

#include "SolverProgramMechanisms.h"
#include "SolverProgramResults.h"
#include "SolverResultFiles.h"

#include "common/state/Globals.h"
#include "solver/SolverOutputCheck.h"
#include "solver/SolverResults.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

using SolverResultFiles::Synthetic;
using Lines = std::vector<std::string>;

// The lines of a synthetic file and the index of its first record line.
struct ResultFile {
    Lines lines;
    std::size_t firstRecord = 0;
    long K = 1;
    explicit ResultFile(const Synthetic &s)
        : lines(SolverResultFiles::splitLines(SolverResultFiles::text(s))) {
        K = (s.speciesCount + 49) / 50;
        while (lines[firstRecord] != "!$RESULTS")
            ++firstRecord;
        firstRecord += std::size_t(1 + K);
    }
    // The index of line k (0-based) of record r (1-based).
    std::size_t at(long r, long k = 0) const { return firstRecord + std::size_t((r - 1) * K + k); }
};

Synthetic synthetic(int N, long records) {
    Synthetic s;
    s.speciesCount = N;
    s.records = records;
    return s;
}

// Species 51 of 51 renamed: its label opens the header record's second line.
Synthetic with51stNamed(const std::string &name) {
    Synthetic s = synthetic(51, 5);
    for (int j = 1; j <= 51; ++j)
        s.species.push_back(SolverResultFiles::syntheticSpecies(j));
    s.species[50].name = name;
    return s;
}

std::string quotedLine(const std::string &line) {
    const std::string text = SolverProgramResults::trimmed(line);
    return "\"" + (text.size() > 60 ? text.substr(0, 60) + "..." : text) + "\"";
}

const std::string Malformed = "The solver file is malformed at line ";

std::string lengthFault(std::size_t index, const std::string &line, std::size_t expected) {
    return Malformed + std::to_string(index + 1) + ": the line " + quotedLine(line) + " has " +
           std::to_string(line.size()) + " characters where a record's line has " + std::to_string(expected) +
           " (as the header record's line); after the header come whole records, then \"!$END\" or "
           "\"ERROR\".";
}

// A mechanism whose first collider is the species ERRORX: its names line begins "ERRORX".
std::string erroRxCollider() {
    using SolverProgramFiles::codeLine;
    using SolverProgramFiles::rateLine;
    using SolverProgramMechanisms::constantCp;
    const std::vector<SolverProgramFiles::Species> species = {constantCp("A", 28, 3.5, 0, 10, 1),
                                                              constantCp("B", 28, 3.5, -1000, 10, 0),
                                                              constantCp("ERRORX", 28, 3.5, 0, 10, 1)};
    std::vector<std::string> reactions = {" 1    A+M<=>B+M", codeLine({1}, {2}, 2, 2, 0, 0, true),
                                          rateLine("      ", 1e12, 0, 0, true)};
    for (const std::string &line :
         SolverProgramFiles::colliderLines({{"ERRORX", 2}, {"B", 1.5}}, {{3, 2}, {2, 1.5}}))
        reactions.push_back(line);
    return SolverResultFiles::solverFileHead(SolverProgramMechanisms::shortRun(), species, reactions, 1);
}

class MarkerAndDamagedLine : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        SolverResultFiles::setReaderConstants();
    }
    QString path() const { return dir.filePath(QStringLiteral("SOLTMP.txt")); }
    QTemporaryDir dir;
};

TEST_F(MarkerAndDamagedLine, ReadersReadOnOrNameTheLine) {
    enum class Reader { Results, Check, Program };
    struct Row {
        const char *what;
        Reader reader;
        std::function<std::string(std::string &expected)> file; // sets what the reader must say
        long records = 0; // records shown (Results, Program); 0 refused as expected; -1 incomplete
        const char *name51 = nullptr; // the name of species 51 as the results show it
    };
    const Row rows[] = {
        // The result reader: records end only at "!$END", at the ERROR part or where a stopped run's
        // file ends; the header record is taken by its count.
        {"one character missing from record 5 of 8", Reader::Results,
         [](std::string &expected) {
             ResultFile f(synthetic(3, 8));
             const std::size_t length = f.lines[f.at(5)].size();
             f.lines[f.at(5)].erase(40, 1);
             expected = lengthFault(f.at(5), f.lines[f.at(5)], length);
             return SolverResultFiles::joined(f.lines);
         }},
        {"the second line of record 4 of 6 one column longer", Reader::Results,
         [](std::string &expected) {
             ResultFile f(synthetic(51, 6));
             const std::size_t length = f.lines[f.at(4, 1)].size();
             f.lines[f.at(4, 1)] += " ";
             expected = lengthFault(f.at(4, 1), f.lines[f.at(4, 1)], length);
             return SolverResultFiles::joined(f.lines);
         }},
        {"the middle line of record 4 of three-line records one column short", Reader::Results,
         [](std::string &expected) {
             ResultFile f(synthetic(120, 6));
             const std::size_t length = f.lines[f.at(4, 1)].size();
             f.lines[f.at(4, 1)].pop_back();
             expected = lengthFault(f.at(4, 1), f.lines[f.at(4, 1)], length);
             return SolverResultFiles::joined(f.lines);
         }},
        {"a record cut short after record 2, the run going on", Reader::Results,
         [](std::string &expected) {
             ResultFile f(synthetic(3, 8));
             const std::size_t length = f.lines[f.at(3)].size();
             f.lines[f.at(3)].resize(30);
             expected = lengthFault(f.at(3), f.lines[f.at(3)], length);
             return SolverResultFiles::joined(f.lines);
         }},
        {"stray text after the records", Reader::Results,
         [](std::string &expected) {
             ResultFile f(synthetic(3, 6));
             f.lines.insert(f.lines.begin() + long(f.at(7)), "  a note of the run");
             expected = lengthFault(f.at(7), f.lines[f.at(7)], f.lines[f.at(1)].size());
             return SolverResultFiles::joined(f.lines);
         }},
        {"a record after \"!$END\": the run's records, and a note naming the line", Reader::Results,
         [](std::string &expected) {
             ResultFile f(synthetic(3, 6));
             f.lines.insert(f.lines.begin() + long(f.at(6)), "  !$end");
             expected = "The run finished; the text from line " + std::to_string(f.at(7) + 1) +
                        " on, after the results part's \"!$END\", is no part of it and was not read: " +
                        quotedLine(f.lines[f.at(7)]) + ".";
             return SolverResultFiles::joined(f.lines);
         },
         5},
        // A stopped run's file: its whole records load, and the note says where and why they end and
        // the time they reach (the synthetic records are 1E-04 s apart, of a run to 1 s).
        {"the file ends between the two lines of record 6", Reader::Results,
         [](std::string &expected) {
             ResultFile f(synthetic(51, 6));
             f.lines.resize(f.at(6, 1));
             expected = "The run did not finish: its records end at line " + std::to_string(f.at(6) + 1) +
                        ", inside a record cut short (the run was stopped while it wrote that record).\r\nThe 5 whole "
                        "records are shown, to t = 4.000000E-04 s of a run to 1.000000E+00 s.";
             return SolverResultFiles::joined(f.lines);
         },
         5},
        // Cut by the end of the file, a line has no line end: one with a line end, blank lines after
        // it, is the user's.
        {"the last line cut inside record 6", Reader::Results,
         [](std::string &expected) {
             ResultFile f(synthetic(3, 6));
             f.lines.resize(f.at(6) + 1);
             f.lines.back().resize(30);
             expected = "The run did not finish: its records end at line " + std::to_string(f.at(6) + 1) +
                        ", inside a record cut short (the run was stopped while it wrote that record).\r\nThe 5 whole "
                        "records are shown, to t = 4.000000E-04 s of a run to 1.000000E+00 s.";
             const std::string text = SolverResultFiles::joined(f.lines);
             return text.substr(0, text.size() - 2);
         },
         5},
        {"a line like the beginning of record 6, blank lines after it", Reader::Results,
         [](std::string &expected) {
             ResultFile f(synthetic(3, 6));
             f.lines.resize(f.at(6) + 1);
             f.lines.back().resize(30);
             f.lines.push_back("");
             expected = "The run did not finish: its records end at line " + std::to_string(f.at(6)) +
                        " without \"!$END\" (the run was stopped). The text from line " + std::to_string(f.at(6) + 1) +
                        " on, after the results part, is no part of the run and was not read: " +
                        quotedLine(f.lines[f.at(6)]) +
                        ".\r\nThe 5 whole records are shown, to t = 4.000000E-04 s of a run to 1.000000E+00 s.";
             return SolverResultFiles::joined(f.lines);
         },
         5},
        {"the second line of record 6 cut, the file's last", Reader::Results,
         [](std::string &expected) {
             ResultFile f(synthetic(51, 6));
             f.lines.resize(f.at(6, 1) + 1);
             f.lines.back().pop_back();
             expected = "The run did not finish: its records end at line " + std::to_string(f.at(6, 1) + 1) +
                        ", inside a record cut short (the run was stopped while it wrote that record).\r\nThe 5 whole "
                        "records are shown, to t = 4.000000E-04 s of a run to 1.000000E+00 s.";
             const std::string text = SolverResultFiles::joined(f.lines);
             return text.substr(0, text.size() - 2);
         },
         5},
        {"a header line damaged", Reader::Results,
         [](std::string &expected) {
             ResultFile f(synthetic(51, 5));
             // A character more than its one label: no header of the program's layout, whatever the blanks.
             std::string &line = f.lines[f.firstRecord - 1];
             line += "X";
             expected = Malformed + std::to_string(f.firstRecord) + ": the header record's line " +
                        quotedLine(line) + " has 24 characters; with its 1 labels it has 23.";
             return SolverResultFiles::joined(f.lines);
         }},
        {"a stopped run: the file ends after whole records", Reader::Results,
         [](std::string &expected) {
             ResultFile f(synthetic(51, 6));
             f.lines.pop_back(); // "!$END"
             expected = "The run did not finish: its records end at line " + std::to_string(f.lines.size()) +
                        ", and the file ends there without \"!$END\" (the run was stopped).\r\nThe 6 whole "
                        "records are shown, to t = 5.000000E-04 s of a run to 1.000000E+00 s.";
             return SolverResultFiles::joined(f.lines);
         },
         6},
        // An older build's ERROR part has no closing line: its message lines end it, and the records
        // after them are the user's.
        {"ERROR after record 4 of 8, records after its message", Reader::Results,
         [](std::string &expected) {
             ResultFile f(synthetic(51, 8));
             const std::string reason = "The temperature left the allowable interval 200 - 6000 K: T = 6000.5 K at "
                                        "t = 3.000000000E-04 s (step 12).";
             f.lines.insert(f.lines.begin() + long(f.at(5)), {"ERROR", reason, ""});
             expected = "The run did not finish: the solver stopped it with the error at line " +
                        std::to_string(f.at(5) + 1) + ": " + reason + " The text from line " +
                        std::to_string(f.at(5) + 4) + " on, after the results part, is no part of the run and was " +
                        "not read: " + quotedLine(f.lines[f.at(5) + 3]) +
                        ".\r\nThe 4 whole records are shown, to t = 3.000000E-04 s of a run to 1.000000E+00 s.";
             return SolverResultFiles::joined(f.lines);
         },
         4},
        {"ERROR after record 2 of 8: too few records", Reader::Results,
         [](std::string &) {
             ResultFile f(synthetic(3, 8));
             f.lines.insert(f.lines.begin() + long(f.at(3)), "ERROR");
             return SolverResultFiles::joined(f.lines);
         },
         -1},
        {"the end in lower case", Reader::Results,
         [](std::string &) {
             ResultFile f(synthetic(3, 5));
             f.lines[f.at(6)] = "  !$end";
             return SolverResultFiles::joined(f.lines);
         },
         5},
        {"blank lines between records", Reader::Results,
         [](std::string &) {
             ResultFile f(synthetic(51, 4));
             f.lines.insert(f.lines.begin() + long(f.at(3)), {"", "   "});
             return SolverResultFiles::joined(f.lines);
         },
         4},
        {"species 51 named ERROR heads the second header line", Reader::Results,
         [](std::string &) { return SolverResultFiles::text(with51stNamed("ERROR")); }, 5, "ERROR"},
        {"species 51 named ERRORS-1", Reader::Results,
         [](std::string &) { return SolverResultFiles::text(with51stNamed("ERRORS-1")); }, 5, "ERRORS-1"},
        {"species 51 named END", Reader::Results,
         [](std::string &) { return SolverResultFiles::text(with51stNamed("END")); }, 5, "END"},
        // The check after a run counts the records after a header of its K lines.
        {"the check: species 51 named ERROR", Reader::Check,
         [](std::string &) { return SolverResultFiles::text(with51stNamed("ERROR")); }},
        {"the check: species 51 named ERRORX, four records", Reader::Check,
         [](std::string &) {
             Synthetic s = with51stNamed("ERRORX");
             s.records = 4;
             return SolverResultFiles::text(s);
         }},
        // The solver program: a line of collider names is data, whatever its first name.
        {"the solver program: the first collider named ERRORX", Reader::Program,
         [](std::string &) { return erroRxCollider(); }, 4},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        std::string expected;
        const std::string text = row.file(expected);
        switch (row.reader) {
        case Reader::Results: {
            SolverResultFiles::writeFile(path(), text);
            SolverResultData d;
            bool failed = false;
            QString message;
            int icon = 0;
            const SolverResults::Outcome outcome = SolverResults::Read(path(), d, failed, message, icon);
            if (row.records < 0) {
                EXPECT_EQ(outcome, SolverResults::Outcome::Incomplete);
                EXPECT_EQ(message, "In the file '" + path() + "', the output information is incomplete.");
            } else if (row.records == 0) {
                EXPECT_EQ(outcome, SolverResults::Outcome::Failed);
                EXPECT_EQ(message.toStdString(), expected);
                EXPECT_EQ(icon, 16);
                EXPECT_TRUE(d.ResultTable.isEmpty());
            } else {
                if (outcome != SolverResults::Outcome::Loaded) {
                    ADD_FAILURE() << "not loaded: " << message.toStdString();
                    break;
                }
                EXPECT_EQ(d.ResultRecordCount - 1, row.records);
                // The note of a run that did not finish, nothing after "!$END".
                EXPECT_EQ(message.toStdString(), expected);
                EXPECT_EQ(icon, expected.empty() ? 0 : 48);
                EXPECT_EQ(d.ResultQuantityNames.size(), d.ResultSpeciesCount + 3);
                // The last record is the one the file holds last, every value in place.
                EXPECT_EQ(d.ResultTable.back().mid(0, 16).trimmed().toDouble(),
                          SolverResultFiles::written(SolverResultFiles::defaultValue(row.records, 0)));
                EXPECT_EQ(d.ResultTable.back().mid(17 * (d.ResultSpeciesCount + 2), 16).trimmed().toDouble(),
                          SolverResultFiles::written(
                              SolverResultFiles::defaultValue(row.records, int(d.ResultSpeciesCount + 1))));
                if (row.name51) {
                    EXPECT_EQ(d.ResultQuantityNames[53], QString::fromLatin1(row.name51));
                }
            }
            break;
        }
        case Reader::Check: {
            SolverResultFiles::writeFile(path(), text);
            bool failed = true;
            QString message = QStringLiteral("old");
            SOL_Module::CheckSolverOutput(path(), failed, message);
            EXPECT_FALSE(failed);
            EXPECT_EQ(message, QString());
            break;
        }
        case Reader::Program: {
            const SolverProgramResults::InProcessRun run(text);
            EXPECT_EQ(run.outcome.exitCode, 0) << run.progress;
            EXPECT_EQ(run.file.substr(0, text.size()), text);
            // What it wrote reads back in the result reader.
            SolverResultFiles::writeFile(path(), run.file);
            SolverResultData d;
            bool failed = false;
            QString message;
            int icon = 0;
            EXPECT_EQ(SolverResults::Read(path(), d, failed, message, icon), SolverResults::Outcome::Loaded)
                << message.toStdString();
            EXPECT_GE(d.ResultRecordCount - 1, row.records);
            EXPECT_EQ(d.ResultQuantityNames.mid(3), QStringList({"A", "B", "ERRORX"}));
            break;
        }
        }
    }
}

} // namespace
