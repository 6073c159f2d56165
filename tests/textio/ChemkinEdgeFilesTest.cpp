// GRI-Mech 3.0 made into CHEMKIN edge files by small edits of the published file, each read by the
// reaction paste's reader and held against what the reference CHEMKIN reader (ck2yaml of Cantera
// 3.2.0) made of the same file: the reactions it read, or the line at which it refused the file.
// The reader stores the same reactions, or its note names what it did not read.

#include "common/text/LineEnds.h"
#include "common/text/QuotedText.h"
#include "support/GriReactions.h"
#include "support/TempProgram.h"
#include "textio/ReactionTextReader.h"

#include <QRegularExpression>
#include <cmath>
#include <functional>

namespace {

using Reader = ReactionTextReader;
using Lines = QStringList;

Lines published() {
    return LineEnds::lines(QString::fromLatin1(
        TempProgram::readAll(TempProgram::publishedData(QStringLiteral("gri30/grimech30.dat")))));
}

qsizetype headingOf(const Lines &lines) { return lines.indexOf(QStringLiteral("REACTIONS")); }

// The index of the line of the reaction `n` (1-based) of the file.
qsizetype reactionLine(const Lines &lines, int n) {
    int seen = 0;
    for (qsizetype i = headingOf(lines) + 1; i < lines.size(); ++i)
        if (!lines[i].startsWith('!') && lines[i].contains('=') && ++seen == n)
            return i;
    return -1;
}

Lines inserted(Lines lines, qsizetype at, const QString &line) {
    lines.insert(at, line);
    return lines;
}

// The bath gas AR of the reactions renamed, and put first on each of its third-body lines
// ("ELEM/ .70/ H2/2.00/ ..."); the new name joins the SPECIES list.
// The SPECIES keyword as short as a CHEMKIN reader still takes it.
const QString speciesInFourLetters = QStringLiteral("SPECIES").left(4);

Lines thirdBodyNamed(Lines lines, const QString &name) {
    const QRegularExpression ar(QStringLiteral("\\bAR/\\s*[.0-9]+/"));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i < headingOf(lines)) {
            if (lines[i].startsWith(QLatin1String("AR ")))
                lines[i] += ' ' + name;
            continue;
        }
        const QRegularExpressionMatch m = ar.match(lines[i]);
        if (m.hasMatch() && !lines[i].contains('=')) {
            const QString pair = m.captured().replace(QLatin1String("AR/"), name + '/');
            lines[i] = pair + ' ' + lines[i].remove(m.capturedStart(), m.capturedLength()).trimmed();
        }
    }
    return lines;
}

Lines heading(Lines lines, const QString &words) {
    lines[headingOf(lines)] = QStringLiteral("REACTIONS ") + words;
    return lines;
}

// What the reader says of the lines after an END: first and last are 1-based.
QString unread(qsizetype first, qsizetype last, const QString &end, qsizetype endLine, int withEquals,
               const QString &firstLine) {
    const QString quote = '\'' + QuotedText::clipped(firstLine.trimmed()) + '\'';
    return QString("Lines %1-%2 after the %3 on line %4 were not read; %5 of them %6 '='. Line %1 reads %7")
        .arg(first)
        .arg(last)
        .arg(end)
        .arg(endLine)
        .arg(withEquals)
        .arg(withEquals == 1 ? "holds" : "hold", quote);
}

const QString WholeNote =
    "The text is a whole mechanism: its ELEMENTS and SPECIES blocks were skipped and the "
    "reactions of its REACTIONS block read.";

// The units ck2yaml wrote for a file (quantity and activation energy) and the factors that take
// its numbers to mol-cm-sec and cal/mol, with Cantera's constants.
struct Units {
    bool molecules = false;
    double toCal = 1;
};
constexpr double Avogadro = 6.02214076e23;
constexpr double Joule = 1 / 4.184;
constexpr double Kelvin = 8.314462618 / 4.184;
constexpr double ElectronVolt = 96485.33212 / 4.184;

} // namespace

