// The reaction window's rows as a whole, driven as the user drives them: Copy and Cut put the
// selected reactions on the clipboard as CHEMKIN text that reads back into the same rows, Cut and
// Delete remove them, the close without saving gives them back, and Insert New Row stores its
// placeholder reaction after the current row.

#include "ReactionWindowFixture.h"

#include "common/text/Masks.h"
#include "support/GriReactions.h"
#include "textio/CoefficientFormat.h"
#include "textio/ReactionTextReader.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMap>
#include <QRegularExpression>

namespace {

QString clipboardText() { return QGuiApplication::clipboard()->text(); }

// "R1+R2=P1+P2" of a read reaction, the empty slots left out.
QString equationOf(const ReactionTextReader::Reaction &reaction) {
    QStringList reactants, products;
    for (int slot = 0; slot < 9; ++slot)
        if (!reaction.Slots[std::size_t(slot)].isEmpty())
            (slot < 3 ? reactants : products) << reaction.Slots[std::size_t(slot)];
    return reactants.join('+') + "=" + products.join('+');
}

QStringList equationsOf(const QString &text) {
    QStringList equations;
    for (const ReactionTextReader::Reaction &reaction : readReactions(text))
        equations << equationOf(reaction);
    return equations;
}

QLabel *statusLabel(MDIForm1 *main) { return main->statusSlot(2); }

class ReactionRowsTest : public ReactionWindowFixture {
protected:
    // Selects rows (1-based, view order), the first of them current.
    static void selectRows(RDB *window, const QList<int> &rows) {
        window->GridEX1->setCurrentRow(rows.first());
        for (int row : rows.mid(1))
            window->GridEX1->setRowSelected(row, true);
    }

    // Five reactions with different species, so each block of a copy names its row.
    QString fiveReactions(const QString &name) {
        return reactionDatabase(name, {{{"O", "H2"}, {"H", "OH"}},
                                       {{"H", "O2"}, {"O", "OH"}},
                                       {{"OH", "H2"}, {"H", "H2O"}},
                                       {{"HCO+"}, {"H", "CO"}},
                                       {{"H", "O2", "M"}, {"HO2", "M"}}});
    }
};

} // namespace

// Edit > Copy of all 325 reactions of GRI-Mech 3.0 writes CHEMKIN text that the reaction reader
// reads back into the same rows: every name, type, reference and comment as stored, every number
// as the written digits give it.
TEST_F(ReactionRowsTest, CopyOfAllGriReactionsReadsBackIntoTheSameRows) {
    const QString path = griReactionsDatabase(*program, QStringLiteral("gri30.mdb"));
    RDB *window = open(path);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->GridEX1->rowCount(), GriReactionCount);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    Prompt::Script::reset();
    window->item("SELALL")->trigger();
    window->item("COPYSPEC")->trigger();
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
    EXPECT_FALSE(window->RDB_SAVEBL());

    const QString clip = clipboardText();
    EXPECT_EQ(QString::fromUtf8(TempProgram::readAll(program->assist("QVRM01.TMP"))), clip);
    const std::vector<ReactionTextReader::Reaction> back = readReactions(clip);
    const QList<QVariantList> source = rows(path);
    ASSERT_EQ(int(back.size()), GriReactionCount);
    ASSERT_EQ(source.size(), GriReactionCount);

    QStringList texts = {"R1", "R2", "R3", "P1", "P2", "P3", "P4", "P5", "P6", "Type", "Reference"};
    QStringList numbers = {"A", "AL", "E", "EL", "n", "nL", "Ta", "Tb", "Tc", "Td", "Te"};
    for (int k = 1; k <= 10; ++k) {
        texts << QStringLiteral("S%1").arg(k);
        numbers << QStringLiteral("E%1").arg(k);
    }
    QMap<QString, int> rounded; // fields whose number came back other than stored
    int duplicates = 0;
    for (int r = 0; r < GriReactionCount; ++r) {
        const QVariantList pasted = back[std::size_t(r)].values();
        const QVariantList &stored = source[r];
        SCOPED_TRACE("reaction " + std::to_string(r + 1) + ": " +
                     stored[reactionColumn("Reaction")].toString().toStdString());
        for (const QString &name : texts) {
            const int f = reactionColumn(name.toLatin1());
            EXPECT_EQ(pasted[f].toString(), stored[f].toString()) << name.toStdString();
        }
        EXPECT_EQ(pasted[reactionColumn("Comment")].toString().toStdString(),
                  stored[reactionColumn("Comment")].toString().toStdString());
        duplicates += stored[reactionColumn("Comment")].toString().startsWith("Duplicate");
        for (const QString &name : numbers) {
            const int f = reactionColumn(name.toLatin1());
            ASSERT_EQ(pasted[f].isNull(), stored[f].isNull()) << name.toStdString();
            if (stored[f].isNull())
                continue;
            if (pasted[f].toDouble() != stored[f].toDouble())
                ++rounded[name];
        }
    }
    // The DUPLICATE lines came back as the duplicates' comments.
    EXPECT_EQ(duplicates, 6);
    // Every number comes back exactly as stored: the masks' short forms where they are exact, more
    // digits where they are not (A 1.927E+13 of GRI-Mech 3.0, the efficiency AR/.625).
    QStringList roundedFields;
    for (auto it = rounded.cbegin(); it != rounded.cend(); ++it)
        roundedFields << it.key() + ": " + QString::number(it.value());
    EXPECT_EQ(roundedFields.join(", ").toStdString(), "");
}

