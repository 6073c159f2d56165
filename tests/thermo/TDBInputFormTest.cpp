// The species input window driven as the user drives it: opened from the THERMO window's menu,
// toolbar and grid, following the grid's rows, its OK with the refusals and the writing of the
// changed fields, a failed write, the duplicate state after a rename, Cancel and deactivation.

#include "TDBFixture.h"

#include "thermo/window/TDB_InputForm.h"

#include "common/storage/Tables.h"
#include "common/widgets/InputBoxes.h"
#include "support/TypedBoxes.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabBar>

namespace {

// Fifteen significant digits, while the coefficient boxes show only nine, so a stored value
// written back from its box text would differ from this one; the tests compare against it bit for
// bit.
constexpr double A1Stored = 1.23456789012345E-05;

// Stored values that the boxes' masks round: nine digits of a coefficient, three decimals of a
// temperature, five of the weight.
TrmRecord oh() {
    // Each field is chosen so that its box shows a rounded text, and an OK that did not touch a
    // field must still leave the stored value exact.
    TrmRecord r;
    r.Species = QStringLiteral("OH");
    r.MolFormula = QStringLiteral("O1H1");
    for (int k = 1; k <= 15; ++k)
        r.coefficient(k) = A1Stored * k * 1.000000000123;
    // A1 ends as exactly A1Stored, whatever the loop left in the first coefficient.
    r.A1 = A1Stored;
    // The weight box shows five decimals: 17.0073414 appears as "17.00734".
    r.MW = 17.0073414;
    r.St = QStringLiteral("G");
    r.N1 = 1.0;
    r.N2 = 1.0;
    // Tmin appears as "300." at three decimals; the comment-only OK test checks that 299.9999
    // survives untouched.
    r.Tmin = 299.9999;
    r.Tmax = 5000.0;
    r.Tbound = 1000.0;
    // The trailing blank is part of the stored reference: the form shows "REF1 " as is, and the
    // paste cases count its 5 characters.
    r.Reference = QStringLiteral("REF1 ");
    r.Comment = QStringLiteral("first");
    return r;
}

// Copies every field of the OH record, including its formula "O1H1" and comment, and changes only
// the name and the two counts.
TrmRecord named(const QString &name, double o, double h) {
    TrmRecord r = oh();
    r.Species = name;
    // A count of 0 is stored as a missing value, so H2 carries no O count at all.
    r.N1 = o == 0 ? std::optional<double>() : o;
    r.N2 = h == 0 ? std::optional<double>() : h;
    return r;
}

class InputFormFixture : public TDBFixture {
protected:
    // Element slots O, H, C, N, Ar; rows OH, H2, HO2 twice, a name longer than a record carries.
    TDB *openInputDatabase(const QString &name = QStringLiteral("input.mdb")) {
        // O is element row 1 and H is row 2, so N1 counts O and N2 counts H, matching "O1H1". The
        // two HO2 rows (Nums 3 and 4) are duplicates of each other, and the 17-letter name is one
        // longer than the 16 a name may have.
        path = makeRecordDatabase(name,
                                  {oh(), named("H2", 0, 2), named("HO2", 2, 1), named("HO2", 2, 1),
                                   named("ABCDEFGHIJKLMNOPQ", 1, 1)},
                                  {{1, "O", 15.9994, 0},
                                   {2, "H", 1.00794, 0},
                                   {3, "C", 12.011, 0},
                                   {4, "N", 14.0067, 0},
                                   {5, "Ar", 39.948, 0}});
        return open(path);
    }

    // The grid row is chosen before the menu item fires, because the form fills itself from the
    // current row.
    TDB_InputForm *openForm(TDB *window, int row) {
        window->GridEX1->setCurrentRow(row);
        window->item("THERMOINPUTFORM")->trigger();
        TDB_InputForm *form = TDB_InputForm::instance();
        if (form)
            QTest::qWait(5);
        return form;
    }

    // Rows come ordered by Num, so at(0) is OH and at(2), at(3) are the two HO2 records.
    QList<QVariantList> stored() const { return rows(path); }

