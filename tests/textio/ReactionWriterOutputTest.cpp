/*
 * Tests ReactionWriter::WriteReactionsSection on its two targets: a document file, fed from a
 * Reactions database built per test, and the "ClipBoard" target, fed from Globals::ReacOutRows
 * limited by ReacOutCount. The fixture's layout globals are changed inside tests to check how the
 * text is shaped. Each test checks the boolean result, the large flag the writer overwrites, the
 * written text and any messages captured by Prompt::Script.
 */
#include "ReactionWriterFixture.h"

#include "common/storage/Connection.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>

namespace {

// Tests pad a reaction string of length k to 50 columns with Pad50.mid(k); for example,
// "O2+H<=>OH+O" has 11 characters, so mid(11) adds 39 spaces.
const QString Pad50 = QString(50, ' ');

// With A=1.92e14, n=0 and E=16440, the coefficient fields read "1.92E+14", "0" and "16440".
// Reference yields the trailing "! GRI30", and Comment yields the "! note" line. Red decides
// whether the document target writes the row.
QVariantList plainRow(int num, int red) {
    return reactionRow(with(GriRows::plain(), {{"Num", num},
                                               {"A", 1.92e14},
                                               {"n", 0.0},
                                               {"E", 16440.0},
                                               {"Red", red},
                                               {"Reference", "GRI30"},
                                               {"Comment", "note"}}));
}

// The N2 efficiency of 2.5 shows up as the extra line "    N2/2.5/ " under the reaction.
QVariantList thirdBodyRow(int num, int red) {
    return reactionRow(with(GriRows::thirdBody(), {{"Num", num}, {"S1", "N2"}, {"E1", 2.5}, {"Red", red}}));
}

// The reverse rate becomes a "    REV / ... /" line beneath the reaction.
QVariantList reverseRow(int num, int red) {
    return reactionRow(with(GriRows::reverse("Rev"), {{"Num", num}, {"Red", red}}));
}

} // namespace

class ReactionWriterOutputTest : public ReactionWriterFixture {
protected:
    // Copies the empty template into the program folder and makes it owner read-write before
    // opening it. It then inserts each row with one placeholder per Reactions column, so every row
    // must hold its values in ReactionsColumns order.
    QString reactionDatabase(const QString &name, const QList<QVariantList> &rows) {
        const QString path = program->file(name);
        EXPECT_TRUE(QFile::copy(program->assist("EmptyReac.mdb"), path));
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        Connection db(path);
        QStringList marks;
        for (qsizetype i = 0; i < Tables::ReactionsColumns.size(); ++i)
            marks.append("?");
        for (const QVariantList &row : rows)
            db.execute("INSERT INTO [Reactions] (" + Tables::ReactionsColumns.join(", ") + ") VALUES (" +
                           marks.join(", ") + ");",
                       row);
        return path;
    }
    // Writes head into QVRM04.TMP, and the writer appends the section after it. An empty head
    // leaves the file holding only the section.
    QString document(const QByteArray &head) {
        const QString path = program->assist("QVRM04.TMP");
        TempProgram::writeAll(path, head);
        return path;
    }
};