// Each edge file: what ck2yaml read from it (the reactions, or -1 and the line of its refusal, held
// in the comment), what the reader stores, its note, and the message of a refused reaction. The
// files are read whole and, where the case says so, as their REACTIONS block alone.
TEST(ChemkinEdgeFilesTest, EachEditedGriFileReadsAsTheReferenceReadsIt) {
    const Lines file = published();
    ASSERT_EQ(file.size(), 449);
    const qsizetype head = headingOf(file);
    ASSERT_EQ(head, 20); // REACTIONS on line 21, reaction 3 on line 26
    ASSERT_EQ(reactionLine(file, 3), 25);
    const qsizetype at161 = reactionLine(file, 161);
    const Lines end2 = inserted(file, 25, "END"), end160 = inserted(file, at161, "END");
    const Lines notes = file + Lines{"References and notes:", "(a) k = A T**n exp(-E/RT) with E in cal/mol"};
    Lines troe2 = file;
    const qsizetype troe = troe2.indexOf(QRegularExpression("\\s*TROE/.*"));
    ASSERT_GT(troe, 0);
    troe2[troe] = "     TROE/   .5620  91.00 /";

    struct Case {
        const char *what;
        Lines lines;
        int reference; // ck2yaml's reactions; -1: refused (the comment names its line)
        int stored;
        QString note;
        QString refused = {};
        bool alsoAlone = false; // the REACTIONS block alone stores the same, its note without the blocks
        QString aloneNote = {};
    };
    const QString r3 = file[25], r161 = file[at161];
    ASSERT_EQ(file[448], "END");
    Lines endOfReactions = file;
    endOfReactions[448] = "ENDOFREACTIONS";
    const auto noEndLine = [](int line) {
        return QString("Line %1 'ENDOFREACTIONS' is no END line (a block ends at a line whose first word is "
                       "END or ENDOFDATA); it was not read.")
            .arg(line);
    };
    const std::vector<Case> cases = {
        {"as published", file, 325, 325, WholeNote, {}, true},
        // ck2yaml: "Section starts with unrecognized keyword 'References and notes:'" (line 450).
        {"notes after the END", notes, -1, 325,
         WholeNote + "\r\n" + unread(450, 451, "END", 449, 1, "References and notes:")},
        // ck2yaml: refused at line 27, the reaction after the END.
        {"END after reaction 2",
         end2,
         -1,
         2,
         WholeNote + "\r\n" + unread(27, 449, "END", 26, 323, r3),
         {},
         true,
         unread(7, 429, "END", 6, 323, r3)},
        // ck2yaml: refused at line 252, the reaction after the END.
        {"END after reaction 160", end160, -1, 160,
         WholeNote + "\r\n" + unread(at161 + 2, 449, "END", at161 + 1, 165, r161)},
        {"END with words", file.mid(0, 448) + Lines{"END of the reactions"}, 325, 325, WholeNote},
        // ck2yaml: "Unparsable line: 'ENDOFREACTIONS'" in reaction 325 (line 448). The last reaction is
        // stored as without the line, and the line named.
        {"ENDOFREACTIONS for the closing END", endOfReactions, -1, 325, WholeNote + "\r\n" + noEndLine(449),
         {}, true, noEndLine(429)},
        // ck2yaml: "Unparsable line: 'ENDOFDATA'" in reaction 2 (line 24).
        {"ENDOFDATA after reaction 2", inserted(file, 25, "ENDOFDATA"), -1, 2,
         WholeNote + "\r\n" + unread(27, 449, "ENDOFDATA", 26, 323, r3)},
        {"header line with '='", Lines{"GRI-Mech 3.0: k = A T**n exp(-E/RT)"} + file, 325, 325,
         "The text is a whole mechanism: its header (line 1) and its ELEMENTS and SPECIES blocks were "
         "skipped "
         "and the reactions of its REACTIONS block read."},
        // ck2yaml: "Unable to convert" at reaction 27 (line 78), the TROE line of two numbers.
        {"TROE with 2 numbers", troe2, -1, 324, WholeNote, Reader::parameterCountMessage("TROE", 2), true},
        {"TRANSPORT block after the END",
         file + Lines{"TRANSPORT", "H2  1   38.000  2.920  0.000  0.790  280.000", "END"}, 325, 325,
         "The text is a whole mechanism: its ELEMENTS, SPECIES and TRANSPORT blocks were skipped and the "
         "reactions of its REACTIONS block read."},
        // A name of a block keyword first on a third-body line. ck2yaml takes THERM and THERMO for
        // the THERMO block GRI-Mech leaves out (1 reaction), and refuses the four-letter SPECIES keyword, ELEM, TRAN and REAC at
        // the added species' THERMO record; a line holding efficiencies is a third-body line here.
        {"third body SPECIES in four letters", thirdBodyNamed(file, speciesInFourLetters), -1, 325, WholeNote, {}, true},
        {"third body SPECI", thirdBodyNamed(file, "SPECI"), 325, 325, WholeNote, {}, true},
        {"third body THER", thirdBodyNamed(file, "THER"), 325, 325, WholeNote, {}, true},
        {"third body THERM", thirdBodyNamed(file, "THERM"), 1, 325, WholeNote, {}, true},
        {"third body THERMO", thirdBodyNamed(file, "THERMO"), 1, 325, WholeNote, {}, true},
        {"third body ELEM", thirdBodyNamed(file, "ELEM"), -1, 325, WholeNote, {}, true},
        {"third body TRANS", thirdBodyNamed(file, "TRANS"), 325, 325, WholeNote, {}, true},
        {"third body TRAN", thirdBodyNamed(file, "TRAN"), -1, 325, WholeNote, {}, true},
        {"third body REACT", thirdBodyNamed(file, "REACT"), 325, 325, WholeNote, {}, true},
        {"third body REAC", thirdBodyNamed(file, "REAC"), -1, 325, WholeNote, {}, true},
    };
    for (const Case &c : cases) {
        for (const bool alone : {false, true}) {
            if (alone && !c.alsoAlone)
                continue;
            SCOPED_TRACE(std::string(c.what) + (alone ? ", its REACTIONS block alone" : ", whole"));
            const Lines lines = alone ? c.lines.mid(headingOf(c.lines)) : c.lines;
            const Reader::ClipText clip = Reader::readText(lines.join("\r\n"));
            ASSERT_EQ(clip.status, Reader::ClipText::Status::Read) << clip.message.toStdString();
            EXPECT_EQ(clip.note(), alone ? c.aloneNote : c.note);
            QStringList refused;
            int read = 0;
            for (const Reader::Block &block : Reader::parse(clip.lines, {})) {
                if (block.error.isEmpty())
                    ++read;
                else
                    refused << block.error;
            }
            EXPECT_EQ(read, c.stored);
            EXPECT_EQ(refused, c.refused.isEmpty() ? QStringList() : QStringList{c.refused});
            // Where the reference reads the file, the reader stores as many reactions; it differs
            // only where the reference takes a third body's name for a block keyword.
            if (c.reference >= 0 && !QString(c.what).startsWith("third body")) {
                EXPECT_EQ(read, c.reference);
            }
        }
    }
}