    // The form's pages are the Frame1 widgets; this returns the first one not hidden, or nullptr
    // if all are hidden.
    static QWidget *visibleFrame(TDB_InputForm *form) {
        for (QWidget *frame : form->Frame1)
            if (!frame->isHidden())
                return frame;
        return nullptr;
    }

    // The window takes the focus asynchronously.
    static bool focused(QWidget *box) {
        // Waits at most one second before reporting the box as not focused.
        return QTest::qWaitFor([box] { return box->hasFocus(); }, 1000);
    }

    // Set by openInputDatabase or directly by a test, and read by stored().
    QString path;
};

TEST_F(InputFormFixture, OpensOnTheCurrentRowAndFollowsTheGrid) {
    TDB *window = openInputDatabase();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->item("THERMOINPUTFORM")->isEnabled());
    EXPECT_TRUE(TDB::button("SHOWTDB_InputForm")->isEnabled());

    TDB_InputForm *form = openForm(window, 1);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(Globals::TDB_InputOpen);
    EXPECT_EQ(form->windowTitle(), "THERMO Input Window");
    // "No 1" carries the Num of the record shown.
    EXPECT_EQ(form->Label1->text(), "No 1");
    EXPECT_TRUE(form->Label9->isHidden());
    EXPECT_EQ(form->Text1->text(), "OH");
    EXPECT_EQ(Globals::TDB_InputName, "OH");
    EXPECT_EQ(form->Text11->text(), "O1H1");
    // 17.0073414 cut to five decimals.
    EXPECT_EQ(form->Text3->text(), "17.00734");
    EXPECT_EQ(form->Text5->text(), "");
    // 1.23456789012345E-05 shown with nine significant digits.
    EXPECT_EQ(form->Text8[0]->text(), "1.23456789E-05");
    EXPECT_EQ(form->Text9[0]->text(), "1");
    // Slot 3 (C) has no stored count, so its box is empty.
    EXPECT_EQ(form->Text9[2]->text(), "");
    EXPECT_EQ(form->Text10[0]->text(), "300.");
    EXPECT_EQ(form->Text10[1]->text(), "5000.");
    // Option1 spans Tbound to Tmax and Option2 spans Tmin to Tbound, using the shown temperature
    // texts.
    EXPECT_EQ(form->Option1->text(), "1000. < T < 5000.");
    EXPECT_EQ(form->Option2->text(), "300. < T < 1000.");
    EXPECT_TRUE(form->Option1->isChecked());
    EXPECT_EQ(form->Text6->toPlainText(), "REF1 ");
    EXPECT_EQ(form->Text7->toPlainText(), "first");
    // Element slots: the symbols of the usable rows, "--" and a locked box for the others.
    EXPECT_EQ(form->Label10[0]->text(), "O");
    EXPECT_EQ(form->Label10[4]->text(), "Ar");
    EXPECT_EQ(form->Label10[5]->text(), "--");
    // The sixth slot has no element row behind it, so its box is locked, while the fifth (Ar)
    // stays editable.
    EXPECT_TRUE(form->Text9[5]->isReadOnly());
    EXPECT_FALSE(form->Text9[4]->isReadOnly());
    EXPECT_TRUE(form->Text3->isReadOnly());
    EXPECT_EQ(visibleFrame(form), form->Frame1[0]);
    EXPECT_TRUE(
        form->Label6->text().contains("1. Click the OK button; the changes will be saved in the database."));

    // The upper range shows A1..A7, the lower one A8..A15.
    EXPECT_FALSE(form->Text8[0]->isHidden());
    EXPECT_TRUE(form->Text8[7]->isHidden());
    // Switching to the lower range swaps which coefficient boxes are visible.
    form->Option2->click();
    EXPECT_TRUE(form->Text8[0]->isHidden());
    EXPECT_FALSE(form->Text8[7]->isHidden());
    EXPECT_FALSE(form->Text8[14]->isHidden());

