// The reaction input window driven as the user drives it: the pages and unit captions the species
// slots switch, every Type text carried from the row into the window and back by OK, an OK that
// changed only the comment, the refusals of bad input with nothing written, a failed write, and
// the ways the reaction window opens, refills and closes it.

#include "ReactionInputFixture.h"

#include "common/widgets/InputBoxes.h"
#include "support/TypedBoxes.h"
#include "textio/ReactionTextReader.h"

#include <QAction>
#include <QMdiArea>

namespace {

// These are the exact texts Prompt::Script records when OK refuses a box; the refusal cases
// compare the whole recorded list against one of them.
const QString AMessage = "A-value, please enter a positive decimal number.";
const QString NMessage = "n-value, please enter a number.";
const QString EMessage = "E-value, please enter a number.";
const QString PressureMessage = "Parameters of pressure dependent reaction, please enter numbers.";
const QString EfficiencyMessage = "Third-body efficiency, please enter a number.";

// Adds nothing to ReactionInputFixture; it only groups the tests of this file.
class ReactionInputWindowTest : public ReactionInputFixture {};

// One row per combination of species slots, typed in turn into the same window: which pages are on
// and which unit captions the rate factors get.
TEST_F(ReactionInputWindowTest, SpeciesSlotsSwitchPagesAndUnitCaptions) {
    // One window and one form serve every case in turn, so each case starts from what the previous
    // one left; that is why the reverse check box and reverse A are set again in each iteration.
    RDB *window = open(reactionDatabase("slots.mdb", {{{"O", "H2"}, {"H", "OH"}}}));
    ASSERT_NE(window, nullptr);
    RDB_InputForm *form = openForm(window, 1);
    ASSERT_NE(form, nullptr);
    // thirdBodies and pressure give the expected enabled state of the third-body page and the
    // fall-off page. forwardA, lowA, lowE and reverseA are the expected captions of Label21,
    // Label19, Label23 and Label32.
    struct Case {
        const char *what;
        QStringList names; // R1 R2 R3 P1 .. P6
        bool thirdBodies;
        bool pressure;
        QString forwardA;
        QString lowA;
        QString lowE;
        std::optional<QString> reverseA; // none: the caption stays as it was
    };
    // Worked cases: "third body" H + O2 + M counts M, so the order is 3 and the units are
    // cm^6/mol^2 s. With "M$" the collider leaves the forward order at 2 but adds one for the
    // low-pressure A. For "$ inside a name" nothing is left forward, which gives "", and the low A
    // gets "1/s". The photon "hv" counts for nothing. The reverse caption counts products, so six
    // products give cm^15/mol^5 s.
    const QList<Case> cases = {
        {"bimolecular", {"O", "H2", "", "H", "OH"}, false, false, "cm^3/mol s", "", "", "cm^3/mol s"},
        {"all empty", {}, false, false, "", "", "", ""},
        {"unimolecular", {"H2O2", "", "", "OH", "OH"}, false, false, "1/s", "", "", "cm^3/mol s"},
        {"six products",
         {"A", "", "", "B", "C", "D", "E", "F", "G"},
         false,
         false,
         "1/s",
         "",
         "",
         "cm^15/mol^5 s"},
        {"third body", {"H", "O2", "M", "HO2", "M"}, true, false, "cm^6/mol^2 s", "", "", "cm^3/mol s"},
        {"lower-case m", {"H", "O2", "m", "HO2", "m"}, true, false, "cm^6/mol^2 s", "", "", "cm^3/mol s"},
        {"fall-off (+M)",
         {"H", "O2", "M$", "HO2", "M$"},
         true,
         true,
         "cm^3/mol s",
         "cm^6/mol^2 s",
         "cal/mol",
         {}},
        {"named collider",
         {"H", "O2", "AR$", "HO2", "AR$"},
         false,
         true,
         "cm^3/mol s",
         "cm^6/mol^2 s",
         "cal/mol",
         {}},
        {"$ inside a name", {"A$B", "", "", "C"}, false, true, "", "1/s", "cal/mol", {}},
        {"blank slot", {"O", "   ", "H2", "H", "OH"}, false, false, "cm^3/mol s", "", "", "cm^3/mol s"},
        {"photon", {"O2", "hv", "", "O", "O"}, false, false, "1/s", "", "", "cm^3/mol s"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Reverse values typed before become meaningless once a "$" species appears.
        form->Check3->setChecked(true);
        form->Text12->setText("1.5E+12");
        // Read before setSlots because fall-off cases expect the reverse caption to keep whatever
        // it already showed.
        const QString reverseCaption = form->Label32->text();
        setSlots(form, c.names);
        // The first name box and the last efficiency box stand for the whole third-body page.
        EXPECT_EQ(form->Text9[0]->isEnabled(), c.thirdBodies);
        EXPECT_EQ(form->Text10[9]->isEnabled(), c.thirdBodies);
        EXPECT_EQ(form->Text7[0]->isEnabled(), c.pressure);
        EXPECT_EQ(form->Combo1->isEnabled(), c.pressure);
        EXPECT_EQ(form->Text12->isEnabled(), !c.pressure);
        EXPECT_EQ(form->Check3->isEnabled(), !c.pressure);
        EXPECT_EQ(form->Check3->isChecked(), !c.pressure);
        EXPECT_EQ(form->Text12->text(), c.pressure ? "" : "1.5E+12");
        EXPECT_EQ(form->Label21->text(), c.forwardA);
        EXPECT_EQ(form->Label19->text(), c.lowA);
        EXPECT_EQ(form->Label23->text(), c.lowE);
        EXPECT_EQ(form->Label32->text(), c.reverseA.value_or(reverseCaption));
        EXPECT_EQ(form->Label22->text(), "cal/mol");
    }

    // The fall-off forms: Troe without e, SRI with a to e, the empty entry without any; typing a
    // species opens all five boxes again until a form is chosen.
    setSlots(form, {"H", "O2", "M$", "HO2", "M$"});
    // setCurrentIndex alone does not emit activated, which QComboBox emits only for user choices;
    // emitting it by hand runs what a user's choice of that entry runs.
    auto choose = [form](int entry) {
        form->Combo1->setCurrentIndex(entry);
        emit form->Combo1->activated(entry);
    };
    // Every fall-off parameter holds "1", so any box a form choice empties shows up as "".
    for (QLineEdit *parameter : form->Text7)
        parameter->setText("1");
    // Entry 0 (Troe) keeps Text7[6] with its text but disables Text7[7] and empties it.
    choose(0);
    EXPECT_TRUE(form->Text7[6]->isEnabled());
    EXPECT_FALSE(form->Text7[7]->isEnabled());
    EXPECT_EQ(form->Text7[7]->text(), "");
    EXPECT_EQ(form->Text7[6]->text(), "1");
    choose(1);
    for (int k = 3; k < 8; ++k)
        EXPECT_TRUE(form->Text7[std::size_t(k)]->isEnabled()) << k;
    // After Troe has closed Text7[7], typing a species reopens it, as the header comment says.
    choose(0);
    form->Text1[1]->setText("O");
    EXPECT_TRUE(form->Text7[7]->isEnabled());
    // The empty entry disables and empties Text7[3] to Text7[7], yet the first fall-off box keeps
    // its "1".
    choose(2);
    for (int k = 3; k < 8; ++k) {
        EXPECT_FALSE(form->Text7[std::size_t(k)]->isEnabled()) << k;
        EXPECT_EQ(form->Text7[std::size_t(k)]->text(), "") << k;
    }
    EXPECT_EQ(form->Text7[0]->text(), "1");
}

// Every Type text of the write-back table: the row fills the check boxes and the fall-off list,
// and OK writes the row back unchanged. A fall-off reaction with its own reverse rate is refused
// (its low-pressure limit and reverse rate would share AL, nL, EL); the transfer alone keeps it.
TEST_F(ReactionInputWindowTest, EveryTypeTextRoundTripsThroughTheWindow) {
    // form is the expected Combo1 index (0 Troe, 1 SRI, 2 none); reverse means AL, nL and EL hold
    // a reverse rate and Check3 is ticked.
    struct Case {
        const char *type;
        bool fallOff;
        bool irreversible;
        int form;
        bool reverse;
    };
    const QList<Case> cases = {
        {"", false, false, 2, false},          {"Irrev", false, true, 2, false},
        {"Low Troe", true, false, 0, false},   {"Low SRI", true, false, 1, false},
        {"Low", true, false, 2, false},        {"Irrev Low Troe", true, true, 0, false},
        {"Rev", false, false, 2, true},        {"Irrev Rev", false, true, 2, true},
        {"Low TroeRev", true, false, 0, true}, {"LowRev", true, false, 2, true},
    };
    QList<StoredReaction> stored;
    for (const Case &c : cases) {
        // Fall-off rows come from troeReaction with the Type passed in. Te holds 0.25 only for SRI
        // and stays null otherwise, and a comment is added so it must survive the OK too.
        if (c.fallOff) {
            StoredReaction r = troeReaction(QString::fromLatin1(c.type));
            r.fields.append(
                std::pair<const char *, QVariant>("Te", QString(c.type).contains("SRI") ? 0.25 : QVariant()));
            r.fields.append(std::pair<const char *, QVariant>("Comment", "kept"));
            stored.append(r);
        } else {
            // Type stays null for the empty type text. AL, nL and EL are filled only where a
            // reverse rate exists, since those fields hold it.
            stored.append({{"O", "H2"},
                           {"H", "OH"},
                           {{"A", 38712.3456789},
                            {"n", 2.7},
                            {"E", 6259.6},
                            {"Type", c.type[0] ? QVariant(c.type) : QVariant()},
                            {"AL", c.reverse ? QVariant(1.23456789e4) : QVariant()},
                            {"nL", c.reverse ? QVariant(2.65) : QVariant()},
                            {"EL", c.reverse ? QVariant(4441.7) : QVariant()},
                            {"Reference", "GRI-Mech 3.0"}}});
        }
    }
    const QString path = reactionDatabase("types.mdb", stored);
    RDB *window = open(path);
    ASSERT_NE(window, nullptr);
    // Read once and compared after every OK at the end, so each OK must write back exactly what
    // was stored, Type included.
    const QList<QVariantList> before = rows(path);
    for (int i = 0; i < cases.size(); ++i)
        ASSERT_EQ(before[i][reactionColumn("Info")].toInt(), 0) << cases[i].type;

    for (int i = 0; i < cases.size(); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.type);
        // Cleared so each case's check sees only the prompts of its own OK.
        Prompt::Script::reset();
        RDB_InputForm *form = openForm(window, i + 1);
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(form->Check2->isChecked(), c.irreversible);
        EXPECT_EQ(form->Check3->isChecked(), c.reverse);
        EXPECT_EQ(form->Combo1->currentIndex(), c.form);
        EXPECT_EQ(form->Label31->isEnabled(), c.reverse);
        EXPECT_EQ(form->Label32->isEnabled(), c.reverse);
        if (c.reverse) {
            // A fall-off row shows its shared AL (troeReaction's low-pressure A) in the reverse
            // box. A plain row shows 1.23456789e4 rounded to three significant digits, "1.23E+04".
            EXPECT_EQ(form->Text12->text(), c.fallOff ? "2.62E+33" : "1.23E+04");
        }
        if (c.fallOff) {
            EXPECT_EQ(form->Text7[0]->text(), "2.62E+33");
        }

        form->Command1->click();
        // Low plus Rev is refused: the known message, page 1 shown, and nothing marked changed.
        if (c.fallOff && c.reverse) {
            EXPECT_EQ(Prompt::Script::texts(), QStringList{ReactionTextReader::LowAndRevMessage});
            EXPECT_EQ(shownPage(form), 1);
            EXPECT_FALSE(window->MustSave);
            // The transfer itself writes the same Type back.
            ASSERT_TRUE(window->FromRDB_InputForm(before[i][reactionColumn("Reaction")].toString(),
                                                  before[i][reactionColumn("Composition")].toString(), true,
                                                  false, true, true));
        } else {
            EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
            EXPECT_TRUE(window->MustSave);
        }
        // Cleared so the next case's MustSave expectation starts from false.
        window->MustSave = false;
    }
    expectSameRows(rows(path), before);
}

// The boxes round what they show; an OK does not round what it stores.
TEST_F(ReactionInputWindowTest, AnOkThatChangedOnlyTheCommentKeepsTheRateDataExactly) {
    // The values carry more digits than the boxes show, so an OK that stored the shown text would
    // change them.
    const double a = 38712.3456789012, n = 2.70000000013, e = 6259.6;
    const QString path = reactionDatabase(
        "exact.mdb",
        {{{"O", "H2"}, {"H", "OH"}, {{"A", a}, {"n", n}, {"E", e}, {"Comment", "first"}}}, troeReaction()});
    RDB *window = open(path);
    ASSERT_NE(window, nullptr);
    RDB_InputForm *form = openForm(window, 1);
    ASSERT_NE(form, nullptr);
    // Three significant digits for A, and E 6259.6 rounded to "6260".
    EXPECT_EQ(form->Text3->text(), "3.87E+04");
    EXPECT_EQ(form->Text4->text(), "2.7");
    EXPECT_EQ(form->Text5->text(), "6260");
    const QList<QVariantList> before = rows(path);

    // The line break becomes a blank and the trailing blank goes, giving "second line" both stored
    // and shown.
    form->Text11->setPlainText("second\nline ");
    form->Command1->click();

    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
    QList<QVariantList> after = rows(path);
    // Exact double comparisons: unchanged boxes keep the stored values, not their rounded text.
    EXPECT_EQ(after[0][reactionColumn("A")].toDouble(), a);
    EXPECT_EQ(after[0][reactionColumn("n")].toDouble(), n);
    EXPECT_EQ(after[0][reactionColumn("E")].toDouble(), e);
    EXPECT_EQ(after[0][reactionColumn("Comment")].toString(), "second line");
    // With the comment copied back, the full row comparison proves no other field moved.
    after[0][reactionColumn("Comment")] = before[0][reactionColumn("Comment")];
    expectSameRows(after, before);
    EXPECT_EQ(form->Text11->toPlainText(), "second line");

    // A changed box is stored as typed and shown rounded; the others keep their values.
    form->Text3->setText("1.2345678E13");
    form->Command1->click();
    after = rows(path);
    EXPECT_EQ(after[0][reactionColumn("A")].toDouble(), 1.2345678e13);
    EXPECT_EQ(after[0][reactionColumn("n")].toDouble(), n);
    EXPECT_EQ(after[0][reactionColumn("E")].toDouble(), e);
    EXPECT_EQ(form->Text3->text(), "1.23E+13");

    // The same for the fall-off parameters of a Troe reaction.
    window->GridEX1->setCurrentRow(2);
    EXPECT_EQ(form->Text7[1]->text(), "-4.76");
    form->Text7[3]->setText("0.123456");
    form->Command1->click();
    after = rows(path);
    EXPECT_EQ(after[1][reactionColumn("Ta")].toDouble(), 0.123456);
    // Ta stored as typed but shown to five significant digits; AL and nL keep their exact stored
    // values.
    EXPECT_EQ(form->Text7[3]->text(), "0.12346");
    EXPECT_EQ(after[1][reactionColumn("AL")].toDouble(), 2.62e33);
    EXPECT_EQ(after[1][reactionColumn("nL")].toDouble(), -4.76);
}

// Each box typed into as a user does: what OK stores in the row, or the word that refuses it with
// the rows unchanged. Row 1 holds A 1.234E13 (shown "1.23E+13") and E 1234.4 (shown "1234"); row 2
// is H + O2 + M = HO2 + M with the third bodies O2 and H2O.
TEST_F(ReactionInputWindowTest, WhatIsTypedIsStoredAsTypedOrRefusedWithAWord) {
    // row is the 1-based row the form opens on. words is the expected prompt list, and stored is
    // the fields checked after OK; an empty stored means the OK was refused and every row must be
    // unchanged.
    const struct {
        const char *label;
        int row;
        std::function<void(RDB_InputForm *)> type;
        QStringList words;
        std::vector<std::pair<const char *, QVariant>> stored; // fields after OK; none: refused
    } cases[] = {
        {"a collider typed with a blank after it",
         2,
         [](RDB_InputForm *f) {
             f->selectPage(ReactionInput::ThirdBodyPage);
             // Both names are trimmed, so S2 and S3 receive "H2O" and "AR", with E2 and E3 paired
             // by index.
             typeOver(f->Text9[1], "H2O ");
             typeOver(f->Text10[1], "12");
             typeOver(f->Text9[2], " AR");
             typeOver(f->Text10[2], "0.7");
         },
         {},
         {{"S2", "H2O"}, {"E2", 12.0}, {"S3", "AR"}, {"E3", 0.7}}},
        {"a collider with a blank inside",
         2,
         [](RDB_InputForm *f) {
             f->selectPage(ReactionInput::ThirdBodyPage);
             // A blank inside is kept, so the name is looked up as "H2 O" and refused.
             typeOver(f->Text9[1], "H2 O");
         },
         {"The third-body 'H2 O' isn't declared in the THERMO table."},
         {}},
        {"a species slot typed with blanks around it",
         1,
         [](RDB_InputForm *f) { typeOver(f->Text1[0], " O "); },
         {},
         {{"R1", "O"}, {"Reaction", "O + H2 <=> H + OH"}}},
        {"the shown A typed again", 1, [](RDB_InputForm *f) { typeOver(f->Text3, "1.23E+13"); }, {}, {{"A", 1.23e13}}},
        {"the shown E typed again", 1, [](RDB_InputForm *f) { typeOver(f->Text5, "1234"); }, {}, {{"E", 1234.0}}},
        {"A typed with blanks around it",
         1,
         [](RDB_InputForm *f) { typeOver(f->Text3, " 2.5E12 "); },
         {},
         {{"A", 2.5e12}}},
        {"a line break typed in the reference",
         1,
         [](RDB_InputForm *f) {
             f->selectPage(ReactionInput::ReferencePage);
             typeLines(f->Text6, {"10 bar", "300 K"});
         },
         {},
         {{"Reference", "10 bar 300 K"}}},
        {"a comment of two lines pasted",
         1,
         [](RDB_InputForm *f) {
             f->selectPage(ReactionInput::ReferencePage);
             typeLines(f->Text11, {});
             pasteAtEnd(f->Text11, "first line\r\nsecond line\n");
         },
         {},
         {{"Comment", "first line second line"}}},
        {"300 characters pasted into the empty comment",
         1,
         [](RDB_InputForm *f) {
             f->selectPage(ReactionInput::ReferencePage);
             typeLines(f->Text11, {});
             // The comment box keeps 255 of the 300 characters and reports it, and OK stores the
             // 255.
             pasteAtEnd(f->Text11, QString(300, QLatin1Char('p')));
         },
         {InputBoxes::MaximalLength + " The box holds 255 characters: of the 300 characters put in, 255 were taken."},
         {{"Comment", QString(255, QLatin1Char('p'))}}},
    };
    // Numbers each case's database file so every case starts from a fresh copy.
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const QString path = reactionDatabase(
            QStringLiteral("typed%1.mdb").arg(++n),
            {{{"O", "H2"}, {"H", "OH"}, {{"A", 1.234e13}, {"n", 2.7}, {"E", 1234.4}, {"Reference", "R"}}},
             thirdBodyReaction()});
        RDB *window = open(path);
        ASSERT_NE(window, nullptr);
        RDB_InputForm *form = openForm(window, c.row);
        ASSERT_NE(form, nullptr);
        const QList<QVariantList> before = rows(path);
        // Reset after opening, so only prompts from typing and OK are counted.
        Prompt::Script::reset();

        c.type(form);
        form->Command1->click();

        EXPECT_EQ(Prompt::Script::texts(), c.words);
        const QList<QVariantList> after = rows(path);
        // Refused: every row must equal its state before the OK.
        if (c.stored.empty()) {
            expectSameRows(after, before);
        } else {
            const QVariantList &row = after.at(c.row - 1);
            for (const auto &[field, value] : c.stored) {
                // Doubles are compared as numbers so "12" typed and 12.0 expected match; other
                // fields as text.
                if (value.typeId() == QMetaType::Double) {
                    EXPECT_EQ(row[reactionColumn(field)].toDouble(), value.toDouble()) << field;
                } else {
                    EXPECT_EQ(row[reactionColumn(field)].toString(), value.toString()) << field;
                }
            }
        }
        // Each case closes the form and the window so the next one opens its own file.
        RDB_InputForm::unload();
        window->MustSave = false;
        window->unloadWindow();
    }
}