// Only rows with Red 1 are written, in Num order, so Num 1 (third body) comes before Num 2 (plain)
// and the header counts 2. The default layout pads reactions to 50 columns, uses <=>, appends the
// reference and leaves the comment out.
TEST_F(ReactionWriterOutputTest, DocumentGetsTheSectionOfTheMarkedRowsInNumOrder) {
    const QString db = reactionDatabase("mech.mdb", {plainRow(2, 1), reverseRow(3, 0), thirdBodyRow(1, 1)});
    const QByteArray head = "!QUORVEL\r\nEND\r\n";
    const QString doc = document(head);
    bool large = true;
    EXPECT_TRUE(ReactionWriter::WriteReactionsSection(doc, db, large));
    EXPECT_FALSE(large);
    EXPECT_EQ(
        TempProgram::readAll(doc),
        head + "! \r\n"
               "!Reactions 2;  A-units (mol-cm-sec)  E-units (cal/mol)\r\n"
               "REACTIONS     MOLES         CAL/MOLE\r\n"
               "H + O2 + M <=> HO2 + M                              2.80E+18     -0.86         0\r\n"
               "    N2/2.5/ \r\n"
               "O2 + H <=> OH + O                                   1.92E+14         0     16440 ! GRI30\r\n"
               "END\r\n");
    // A clean write shows no message; on failure the stream prints whatever was shown.
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();

    // The dialog's settings shape the document.
    Globals::ChemkinReacReference = 0;
    // With ReacReference 0 the "! GRI30" suffix is gone, and ReacComments 1 adds the comment as
    // its own "! note" line after the block.
    Globals::ChemkinReacComments = 1;
    // Without CoefAtColumn, the coefficients follow the reaction after four spaces instead of
    // starting at column 50.
    Globals::ChemkinCoefAtColumn = false;
    // NoAngleBrackets writes "=" where the default writes "<=>".
    Globals::ChemkinNoAngleBrackets = 1;
    const QString second = document("");
    EXPECT_TRUE(ReactionWriter::WriteReactionsSection(second, db, large));
    EXPECT_EQ(TempProgram::readAll(second), "! \r\n"
                                            "!Reactions 2;  A-units (mol-cm-sec)  E-units (cal/mol)\r\n"
                                            "REACTIONS     MOLES         CAL/MOLE\r\n"
                                            "H + O2 + M = HO2 + M    2.80E+18     -0.86         0\r\n"
                                            "    N2/2.5/ \r\n"
                                            "O2 + H = OH + O    1.92E+14         0     16440\r\n"
                                            "! note\r\n"
                                            "END\r\n");
}

// A duplicate whose partner is not in the document (refused by the paste, invalid, or outside the
// view) loses its DUPLICATE line, which no CHEMKIN reader would take alone, and says so; partners
// written together keep theirs, in whatever order their species stand. A copy keeps the line.
TEST_F(ReactionWriterOutputTest, DocumentLeavesOutTheDuplicateLineOfAReactionWrittenWithoutItsPartner) {
    // Each row carries the comment "Duplicate" and its four species in R1, R2, P1 and P2. Rows 1
    // and 2 list the same species in swapped order.
    const auto duplicate = [](int num, int red, const QString &reaction, const QStringList &species) {
        RowFields fields = {{"Num", num}, {"Red", red}, {"Reaction", reaction}, {"A", 1e13}, {"n", 0.0},
                            {"E", 0.0}, {"Comment", "Duplicate"}};
        static const char *names[] = {"R1", "R2", "P1", "P2"};
        for (int k = 0; k < 4; ++k)
            fields.push_back({names[k], species[k]});
        return reactionRow(fields);
    };
    // Num 3's only match is Num 4, whose Red 0 keeps it out of the document, so Num 3 is written
    // alone.
    const QVariantList alone = duplicate(3, 1, "H + CH2O <=> HCO + H2", {"H", "CH2O", "HCO", "H2"});
    const QString db = reactionDatabase(
        "dup.mdb", {duplicate(1, 1, "OH + HO2 <=> H2O + O2", {"OH", "HO2", "H2O", "O2"}),
                    duplicate(2, 1, "HO2 + OH <=> O2 + H2O", {"HO2", "OH", "O2", "H2O"}), alone,
                    duplicate(4, 0, "H + CH2O <=> HCO + H2", {"H", "CH2O", "HCO", "H2"})});
    const QString doc = document("");
    bool large = true;
    EXPECT_TRUE(ReactionWriter::WriteReactionsSection(doc, db, large));
    // A of 1e13 prints as 1.00E+13, and the zero n and E print as 0, right-aligned in 10-character
    // fields.
    const QString rates = "  1.00E+13         0         0\r\n";
    EXPECT_EQ(QString::fromUtf8(TempProgram::readAll(doc)),
              "! \r\n"
              "!Reactions 3;  A-units (mol-cm-sec)  E-units (cal/mol)\r\n"
              "REACTIONS     MOLES         CAL/MOLE\r\n" +
                  QString("OH + HO2 <=> H2O + O2").leftJustified(50) + rates + "    DUPLICATE\r\n" +
                  QString("HO2 + OH <=> O2 + H2O").leftJustified(50) + rates + "    DUPLICATE\r\n" +
                  QString("H + CH2O <=> HCO + H2").leftJustified(50) + rates +
                  "! DUPLICATE left out: its duplicate reaction is not in this mechanism\r\n"
                  "END\r\n");

    // The clipboard target copies the first ReacOutCount handed rows whatever their Red mark.
    Globals::ReacOutRows = {alone};
    Globals::ReacOutCount = 1;
    // The "ClipBoard" target with an empty database path takes its rows from the globals rather
    // than from a database.
    EXPECT_TRUE(ReactionWriter::WriteReactionsSection("ClipBoard", QString(), large));
    // Unlike the document under the default layout, the clipboard text carries the row's comment
    // as a "! Duplicate" line.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QString("H + CH2O <=> HCO + H2").leftJustified(50) + rates + "    DUPLICATE\r\n! Duplicate\r\n");
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
}