    // An edit not saved is dropped when the grid moves; every row refills the window.
    form->Text7->setPlainText("typed, not saved");
    // Row 3 is the first of the two HO2 records, so the duplicate label appears.
    window->GridEX1->setCurrentRow(3);
    EXPECT_EQ(form->Text1->text(), "HO2");
    EXPECT_EQ(form->Label1->text(), "No 3");
    EXPECT_FALSE(form->Label9->isHidden()); // a duplicate
    EXPECT_EQ(Globals::TDB_InputName, "HO2");
    window->GridEX1->setCurrentRow(1);
    // Back on row 1, the comment is reloaded from the store and the typed text is gone.
    EXPECT_EQ(form->Text7->toPlainText(), "first");
    EXPECT_TRUE(form->Label9->isHidden());
    EXPECT_EQ(TDB_InputForm::instance(), form);
}

TEST_F(InputFormFixture, OkComputesFormulaAndWeightAndWritesTheRow) {
    TDB *window = openInputDatabase();
    ASSERT_NE(window, nullptr);
    TDB_InputForm *form = openForm(window, 1);
    ASSERT_NE(form, nullptr);

    // The charge, which OH does not store, is typed as -1.
    form->Text5->setText("-1");
    form->Command1->click();

    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
    // The charge enters the formula ahead of the element parts as "E-1".
    EXPECT_EQ(form->Text11->text(), "E-1O1H1");
    EXPECT_EQ(form->Text3->text(), "17.00679");
    const QVariantList row = stored().at(0);
    EXPECT_EQ(row[4].toString(), "E-1O1H1");
    // Stored as every door stores it: to six decimals.
    EXPECT_EQ(row[20].toDouble(), 17.006791);
    EXPECT_DOUBLE_EQ(row[22].toDouble(), -1);
    // Field 37 stays 0 for a row whose name no other row carries.
    EXPECT_EQ(row[37].toInt(), 0);
    EXPECT_EQ(row[5].toDouble(), A1Stored);
    // The grid's formula column is refreshed from the same write.
    EXPECT_EQ(window->gridValue(1, 5).toString(), "E-1O1H1");
    // A successful write marks the THERMO window as needing a save.
    EXPECT_TRUE(window->MustSave);
    EXPECT_TRUE(form->isVisible());
}

TEST_F(InputFormFixture, AnOkThatChangedOnlyTheCommentKeepsEveryStoredNumber) {
    TDB *window = openInputDatabase();
    ASSERT_NE(window, nullptr);
    TDB_InputForm *form = openForm(window, 1);
    ASSERT_NE(form, nullptr);
    const QVariantList before = stored().at(0);

    // The CR LF pair in the comment is stored as a single blank: "second line".
    form->Text7->setPlainText("second\r\nline");
    form->Command1->click();

    const QVariantList after = stored().at(0);
    ASSERT_EQ(after.size(), before.size());
    // Every field except the comment must keep both its null state and its value.
    for (int field = 0; field < after.size(); ++field) {
        if (field == 40) {
            EXPECT_EQ(after[field].toString(), "second line");
        } else {
            EXPECT_EQ(after[field].isNull(), before[field].isNull()) << field;
            EXPECT_EQ(after[field], before[field]) << field;
        }
    }
    EXPECT_EQ(after[5].toDouble(), A1Stored);
    // The untouched Tmin keeps 299.9999, not the shown 300.
    EXPECT_EQ(after[33].toDouble(), 299.9999);

    // A typed temperature is stored with two decimals.
    form->Text10[0]->setText("300.456");
    form->Command1->click();
    EXPECT_EQ(stored().at(0)[33].toDouble(), 300.46);
}

// Position of a named column in Tables::TrmColumns, which the stored rows follow field by field;
// it is -1 for an unknown name.
int trm(const char *field) { return int(Tables::TrmColumns.indexOf(QString::fromLatin1(field))); }

