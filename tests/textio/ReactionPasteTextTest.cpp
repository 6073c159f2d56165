// The reaction paste without its window: keywords a reaction row cannot hold, the forms published
// mechanisms are written in, the error file, and a fuzz run over mutated GRI-Mech reaction text.

#include "TextioFixture.h"

#include "common/state/Globals.h"
#include "common/storage/Tables.h"
#include "common/text/QuotedText.h"
#include "common/widgets/Prompt.h"
#include "support/GriReactions.h"
#include "support/QuestionWindow.h"
#include "support/TableRows.h"
#include "textio/ReactionPaste.h"

#include <QFile>
#include <QRegularExpression>
#include <cmath>
#include <random>

namespace {

using Reader = ReactionTextReader;

int column(const char *name) { return int(Tables::ReactionsColumns.indexOf(QLatin1String(name))); }

// What the paste says of the lines after an END that open no block: first and last are 1-based,
// the quote is the first line's.
QString unread(qsizetype first, qsizetype last, qsizetype endLine, int withEquals, const QString &quote) {
    if (first == last)
        return QString("Line %1 after the END on line %2 was not read%3: '%4'")
            .arg(first)
            .arg(endLine)
            .arg(withEquals > 0 ? "; it holds '='" : "", quote);
    return QString("Lines %1-%2 after the END on line %3 were not read%4. Line %1 reads '%5'")
        .arg(first)
        .arg(last)
        .arg(endLine)
        .arg(withEquals == 0   ? QString()
             : withEquals == 1 ? QString("; 1 of them holds '='")
                               : QString("; %1 of them hold '='").arg(withEquals),
             quote);
}

// The equation of a stored row from its species fields: "R1+R2=P1+P2".
QString equationOf(const QVariantList &row) {
    QStringList sides[2];
    for (int k = 0; k < 9; ++k) {
        const QString name = row[column("R1") + k].toString();
        if (!name.isEmpty())
            sides[k < 3 ? 0 : 1].append(name);
    }
    return sides[0].join('+') + '=' + sides[1].join('+');
}

// Every message a faulty block can get.
bool isBlockMessage(const QString &message) {
    static const QStringList messages = {Reader::LowCountMessage,      Reader::TroeCountMessage,
                                         Reader::RevCountMessage,      Reader::DupCountMessage,
                                         Reader::LowAndRevMessage,     Reader::IncompleteMessage,
                                         Reader::NoReactantsMessage,   Reader::NoProductsMessage,
                                         Reader::ReactantPlusMessage,  Reader::ProductPlusMessage,
                                         Reader::ReactantOpenMessage,  Reader::ReactantCloseMessage,
                                         Reader::ProductOpenMessage,   Reader::ProductCloseMessage,
                                         Reader::ReactantCountMessage, Reader::ProductCountMessage,
                                         Reader::TypeMessage,          Reader::MAndFallOffMessage,
                                         Reader::NeedsLowMessage,      Reader::NumbersMessage,
                                         Reader::RevIncompleteMessage, Reader::RevNumbersMessage,
                                         Reader::LowNotAllowedMessage, Reader::LowIncompleteMessage,
                                         Reader::LowNumbersMessage,    Reader::TroeNotAllowedMessage,
                                         Reader::TroeNumbersMessage,   Reader::ThirdBodyNotAllowedMessage,
                                         Reader::EfficiencyMessage};
    if (messages.contains(message))
        return true;
    // The messages that name what they found.
    static const QList<QRegularExpression> named = {
        QRegularExpression(
            "^The reaction names \\d+ third bodies with an efficiency other than 1; the reaction "
            "table holds ten\\.$"),
        QRegularExpression("^The reaction line holds '(<->|<-|->)', which is no arrow"),
        QRegularExpression("^The line ends in three numbers like a reaction line, but holds no '='"),
        QRegularExpression("^The reactants fall off with '\\(\\+.*\\)', the products with '\\(\\+.*\\)'"),
        QRegularExpression("^The coefficient '.+' of '.*' is not a whole number of molecules"),
        QRegularExpression("^The (TROE|SRI) line holds \\d+ numbers?; it takes 3 or [45]: "),
        QRegularExpression("^In the reaction string, '.+' is no species name"),
        QRegularExpression("^A line of the reaction holds \\d+ characters"),
        QRegularExpression("^The species name '.+' is longer than 16 characters\\."),
        QRegularExpression("^The collider name '.+' is longer than 15 characters"),
        QRegularExpression("^The third body '.+' is given no efficiency: a third-body line holds pairs of a "
                           "name and its efficiency between '/'\\.$"),
    };
    for (const QRegularExpression &pattern : named)
        if (pattern.match(message).hasMatch())
            return true;
    for (const QString &keyword : Reader::UnsupportedKeywords)
        if (message == Reader::keywordMessage(keyword))
            return true;
    return false;
}

} // namespace

class ReactionPasteTextTest : public TextioFixture {
protected:
    void SetUp() override {
        TextioFixture::SetUp();
        Globals::ReactionPasteNoAsk = false;
        ReactionPaste::RememberedAnswer = -9999;
    }
    void TearDown() override {
        Globals::ReactionPasteNoAsk = false;
        ReactionPaste::RememberedAnswer = -9999;
        TextioFixture::TearDown();
    }

    // A new empty reaction database in the program folder.
    QString reactionDatabase(const QString &name) {
        return templateCopy(*program, QStringLiteral("EmptyReac.mdb"), name);
    }

    // Pastes text at the end of the database's rows, as a window showing them all would.
    ReactionPaste::Result paste(const QString &db, const QString &text,
                                const ReactionPaste::Options &options = {}) {
        ReactionPaste::Target target;
        target.dbPath = db;
        const QList<QVariantList> existing = rows(db);
        Connection connection(db);
        const Recordset view = connection.query(QStringLiteral("SELECT * FROM [Reactions] ORDER BY Num;"));
        for (int r = 0; r < view.recordCount(); ++r)
            target.viewBookmarks.append(view.bookmarkAt(r));
        target.CurrentRow = int(existing.size());
        target.CurrentNum = existing.isEmpty() ? 0 : existing.last()[column("Num")].toInt();
        return ReactionPaste::paste(text, target, options);
    }

    static QList<QVariantList> rows(const QString &db) {
        return rowsOf(db, QStringLiteral("SELECT * FROM [Reactions] ORDER BY Num;"));
    }
};