// Copy writes every row with the arrow its type says, valid or not. An invalid row (a species the
// THERMO table lacks) holds a bare " = " in its text, yet its copy reads "<=>" when it is
// reversible and "=>" when its type says irreversible, the fall-off forms with "(+M)" alike; pasted
// back, the copy gives the same rows.
TEST_F(ReactionRowsTest, CopyOfInvalidRowsKeepsTheirDirectionAndPastesBackIntoTheSameRows) {
    QList<std::pair<const char *, QVariant>> troe = {{"Type", "Low Troe"}, {"AL", 5.75e19}, {"nL", -1.4},
                                                     {"EL", 0.0},          {"Ta", 0.5},     {"Tb", 1e-30},
                                                     {"Tc", 1e30}};
    QList<std::pair<const char *, QVariant>> irreversibleTroe = troe;
    irreversibleTroe[0].second = QStringLiteral("Irrev Low Troe");
    const QString path = reactionDatabase("invalid.mdb", {{{"H", "O2X", "M$"}, {"HO2", "M$"}, troe},
                                                          {{"H", "O2X", "M$"}, {"HO2", "M$"}, irreversibleTroe},
                                                          {{"O", "XX"}, {"OH", "H"}, {{"Type", "Irrev"}}},
                                                          {{"O", "XX"}, {"OH", "H"}},
                                                          {{"O", "H2"}, {"H", "OH"}, {{"Type", "Irrev"}}}});
    RDB *window = open(path);
    ASSERT_NE(window, nullptr);
    const QList<QVariantList> before = rows(path);
    ASSERT_EQ(before.size(), 5);
    EXPECT_EQ(before[0][reactionColumn("Reaction")].toString(), "H + O2X + M$ = HO2 + M$");
    EXPECT_EQ(before[2][reactionColumn("Reaction")].toString(), "O + XX = OH + H");
    for (int r = 0; r < 5; ++r)
        EXPECT_EQ(before[r][reactionColumn("Info")].toInt(), r < 4 ? -1 : 0) << r;

    Prompt::Script::reset();
    window->item("SELALL")->trigger();
    window->item("COPYSPEC")->trigger();
    QStringList equations;
    for (const QString &line : clipboardText().split("\r\n", Qt::SkipEmptyParts))
        if (!line.startsWith(' '))
            equations << line.left(50).trimmed();
    EXPECT_EQ(equations, QStringList({"H + O2X (+M) <=> HO2 (+M)", "H + O2X (+M) => HO2 (+M)", "O + XX => OH + H",
                                      "O + XX <=> OH + H", "O + H2 => H + OH"}))
        << clipboardText().toStdString();

    window->GridEX1->setCurrentRow(5);
    window->item("RDB_PASTE")->trigger();
    settle(window);
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
    const QList<QVariantList> after = rows(path);
    ASSERT_EQ(after.size(), 10);
    QStringList fields = {"Reaction", "R1", "R2", "R3", "P1", "P2", "P3", "P4", "P5", "P6", "A",  "n",
                          "E",        "Type", "AL", "nL", "EL", "Ta", "Tb", "Tc", "Td", "Te", "Info"};
    for (int r = 0; r < 5; ++r) {
        SCOPED_TRACE(before[r][reactionColumn("Reaction")].toString().toStdString());
        for (const QString &name : fields) {
            const int f = reactionColumn(name.toLatin1());
            EXPECT_EQ(after[5 + r][f].toString(), before[r][f].toString()) << name.toStdString();
        }
    }
}