// Each box of the window typed into as a user does, on row OH: what OK stores in the row, or the
// word that refuses it (with the row unchanged).
TEST_F(InputFormFixture, WhatIsTypedIsStoredAsTypedOrRefusedWithAWord) {
    // The reference already holds 5 characters, so of these 300 only 250 fit under the
    // 255-character limit.
    const QString pasted300 = QString(300, QLatin1Char('p'));
    const struct {
        const char *label;
        std::function<void(TDB_InputForm *)> type;
        QStringList words;                        // the boxes shown, in order
        std::vector<std::pair<const char *, QVariant>> stored; // fields after OK; none: refused
    } cases[] = {
        {"a name with blanks around it",
         [](TDB_InputForm *f) { typeOver(f->Text1, "  HO "); },
         {},
         {{"Species", "HO"}}},
        // Every reader looks a name up by its text, so the name is carried as typed.
        {"a name with a Greek letter",
         [](TDB_InputForm *f) { typeOver(f->Text1, QString::fromUtf8("H2O2\u03b1")); },
         {},
         {{"Species", QString::fromUtf8("H2O2\u03b1")}}},
        {"a phase with blanks around it", [](TDB_InputForm *f) { typeOver(f->Text4, " L "); }, {}, {{"St", "L"}}},
        {"a charge and a count with blanks around them",
         [](TDB_InputForm *f) {
             // Blanks are trimmed; Text9[1] is the H slot, so OH becomes O1H2, and with the charge
             // the formula is E-1O1H2.
             typeOver(f->Text5, " -1 ");
             typeOver(f->Text9[1], " 2 ");
         },
         {},
         {{"Ch", -1.0}, {"N2", 2.0}, {"MolFormula", "E-1O1H2"}}},
        {"a line break typed in the reference",
         [](TDB_InputForm *f) { typeLines(f->Text6, {"10 bar", "300 K"}); },
         {},
         {{"Reference", "10 bar 300 K"}}},
        {"a comment of two lines pasted",
         [](TDB_InputForm *f) {
             typeLines(f->Text7, {});
             pasteAtEnd(f->Text7, "first line\r\nsecond line\n");
         },
         {},
         {{"Comment", "first line second line"}}},
        // The coefficient shows "1.23456789E-05" for 1.23456789012345E-05, Tmin "300." for 299.9999.
        {"the shown coefficient typed again",
         [](TDB_InputForm *f) { typeOver(f->Text8[0], "1.23456789E-05"); },
         {},
         {{"A1", 1.23456789E-05}}},
        {"the shown Tmin typed again", [](TDB_InputForm *f) { typeOver(f->Text10[0], "300."); }, {}, {{"Tmin", 300.0}}},
        {"a coefficient typed with blanks around it",
         [](TDB_InputForm *f) { typeOver(f->Text8[2], " 2.5E-3 "); },
         {},
         {{"A3", 2.5E-3}}},
        {"300 characters pasted after the reference's 5",
         [pasted300](TDB_InputForm *f) { pasteAtEnd(f->Text6, pasted300); },
         {InputBoxes::MaximalLength +
          " The box holds 255 characters: of the 300 characters put in, 250 were taken."},
         {{"Reference", "REF1 " + QString(250, QLatin1Char('p'))}}},
        // The pasted piece begins with the R of the reference it replaces: still 288 put in.
        {"288 characters pasted over the whole reference",
         [](TDB_InputForm *f) {
             // The selection covers the whole old reference, so all 288 characters replace it and
             // the first 255 are kept, with nothing of "REF1 " left.
             QGuiApplication::clipboard()->setText(QString(288, QLatin1Char('R')));
             f->Text6->setFocus();
             f->Text6->selectAll();
             QTest::keyClick(f->Text6, Qt::Key_V, Qt::ControlModifier);
         },
         {InputBoxes::MaximalLength +
          " The box holds 255 characters: of the 288 characters put in, 255 were taken."},
         {{"Reference", QString(255, QLatin1Char('R'))}}},
        {"a name with blanks inside it",
         [](TDB_InputForm *f) { typeOver(f->Text1, "H O"); },
         {"The species name contains forbidden symbol(s)  ' ' (blank space); delete the symbol(s)."},
         {}},
    };
    // Each case gets its own database file (typed1.mdb, typed2.mdb, …), so a write in one case
    // cannot affect the next.
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        TDB *window = openInputDatabase(QStringLiteral("typed%1.mdb").arg(++n));
        ASSERT_NE(window, nullptr);
        TDB_InputForm *form = openForm(window, 1);
        ASSERT_NE(form, nullptr);
        const QList<QVariantList> before = stored();
        // Clears the recorded messages so only this case's words are compared.
        Prompt::Script::reset();

        c.type(form);
        form->Command1->click();

        EXPECT_EQ(Prompt::Script::texts(), c.words);
        // An empty stored list means OK must refuse, and every row must stay as it was.
        if (c.stored.empty()) {
            expectSameRows(stored(), before);
        } else {
            const QVariantList row = stored().at(0);
            for (const auto &[field, value] : c.stored) {
                // Numbers are compared as doubles and everything else as text.
                if (value.typeId() == QMetaType::Double) {
                    EXPECT_EQ(row[trm(field)].toDouble(), value.toDouble()) << field;
                } else {
                    EXPECT_EQ(row[trm(field)].toString(), value.toString()) << field;
                }
            }
            // Every field not typed into keeps its stored value, bit for bit.
            for (int f = 0; f < row.size(); ++f) {
                const QString name = Tables::TrmColumns[f];
                const bool typed = std::any_of(c.stored.begin(), c.stored.end(),
                                               [&](const auto &s) { return name == QLatin1String(s.first); });
                // MW and MolFormula are recomputed by OK from the boxes, and Info is also left out
                // of the bit-for-bit check.
                if (!typed && name != "Info" && name != "MW" && name != "MolFormula") {
                    EXPECT_EQ(row[f], before.at(0)[f]) << name.toStdString();
                }
            }
        }
        TDB_InputForm::unload();
        // Clearing MustSave before unloadWindow, as TearDown does, lets the window close so the
        // next case opens a fresh one.
        window->MustSave = false;
        window->unloadWindow();
    }
}