// OK writes the row: the slots in order, empty n and E as 0, only complete third-body pairs, the
// equation and formulas of the validation; the window stays open, the database counts as changed,
// the paste can no longer be undone and the status line follows.
TEST_F(ReactionInputWindowTest, OkArrangesTheSlotsAndWritesTheRow) {
    // Row 1 is the third-body reaction whose slots and pairs are edited below.
    const QString path = reactionDatabase("write.mdb", {thirdBodyReaction(), {{"O", "H2"}, {"H", "OH"}}});
    RDB *window = open(path);
    ASSERT_NE(window, nullptr);
    RDB_InputForm *form = openForm(window, 1);
    ASSERT_NE(form, nullptr);
    QAction *undo = RDB::button("RDB_UNDOPSR");
    ASSERT_NE(undo, nullptr);
    // Enabled by hand so the test can see OK disable it.
    undo->setEnabled(true);

    // Read before OK; the same species must give the same composition after it.
    const QString composition = rows(path).at(0)[reactionColumn("Composition")].toString();
    // Blanks around names and gaps among the products; after OK the reactants are H O2 M and the
    // products close up to HO2 M.
    setSlots(form, {" H", "O2 ", "M", "", "HO2", "", "", "", "M"});
    form->Text4->clear();
    form->Text5->clear();
    // Text9[2] has a name without an efficiency and Text10[3] an efficiency without a name, so
    // both are dropped. The CO pair in slot 5 is complete and kept.
    form->Text9[2]->setText("N2");   // no efficiency
    form->Text10[3]->setText("2.5"); // no name
    form->Text9[4]->setText("CO");
    form->Text10[4]->setText("1.75");
    form->Command1->click();

    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
    EXPECT_EQ(slotTexts(form), QStringList({"H", "O2", "M", "HO2", "M", "", "", "", ""}));
    const QVariantList row = rows(path).at(0);
    auto field = [&row](const char *name) { return row[reactionColumn(name)]; };
    EXPECT_EQ(field("R1").toString(), "H");
    EXPECT_EQ(field("R2").toString(), "O2");
    EXPECT_EQ(field("R3").toString(), "M");
    EXPECT_EQ(field("P1").toString(), "HO2");
    EXPECT_EQ(field("P2").toString(), "M");
    EXPECT_TRUE(field("P6").isNull());
    EXPECT_EQ(field("Reaction").toString(), "H + O2 + M <=> HO2 + M");
    EXPECT_EQ(field("Composition").toString(), composition);
    EXPECT_FALSE(composition.isEmpty());
    // An empty n is stored as 0, not null.
    EXPECT_EQ(field("n").toDouble(), 0.0);
    EXPECT_FALSE(field("n").isNull());
    EXPECT_EQ(field("E").toDouble(), 0.0);
    EXPECT_EQ(field("Info").toInt(), 0);
    EXPECT_TRUE(field("Type").isNull());
    EXPECT_EQ(field("S1").toString(), "O2");
    EXPECT_EQ(field("S3").isNull(), true);
    EXPECT_TRUE(field("E4").isNull());
    EXPECT_EQ(field("S5").toString(), "CO");
    EXPECT_EQ(field("E5").toDouble(), 1.75);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(window->MustSave);
    EXPECT_FALSE(undo->isEnabled());
    // The status line is empty once Timer2 has stopped.
    EXPECT_TRUE(QTest::qWaitFor([window] { return !window->Timer2->isActive(); }));
    EXPECT_EQ(window->Text1->text(), "");
}