// A detail line naming a keyword whose data a row cannot hold refuses its block with a message that
// names the keyword, whatever the reaction and whatever the letter case; its numbers never become
// third bodies, and the good blocks around it are stored.
TEST_F(ReactionPasteTextTest, KeywordsTheRowCannotHoldRefuseTheirBlock) {
    EXPECT_EQ(Reader::keywordMessage(QStringLiteral("PLOG")),
              "The keyword PLOG is not supported: the reaction table has no place for its data.");
    struct Case {
        const char *keyword;
        QString reaction; // the block holding the keyword line
    };
    const QString fallOff =
        QStringLiteral("CH3+H(+M)<=>CH4(+M) 1.39E16 -0.534 536\nLOW/2.62E33 -4.76 2440/\n");
    const QList<Case> cases = {
        {"PLOG", "H+CH3<=>CH4 1E13 0 0\nPLOG / 0.1 1.0E13 0.0 0.0 /\nPLOG / 10.0 1.0E14 0.0 0.0 /\n"},
        {"CHEB", fallOff + "CHEB / 7 4 /\nCHEB / 1.0 2.0 3.0 /\n"},
        {"TCHEB", fallOff + "TCHEB / 300 2500 /\n"},
        {"PCHEB", fallOff + "PCHEB / 0.001 100 /\n"},
        {"FORD", "H2+O2<=>OH+OH 1.7E13 0 47780\nFORD / H2 1.5 /\n"},
        {"RORD", "H2+O2<=>OH+OH 1.7E13 0 47780\nrord / OH 0.5 /\n"},
        {"HIGH", "CH3+H(+M)<=>CH4(+M) 1.39E16 -0.534 536\nHIGH / 1E14 0 0 /\n"},
        {"UNITS", "H+O2<=>O+OH 3.547E15 -0.406 16599\nUNITS / KJOU /\n"},
        {"LT", "H+O2<=>O+OH 3.547E15 -0.406 16599\nLT / 1.0 2.0 /\n"},
        {"JAN", "E+O2<=>O2+E 1E13 0 0\nJAN / 1 2 3 4 5 6 7 8 9 /\n"},
        {"FIT1", "E+O2<=>O2+E 1E13 0 0\nFit1 / 1 2 3 4 /\n"},
        {"EXCI", "E+O2<=>O2+E 1E13 0 0\nEXCI / 0.98 /\n"},
        {"MOME", "E+O2<=>O2+E 1E13 0 0\nMOME\n"},
        {"XSMI", "E+O2<=>O2+E 1E13 0 0\nXSMI\n"},
        // On a reaction with M the line would otherwise be read as names and efficiencies.
        {"PLOG", "H+O2+M<=>HO2+M 2.8E18 -0.86 0\nH2O/12/\nPLOG / 0.1 1.0E13 0.0 0.0 /\n"},
        {"FORD", "H+O2+M<=>HO2+M 2.8E18 -0.86 0\nH2/2/ FORD/H2 1/\n"},
    };
    const QString before = QStringLiteral("O+H2<=>H+OH 3.87E4 2.7 6260\n");
    const QString after = QStringLiteral("O+HO2<=>OH+O2 2.0E13 0 0\n");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reaction.toStdString());
        const std::vector<Reader::Block> blocks = Reader::parse(Reader::readText(c.reaction).lines, {});
        ASSERT_EQ(blocks.size(), 1u);
        EXPECT_EQ(blocks[0].error, Reader::keywordMessage(QLatin1String(c.keyword)));

        const QString db = reactionDatabase(QStringLiteral("keyword.mdb"));
        QList<QuestionSeen> seen;
        answerQuestion("Command1", &seen);
        Prompt::Script::answer(Prompt::No);
        const ReactionPaste::Result result = paste(db, before + c.reaction + after);
        EXPECT_EQ(result.PastedCount, 2);
        ASSERT_EQ(seen.size(), 1);
        EXPECT_EQ(seen[0].message, Reader::keywordMessage(QLatin1String(c.keyword)));
        const QList<QVariantList> stored = rows(db);
        ASSERT_EQ(stored.size(), 2);
        EXPECT_EQ(stored[0][column("R1")], "O");
        EXPECT_EQ(stored[1][column("R2")], "HO2");
        for (const QVariantList &row : stored)
            EXPECT_TRUE(row[column("S1")].isNull());
    }
}