// One refused OK: the grid row to open, the edit to make, the single expected message, the tab
// page expected to be shown afterwards, and the box expected to receive focus.
struct Refusal {
    const char *label;
    int row;
    std::function<void(TDB_InputForm *)> edit;
    QString message;
    int page;
    std::function<QWidget *(TDB_InputForm *)> focus;
};

TEST_F(InputFormFixture, BadInputIsRefusedOnItsPageAndBoxAndNothingIsWritten) {
    TDB *window = openInputDatabase();
    ASSERT_NE(window, nullptr);
    // All cases share one window; the long-name case edits nothing, because the 17-character name
    // is already stored on row 5.
    const std::vector<Refusal> refusals = {
        {"a name another row carries", 1, [](TDB_InputForm *f) { f->Text1->setText("H2"); },
         "The species name has a duplicate, change the name.", 0, [](TDB_InputForm *f) { return f->Text1; }},
        {"an element box holding 0", 1, [](TDB_InputForm *f) { f->Text9[1]->setText("0"); },
         "Elemental content, please enter a positive integer or clear the text box.", 1,
         [](TDB_InputForm *f) { return f->Text9[1]; }},
        {"a bad coefficient of the lower range", 1, [](TDB_InputForm *f) { f->Text8[9]->setText("1.2.3"); },
         "Polynomial coefficients, please enter decimal numbers.", 2,
         [](TDB_InputForm *f) { return f->Text8[9]; }},
        {"letters in the charge", 1, [](TDB_InputForm *f) { f->Text5->setText("minus one"); },
         "Electronic charge, please enter an integer or clear the text box.", 0,
         [](TDB_InputForm *f) { return f->Text5; }},
        {"letters in Tmin", 1, [](TDB_InputForm *f) { f->Text10[0]->setText("3OO"); },
         "The low temperature Tmin, please enter a positive number.", 2,
         [](TDB_InputForm *f) { return f->Text10[0]; }},
        {"an empty name", 1, [](TDB_InputForm *f) { f->Text1->clear(); },
         "The species name is empty, enter a name.", 0, [](TDB_InputForm *f) { return f->Text1; }},
        {"a stored name too long for a record", 5, [](TDB_InputForm *) {},
         "A species name can have at most 16 characters.", 0, [](TDB_InputForm *f) { return f->Text1; }},
    };
    for (const Refusal &r : refusals) {
        TDB_InputForm *form = openForm(window, r.row);
        ASSERT_NE(form, nullptr) << r.label;
        // Starting on page 4 makes the switch to the page of the refused box observable.
        form->ShowFrame(4);
        const QList<QVariantList> before = stored();
        Prompt::Script::reset();

        r.edit(form);
        form->Command1->click();

        // Exactly one message per refusal.
        EXPECT_EQ(Prompt::Script::texts(), QStringList({r.message})) << r.label;
        EXPECT_EQ(visibleFrame(form), form->Frame1[r.page]) << r.label;
        EXPECT_EQ(form->TabStrip1->currentIndex(), r.page) << r.label;
        QWidget *box = r.focus(form);
        EXPECT_FALSE(box->isHidden()) << r.label;
        EXPECT_TRUE(focused(box)) << r.label;
        expectSameRows(stored(), before);
        // Nothing was written, so no save is pending.
        EXPECT_FALSE(window->MustSave) << r.label;
        // The next case starts from the stored row again.
        window->GridEX1->setCurrentRow(r.row == 1 ? 2 : 1);
    }
    // The coefficient refusal brought up the lower range that holds it.
    EXPECT_EQ(TDB_InputForm::instance()->Option2->isChecked(), true);
}

