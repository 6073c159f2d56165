// Every refusal of the solver program and of the result reader that quotes the text it refuses
// quotes at most 60 characters of it and "...", cut between characters: a field of 100,000
// characters of two- and three-byte letters gives a short message of valid UTF-8 on the console,
// in the ERROR part and in the result window's box.

#include "SolverProgramMechanisms.h"
#include "SolverProgramResults.h"
#include "SolverResultFiles.h"

#include "common/state/Globals.h"
#include "solver/SolverResults.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using SolverProgramResults::splitLines;

std::string repeated(const std::string &piece, std::size_t count) {
    std::string text;
    for (std::size_t k = 0; k < count; ++k)
        text += piece;
    return text;
}

// 100,000 characters, 250,000 bytes; quoted as its first 60 characters and "...".
const std::string Big = repeated("\xC3\xA9\xE6\xBC\xA2", 50000);       // "é漢" repeated
// Thirty pieces are 60 characters and 150 bytes, and each piece ends on a character boundary, so
// the expected quote never splits a multibyte letter.
const std::string Clip = repeated("\xC3\xA9\xE6\xBC\xA2", 30) + "..."; // its first 60 characters
// With "0.5" or "-0.5" in front, these zeros make a 100,000-character field that still begins like
// a number.
const std::string Digits = repeated("0", 99997);                       // after "0.5" or "-0.5"

// Every line gets "\r\n", the last one included, so the rebuilt text ends with a terminator the
// way a complete file does.
std::string joined(const std::vector<std::string> &lines) {
    std::string text;
    for (const std::string &line : lines)
        text += line + "\r\n";
    return text;
}

// The text with line number (from 1) replaced, or a line inserted before it.
std::string replaced(const std::string &text, std::size_t number, const std::string &line) {
    // The number counts from 1 and must name an existing line; lines[number - 1] is not
    // bounds-checked.
    std::vector<std::string> lines = splitLines(text);
    lines[number - 1] = line;
    return joined(lines);
}
std::string inserted(const std::string &text, std::size_t number, const std::string &line) {
    std::vector<std::string> lines = splitLines(text);
    // A number one past the last line appends the new line at the end of the text.
    lines.insert(lines.begin() + long(number - 1), line);
    return joined(lines);
}
// This keeps the first `columns` bytes of the line and appends `rest`; for example, 73 columns
// plus Big puts the field in columns 74-100073, as the mole-fraction row expects.
std::string firstColumns(const std::string &text, std::size_t number, std::size_t columns,
                         const std::string &rest) {
    return replaced(text, number, splitLines(text)[number - 1].substr(0, columns) + rest);
}