// Text as published mechanisms carry it gives the rows of the plain text: keywords in any letter
// case, DUP for DUPLICATE, "!" comments on every line, efficiencies before or after LOW, tabs, any
// line ends, Latin-1 characters in comments.
TEST_F(ReactionPasteTextTest, PublishedFormsOfTheTextGiveTheSameRows) {
    const QStringList base = {
        "H+O2(+M)<=>HO2(+M)  4.65E12 0.44 0.0",
        "LOW/6.366E20 -1.72 524.8/",
        "TROE/0.5 1E-30 1E30/",
        "H2/2.0/ H2O/14.0/ O2/0.78/",
        "2O+M<=>O2+M 1.2E17 -1.0 0.0",
        "H2/2.4/ H2O/15.4/ AR/0.83/",
        "H+CH2O<=>HCO+H2 5.74E07 1.9 2742",
        "DUPLICATE",
        "H+CH2O<=>HCO+H2 2.0E07 1.9 2742",
        "DUPLICATE",
        "H2+O2<=>OH+OH 1.7E13 0 47780",
        "REV/1.2E11 0.3 4000/",
    };
    const auto joined = [](const QStringList &lines, const char *end = "\n") {
        return lines.join(QLatin1String(end)) + QLatin1String(end);
    };
    const QString db = reactionDatabase(QStringLiteral("base.mdb"));
    ASSERT_EQ(paste(db, joined(base)).PastedCount, 5);
    const QList<QVariantList> expected = rows(db);
    EXPECT_EQ(expected[0][column("Type")], "Low Troe");
    EXPECT_EQ(expected[2][column("Comment")], "Duplicate ");
    EXPECT_EQ(expected[4][column("Type")], "Rev");

    QStringList lower = base, dup = base, commented, effFirst = base, tabs;
    lower[1] = "low/6.366E20 -1.72 524.8/";
    lower[2] = "Troe/0.5 1E-30 1E30/";
    lower[7] = "duplicate";
    lower[11] = "rev / 1.2E11 0.3 4000 /";
    dup[7] = dup[9] = "DUP";
    for (const QString &line : base)
        commented << line + "   ! fitted, see the notes";
    effFirst.move(3, 1);
    for (const QString &line : base)
        tabs << "\t" + QString(line).replace(' ', '\t') + "\t";
    struct Variant {
        const char *what;
        QString text;
        QString reference = {}; // on every reaction line
    };
    const QList<Variant> variants = {
        {"keywords in lower and mixed case", joined(lower)},
        {"DUP for DUPLICATE", joined(dup)},
        {"comments after ! on every line", joined(commented), "fitted, see the notes"},
        {"efficiencies before LOW", joined(effFirst)},
        {"tabs", joined(tabs)},
        {"CR LF", joined(base, "\r\n")},
        {"lone CR", joined(base, "\r")},
        {"comment lines and a heading comment",
         "! GRI-Mech excerpt\n" + joined(base).replace("DUPLICATE\n", "DUPLICATE\n!\n")},
    };
    for (const Variant &v : variants) {
        SCOPED_TRACE(v.what);
        const QString other = reactionDatabase(QStringLiteral("variant.mdb"));
        EXPECT_EQ(paste(other, v.text).PastedCount, 5);
        QList<QVariantList> want = expected;
        if (!v.reference.isEmpty())
            for (QVariantList &row : want)
                row[column("Reference")] = v.reference;
        expectSameRows(rows(other), want);
    }

    // A comment written in Latin-1 keeps its characters, on the reaction line and on its own line.
    const QString latin1 =
        QString::fromLatin1("H2+O2<=>OH+OH 1.7E13 0 47780 ! Baulch \xB1 30% (\xE9valu\xE9)\n"
                            "! valid 300\xB0-2500 K, \xA9 1992\n"
                            "REV/1.2E11 0.3 4000/\n");
    const QString other = reactionDatabase(QStringLiteral("latin1.mdb"));
    ASSERT_EQ(paste(other, latin1).PastedCount, 1);
    const QVariantList row = rows(other).value(0);
    EXPECT_EQ(row[column("Reference")].toString(), QString::fromUtf8("Baulch ± 30% (évalué)"));
    EXPECT_EQ(row[column("Comment")].toString(), QString::fromUtf8("valid 300°-2500 K, © 1992"));
    EXPECT_EQ(row[column("AL")].toDouble(), 1.2e11);
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
}

// The error file: the dated heading, an empty line, per faulty block its message, its lines and an
// empty line, every line ended by CR LF.
TEST_F(ReactionPasteTextTest, ErrorFileHoldsEachFaultyBlockWithItsLines) {
    const QString db = reactionDatabase(QStringLiteral("errors.mdb"));
    answerQuestion("Command1");
    answerQuestion("Command1");
    Prompt::Script::answer(Prompt::Yes);
    const ReactionPaste::Result result = paste(db, "O+H2<=>H+OH 3.87E4 2.7 6260\n"
                                                   "H+O2(+M)<=>HO2(+M)     4.65E12    0.44 0\n"
                                                   "H2O/14/   ! a comment goes\n"
                                                   "O+HO2<=>OH+O2 2.0E13 0 0\n"
                                                   "H+O2<=>O+OH X 0 0\n");
    EXPECT_EQ(result.PastedCount, 2);
    EXPECT_EQ(result.OpenErrorFile, Prompt::Yes);
    EXPECT_EQ(result.ErrorFilePath, errorFile());
    EXPECT_EQ(Prompt::Script::texts().last(),
              "Errors have been found in 2 reactions. The error messages have been written in file\r\n'" +
                  errorFile() + "'.\r\n\r\nOpen the file?");
    const QString text = QString::fromUtf8(TempProgram::readAll(errorFile()));
    const qsizetype firstEnd = text.indexOf("\r\n");
    EXPECT_TRUE(text.left(firstEnd).startsWith("QUORVEL Reactions   ")) << text.toStdString();
    EXPECT_EQ(text.mid(firstEnd), "\r\n\r\n" + Reader::NeedsLowMessage +
                                      "\r\nH+O2(+M)<=>HO2(+M)   4.65E12  0.44 0\r\nH2O/14/\r\n\r\n" +
                                      Reader::NumbersMessage + "\r\nH+O2<=>O+OH X 0 0\r\n\r\n\r\n");

    // The heading as the date and time give it.
    const QDateTime when(QDate(2024, 3, 7), QTime(14, 5));
    EXPECT_TRUE(QString::fromUtf8(ReactionPaste::errorFileBytes({}, when))
                    .startsWith("QUORVEL Reactions   Mar 7 2024  "));
}