TEST_F(InputFormFixture, BoxLimitsAndWholeNumberBoxes) {
    TDB *window = openInputDatabase();
    ASSERT_NE(window, nullptr);
    TDB_InputForm *form = openForm(window, 1);
    ASSERT_NE(form, nullptr);

    form->Text1->clear();
    // 19 letters are typed, and the box keeps only the first 16.
    QTest::keyClicks(form->Text1, "ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(form->Text1->text(), "ABCDEFGHIJKLMNOP");

    // Element and charge boxes take whole numbers at once; letters stay for the OK to refuse.
    const struct {
        QString typed;
        QString shown;
    } counts[] = {{"2.6", "3"}, {"2.", "2"}, {"x1", "x1"}, {"-", "-"}};
    for (const auto &c : counts) {
        form->Text9[2]->setText(c.typed);
        EXPECT_EQ(form->Text9[2]->text(), c.shown) << c.typed.toStdString();
    }
    // The charge box rounds the same way: -1.4 becomes -1.
    form->Text5->setText("-1.4");
    EXPECT_EQ(form->Text5->text(), "-1");

    // Temperatures re-caption the range buttons as they are typed.
    form->Text10[2]->setText("1500.5");
    EXPECT_EQ(form->Option1->text(), "1500.5 < T < 5000.");
    EXPECT_EQ(form->Option2->text(), "300. < T < 1500.5");

    // A reference of 255 characters takes nothing more and says so.
    form->ShowFrame(3);
    form->Text6->setPlainText(QString(255, QLatin1Char('r')));
    form->Text6->moveCursor(QTextCursor::End);
    Prompt::Script::reset();
    // Both typed characters are refused, each with its own message, so two texts are recorded.
    QTest::keyClicks(form->Text6, "xy");
    EXPECT_EQ(form->Text6->toPlainText(), QString(255, QLatin1Char('r')));
    EXPECT_EQ(Prompt::Script::texts(),
              QStringList({"The maximal length is achieved.", "The maximal length is achieved."}));
    // Deleting still works at the limit and adds no message.
    QTest::keyClick(form->Text6, Qt::Key_Backspace);
    EXPECT_EQ(form->Text6->toPlainText().size(), 254);
    EXPECT_EQ(Prompt::Script::texts().size(), 2);
}

TEST_F(InputFormFixture, AFailedWriteLeavesTheRowAsItWas) {
    TDB *window = openInputDatabase();
    ASSERT_NE(window, nullptr);
    {
        Connection db(path);
        // Any update of Comment now aborts. The inner scope closes this connection before the form
        // opens.
        db.execute("CREATE TRIGGER refuse BEFORE UPDATE OF Comment ON Trm "
                   "BEGIN SELECT RAISE(ABORT, 'The record is locked.'); END;");
    }
    TDB_InputForm *form = openForm(window, 1);
    ASSERT_NE(form, nullptr);
    const QList<QVariantList> before = stored();

    // Both a name change and a comment change are pending, so the write reaches Comment and fails
    // as a whole.
    form->Text1->setText("OH2");
    form->Text7->setPlainText("refused");
    form->Command1->click();

    ASSERT_EQ(Prompt::Script::texts().size(), 1);
    EXPECT_TRUE(Prompt::Script::texts().first().startsWith("TDB#084. "))
        << Prompt::Script::texts().first().toStdString();
    expectSameRows(stored(), before);
    // Grid column 3 (name) and column 41 (comment) still show the stored values.
    EXPECT_EQ(window->gridValue(window->gridCurrentRow(), 3).toString(), "OH");
    EXPECT_EQ(window->gridValue(window->gridCurrentRow(), 41).toString(), "first");
    // The shared current name is not switched to the refused one.
    EXPECT_EQ(Globals::TDB_InputName, "OH");
    EXPECT_FALSE(window->MustSave);
    // What was typed stays for another OK.
    EXPECT_EQ(form->Text1->text(), "OH2");
    EXPECT_EQ(form->Text7->toPlainText(), "refused");
}

TEST_F(InputFormFixture, RenamingOneOfTwoDuplicatesClearsTheOthersDuplicateState) {
    TDB *window = openInputDatabase();
    ASSERT_NE(window, nullptr);
    // Field 37 of the second HO2 (Num 4) holds -5 before the rename.
    EXPECT_EQ(stored().at(3)[37].toInt(), -5);
    TDB_InputForm *form = openForm(window, 3);
    ASSERT_NE(form, nullptr);
    ASSERT_FALSE(form->Label9->isHidden());

    form->Text1->setText("HO2X");
    form->Command1->click();

    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
    EXPECT_EQ(stored().at(2)[2].toString(), "HO2X");
    // Once the names differ, field 37 is 0 on both former duplicates.
    EXPECT_EQ(stored().at(2)[37].toInt(), 0);
    EXPECT_EQ(stored().at(3)[37].toInt(), 0);
    EXPECT_TRUE(form->Label9->isHidden());
    EXPECT_EQ(Globals::TDB_InputName, "HO2X");
    // The grid stays on the renamed row.
    EXPECT_EQ(window->gridCurrentRow(), 3);
}

TEST_F(InputFormFixture, DoubleClickOnACellOpensThePageOfItsField) {
    TDB *window = openInputDatabase();
    ASSERT_NE(window, nullptr);
    GridEX *grid = window->GridEX1;
    const struct {
        const char *key;
        int page;
        std::function<QWidget *(TDB_InputForm *)> box;
        bool lowerRange;
    } clicks[] = {
        {"N2", 1, [](TDB_InputForm *f) { return f->Text9[1]; }, false},
        {"Tbound", 2, [](TDB_InputForm *f) { return f->Text10[2]; }, false},
        {"Comment", 3, [](TDB_InputForm *f) { return f->Text7; }, false},
        {"Species", 0, [](TDB_InputForm *f) { return f->Text1; }, false},
    };
    for (const auto &c : clicks) {
        // Model row 1 is grid row 2, which is H2.
        const QModelIndex cell = grid->model()->index(1, grid->columnNumber(c.key) - 1);
        // The cell must be on screen for its rectangle to receive the click.
        grid->scrollTo(cell);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        TDB_InputForm *form = TDB_InputForm::instance();
        ASSERT_NE(form, nullptr) << c.key;
        EXPECT_EQ(form->Text1->text(), "H2") << c.key;
        EXPECT_EQ(form->TabStrip1->currentIndex(), c.page) << c.key;
        EXPECT_TRUE(focused(c.box(form))) << c.key;
    }
    // Coefficient columns bring up their range; hidden ones are reached the same way.
    emit grid->cellDoubleClicked(grid->columnNumber("A9"));
    TDB_InputForm *form = TDB_InputForm::instance();
    EXPECT_TRUE(form->Option2->isChecked());
    EXPECT_FALSE(form->Text8[8]->isHidden());
    EXPECT_TRUE(focused(form->Text8[8]));
    emit grid->cellDoubleClicked(grid->columnNumber("A2"));
    EXPECT_TRUE(form->Option1->isChecked());
    EXPECT_TRUE(focused(form->Text8[1]));

    // The row number column and a read-only THERMO table open nothing.
    form->Command2->click();
    EXPECT_EQ(TDB_InputForm::instance(), nullptr);
    // Column 2 is the row number column.
    emit grid->cellDoubleClicked(2);
    EXPECT_EQ(TDB_InputForm::instance(), nullptr);
    // With the reaction window open the table is read-only, so the menu item and the toolbar
    // button are both disabled.
    QMdiSubWindow *reactions = openReactionWindow(window);
    EXPECT_FALSE(window->item("THERMOINPUTFORM")->isEnabled());
    EXPECT_FALSE(TDB::button("SHOWTDB_InputForm")->isEnabled());
    emit grid->cellDoubleClicked(grid->columnNumber("Species"));
    EXPECT_EQ(TDB_InputForm::instance(), nullptr);
    reactions->close();
}

TEST_F(InputFormFixture, CancelAndAnotherActiveWindowCloseIt) {
    TDB *window = openInputDatabase();
    ASSERT_NE(window, nullptr);
    // The toolbar button opens the form just as the menu item does.
    TDB::button("SHOWTDB_InputForm")->trigger();
    TDB_InputForm *form = TDB_InputForm::instance();
    ASSERT_NE(form, nullptr);
    form->Text7->setPlainText("not saved");
    // Cancel closes the form without writing, so the comment stays "first".
    form->Command2->click();
    EXPECT_EQ(TDB_InputForm::instance(), nullptr);
    EXPECT_FALSE(Globals::TDB_InputOpen);
    EXPECT_EQ(stored().at(0)[40].toString(), "first");
    // Closed, the window does not come back with a row change.
    window->GridEX1->setCurrentRow(2);
    EXPECT_EQ(TDB_InputForm::instance(), nullptr);

    // A minimized window is brought back, not refilled.
    form = openForm(window, 2);
    ASSERT_NE(form, nullptr);
    form->Text7->setPlainText("kept");
    form->showMinimized();
    // Triggering the menu item on a minimized form restores it and keeps the typed "kept" text.
    window->item("THERMOINPUTFORM")->trigger();
    EXPECT_EQ(TDB_InputForm::instance(), form);
    EXPECT_FALSE(form->isMinimized());
    EXPECT_EQ(form->Text7->toPlainText(), "kept");

    // Another child window becoming active closes it.
    QMdiSubWindow *other = openReactionWindow(window);
    // openReactionWindow ends with THERMO active, so activating the reaction window here is the
    // change of active child that closes the form.
    main->mdiArea()->setActiveSubWindow(other);
    EXPECT_EQ(TDB_InputForm::instance(), nullptr);
    EXPECT_FALSE(Globals::TDB_InputOpen);
    other->close();
}

TEST_F(InputFormFixture, NothingToOpenOnAnEmptyTable) {
    // A table with no records and a single element row.
    path = makeRecordDatabase("empty.mdb", {}, {{1, "O", 15.9994, 0}});
    TDB *window = open(path);
    ASSERT_NE(window, nullptr);
    // The menu item is disabled while the toolbar button stays enabled; neither the button nor a
    // direct call to InputForm opens a form.
    EXPECT_FALSE(window->item("THERMOINPUTFORM")->isEnabled());
    EXPECT_TRUE(TDB::button("SHOWTDB_InputForm")->isEnabled());
    TDB::button("SHOWTDB_InputForm")->trigger();
    window->InputForm();
    EXPECT_EQ(TDB_InputForm::instance(), nullptr);
}

} // namespace