// A comment whose first word only begins with DUP marks no duplicate: the document writes it whole,
// with no DUPLICATE line to leave out.
TEST_F(ReactionWriterOutputTest, DocumentWritesACommentThatOnlyBeginsWithDupWhole) {
    // Comments must be written here, or the test could not see that they come out whole.
    Globals::ChemkinReacComments = 1;
    const QString db = reactionDatabase(
        "duplex.mdb", {reactionRow(with(GriRows::plain(), {{"Num", 1}, {"Red", 1}, {"A", 1e13}, {"n", 0.0},
                                                           {"E", 0.0}, {"Comment", "Duplex flow reactor, 1999"}})),
                       reactionRow(with(GriRows::reverse("Rev"),
                                        {{"Num", 2}, {"Red", 1}, {"Comment", "duplicated entry from the 1995 review"}}))});
    const QString doc = document("");
    bool large = true;
    EXPECT_TRUE(ReactionWriter::WriteReactionsSection(doc, db, large));
    const QString text = QString::fromUtf8(TempProgram::readAll(doc));
    EXPECT_FALSE(text.contains("DUPLICATE")) << text.toStdString();
    EXPECT_TRUE(text.contains(QString("O2 + H <=> OH + O").leftJustified(50) +
                              "  1.00E+13         0         0\r\n! Duplex flow reactor, 1999\r\n"))
        << text.toStdString();
    // The reverse row's REV line ends in " /", and its comment follows on its own line before END.
    EXPECT_TRUE(text.contains(" /\r\n! duplicated entry from the 1995 review\r\nEND\r\n")) << text.toStdString();
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
}

// With no row marked, no header or END is added, and the call still returns true.
TEST_F(ReactionWriterOutputTest, DocumentWithoutMarkedRowsStaysAsItWas) {
    const QString db = reactionDatabase("mech.mdb", {plainRow(1, 0), reverseRow(2, 0)});
    const QString doc = document("!QUORVEL\r\n");
    bool large = true;
    EXPECT_TRUE(ReactionWriter::WriteReactionsSection(doc, db, large));
    EXPECT_FALSE(large);
    EXPECT_EQ(TempProgram::readAll(doc), "!QUORVEL\r\n");
}

// ReacOutCount 2 copies only the first two of the three rows, so the third-body row never appears.
// NoBlanks removes the spaces inside the reaction text, while the padding to 50 columns stays.
TEST_F(ReactionWriterOutputTest, ClipboardHoldsTheBlocksOfTheHandedRows) {
    Globals::ChemkinReacReference = 0;
    Globals::ChemkinNoBlanks = 1;
    Globals::ReacOutRows = {plainRow(5, 0), reverseRow(6, 0), thirdBodyRow(7, 0)};
    Globals::ReacOutCount = 2;
    bool large = true;
    EXPECT_TRUE(ReactionWriter::WriteReactionsSection("ClipBoard", QString(), large));
    EXPECT_FALSE(large);
    const QString expected = "O2+H<=>OH+O" + Pad50.mid(11) +
                             "  1.92E+14         0     16440 ! GRI30\r\n"
                             "! note\r\n"
                             "CH3+H<=>CH4" +
                             Pad50.mid(11) +
                             "  1.27E+16     -0.63       383\r\n"
                             "    REV / 2.10E+17      -0.7    104000 /\r\n";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
    // The same text is also written to QVRM01.TMP in the assist folder.
    EXPECT_EQ(TempProgram::readAll(program->assist("QVRM01.TMP")), expected.toUtf8());
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
}