bool validUtf8(const std::string &text) {
    const QByteArray bytes(text.data(), qsizetype(text.size()));
    // QString::fromUtf8 replaces invalid or truncated sequences, so re-encoding gives back the
    // same bytes only when the input was valid UTF-8.
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

// One refused edit: a label for SCOPED_TRACE, the whole edited file, and the tail of the expected
// message.
struct Row {
    const char *what;
    std::string file;
    std::string message; // after "The solver file is malformed at line "
};

// The solver program: the file's ERROR part and the console (the console alone for a file it
// leaves as it was).
TEST(QuotedFields, TheSolverProgramQuotesSixtyCharactersOfValidUtf8) {
    // Each row edits one or two lines of this valid file, so the program stops at the edited line
    // and nowhere earlier.
    const std::string good = SolverProgramMechanisms::threeSpecies(SolverProgramMechanisms::shortRun());
    // "ERROR " is 6 characters, and 27 pieces add 54 more, so this quote is also exactly 60
    // characters before "...".
    const std::string marker =
        "the line \"ERROR " + repeated("\xC3\xA9\xE6\xBC\xA2", 27) +
        "...\" stands inside the Reactions block, before the Reactions block's \" End\" at "
        "line 65; a results part begins only after that line. The file is left as it was.";
    // Each quote is 60 characters: "0.5" plus 57 zeros and "-0.5" plus 56 zeros both total 60. A
    // 40-letter coefficient field shows only its columns 1-15, so it is quoted whole with no
    // "...". The 16-letter species name is also quoted whole.
    const Row rows[] = {
        {"a value line", replaced(good, 14, " " + Big + " !Pressure"),
         "14: the pressure, \"" + Clip + "\", is not a number."},
        {"a value line that is no whole number", replaced(good, 15, " 0.5" + Digits + " !Temperature Mode"),
         "15: the temperature mode, \"0.5" + repeated("0", 57) + "...\", is not a whole number from 0 to 3."},
        {"a value line below 0", replaced(good, 23, " -0.5" + Digits + " !Relative Tolerance"),
         "23: the relative tolerance, \"-0.5" + repeated("0", 56) + "...\", is not above 0."},
        {"the THERMO line", replaced(good, 34, Big), "34: \" THERMO\" expected, found \"" + Clip + "\"."},
        {"an initial mole fraction to the line's end", firstColumns(good, 35, 73, Big),
         "35: \"" + Clip +
             "\" in columns 74-100073 (the initial mole fraction of species 1 \"A\") is not a number."},
        {"a coefficient field of two-byte letters", replaced(good, 36, repeated("\xC3\xA9", 40)),
         "36: \"" + repeated("\xC3\xA9", 15) + "\" in columns 1-15 (A1 of species 1 \"A\") is not a number."},
        {"a name of two-byte letters",
         firstColumns(replaced(good, 36, "     abc"), 35, 6,
                      repeated("\xC3\xA9", 16) + splitLines(good)[34].substr(22)),
         "36: \"abc\" in columns 1-15 (A1 of species 1 \"" + repeated("\xC3\xA9", 16) +
             "\") is not a number."},
        {"a species line where the THERMO block's End belongs",
         replaced(replaced(good, 10, " 2 !Species"), 43, Big),
         "43: line 10 gives 2 species, the THERMO block holds more; \" End\" expected, found \"" + Clip +
             "\"."},
        {"the Reactions line", replaced(good, 49, Big),
         "49: \" Reactions\" expected, found \"" + Clip + "\"."},
        {"a word of a rate line", replaced(good, 52, "      " + Big + " 0 0"),
         "52: \"" + Clip + "\" on the rate line of reaction 1 (A<=>B) is not a number."},
        {"an equation line naming the reaction",
         replaced(replaced(good, 50, " 1    " + Big), 52, "      nan 0 0"),
         "52: \"nan\" on the rate line of reaction 1 (" + Clip + ") is not a number."},
        {"a reaction number of an equation line",
         replaced(replaced(good, 50, " " + Big + " A<=>B"), 52, "      nan 0 0"),
         "52: \"nan\" on the rate line of reaction " + Clip + " (A<=>B) is not a number."},
        {"the Troe line", replaced(good, 63, Big),
         "63: the TROE line of reaction 3 (B(+M)<=>C(+M)) expected, found \"" + Clip + "\"."},
        {"a marker line inside the mechanism", inserted(good, 53, "ERROR " + Big), "53: " + marker},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // This runs the solver program in process on the row's text and captures the file it
        // leaves, the console text and the outcome.
        const SolverProgramResults::InProcessRun run(row.file);
        EXPECT_EQ(run.outcome.exitCode, 1);
        const std::string message = "The solver file is malformed at line " + row.message;
        // `after` is what the program appended past the original length; std::min keeps substr in
        // range if the file came back shorter.
        const std::string after = run.file.substr(std::min(run.file.size(), row.file.size()));
        // For the marker row the program leaves the file as it was, so nothing is appended; every
        // other row must gain exactly one ERROR part.
        if (row.message.find(marker) == std::string::npos)
            EXPECT_EQ(SolverProgramResults::withoutIds(after), SolverProgramResults::markLine() + "ERROR\r\n" + message + "\r\n!$END ERROR\r\n");
        else
            EXPECT_EQ(after, "");
        // The console uses "\n" where the file part uses "\r\n".
        EXPECT_NE(run.progress.find("ERROR\n" + message + "\n"), std::string::npos);
        // The 600-byte bound sits far below Big's 250,000 bytes, so any unclipped quote fails this
        // check.
        EXPECT_LT(message.size(), 600u);
        EXPECT_TRUE(validUtf8(run.progress));
        EXPECT_TRUE(validUtf8(after));
    }
}

// The result reader: the message of its box.
TEST(QuotedFields, TheResultReaderQuotesSixtyCharacters) {
    // The reader constants are set before any text is built or read.
    SolverResultFiles::setReaderConstants();
    SolverResultFiles::Synthetic s;
    s.speciesCount = 3;
    s.records = 5;
    // This is a valid result file for 3 species and 5 records; every line number in the rows below
    // depends on its layout.
    const std::string good = SolverResultFiles::text(s);
    ASSERT_EQ(splitLines(good)[50], "!$RESULTS");
    const std::string stands =
        "\" stands where the file needs the four THERMO lines of species 1; a results part "
        "begins only after the Reactions block.";
    // The header-record row shows that length is counted in characters: Big is 100,000 characters
    // even though it is 250,000 bytes.
    const Row rows[] = {
        {"a value line", replaced(good, 14, " " + Big + " !Pressure"),
         "14: the initial pressure, \"" + Clip + "\", is not a number."},
        {"the THERMO line", replaced(good, 34, Big),
         "34: the line \"" + Clip + "\" stands where the file needs the \" THERMO\" line."},
        {"an initial mole fraction to the line's end", firstColumns(good, 35, 73, Big),
         "35: the initial mole fraction of species 1 \"S1\", \"" + Clip + "\", is not a number."},
        {"a marker line inside the THERMO block", inserted(good, 36, "ERROR " + Big),
         "36: the line \"ERROR " + repeated("\xC3\xA9\xE6\xBC\xA2", 27) + "..." + stands},
        {"the header record's line", replaced(good, 52, Big),
         "52: the header record's line \"" + Clip + "\" has 100000 characters; with its 5 labels it has 91."},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // All reads use one path, and each writeFile overwrites it; the file goes away with the
    // temporary directory.
    const QString path = dir.filePath(QStringLiteral("SOLTMP.txt"));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        SolverResultFiles::writeFile(path, row.file);
        SolverResultData d;
        bool failed = false;
        QString message;
        int icon = 0;
        EXPECT_EQ(SolverResults::Read(path, d, failed, message, icon), SolverResults::Outcome::Failed);
        EXPECT_EQ(message.toStdString(), "The solver file is malformed at line " + row.message);
        // QString::size counts UTF-16 units here, not bytes.
        EXPECT_LT(message.size(), 400);
    }
    // A line after the end is no part of the run: the records load, and the note quotes the line.
    SolverResultFiles::writeFile(path, good + Big + "\r\n");
    // A fresh SolverResultData keeps records from the failed rows out of this load.
    SolverResultData d;
    bool failed = true;
    QString message;
    int icon = 0;
    // A line after "!$END" does not stop the load; it only adds a note that quotes the line.
    EXPECT_EQ(SolverResults::Read(path, d, failed, message, icon), SolverResults::Outcome::Loaded);
    EXPECT_EQ(message.toStdString(), "The run finished; the text from line 59 on, after the results part's \"!$END\", "
                                     "is no part of it and was not read: \"" + Clip + "\".");
    // Six records are loaded, so the trailing Big line did not cut the load short.
    EXPECT_EQ(d.ResultRecordCount, 6);

    // Text in place of a record's line, the records going on after it to "!$END": the user's, named.
    SolverResultFiles::writeFile(path, replaced(good, 55, Big));
    EXPECT_EQ(SolverResults::Read(path, d, failed, message, icon), SolverResults::Outcome::Loaded);
    EXPECT_EQ(message.toStdString(), "The run finished; the text of line 55, among the records, is no part of it and "
                                     "was not read: \"" + Clip + "\".");

    // The same after the records of a run that was stopped (no "!$END"), and before the results part.
    std::string stopped = good.substr(0, good.rfind("!$END\r\n"));
    SolverResultFiles::writeFile(path, stopped + Big + "\r\n");
    EXPECT_EQ(SolverResults::Read(path, d, failed, message, icon), SolverResults::Outcome::Loaded) << message.toStdString();
    // Only the message's first line, up to the first "\r\n", is compared.
    EXPECT_EQ(message.toStdString().substr(0, message.toStdString().find("\r\n")),
              "The run did not finish: its records end at line 57 without \"!$END\" (the run was stopped). The text "
              "from line 58 on, after the results part, is no part of the run and was not read: \"" + Clip + "\".");
    SolverResultFiles::writeFile(path, inserted(good, 51, Big));
    EXPECT_EQ(SolverResults::Read(path, d, failed, message, icon), SolverResults::Outcome::Loaded) << message.toStdString();
    EXPECT_EQ(message.toStdString(), "The run finished; the text of line 51, before the results part, is no part of it "
                                     "and was not read: \"" + Clip + "\".");
}

} // namespace