// Bad input in a box: its message, its page open with the box selected, nothing written.
TEST_F(ReactionInputWindowTest, BadInputIsRefusedAndNothingIsWritten) {
    // Row 4's first reactant has 17 characters, one over the 16 allowed, so its OK must be refused
    // even with nothing typed.
    const QString path = reactionDatabase("bad.mdb", {{{"O", "H2"}, {"H", "OH"}},
                                                      thirdBodyReaction(),
                                                      troeReaction(),
                                                      {{"ABCDEFGHIJKLMNOPQ"}, {"H", "OH"}}});
    RDB *window = open(path);
    ASSERT_NE(window, nullptr);
    const QList<QVariantList> before = rows(path);
    // page is the page expected after the refusal, and box is the box expected to hold focus; a
    // null box skips the focus check.
    struct Case {
        const char *what;
        int row;
        std::function<void(RDB_InputForm *)> type;
        QString message;
        int page;
        std::function<QWidget *(RDB_InputForm *)> box;
    };
    const QList<Case> cases = {
        {"empty A", 1, [](RDB_InputForm *f) { f->Text3->clear(); }, AMessage, 1,
         [](RDB_InputForm *f) { return f->Text3; }},
        {"letters in A", 1, [](RDB_InputForm *f) { f->Text3->setText("3.9E4x"); }, AMessage, 1,
         [](RDB_InputForm *f) { return f->Text3; }},
        {"A out of range", 1, [](RDB_InputForm *f) { f->Text3->setText("1E400"); }, AMessage, 1,
         [](RDB_InputForm *f) { return f->Text3; }},
        {"letters in n", 1, [](RDB_InputForm *f) { f->Text4->setText("abc"); }, NMessage, 1,
         [](RDB_InputForm *f) { return f->Text4; }},
        {"decimal comma in E", 1, [](RDB_InputForm *f) { f->Text5->setText("1,5"); }, EMessage, 1,
         [](RDB_InputForm *f) { return f->Text5; }},
        {"empty reverse A", 1,
         [](RDB_InputForm *f) {
             f->Check3->setChecked(true);
             f->Text12->clear();
         },
         AMessage, 1, [](RDB_InputForm *f) { return f->Text12; }},
        {"letters in a fall-off parameter", 3, [](RDB_InputForm *f) { f->Text7[4]->setText("b"); },
         PressureMessage, 3, [](RDB_InputForm *f) { return f->Text7[4]; }},
        {"empty Ao", 3, [](RDB_InputForm *f) { f->Text7[0]->clear(); },
         "Pressure-dependent reactions, please enter a positive decimal number for the Ao value.", 4,
         nullptr},
        {"letters in an efficiency", 2, [](RDB_InputForm *f) { f->Text10[1]->setText("x"); },
         EfficiencyMessage, 2, [](RDB_InputForm *f) { return f->Text10[1]; }},
        {"no reactants", 1,
         [](RDB_InputForm *f) {
             setSlots(f, {"", "", "", "H", "OH"});
         },
         "Enter reactants.", 1, [](RDB_InputForm *f) { return f->Text1[0]; }},
        {"no products", 1,
         [](RDB_InputForm *f) {
             setSlots(f, {"O", "H2"});
         },
         "Enter products.", 1, [](RDB_InputForm *f) { return f->Text1[3]; }},
        {"undeclared species", 1, [](RDB_InputForm *f) { f->Text1[1]->setText("H2X"); },
         "The species 'H2X' isn't declared in the THERMO table.", 1,
         [](RDB_InputForm *f) { return f->Text1[1]; }},
        {"undeclared third body", 2, [](RDB_InputForm *f) { f->Text9[1]->setText("XX"); },
         "The third-body 'XX' isn't declared in the THERMO table.", 2,
         [](RDB_InputForm *f) { return f->Text9[1]; }},
        {"name too long", 4, [](RDB_InputForm *) {}, "A species name can have at most 16 characters.", 1,
         [](RDB_InputForm *f) { return f->Text1[0]; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Prompt::Script::reset();
        RDB_InputForm *form = openForm(window, c.row);
        ASSERT_NE(form, nullptr);
        // Page 4 is selected first so that a refusal switching to pages 1 to 3 is seen.
        form->selectPage(4);
        c.type(form);
        form->Command1->click();
        EXPECT_EQ(Prompt::Script::texts(), QStringList{c.message});
        EXPECT_EQ(shownPage(form), c.page);
        EXPECT_EQ(form->TabStrip1->currentIndex(), c.page - 1);
        if (c.box) {
            EXPECT_TRUE(focused(c.box(form)));
        }
        EXPECT_FALSE(window->MustSave);
        // Label24 is shown only for row 4, the one with the name that is too long.
        EXPECT_EQ(form->Label24->isHidden(), c.row != 4);
    }
    expectSameRows(rows(path), before);
    // The form left open is row 4's, and the refusal leaves its overlong name in the slot.
    EXPECT_EQ(RDB_InputForm::instance()->Text1[0]->text(), "ABCDEFGHIJKLMNOPQ");
}

TEST_F(ReactionInputWindowTest, ReferenceAndCommentTakeAtMost255Characters) {
    RDB *window = open(reactionDatabase("long.mdb", {{{"O", "H2"}, {"H", "OH"}}}));
    ASSERT_NE(window, nullptr);
    RDB_InputForm *form = openForm(window, 1);
    ASSERT_NE(form, nullptr);
    form->selectPage(4);
    // Fills the comment to exactly 255, so each of the two extra keys is refused with a notice.
    form->Text11->setPlainText(QString(255, QLatin1Char('c')));
    form->Text11->moveCursor(QTextCursor::End);
    QTest::keyClicks(form->Text11, "xy");
    EXPECT_EQ(form->Text11->toPlainText(), QString(255, QLatin1Char('c')));
    EXPECT_EQ(Prompt::Script::texts(),
              QStringList({"The maximal length is achieved.", "The maximal length is achieved."}));
    // Backspace makes room for one character: "z" brings the text back to 255 without a notice,
    // and with all selected the next "z" replaces it.
    QTest::keyClick(form->Text11, Qt::Key_Backspace);
    EXPECT_EQ(form->Text11->toPlainText().size(), 254);
    // With the whole text selected a key replaces it without a notice.
    QTest::keyClick(form->Text11, Qt::Key_Z);
    form->Text11->selectAll();
    QTest::keyClick(form->Text11, Qt::Key_Z);
    EXPECT_EQ(form->Text11->toPlainText(), "z");
    EXPECT_EQ(Prompt::Script::texts().size(), 2);
}

TEST_F(ReactionInputWindowTest, AFailedWriteLeavesTheRowAsItWas) {
    const QString path = reactionDatabase("locked.mdb", {{{"O", "H2"}, {"H", "OH"}, {{"Comment", "first"}}}});
    RDB *window = open(path);
    ASSERT_NE(window, nullptr);
    // The trigger aborts any update of Comment, so the OK's write of the row fails and A's new
    // value is not written either.
    Connection(path).execute("CREATE TRIGGER refuse BEFORE UPDATE OF Comment ON Reactions "
                             "BEGIN SELECT RAISE(ABORT, 'The record is locked.'); END;");
    RDB_InputForm *form = openForm(window, 1);
    ASSERT_NE(form, nullptr);
    const QList<QVariantList> before = rows(path);

    form->Text3->setText("2E13");
    form->Text11->setPlainText("refused");
    form->Command1->click();

    ASSERT_EQ(Prompt::Script::texts().size(), 1);
    EXPECT_TRUE(Prompt::Script::texts().first().startsWith("RDB#106. "))
        << Prompt::Script::texts().first().toStdString();
    expectSameRows(rows(path), before);
    // The grid still shows the old Comment and A.
    EXPECT_EQ(window->reactionGrid().value(1, reactionColumn("Comment")).toString(), "first");
    EXPECT_EQ(window->reactionGrid().value(1, reactionColumn("A")).toDouble(), 1e13);
    EXPECT_FALSE(window->MustSave);
    // What was typed stays for another OK.
    EXPECT_EQ(form->Text3->text(), "2E13");
    EXPECT_EQ(form->Text11->toPlainText(), "refused");
}

// The menu item, the toolbar button and the grid's double-click open the window; it follows the
// grid's rows and the reaction window activated last; Cancel closes it for good.
TEST_F(ReactionInputWindowTest, OpenedFromTheReactionWindowAndFollowingIt) {
    // Row 1 has a comment, row 2 is the third-body reaction, row 3 the Troe one, and row 4 a Rev
    // reaction with AL, nL and EL; the double-click table below uses all four.
    const QString path = reactionDatabase(
        "open.mdb",
        {{{"O", "H2"}, {"H", "OH"}, {{"Comment", "one"}}},
         thirdBodyReaction(),
         troeReaction(),
         {{"O", "H2"}, {"H", "OH"}, {{"Type", "Rev"}, {"AL", 2.0e4}, {"nL", 2.6}, {"EL", 4400.0}}}});
    RDB *window = open(path);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->item("INPUTFORMREAC")->isEnabled());
    QAction *button = toolbarButton("SHOWRDB_InputForm");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());

    button->trigger();
    RDB_InputForm *form = RDB_InputForm::instance();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    // The global flag stays set while the window is open and is cleared by Cancel.
    EXPECT_TRUE(Globals::RDB_InputOpen);
    EXPECT_EQ(form->windowTitle(), "open.mdb");
    EXPECT_EQ(form->Label20->text(), "No 1");
    EXPECT_EQ(form->Text11->toPlainText(), "one");
    EXPECT_TRUE(form->Check1->isHidden());
    EXPECT_TRUE(form->Label24->isHidden());
    EXPECT_EQ(shownPage(form), 1);
    EXPECT_TRUE(
        form->Label30->text().contains("1. Click the OK button; the changes will be saved in the database."));

    // Unsaved edits go when the grid moves.
    form->Text11->setPlainText("typed, not saved");
    window->GridEX1->setCurrentRow(2);
    EXPECT_EQ(form->Label20->text(), "No 2");
    EXPECT_EQ(slotTexts(form).mid(0, 5), QStringList({"H", "O2", "M", "HO2", "M"}));
    EXPECT_EQ(form->Text9[1]->text(), "H2O");
    window->GridEX1->setCurrentRow(1);
    EXPECT_EQ(form->Text11->toPlainText(), "one");

    // A double-click on a cell opens the page of its value with the box selected.
    GridEX *grid = window->GridEX1;
    // Grid column numbers are 1-based, hence the -1 for the model index.
    const QModelIndex cell = grid->model()->index(0, grid->columnNumber("A") - 1);
    grid->scrollTo(cell);
    // Page 4 is selected first so that the double-click visibly switches to the first tab.
    form->selectPage(4);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    EXPECT_EQ(form->TabStrip1->currentIndex(), 0);
    EXPECT_TRUE(focused(form->Text3));
    const struct {
        int row;
        const char *column;
        int page;
        std::function<QWidget *(RDB_InputForm *)> box;
    } clicks[] = {
        {2, "S7", 2, [](RDB_InputForm *f) { return f->Text9[6]; }},
        {2, "E7", 2, [](RDB_InputForm *f) { return f->Text10[6]; }},
        {1, "Comment", 4, [](RDB_InputForm *f) { return f->Text11; }},
        {1, "Reference", 4, [](RDB_InputForm *f) { return f->Text6; }},
        {3, "AL", 3, [](RDB_InputForm *f) { return f->Text7[0]; }},
        {3, "Td", 3, [](RDB_InputForm *f) { return f->Text7[6]; }},
        {3, "Type", 3, [](RDB_InputForm *f) { return f->Combo1; }},
        {4, "AL", 1, [](RDB_InputForm *f) { return f->Text12; }},
        {4, "EL", 1, [](RDB_InputForm *f) { return f->Text2; }},
        {1, "Reaction", 1, [](RDB_InputForm *f) { return f->Text1[0]; }},
    };
    for (const auto &c : clicks) {
        SCOPED_TRACE(std::to_string(c.row) + c.column);
        grid->setCurrentRow(c.row);
        form->selectPage(5);
        // The signal is emitted with the grid's column number after setCurrentRow, instead of a
        // mouse double-click on the cell.
        emit grid->cellDoubleClicked(grid->columnNumber(c.column));
        EXPECT_EQ(form->TabStrip1->currentIndex(), c.page - 1);
        EXPECT_EQ(shownPage(form), c.page);
        EXPECT_TRUE(focused(c.box(form)));
    }

    // Another reaction window activated: the window shows its current row.
    const QString otherPath = reactionDatabase("other.mdb", {{{"H", "O2"}, {"HO2"}, {{"Comment", "other"}}}});
    // Closes the form so the menu item below opens it again with another reaction window present.
    form->Command2->click();
    RDB *other = open(otherPath);
    ASSERT_NE(other, nullptr);
    main->mdiArea()->setActiveSubWindow(window->subWindow());
    window->item("INPUTFORMREAC")->trigger();
    form = RDB_InputForm::instance();
    ASSERT_NE(form, nullptr);
    // Activating the other window refills the form with that window's title and current row.
    main->mdiArea()->setActiveSubWindow(other->subWindow());
    EXPECT_EQ(form->windowTitle(), "other.mdb");
    EXPECT_EQ(form->Text11->toPlainText(), "other");

    // Cancel closes it, and a row change does not bring it back.
    form->Text11->setPlainText("not saved");
    // Cancel drops the instance and the flag, and the unsaved comment never reaches the other
    // database.
    form->Command2->click();
    EXPECT_EQ(RDB_InputForm::instance(), nullptr);
    EXPECT_FALSE(Globals::RDB_InputOpen);
    main->mdiArea()->setActiveSubWindow(window->subWindow());
    // A row change with the form closed does not create it again.
    window->GridEX1->setCurrentRow(2);
    EXPECT_EQ(RDB_InputForm::instance(), nullptr);
    EXPECT_EQ(rows(otherPath).at(0)[reactionColumn("Comment")].toString(), "other");
}

} // namespace