// The unit words of the REACTIONS line as ck2yaml takes them: the numbers it keeps with the units
// it wrote for them are the numbers stored, in mol-cm-sec and cal/mol. ck2yaml read all 325
// reactions of each file.
TEST(ChemkinEdgeFilesTest, UnitWordsOfTheReactionsLineConvertAsTheReferenceReadsThem) {
    const Lines file = published();
    struct Case {
        QString words;
        Units units; // as ck2yaml wrote them for the file
    };
    const Case cases[] = {
        {"KELVIN MOLECULES", {true, Kelvin}},   {"CAL/MOL", {false, 1}},        {"KCAL/MOL", {false, 1000}},
        {"KJOULES/MOL", {false, 1000 * Joule}}, {"JOULES/MOL", {false, Joule}}, {"KELV", {false, Kelvin}},
        {"EVOL", {false, ElectronVolt}},        {"MOLEC", {true, 1}},           {"MWOFF", {false, 1}},
        {"KCAL MOLE MWON", {false, 1000}},      {"CAL/", {false, 1}},           {"JOUL", {false, Joule}},
    };
    const QList<GriFileReaction> numbers = griFileReactions();
    ASSERT_EQ(numbers.size(), GriReactionCount);
    // Reaction 1 (2O+M, three molecules), 3 (O+H2, two) and 50 (H+CH2(+M), two, its LOW three).
    const struct {
        int index;
        int order;
    } spots[] = {{0, 3}, {2, 2}, {49, 2}};
    ASSERT_EQ(numbers[49].equation, "H+CH2(+M)<=>CH3(+M)");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.words.toStdString());
        const Reader::ClipText clip = Reader::readText(heading(file, c.words).join('\n'));
        ASSERT_EQ(clip.status, Reader::ClipText::Status::Read) << clip.message.toStdString();
        const std::vector<Reader::Block> blocks = Reader::parse(clip.lines, {});
        ASSERT_EQ(blocks.size(), std::size_t(GriReactionCount));
        for (const Reader::Block &block : blocks)
            ASSERT_EQ(block.error, QString());
        for (const auto &spot : spots) {
            const GriFileReaction &f = numbers[spot.index];
            const Reader::Reaction &r = blocks[std::size_t(spot.index)].reaction;
            const double a = c.units.molecules ? std::pow(Avogadro, spot.order - 1) : 1;
            EXPECT_NEAR(r.A / (f.A * a), 1, 1e-12) << f.equation.toStdString();
            EXPECT_EQ(r.n, f.n);
            if (f.E == 0) {
                EXPECT_EQ(r.E, 0);
            } else {
                EXPECT_NEAR(r.E / (f.E * c.units.toCal), 1, 1e-6) << f.equation.toStdString();
            }
            if (!f.low.isEmpty()) {
                EXPECT_NEAR(r.AL / (f.low[0] * (c.units.molecules ? a * Avogadro : 1)), 1, 1e-12);
                EXPECT_NEAR(r.EL / (f.low[2] * c.units.toCal), 1, 1e-6);
            }
        }
    }
    // A word that is no unit still refuses the text, naming the word.
    const Reader::ClipText bad = Reader::readText(heading(file, "KCALS").join('\n'));
    EXPECT_EQ(bad.status, Reader::ClipText::Status::BadHeading);
    EXPECT_TRUE(bad.message.startsWith("The word 'KCALS' of the REACTIONS line is no unit"))
        << bad.message.toStdString();
}