// Cut puts the selected reactions on the clipboard and deletes them in one step; the current row
// moves up by one unless it is the first. Save is then offered at the close, and No gives every
// row back from the saved copy.
TEST_F(ReactionRowsTest, CutCopiesAndDeletesTheSelectionAndTheCloseWithoutSavingGivesItBack) {
    const QString path = fiveReactions("cut.mdb");
    RDB *window = open(path);
    ASSERT_NE(window, nullptr);
    const QList<QVariantList> savedRows = rows(program->file("~cut.mdb"));

    selectRows(window, {2, 3});
    toolbarButton("CUT_RDB")->trigger();
    settle(window);
    EXPECT_EQ(equationsOf(clipboardText()), QStringList({"H+O2=O+OH", "OH+H2=H+H2O"}));
    EXPECT_EQ(column(window, "Num"), QStringList({"1", "4", "5"}));
    EXPECT_EQ(window->GridEX1->currentRow(), 1);
    EXPECT_EQ(window->Text2->text(), "3 reactions");
    EXPECT_TRUE(window->RDB_SAVEBL());
    EXPECT_FALSE(toolbarButton("RDB_UNDOPSR")->isEnabled());
    EXPECT_EQ(rows(path).size(), 3);

    // The popup's Cut with the first row current leaves the first row current.
    window->GridEX1->setCurrentRow(1);
    window->item("POPRDBCut")->trigger();
    settle(window);
    EXPECT_EQ(equationsOf(clipboardText()), QStringList({"O+H2=H+OH"}));
    EXPECT_EQ(column(window, "Num"), QStringList({"4", "5"}));
    EXPECT_EQ(window->GridEX1->currentRow(), 1);
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();

    Prompt::Script::answer(Prompt::No);
    EXPECT_TRUE(window->unloadWindow());
    EXPECT_EQ(Prompt::Script::texts(), QStringList({"Do you want to save changes to 'cut.mdb'?"}));
    expectSameRows(rows(path), savedRows);
}