// Mutated GRI-Mech reaction text (cut lines, swapped fields, stray "/", huge numbers, binary bytes)
// with a fixed seed: nothing crashes or hangs, every block is either read into finite numbers or
// refused with one of the paste's messages, and a paste reports every refused block and stores
// every other one.
TEST_F(ReactionPasteTextTest, MutatedGriTextIsReadOrReportedBlockByBlock) {
    const QStringList source = griReactionsText().split(QLatin1Char('\n'));
    std::mt19937 random(20240607);
    const auto pick = [&](qsizetype n) { return qsizetype(random() % std::max<qsizetype>(n, 1)); };
    const QStringList huge = {"1E999", "-1E999", "1E-999", QString(400, QLatin1Char('9')),
                              "1.7976931348623157E308"};
    const auto mutate = [&](QStringList &lines) {
        const qsizetype at = pick(lines.size());
        QString &line = lines[at];
        switch (random() % 7) {
        case 0: // cut the line
            line.truncate(pick(line.size() + 1));
            break;
        case 1: // drop the line
            lines.removeAt(at);
            break;
        case 2: { // swap two fields
            QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (words.size() >= 2)
                words.swapItemsAt(pick(words.size()), pick(words.size()));
            line = words.join(QLatin1Char(' '));
            break;
        }
        case 3: // a stray slash
            line.insert(pick(line.size() + 1), QLatin1Char('/'));
            break;
        case 4: { // a huge number for one of the line's words
            QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (!words.isEmpty())
                words[pick(words.size())] = huge[pick(huge.size())];
            line = words.join(QLatin1Char(' '));
            break;
        }
        case 5: // binary bytes
            for (int k = 0; k < 3; ++k)
                line.insert(pick(line.size() + 1),
                            QChar(char16_t(random() % 2 ? random() % 32 : 128 + random() % 128)));
            break;
        default: // a line split in two
            lines.insert(at + 1, line.mid(pick(line.size() + 1)));
            break;
        }
    };

    Globals::ReactionPasteNoAsk = true;
    ReactionPaste::RememberedAnswer = 1; // "Yes": the reading goes on after each refused block
    const int mutations = 300;
    int refusedTexts = 0, faultyBlocks = 0;
    for (int m = 0; m < mutations; ++m) {
        QStringList lines = source;
        for (int k = 1 + int(random() % 4); k > 0; --k)
            mutate(lines);
        const QString text = lines.join(QLatin1Char('\n'));
        SCOPED_TRACE("mutation " + std::to_string(m));
        const Reader::ClipText clip = Reader::readText(text);
        if (clip.status != Reader::ClipText::Status::Read) {
            EXPECT_FALSE(clip.message.isEmpty());
            ++refusedTexts;
            continue;
        }
        qsizetype reactionLines = 0;
        for (const QString &line : clip.lines)
            if (!line.startsWith(QLatin1Char('!')) && line.contains(QLatin1Char('=')))
                ++reactionLines;
        const std::vector<Reader::Block> blocks = Reader::parse(clip.lines, {});
        // A line that reads like a reaction without "=" is a block of its own.
        ASSERT_GE(qsizetype(blocks.size()), reactionLines);
        int faulty = 0;
        for (const Reader::Block &block : blocks) {
            if (!block.error.isEmpty()) {
                ++faulty;
                EXPECT_TRUE(isBlockMessage(block.error)) << block.error.toStdString();
                continue;
            }
            const QVariantList values = block.reaction.values();
            for (const char *field : {"A", "n", "E", "AL", "nL", "EL", "Ta", "Tb", "Tc", "Td", "Te"}) {
                if (!values[column(field)].isNull()) {
                    EXPECT_TRUE(std::isfinite(values[column(field)].toDouble())) << field;
                }
            }
        }
        faultyBlocks += faulty;

        // Every tenth text goes through the whole paste.
        if (m % 10 != 0)
            continue;
        QFile::remove(errorFile());
        Prompt::Script::reset();
        const QString db = reactionDatabase(QStringLiteral("fuzz.mdb"));
        const ReactionPaste::Result result = paste(db, text);
        EXPECT_EQ(result.PastedCount, int(blocks.size()) - faulty);
        EXPECT_EQ(rows(db).size(), qsizetype(blocks.size()) - faulty);
        if (faulty == 0) {
            EXPECT_FALSE(QFile::exists(errorFile()));
            continue;
        }
        ASSERT_FALSE(Prompt::Script::texts().isEmpty());
        EXPECT_TRUE(Prompt::Script::texts().last().startsWith(
            faulty == 1 ? QStringLiteral("Errors have been found in 1 reaction. ")
                        : QStringLiteral("Errors have been found in %1 reactions. ").arg(faulty)));
        const QString report = QString::fromUtf8(TempProgram::readAll(errorFile()));
        for (const Reader::Block &block : blocks) {
            if (!block.error.isEmpty()) {
                // A refused duplicate names its stored partner between its message and its lines.
                const QString note =
                    block.partner < 0
                        ? QString()
                        : Reader::partnerNote(blocks[std::size_t(block.partner)].lines.value(0)) + "\r\n";
                EXPECT_TRUE(report.contains(block.error + "\r\n" + note + block.reportText()));
            }
        }
    }
    // The mutations did reach the reader's checks.
    EXPECT_GT(faultyBlocks, mutations / 2);
    EXPECT_LT(refusedTexts, mutations / 10);
}

// GRI-Mech 3.0 pasted with its REACTIONS heading: every reaction stored, the sixteen written "=>"
// irreversible, the others not.
TEST_F(ReactionPasteTextTest, GriMechWithItsHeadingKeepsItsIrreversibleReactions) {
    const QString db = reactionDatabase(QStringLiteral("gri.mdb"));
    const ReactionPaste::Result result = paste(db, "REACTIONS\n" + griReactionsText());
    EXPECT_EQ(result.PastedCount, GriReactionCount);
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
    const QList<QVariantList> stored = rows(db);
    ASSERT_EQ(stored.size(), GriReactionCount);
    int irreversible = 0;
    for (const QVariantList &row : stored)
        if (row[column("Type")].toString().startsWith("Irrev"))
            ++irreversible;
    EXPECT_EQ(irreversible, 16);
    // The first of them, as the file writes it: "CH2+O2=>OH+H+CO 5.000E+12 .000 1500.00".
    int first = -1;
    for (int r = 0; r < stored.size() && first < 0; ++r)
        if (stored[r][column("Type")].toString() == "Irrev")
            first = r;
    ASSERT_GE(first, 0);
    EXPECT_EQ(stored[first][column("R1")], "CH2");
    EXPECT_EQ(stored[first][column("R2")], "O2");
    EXPECT_EQ(stored[first][column("P3")], "CO");
    EXPECT_EQ(stored[first][column("E")], 1500.0);
}