TEST_F(ReactionWriterOutputTest, MoreThan500CopiedRowsAreALargeCopy) {
    // Both counts check that large is overwritten, not kept. 500 starts true and must end false,
    // and 501 starts false and must end true. Each plain row yields two CRLF lines, its block and
    // "! note", hence 2 * count.
    for (const int count : {500, 501}) {
        Globals::ReacOutRows.clear();
        for (int i = 0; i < count; ++i)
            Globals::ReacOutRows.append(plainRow(i + 1, 0));
        Globals::ReacOutCount = count;
        bool large = count == 500;
        EXPECT_TRUE(ReactionWriter::WriteReactionsSection("ClipBoard", QString(), large));
        EXPECT_EQ(large, count == 501) << count;
        EXPECT_EQ(QGuiApplication::clipboard()->text().count("\r\n"), 2 * count);
    }
}

TEST_F(ReactionWriterOutputTest, FaultsAreReportedUnderTheWritersCode) {
    QGuiApplication::clipboard()->setText("before");
    // An A value that is not a number aborts the whole copy, even though the first row is good.
    // The clipboard keeps "before", no QVRM01.TMP is made and the call returns false.
    QVariantList bad = plainRow(1, 0);
    bad[Tables::ReactionsColumns.indexOf("A")] = "1.0E13x";
    Globals::ReacOutRows = {plainRow(2, 0), bad};
    Globals::ReacOutCount = 2;
    bool large = true;
    EXPECT_FALSE(ReactionWriter::WriteReactionsSection("ClipBoard", QString(), large));
    EXPECT_FALSE(large);
    EXPECT_EQ(Prompt::Script::texts(), QStringList({"Mod4#006. Type mismatch"}));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    EXPECT_FALSE(QFile::exists(program->assist("QVRM01.TMP")));

    Prompt::Script::reset();
    Globals::ReacOutRows = {plainRow(1, 0)};
    // A count larger than the handed rows fails with "Subscript out of range" under the same
    // Mod4#006 code.
    Globals::ReacOutCount = 2;
    EXPECT_FALSE(ReactionWriter::WriteReactionsSection("ClipBoard", QString(), large));
    EXPECT_EQ(Prompt::Script::texts(), QStringList({"Mod4#006. Subscript out of range"}));

    // A temperature exponent that is no number is FormatCoefficient's own fault; its field stays
    // blank and the text is written.
    Prompt::Script::reset();
    QVariantList badN = plainRow(1, 0);
    // Unlike a bad A, a bad n only blanks its 10-character field and leaves the call returning
    // true.
    badN[Tables::ReactionsColumns.indexOf("n")] = "zero";
    Globals::ReacOutRows = {badN};
    Globals::ReacOutCount = 1;
    EXPECT_TRUE(ReactionWriter::WriteReactionsSection("ClipBoard", QString(), large));
    EXPECT_EQ(Prompt::Script::texts(), QStringList({"Mod4#008. Type mismatch"}));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "O2 + H <=> OH + O" + Pad50.mid(17) + "  1.92E+14" +
                                                        QString(10, ' ') +
                                                        "     16440 ! GRI30\r\n! note\r\n");

    // A document whose database cannot be read keeps what it holds.
    Prompt::Script::reset();
    const QString doc = document("!QUORVEL\r\n");
    // A missing database gives false and a single Mod4#006 message, whose text after the code is
    // not fixed here.
    EXPECT_FALSE(ReactionWriter::WriteReactionsSection(doc, program->file("missing.mdb"), large));
    ASSERT_EQ(Prompt::Script::texts().size(), 1);
    EXPECT_TRUE(Prompt::Script::texts()[0].startsWith("Mod4#006. "))
        << Prompt::Script::texts()[0].toStdString();
    EXPECT_EQ(TempProgram::readAll(doc), "!QUORVEL\r\n");
}