// Copy writes the selected rows in the order the view shows them, also from the keyboard; with no
// row selected it writes nothing and says nothing; the popup's Copy does the same as the menu's.
TEST_F(ReactionRowsTest, CopyFollowsTheViewOrderAndCopiesNothingWithoutASelection) {
    RDB *window = open(fiveReactions("copy.mdb"));
    ASSERT_NE(window, nullptr);
    // The view sorted by number, descending: 5, 4, 3, 2, 1.
    window->GridEX1->addSortKey(window->GridEX1->columnNumber("Num"), GridEX::SortDescending);
    selectRows(window, {1, 3, 4});
    window->GridEX1->setFocus();
    QTest::keyClick(window->GridEX1, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(equationsOf(clipboardText()), QStringList({"H+O2+M=HO2+M", "OH+H2=H+H2O", "H+O2=O+OH"}));

    selectRows(window, {5});
    window->item("RDBPOPCopy")->trigger();
    EXPECT_EQ(equationsOf(clipboardText()), QStringList({"O+H2=H+OH"}));

    QGuiApplication::clipboard()->setText(QStringLiteral("kept"));
    window->GridEX1->clearSelection();
    bool nothingCopied = false, largeCopy = true;
    window->CopyCL(nothingCopied, largeCopy);
    EXPECT_TRUE(nothingCopied);
    EXPECT_FALSE(largeCopy);
    toolbarButton("COPY_RDB")->trigger();
    EXPECT_EQ(clipboardText(), "kept");
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
    EXPECT_FALSE(window->RDB_SAVEBL());
}

// More than 500 rows is a large copy: the status area says so while the copy and the deletion of
// a cut run; ten rows say nothing. A cut whose text cannot be written deletes nothing.
TEST_F(ReactionRowsTest, LargeCutsReportInTheStatusAreaAndAFailedCopyDeletesNothing) {
    QList<StoredReaction> many;
    for (int i = 0; i < 600; ++i)
        many.append({{"O", "H2"}, {"H", "OH"}});
    RDB *window = open(reactionDatabase("large.mdb", many));
    ASSERT_NE(window, nullptr);
    QLabel *label = statusLabel(main);
    ASSERT_NE(label, nullptr);

    label->setText("idle");
    window->GridEX1->setCurrentRow(1);
    for (int row = 2; row <= 10; ++row)
        window->GridEX1->setRowSelected(row, true);
    window->item("ClipCut")->trigger();
    settle(window);
    EXPECT_EQ(label->text(), "idle");
    EXPECT_EQ(readReactions(clipboardText()).size(), 10u);
    EXPECT_EQ(window->GridEX1->rowCount(), 590);

    window->item("SELALL")->trigger();
    window->item("COPYSPEC")->trigger();
    EXPECT_EQ(label->text(), "Please wait, copying reactions...");
    EXPECT_EQ(readReactions(clipboardText()).size(), 590u);

    window->item("ClipCut")->trigger();
    EXPECT_EQ(label->text(), "Please wait, deleting reactions...");
    settle(window);
    EXPECT_EQ(window->GridEX1->rowCount(), 0);
    EXPECT_TRUE(rows(window->DBstring()).isEmpty());
    // An empty table: Cut and Copy are switched off, Insert New Row stays.
    EXPECT_FALSE(window->item("ClipCut")->isEnabled());
    EXPECT_FALSE(toolbarButton("COPY_RDB")->isEnabled());
    EXPECT_TRUE(window->item("ADDNEWROWMenu")->isEnabled());
    EXPECT_TRUE(toolbarButton("ADDNEW")->isEnabled());
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();

    // The clipboard text passes through QVRM01.TMP; a folder of that name cannot be written.
    const QString small = fiveReactions("small.mdb");
    RDB *other = open(small);
    ASSERT_NE(other, nullptr);
    const QString scratch = program->assist("QVRM01.TMP");
    QFile::remove(scratch);
    ASSERT_TRUE(QDir().mkpath(scratch));
    const QList<QVariantList> before = rows(small);
    Prompt::Script::reset();
    selectRows(other, {2});
    toolbarButton("CUT_RDB")->trigger();
    settle(other);
    EXPECT_EQ(Prompt::Script::texts(),
              QStringList({"Mod4#006. The file '" + scratch + "' cannot be written: Is a directory."}));
    expectSameRows(rows(small), before);
    EXPECT_EQ(other->GridEX1->rowCount(), 5);
    EXPECT_FALSE(other->RDB_SAVEBL());
}

// A reaction's comment goes through Cut and Paste, and through Copy into another database, as it
// went: only DUP or DUPLICATE as its first word marks a duplicate (a DUPLICATE line in the text),
// its first word stays, its leading blanks stay and none is added. Every other field comes back
// too; the paste gives the rows new numbers and its own marks.
TEST_F(ReactionRowsTest, ReactionRowsComeBackFieldForFieldThroughTheClipboard) {
    struct Row {
        StoredReaction reaction;
        bool duplicateLine; // the copy writes a DUPLICATE line after it
    };
    const auto commented = [](QStringList reactants, QStringList products, const char *comment,
                              const char *reference = "") {
        return StoredReaction{reactants, products,
                              {{"Comment", QString::fromUtf8(comment)},
                               {"Reference", *reference ? QVariant(QString::fromUtf8(reference)) : QVariant()},
                               {"A", 1.927e13},
                               {"n", -0.123456789}}};
    };
    const QList<Row> table = {
        {commented({"O", "H2"}, {"H", "OH"}, "Duplex flow reactor, 1999", "Smith 1999"), false},
        {commented({"H", "O2"}, {"O", "OH"}, "duplicated entry from the 1995 review"), false},
        {commented({"OH", "H2"}, {"H", "H2O"}, "DUP"), true},
        {commented({"OH", "H2"}, {"H", "H2O"}, "Duplicate of R12"), true},
        {commented({"H", "O2", "M"}, {"HO2", "M"}, "  blank-led, two blanks before it "), false},
        // What an earlier paste stored for "Duplex ...": it stays a duplicate, its text as it is.
        {commented({"HCO+"}, {"H", "CO"}, "Duplicate  flow reactor, 1999"), true},
        {commented({"H", "CO"}, {"HCO+"}, "dup: second channel"), true},
    };
    QList<StoredReaction> stored;
    for (const Row &row : table)
        stored << row.reaction;
    const QString path = reactionDatabase(QStringLiteral("comments.mdb"), stored);
    // The window checks every row as it opens: those are the rows the user has.
    RDB *window = open(path);
    ASSERT_NE(window, nullptr);
    const QList<QVariantList> before = rows(path);
    ASSERT_EQ(before.size(), table.size());
    // The paste numbers the rows and marks them pasted, and the views mark rows in Tmp; every
    // field of the reaction itself comes back.
    const QStringList own = {"Num", "SelT", "UPaste", "Tmp"};
    const auto expectSameFields = [&](const QList<QVariantList> &back, const char *how) {
        ASSERT_EQ(back.size(), before.size()) << how;
        for (int r = 0; r < before.size(); ++r)
            for (int f = 0; f < Tables::ReactionsColumns.size(); ++f) {
                if (own.contains(Tables::ReactionsColumns[f]))
                    continue;
                EXPECT_EQ(back[r][f].toString().toStdString(), before[r][f].toString().toStdString())
                    << how << ", row " << r + 1 << ", " << Tables::ReactionsColumns[f].toStdString();
                EXPECT_EQ(back[r][f].isNull(), before[r][f].isNull())
                    << how << ", row " << r + 1 << ", " << Tables::ReactionsColumns[f].toStdString();
            }
    };

    // Cut every row, then Paste them back into the emptied table.
    window->item("SELALL")->trigger();
    window->item("ClipCut")->trigger();
    settle(window);
    ASSERT_EQ(window->GridEX1->rowCount(), 0);
    const QString clip = clipboardText();
    QStringList blocks = clip.split(QRegularExpression(QStringLiteral("\\r\\n(?=[^\\s!])")));
    ASSERT_EQ(blocks.size(), table.size()) << clip.toStdString();
    for (int r = 0; r < table.size(); ++r)
        EXPECT_EQ(blocks[r].contains(QStringLiteral("\r\n    DUPLICATE\r\n")), table[r].duplicateLine)
            << blocks[r].toStdString();
    window->item("RDB_PASTE")->trigger();
    settle(window);
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
    expectSameFields(rows(path), "Cut and Paste");

    // Copy them into another database. The copy replaces the clipboard's text in one change: a
    // program watching the clipboard never sees it emptied first.
    window->item("SELALL")->trigger();
    QStringList seen;
    const QMetaObject::Connection watch = QObject::connect(QGuiApplication::clipboard(), &QClipboard::dataChanged,
                                                           [&seen] { seen << clipboardText(); });
    window->item("COPYSPEC")->trigger();
    QObject::disconnect(watch);
    EXPECT_EQ(seen, QStringList({clip}));
    const QString other = reactionDatabase(QStringLiteral("other.mdb"), {});
    RDB *target = open(other);
    ASSERT_NE(target, nullptr);
    target->item("RDB_PASTE")->trigger();
    settle(target);
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
    expectSameFields(rows(other), "Copy into another database");
}

// Delete (the Del key or Edit > Delete) removes the selected rows of the view; deleting every row
// of a filtered view says so and shows the rows that were hidden.
TEST_F(ReactionRowsTest, DeleteRemovesTheSelectionAndAnEmptiedViewShowsTheHiddenRows) {
    const QString path = fiveReactions("delete.mdb");
    RDB *window = open(path);
    ASSERT_NE(window, nullptr);
    selectRows(window, {2, 3});
    window->GridEX1->setFocus();
    QTest::keyClick(window->GridEX1, Qt::Key_Delete);
    settle(window);
    EXPECT_EQ(column(window, "Num"), QStringList({"1", "4", "5"}));
    EXPECT_EQ(window->Text2->text(), "3 reactions");
    EXPECT_TRUE(window->RDB_SAVEBL());
    QStringList stored;
    for (const QVariantList &row : rows(path))
        stored << row[reactionColumn("Num")].toString();
    EXPECT_EQ(stored, QStringList({"1", "4", "5"}));
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();

    // The valid view holds 1 and 5; deleting both leaves the invalid row 4 (HCO+) to show.
    window->item("VALIDRE")->trigger();
    settle(window);
    ASSERT_EQ(column(window, "Num"), QStringList({"1", "5"}));
    window->item("SELALL")->trigger();
    window->item("DELETEROWS")->trigger();
    settle(window);
    EXPECT_EQ(Prompt::Script::texts(),
              QStringList({"All visible rows are deleted, the hidden rows will be shown."}));
    EXPECT_EQ(column(window, "Num"), QStringList({"4"}));
    EXPECT_EQ(window->Text2->text(), "1 reactions");
}

// Insert New Row, from the menu, the toolbar and the popup, stores "NEW = NEW 0 0 0" after the
// current row: numbered in place, marked as the last paste, shown in the view the user had with
// the new row current and its status "A new row."; the clipboard keeps what it held.
TEST_F(ReactionRowsTest, InsertNewRowStoresThePlaceholderAfterTheCurrentRow) {
    struct Case {
        const char *what;
        bool empty;
        const char *view;    // item of the view chosen first, or null for all reactions
        int current;         // current row of that view
        const char *command; // "menu", "toolbar", "popup"
        QStringList numsShown;
        int newRow; // in the view after the insertion
        QStringList firstSpeciesByNum;
    };
    const QList<Case> cases = {
        {"empty table", true, nullptr, 0, "toolbar", {"1"}, 1, {"NEW"}},
        {"third of five",
         false,
         nullptr,
         3,
         "menu",
         {"1", "2", "3", "4", "5", "6"},
         4,
         {"O", "H", "OH", "NEW", "HCO+", "H"}},
        {"last of five",
         false,
         nullptr,
         5,
         "popup",
         {"1", "2", "3", "4", "5", "6"},
         6,
         {"O", "H", "OH", "HCO+", "H", "NEW"}},
        // The invalid view holds row 4 alone; the rows outside the view stay hidden.
        {"row of a filtered view",
         false,
         "INVALRE",
         1,
         "menu",
         {"4", "5"},
         2,
         {"O", "H", "OH", "HCO+", "NEW", "H"}},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QStringLiteral("new%1.mdb").arg(n++);
        const QString path = c.empty ? reactionDatabase(name, {}) : fiveReactions(name);
        RDB *window = open(path);
        ASSERT_NE(window, nullptr);
        if (c.view) {
            window->item(c.view)->trigger();
            settle(window);
        }
        if (c.current > 0)
            window->GridEX1->setCurrentRow(c.current);
        settle(window);
        QGuiApplication::clipboard()->setText(QStringLiteral("keep me"));
        Prompt::Script::reset();
        if (QLatin1String(c.command) == QLatin1String("toolbar"))
            toolbarButton("ADDNEW")->trigger();
        else
            window->item(QLatin1String(c.command) == QLatin1String("menu") ? "ADDNEWROWMenu" : "POPADDROW")
                ->trigger();
        settle(window);
        EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
        EXPECT_EQ(clipboardText(), "keep me");
        EXPECT_EQ(column(window, "Num"), c.numsShown);
        EXPECT_EQ(window->GridEX1->currentRow(), c.newRow);
        EXPECT_EQ(window->Text1->text(), "A new row.");
        EXPECT_TRUE(window->RDB_SAVEBL());
        EXPECT_FALSE(toolbarButton("RDB_UNDOPSR")->isEnabled());

        const QList<QVariantList> stored = rows(path);
        QStringList firstSpecies;
        for (const QVariantList &row : stored)
            firstSpecies << row[reactionColumn("R1")].toString();
        EXPECT_EQ(firstSpecies, c.firstSpeciesByNum);
        for (int r = 0; r < stored.size(); ++r) {
            const QVariantList &row = stored[r];
            EXPECT_EQ(row[reactionColumn("Num")].toInt(), r + 1);
            const bool isNew = row[reactionColumn("R1")].toString() == "NEW";
            EXPECT_EQ(row[reactionColumn("UPaste")].toInt(), isNew ? 1 : 0);
            if (!isNew)
                continue;
            // The placeholder's fields, every other one empty.
            const QMap<QString, QString> expected = {{"Num", QString::number(r + 1)},
                                                     {"Enabled", "0"},
                                                     {"Reaction", "NEW = NEW"},
                                                     {"R1", "NEW"},
                                                     {"P1", "NEW"},
                                                     {"A", "0"},
                                                     {"n", "0"},
                                                     {"E", "0"},
                                                     {"Info", "-1"},
                                                     {"SelT", QString::number(c.newRow)},
                                                     {"UPaste", "1"},
                                                     {"Tmp", ""}};
            for (int f = 0; f < Tables::ReactionsColumns.size(); ++f) {
                const QString column = Tables::ReactionsColumns[f];
                const QString value = row[f].isNull() ? QString() : row[f].toString();
                EXPECT_EQ(value, expected.value(column)) << column.toStdString();
            }
        }
        window->MustSave = false;
        window->unloadWindow();
    }
}