// A whole mechanism file pastes its REACTIONS block: GRI-Mech 3.0 as published gives the rows of its
// reactions alone, and the paste says once that the other blocks were skipped; with a faulty
// reaction the same word heads the error summary. A mechanism without REACTIONS is refused.
TEST_F(ReactionPasteTextTest, WholeMechanismFilePastesItsReactionsBlock) {
    const QString file = QString::fromLatin1(
        TempProgram::readAll(TempProgram::publishedData(QStringLiteral("gri30/grimech30.dat"))));
    const QString note = "The text is a whole mechanism: its ELEMENTS and SPECIES blocks were skipped and the "
                         "reactions of its REACTIONS block read.";
    {
        const QString sectionDb = reactionDatabase(QStringLiteral("section.mdb"));
        ASSERT_EQ(paste(sectionDb, "REACTIONS\n" + griReactionsText()).PastedCount, GriReactionCount);
        Prompt::Script::reset();
        const QString db = reactionDatabase(QStringLiteral("whole.mdb"));
        const ReactionPaste::Result result = paste(db, file);
        EXPECT_TRUE(result.InputOk);
        EXPECT_EQ(result.PastedCount, GriReactionCount);
        EXPECT_EQ(Prompt::Script::texts(), QStringList{note});
        EXPECT_EQ(Prompt::Script::shown().last().title, "QUORVEL, Paste Reactions");
        EXPECT_EQ(rows(db), rows(sectionDb));
        EXPECT_FALSE(QFile::exists(errorFile()));
    }
    {
        SCOPED_TRACE("a faulty reaction: the note heads the summary");
        Prompt::Script::reset();
        answerQuestion("Command1");
        Prompt::Script::answer(Prompt::No);
        QString faulty = file;
        faulty.replace("O+H2<=>H+OH                              3.870E+04",
                       "O+H2<=>H+OH                              3.870Q+04");
        const QString db = reactionDatabase(QStringLiteral("faulty.mdb"));
        EXPECT_EQ(paste(db, faulty).PastedCount, GriReactionCount - 1);
        ASSERT_EQ(Prompt::Script::texts().size(), 1);
        EXPECT_EQ(Prompt::Script::texts().last(),
                  note +
                      "\r\n\r\nErrors have been found in 1 reaction. The error messages have been "
                      "written in file\r\n'" +
                      errorFile() + "'.\r\n\r\nOpen the file?");
    }
    struct Refused {
        const char *what;
        QString text;
        QString message;
    };
    const Refused refused[] = {
        {"ELEMENTS, SPECIES and THERMO only",
         "ELEMENTS\nO H\nEND\nSPECIES\nH2 O2\nEND\nTHERMO\n   300.000  1000.000  5000.000\nEND\n",
         "In the clipboard, reaction data were not found: the text holds the ELEMENTS, SPECIES and THERMO "
         "blocks of a mechanism but no REACTIONS block."},
        {"a species list", "! the species\nSPECIES H2 O2 OH END\n",
         "In the clipboard, reaction data were not found: the text holds the SPECIES block of a mechanism "
         "but "
         "no REACTIONS block."},
        // Lines that merely look like a heading are no REACTIONS block.
        {"reactions before a TRANSPORT block without an END are its header",
         "H+O2=O+OH 1 0 0\nO+H2=H+OH 2 0 0\n"
         "TRANSPORT\nH2 1 38.000 2.920 0.000 0.790 280.000\nEND\n",
         "In the clipboard, reaction data were not found: the text holds the TRANSPORT block of a mechanism "
         "but "
         "no REACTIONS block. Lines 1-2, before its first keyword line, are its header; 2 of them hold '='."},
        {"commented heading", "ELEMENTS O H END\n!REACTIONS\n! H2+O2=OH+OH 1 0 0\n",
         "In the clipboard, reaction data were not found: the text holds the ELEMENTS block of a mechanism "
         "but no REACTIONS block."},
    };
    for (const Refused &r : refused) {
        SCOPED_TRACE(r.what);
        Prompt::Script::reset();
        const QString db = reactionDatabase(QStringLiteral("refused.mdb"));
        const ReactionPaste::Result result = paste(db, r.text);
        EXPECT_FALSE(result.InputOk);
        EXPECT_EQ(result.PastedCount, 0);
        EXPECT_EQ(Prompt::Script::texts(), QStringList{r.message});
        EXPECT_TRUE(rows(db).isEmpty());
    }
}

// An END, a keyword line or a damaged line where the format puts none never ends the reading short
// without a word: the paste reads on past an END that more reactions follow, closes a block at the
// next keyword line, takes a reaction or third-body line that begins with END as data, and names
// the line of whatever it passed over or read past. Each row pastes a text and checks the rows
// stored and what the paste said.
TEST_F(ReactionPasteTextTest, EndMarkersAndStrayLinesAreReadOnOrNamed) {
    const QString head = "ELEMENTS\nO H\nEND\nSPECIES\nH2 O2 OH H O HO2 H2O\nEND\n"; // lines 1-6
    const auto whole = [&head](const QStringList &lines) {
        return head + "REACTIONS\n" + lines.join('\n') + '\n'; // the reactions from line 8
    };
    const QString note = "The text is a whole mechanism: its ELEMENTS and SPECIES blocks were skipped and the "
                         "reactions of its REACTIONS block read.";
    const QString r1 = "H+O2=O+OH 1 0 0", r2 = "O+H2=H+OH 2 0 0", r3 = "H+O2+M=HO2+M 3 0 0", r4 = "OH+OH=O+H2O 4 0 0";
    const QString transport = "TRANSPORT\nH2 1 38.000 2.920 0.000 0.790 280.000\nEND\n";
    struct Case {
        const char *what;
        QString text;
        int count;
        QString first, last; // the equations of the first and the last row stored
        QStringList said;    // the paste's message boxes
        QString refused = {}; // a block refused: its message, the question answered Continue
    };
    // Thirteen reactions with an END after each: the first END ends the reactions.
    QString ends;
    for (int k = 1; k <= 13; ++k)
        ends += QString("A%1=B%1 1 0 0\nEND\n").arg(k);
    const QString summary = "Errors have been found in 1 reaction. The error messages have been written in "
                            "file\r\n'" +
                            errorFile() + "'.\r\n\r\nOpen the file?";
    const Case cases[] = {
        {"plain text: an END after every reaction",
         ends,
         1,
         "A1=B1",
         "A1=B1",
         {unread(3, 25, 2, 12, "A2=B2 1 0 0")}},
        {"whole file: END after the second reaction",
         whole({r1, r2, "END", r3, "H2/2/", r4, "END"}),
         2,
         "H+O2=O+OH",
         "O+H2=H+OH",
         {note + "\r\n" + unread(11, 13, 10, 2, r3)}},
        {"whole file: END after a DUPLICATE line, before the partner",
         whole({"H+HO2=H2+O2 1 0 0", "DUPLICATE", "end", "H+HO2=H2+O2 2 0 0", "DUPLICATE", "END"}),
         1,
         "H+HO2=H2+O2",
         "H+HO2=H2+O2",
         {note + "\r\n" + unread(11, 12, 10, 1, "H+HO2=H2+O2 2 0 0")}},
        {"whole file: END between a fall-off reaction and its LOW line",
         whole({"H+O2(+M)=HO2(+M) 1 0 0", "END", "LOW/2 0 0/", r2, "END"}),
         0,
         "",
         "",
         {note + "\r\n" + unread(10, 11, 9, 1, "LOW/2 0 0/") + "\r\n\r\n" + summary},
         Reader::NeedsLowMessage},
        {"whole file: a reaction line that begins with END",
         whole({r1, "END + O2 = HO2 5 0 0", r2, "END"}),
         3,
         "H+O2=O+OH",
         "O+H2=H+OH",
         {note}},
        {"whole file: a third-body line that begins with END",
         whole({r3, "end /2/ H2/2/", r1, "END"}),
         2,
         "H+O2+M=HO2+M",
         "H+O2=O+OH",
         {note}},
        {"whole file: text after the last END",
         whole({r1, r2, "END", "this line is no block", "", "  more text 1 2 3"}),
         2,
         "H+O2=O+OH",
         "O+H2=H+OH",
         {note + "\r\n" + unread(11, 13, 10, 0, "this line is no block")}},
        {"whole file: REACTIONS without END before TRANSPORT",
         whole({r1, r2}) + transport,
         2,
         "H+O2=O+OH",
         "O+H2=H+OH",
         {"The text is a whole mechanism: its ELEMENTS, SPECIES and TRANSPORT blocks were skipped and the "
          "reactions of its REACTIONS block read."}},
        // Reactions selected from their first line to the END of the file, with the block after it.
        {"plain text: reactions, their END and a TRANSPORT block",
         r1 + "\n" + r2 + "\n\nEND\n" + transport,
         2,
         "H+O2=O+OH",
         "O+H2=H+OH",
         {"The reactions were read up to the END on line 4; the TRANSPORT block after it (lines 5 to 7) was "
          "not read."}},
        {"plain text: reactions, their END, THERMO and TRANSPORT blocks",
         r1 + "\nEND\nTHERMO\n   300.000  1000.000  5000.000\nEND\n" + transport,
         1,
         "H+O2=O+OH",
         "H+O2=O+OH",
         {"The reactions were read up to the END on line 2; the THERMO and TRANSPORT blocks after it "
          "(lines 3 to 8) were not read."}},
        // A word that begins with END and is no END marker ends nothing and is no data of the reaction
        // above it.
        {"whole file: ENDOFREACTIONS after a DUPLICATE pair",
         whole({r1, "H+HO2=H2+O2 1 0 0", "DUPLICATE", "H+HO2=H2+O2 2 0 0", "DUPLICATE", "ENDOFREACTIONS"}),
         3,
         "H+O2=O+OH",
         "H+HO2=H2+O2",
         {note + "\r\nLine 13 'ENDOFREACTIONS' is no END line (a block ends at a line whose first word is "
                 "END or ENDOFDATA); it was not read."}},
        {"plain text: END-REACTIONS between reactions",
         r1 + "\nEND-REACTIONS\n" + r2 + "\n",
         2,
         "H+O2=O+OH",
         "O+H2=H+OH",
         {"Line 2 'END-REACTIONS' is no END line (a block ends at a line whose first word is END or "
          "ENDOFDATA); it was not read."}},
        {"plain text: REACTIONS without END before TRAN",
         "REACTIONS\n" + r1 + "\n" + r2 + "\nTRAN\nO2 1 107.4 3.458 0 1.6 3.8\n",
         2,
         "H+O2=O+OH",
         "O+H2=H+OH",
         {"The text is a whole mechanism: its TRANSPORT block was skipped and the reactions of its REACTIONS "
          "block read."}},
        {"whole file: a comment with '=' on the REACTIONS line",
         head + "REACTIONS   ! units: E = cal/mol\n" + r1 + "\n" + r2 + "\nEND\n",
         2,
         "H+O2=O+OH",
         "O+H2=H+OH",
         {note}},
        {"whole file: a title line before ELEMENTS",
         "GRI-Mech Version 3.0 excerpt\n! comment\n" + whole({r1, r2, "END"}),
         2,
         "H+O2=O+OH",
         "O+H2=H+OH",
         {"The text is a whole mechanism: its header (line 1) and its ELEMENTS and SPECIES blocks were "
          "skipped "
          "and the reactions of its REACTIONS block read."}},
        {"whole file: THERMO opened as THER",
         head + "THER\n   300.000  1000.000  5000.000\nEND\nREACTIONS\n" + r1 + "\nEND\n",
         1,
         "H+O2=O+OH",
         "H+O2=O+OH",
         {"The text is a whole mechanism: its ELEMENTS, SPECIES and THERMO blocks were skipped and the "
          "reactions of its REACTIONS block read."}},
        {"plain text: a title line before REACTIONS",
         "Mechanism of 1999\nsecond title line\nREACTIONS\n" + r1 + "\nEND\n",
         1,
         "H+O2=O+OH",
         "H+O2=O+OH",
         {"The text's header (lines 1 to 2) was skipped and the reactions of its REACTIONS block read."}},
        {"plain text: a reaction line that begins with END",
         r1 + "\nEND + O2 = HO2 5 0 0\n" + r2 + "\n",
         3,
         "H+O2=O+OH",
         "O+H2=H+OH",
         {}},
        {"plain text: an END between reactions",
         QStringList({r1, r2, "END", r3, "H2/2/", r4}).join('\n'),
         2,
         "H+O2=O+OH",
         "O+H2=H+OH",
         {unread(4, 6, 3, 2, r3)}},
        {"plain text: text after the END",
         r1 + "\n" + r2 + "\nEND\nno reaction here\n",
         2,
         "H+O2=O+OH",
         "O+H2=H+OH",
         {unread(4, 4, 3, 0, "no reaction here")}},
        {"plain text: a heading whose comment holds '='",
         "REACTIONS KCAL/MOLE ! E = kcal/mol\n! fitted\n" + r1,
         1,
         "H+O2=O+OH",
         "H+O2=O+OH",
         {}},
        {"a third-body line that leaves a name without its efficiency",
         r3 + "\nH2/2/ CO\n" + r2 + "\n",
         1,
         "O+H2=H+OH",
         "O+H2=H+OH",
         {"Errors have been found in 1 reaction. The error messages have been written in file\r\n'" +
          errorFile() + "'.\r\n\r\nOpen the file?"},
         "The third body 'CO' is given no efficiency: a third-body line holds pairs of a name and its "
         "efficiency between '/'."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Prompt::Script::reset();
        QFile::remove(errorFile());
        if (!c.refused.isEmpty()) {
            answerQuestion("Command1");
            Prompt::Script::answer(Prompt::No);
        }
        const QString db = reactionDatabase(QStringLiteral("sweep.mdb"));
        const ReactionPaste::Result result = paste(db, c.text);
        EXPECT_TRUE(result.InputOk);
        const QList<QVariantList> stored = rows(db);
        EXPECT_EQ(result.PastedCount, c.count);
        EXPECT_EQ(stored.size(), c.count);
        EXPECT_EQ(Prompt::Script::texts(), c.said);
        if (stored.isEmpty())
            continue;
        EXPECT_EQ(equationOf(stored.first()), c.first);
        EXPECT_EQ(equationOf(stored.last()), c.last);
        if (!c.refused.isEmpty()) {
            EXPECT_TRUE(QString::fromUtf8(TempProgram::readAll(errorFile())).contains(c.refused + "\r\n"));
        }
    }
}

// GRI-Mech 3.0 as published with an END after its second or its 160th reaction stores the reactions
// before the END, as the rows of its REACTIONS block pasted alone, and names the lines after it; with
// notes after its closing END ("References and notes:" and a line holding "=") it stores all 325
// reactions and names the notes. Whole and as its REACTIONS block alone.
TEST_F(ReactionPasteTextTest, GriMechStoresWhatItsReactionsBlockHoldsUpToItsEnd) {
    const QString file = QString::fromLatin1(
        TempProgram::readAll(TempProgram::publishedData(QStringLiteral("gri30/grimech30.dat"))));
    const QString sectionDb = reactionDatabase(QStringLiteral("section.mdb"));
    ASSERT_EQ(paste(sectionDb, "REACTIONS\n" + griReactionsText()).PastedCount, GriReactionCount);
    const QList<QVariantList> expected = rows(sectionDb);
    const QStringList published = LineEnds::lines(file);
    const qsizetype heading = published.indexOf("REACTIONS");
    ASSERT_EQ(heading, 20);
    const QString blocksNote =
        "The text is a whole mechanism: its ELEMENTS and SPECIES blocks were skipped and "
        "the reactions of its REACTIONS block read.\r\n";
    struct Case {
        int after;  // the END goes after this reaction; 325: the notes go after the file's END
        int equals; // lines holding "=" after the END
    };
    for (const Case c : {Case{2, 323}, Case{160, 165}, Case{325, 1}}) {
        SCOPED_TRACE(c.after);
        QStringList lines = published;
        qsizetype endAt = lines.size() - 1, first = 0, last = 0;
        QString quote;
        if (c.after < GriReactionCount) {
            qsizetype at = heading + 1;
            for (int seen = 0; at < lines.size(); ++at)
                if (lines[at].contains('=') && ++seen == c.after + 1)
                    break;
            lines.insert(at, "END");
            endAt = at;
            first = at + 1;
            last = lines.size() - 2; // the last reaction, before the file's END
            quote = lines[first];
        } else {
            lines << "References and notes:"
                  << "(a) k = A T**n exp(-E/RT)";
            first = lines.size() - 2;
            last = lines.size() - 1;
            quote = "References and notes:";
        }
        const int stored = std::min(c.after, GriReactionCount);
        for (const bool wholeFile : {true, false}) {
            SCOPED_TRACE(wholeFile ? "whole file" : "REACTIONS block alone");
            Prompt::Script::reset();
            const QString db = reactionDatabase(QStringLiteral("end.mdb"));
            const QString text = (wholeFile ? lines : lines.mid(heading)).join("\r\n");
            EXPECT_EQ(paste(db, text).PastedCount, stored);
            expectSameRows(rows(db), expected.mid(0, stored));
            const qsizetype shift = wholeFile ? 1 : 1 - heading; // 1-based lines of the text pasted
            const QString said =
                QString("Lines %1-%2 after the END on line %3 were not read; %4 of them %5 '='. Line %1 "
                        "reads '%6'")
                    .arg(first + shift)
                    .arg(last + shift)
                    .arg(endAt + shift)
                    .arg(c.equals)
                    .arg(c.equals == 1 ? "holds" : "hold", QuotedText::clipped(quote.trimmed()));
            EXPECT_EQ(Prompt::Script::texts(), QStringList{(wholeFile ? blocksNote : QString()) + said});
        }
    }
}

// Each REACTIONS line sets the units of its own block: a plain one brings back the paste's own
// units, in a whole file and in the plain paste, whatever units Paste Special chose.
TEST_F(ReactionPasteTextTest, EachReactionsLineSetsTheUnitsOfItsOwnBlock) {
    const QString blocks = "REACTIONS KJOULES/MOLE MOLECULES\nH+O2=O+OH 1E-11 0 10\nEND\n"
                           "REACTIONS\nO+H2=H+OH 3.87E4 2.7 6260\nH2+OH=H2O+H 2.16E8 1.51 3430\nEND\n";
    struct Case {
        const char *what;
        QString text;
        ReactionPaste::Options options;
        double scale; // of E in the second block
    };
    ReactionPaste::Options kcal;
    kcal.read.EUnits = "kcal/mol";
    const Case cases[] = {
        {"plain paste", blocks, {}, 1},
        {"whole file", "ELEMENTS\nO H\nEND\n" + blocks, {}, 1},
        {"Paste Special in kcal/mol", blocks, kcal, 1000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString db = reactionDatabase(QStringLiteral("units.mdb"));
        ASSERT_EQ(paste(db, c.text, c.options).PastedCount, 3);
        const QList<QVariantList> stored = rows(db);
        EXPECT_DOUBLE_EQ(stored[0][column("E")].toDouble(), 10 * 1000 * 1.987204 / 8.314462618);
        EXPECT_DOUBLE_EQ(stored[0][column("A")].toDouble(), 1e-11 * 6.02214076E+23);
        EXPECT_EQ(stored[1][column("E")].toDouble(), 6260 * c.scale);
        EXPECT_EQ(stored[1][column("A")].toDouble(), 3.87E4);
        EXPECT_EQ(stored[2][column("E")].toDouble(), 3430 * c.scale);
    }
}

// The report of a refused reaction whose DUPLICATE partner was stored says the partner stands alone.
TEST_F(ReactionPasteTextTest, RefusedDuplicateReportsItsPartnerStoredAlone) {
    const QString db = reactionDatabase(QStringLiteral("partner.mdb"));
    answerQuestion("Command1");
    Prompt::Script::answer(Prompt::No);
    const ReactionPaste::Result result = paste(db, "H+CH2O<=>HCO+H2 5.74E07 1.9 2742\nDUPLICATE\n"
                                                   "H+CH2O<=>HCO+H2 2.0E07 1.9 2742\nDUPLICATE\n"
                                                   "PLOG / 0.1 1 0 0 /\n");
    EXPECT_EQ(result.PastedCount, 1);
    const QString text = QString::fromUtf8(TempProgram::readAll(errorFile()));
    EXPECT_TRUE(
        text.endsWith("\r\n\r\n" + Reader::keywordMessage("PLOG") +
                      "\r\nIts DUPLICATE partner was stored alone: H+CH2O<=>HCO+H2 5.74E07 1.9 2742\r\n"
                      "H+CH2O<=>HCO+H2 2.0E07 1.9 2742\r\nDUPLICATE\r\nPLOG / 0.1 1 0 0 /\r\n\r\n\r\n"))
        << text.toStdString();
}

// Each rule of the reading fuzzed with a fixed seed: signs, ions, digits, unit words, arrows,
// efficiencies and long lines mutated into valid reactions. Nothing crashes or hangs, nothing
// non-finite is stored, every refused block is reported with a message that names what it found.
TEST_F(ReactionPasteTextTest, MutatedPublishedSyntaxIsReadOrReported) {
    const QStringList base = {
        "REACTIONS KJOULES/MOLE",
        "CH2+O2=>OH+H+CO 5.0E12 0 1500",
        "H2+M<=>H+H+M +4.577E+019 -1.4E+000 +1.044E+005",
        "H2/2.5/ H2O/12/",
        "CH+O=>E+HCO+ 2.51E11 0.0 1700.0",
        "2 O + M <=> O2 + M 1.2E17 -1 0",
        "DUPLICATE AR/0.83/",
        "2-C2H4+H<=>C2H5 1E13 0 0",
        "REACTIONS KELVINS MOLECULES",
        "H+O2(+M)<=>HO2(+M) 4.65E-12 0.44 0",
        "LOW/6.366E-30 -1.72 524.8/ TROE/0.0 570.0 0.0 1.E+30/",
        "H2/2/ H2O/14/ O2/0.78/ CO/1.9/ CO2/3.8/ AR/0.67/ HE/0.7/ CH4/2/ C2H6/3/ N2/1/ NO/1/ O/1.2/",
    };
    const QStringList words = {"+",       "-",     "=>",         "<=>",    "<->",  "2 ",
                               "0.5",     "12",    "E+HCO+",     "(+AR)",  "/",    "1.E+30",
                               "EVOLTS",  "MOLES", "KCAL/MOLE",  "JOULES", "DUP",  "H2/1/",
                               "+1E+999", "-0",    "REACTIONS ", "M",      "(+M)", "HV"};
    std::mt19937 random(2026121426);
    const auto pick = [&](qsizetype n) { return qsizetype(random() % std::max<qsizetype>(n, 1)); };
    Globals::ReactionPasteNoAsk = true;
    ReactionPaste::RememberedAnswer = 1;
    Reader::Options options;
    options.isSpecies = [](const QString &name) { return name == "2-C2H4"; };
    const int mutations = 400;
    int faultyBlocks = 0;
    for (int m = 0; m < mutations; ++m) {
        QStringList lines = base;
        for (int k = 1 + int(random() % 3); k > 0; --k) {
            QString &line = lines[pick(lines.size())];
            switch (random() % 4) {
            case 0: // a word inserted
                line.insert(pick(line.size() + 1), words[pick(words.size())]);
                break;
            case 1: // a character removed
                if (!line.isEmpty())
                    line.remove(pick(line.size()), 1);
                break;
            case 2: // a sign flipped or doubled
                for (qsizetype i = 0; i < line.size(); ++i)
                    if ((line[i] == '+' || line[i] == '-') && random() % 3 == 0)
                        line[i] = line[i] == '+' ? '-' : '+';
                break;
            default: // a line made long
                line += QString(int(random() % 2) ? 2100 : 50, QLatin1Char(random() % 2 ? ' ' : '+'));
                break;
            }
        }
        const QString text = lines.join(QLatin1Char('\n'));
        SCOPED_TRACE("mutation " + std::to_string(m) + "\n" + text.left(600).toStdString());
        const Reader::ClipText clip = Reader::readText(text);
        if (clip.status != Reader::ClipText::Status::Read) {
            EXPECT_FALSE(clip.message.isEmpty());
            continue;
        }
        const std::vector<Reader::Block> blocks = Reader::parse(clip.lines, options);
        int faulty = 0;
        for (const Reader::Block &block : blocks) {
            if (!block.error.isEmpty()) {
                ++faulty;
                EXPECT_TRUE(isBlockMessage(block.error) || block.error.startsWith("The species '") ||
                            block.error.startsWith("The keyword "))
                    << block.error.toStdString();
                continue;
            }
            const QVariantList values = block.reaction.values();
            for (const char *field : {"A", "n", "E", "AL", "nL", "EL", "Ta", "Tb", "Tc", "Td", "Te"})
                if (!values[column(field)].isNull()) {
                    EXPECT_TRUE(std::isfinite(values[column(field)].toDouble())) << field;
                }
            for (int k = 1; k <= 10; ++k) {
                const QVariant e = values[column(("E" + std::to_string(k)).c_str())];
                if (!e.isNull()) {
                    EXPECT_TRUE(std::isfinite(e.toDouble()));
                }
            }
        }
        faultyBlocks += faulty;
        if (m % 20 != 0)
            continue;
        QFile::remove(errorFile());
        Prompt::Script::reset();
        const QString db = reactionDatabase(QStringLiteral("fuzz.mdb"));
        ReactionPaste::Options pasteOptions;
        pasteOptions.read = options;
        const ReactionPaste::Result result = paste(db, text, pasteOptions);
        EXPECT_EQ(result.PastedCount, int(blocks.size()) - faulty);
        if (faulty == 0)
            continue;
        const QString report = QString::fromUtf8(TempProgram::readAll(errorFile()));
        for (const Reader::Block &block : blocks)
            if (!block.error.isEmpty()) {
                EXPECT_TRUE(report.contains(block.error + "\r\n")) << block.error.toStdString();
                EXPECT_TRUE(report.contains(block.reportText()));
            }
    }
    EXPECT_GT(faultyBlocks, mutations / 4);
}
