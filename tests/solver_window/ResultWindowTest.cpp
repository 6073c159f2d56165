// The result window as the user drives it: its pages and grids after a run is loaded, the
// checks of its entries, the settings it keeps for the rest of the program's run and the
// remembered print selection.

#include "ResultWindowFixture.h"
#include "common/state/Globals.h"
#include "common/widgets/Prompt.h"
#include "common/frame/Twips.h"
#include "solver/window/MenuForm.h"
#include "solver/window/UnboundGrid.h"
#include "support/TempProgram.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Unlike the file tests' fixture, this one builds no main window: each test gets its own temporary
// program and the start settings, and loadRun fills the window's Results directly, before Load_D
// builds the pages from them.
class ResultWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        program = std::make_unique<TempProgram>();
        ResultWindowStart::setStartSettings();
    }

    void TearDown() override {
        // The window is unloaded before the temporary program is removed; unloading also writes
        // the ticked print species into Globals::MenuPrintChecks, as the print-selection tests
        // check.
        MenuForm::unload();
        program.reset();
    }

    // The window with a run of these species and initial fractions, loaded as the reader hands
    // a run over.
    MenuForm *loadRun(const QStringList &names, const QList<double> &fractions) {
        MenuForm *form = MenuForm::load();
        SolverResultData &data = form->Results;
        const long n = long(names.size());
        // Results is reset first, so nothing from an earlier run stays in it.
        data = SolverResultData();
        data.ResultFilePath = program->file("run.sol");
        data.ResultFileName = "run.sol";
        data.ResultSpeciesCount = n;
        // Three quantities, time, temperature and density, come before the species, so three
        // species give 6 columns and the names Time(s), T(K), Ro followed by the species names.
        data.ResultColumnCount = n + 3;
        data.ResultQuantityNames = QStringList{"Time(s)", "T(K)", "Ro"} + names;
        // Species i goes at index i + 2: three species give a vector of 7 entries, with their
        // fractions at 3, 4 and 5 and zeros elsewhere.
        data.ResultInitialFractions.assign(std::size_t(n + 4), 0.0);
        for (long i = 1; i <= n; ++i)
            data.ResultInitialFractions[std::size_t(i + 2)] = fractions.value(i - 1);
        // Load_D shows these two times in Text2 and Text3 as 1.000000E-06 and 2.500000E-03.
        data.ResultFirstTime = 1e-6;
        data.ResultLastTime = 2.5e-3;
        form->Load_D();
        return form;
    }

    // A new run in a new window: the old one closed as the user closes it.
    MenuForm *reopen(const QStringList &names) {
        // Unloading the old window saves its print ticks, and the new window restores them; every
        // fraction is 1, so every species gets a row.
        MenuForm::unload();
        return loadRun(names, QList<double>(names.size(), 1.0));
    }

    static QStringList column(const UnboundGrid *grid, const QString &key) {
        QStringList out;
        const int c = grid->columnNumber(key) - 1;
        for (int r = 0; r < grid->rowCount(); ++r) {
            const QModelIndex index = grid->model()->index(r, c);
            // The print column holds check states; other columns have none, so the check role is
            // invalid there and the display text is read instead.
            const QVariant check = index.data(Qt::CheckStateRole);
            out << (check.isValid() ? QString(check.toInt() == Qt::Checked ? "x" : "-") : index.data().toString());
        }
        return out;
    }

    // Ticks (or unticks) the print box of the species shown in row r of the print grid.
    static void tick(MenuForm *form, int row, bool on = true) {
        // row counts from 1 in the shown order, after any sort; setting the check state through
        // the model reaches the window as a user's tick does, as the sort test shows.
        const QModelIndex index = form->GridEX2->model()->index(row - 1, form->GridEX2->columnNumber("CHE") - 1);
        form->GridEX2->model()->setData(index, on ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }

    static void showActive(MenuForm *form) {
        form->show();
        // Focus, key and mouse tests need the window active; a failed ASSERT here returns only
        // from this helper, so the test goes on and is marked failed.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }

    // A click on tab k of the window's tab strip.
    static void clickTab(MenuForm *form, int k) {
        // A real mouse click at the tab's centre, so the window handles the change as it does a
        // user's click, including the point-step check.
        QTest::mouseClick(form->TabStrip1, Qt::LeftButton, {}, form->TabStrip1->tabRect(k).center());
    }

    // A click on the header of a grid's column.
    static void clickHeader(UnboundGrid *grid, const QString &key) {
        QHeaderView *header = grid->horizontalHeader();
        // Header positions are in the header viewport's coordinates, and the click lands in the
        // middle of the section.
        const int section = grid->columnNumber(key) - 1;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                                 header->height() / 2));
    }

    static QList<int> shownPages(const MenuForm *form) {
        QList<int> pages;
        // Page k is frame k of Frame1; only one page is shown at a time, so the tests expect a
        // single index.
        for (int k = 0; k < 5; ++k)
            if (!form->Frame1[std::size_t(k)]->isHidden())
                pages << k;
        return pages;
    }

    std::unique_ptr<TempProgram> program;
};

TEST_F(ResultWindowTest, FreshWindowShowsTheStartSettingsAndTheAverageParameters) {
    // A window loaded without a run shows page 0, the start choices, 1 in each scaling box from
    // the start MenuScaleTexts, and the seven average parameters in GridEX3.
    MenuForm *form = MenuForm::load();
    EXPECT_EQ(MenuForm::loaded(), form);
    EXPECT_EQ(form->windowTitle(), "Result Pages");
    EXPECT_EQ(form->width(), twips(7300));
    EXPECT_EQ(form->height(), twips(5800));
    EXPECT_EQ(shownPages(form), QList<int>{0});
    for (QRadioButton *on : {form->Option4, form->Option10, form->Option11, form->Option13, form->Option6,
                             form->Option15, form->Option7, form->Option5})
        EXPECT_TRUE(on->isChecked()) << on->objectName().toStdString();
    for (QLineEdit *box : {form->Text1, form->Text5, form->Text12, form->Text4})
        EXPECT_EQ(box->text(), "1");
    EXPECT_FALSE(form->Check1->isChecked());
    for (QCheckBox *box : form->Check2)
        EXPECT_FALSE(box->isChecked());

    // "Pressure " and "Density " keep a trailing space in the grid text, and the comparison needs
    // it.
    EXPECT_EQ(column(form->GridEX3, "VAL"),
              QStringList({"Temperature", "Concentration", "Pressure ", "Density ", "Molecular Weight", "Enthalpy",
                           "Heat Capacity"}));
    EXPECT_EQ(column(form->GridEX3, "SYMB"), QStringList({"T", "Ctot", "P", "Ro", "M", "H", "Cp"}));
    EXPECT_EQ(column(form->GridEX3, "UNI"),
              QStringList({"K", "mol/cm^3", "atm", "g/cm^3", "g/mol", "kJ/mol", "J/K mol"}));
    EXPECT_EQ(form->GridEX1->rowCount(), 0);
    EXPECT_EQ(form->GridEX2->rowCount(), 0);
    EXPECT_TRUE(form->findChild<QLabel *>("Label8")->text().startsWith("Plotting Functions\n\nAverage parameters"));

    MenuForm::unload();
    EXPECT_EQ(MenuForm::loaded(), nullptr);
    MenuForm::unload(); // nothing loaded: nothing happens
}

// Fractions are divided by their sum: 2, 1, 1 give 0.5, 0.25, 0.25; 1, 0, 3 give 0.25, an empty
// cell for the zero, and 0.75; three zeros give no rows.
TEST_F(ResultWindowTest, SpeciesGridsShowTheNormalisedInitialFractions) {
    struct Case {
        QList<double> fractions;
        QStringList shown; // empty: the grids stay empty
    };
    const QList<Case> cases = {
        {{2, 1, 1}, {"5.00E-01", "2.50E-01", "2.50E-01"}},
        {{1, 0, 3}, {"2.50E-01", "", "7.50E-01"}},
        {{0, 0, 0}, {}},
    };
    for (const Case &c : cases) {
        // Each case gets a new window; nothing is ticked, so the unload saves no selection.
        MenuForm::unload();
        MenuForm *form = loadRun({"CH4", "O2", "N2"}, c.fractions);
        SCOPED_TRACE(c.shown.join(",").toStdString());
        EXPECT_EQ(form->Text10->text(), program->file("run.sol"));
        // With the cursor at the end of Text10, the end of a long path, which holds the file name,
        // stays in view.
        EXPECT_EQ(form->Text10->cursorPosition(), form->Text10->text().size());
        if (c.shown.isEmpty()) {
            EXPECT_EQ(form->GridEX1->rowCount(), 0);
            EXPECT_EQ(form->GridEX2->rowCount(), 0);
            continue;
        }
        for (UnboundGrid *grid : {form->GridEX1, form->GridEX2}) {
            EXPECT_EQ(column(grid, "Num"), QStringList({"1", "2", "3"}));
            EXPECT_EQ(column(grid, "Species"), QStringList({"CH4", "O2", "N2"}));
            EXPECT_EQ(column(grid, "MFinit"), c.shown);
            EXPECT_EQ(grid->columnCaption("MFinit"), "Initial fraction");
            EXPECT_EQ(grid->currentRow(), 1);
        }
        // The start settings leave no saved print selection, so no row is ticked.
        EXPECT_EQ(column(form->GridEX2, "CHE"), QStringList({"-", "-", "-"}));
        EXPECT_EQ(form->Text2->text(), "1.000000E-06");
        EXPECT_EQ(form->Text3->text(), "2.500000E-03");
    }
}

TEST_F(ResultWindowTest, HeaderClicksSortTheSpeciesGridsAndRowsKeepTheirSpecies) {
    // Fractions 1 to 4 sum to 10, giving 0.1 to 0.4 in species order.
    MenuForm *form = loadRun({"O2", "CH4", "N2", "AR"}, {1, 2, 3, 4});
    // The window is shown so that header clicks reach the grid; page 3 holds GridEX2.
    form->show();
    UnboundGrid *grid = form->GridEX2;
    form->TabStrip1->setCurrentIndex(3);
    // The first click sorts the names ascending and a second click sorts them descending; the Num
    // cell moves with its row, so AR, species 4, heads the ascending list.
    clickHeader(grid, "Species");
    EXPECT_EQ(column(grid, "Species"), QStringList({"AR", "CH4", "N2", "O2"}));
    EXPECT_EQ(column(grid, "Num"), QStringList({"4", "2", "3", "1"}));
    clickHeader(grid, "Species");
    EXPECT_EQ(column(grid, "Species"), QStringList({"O2", "N2", "CH4", "AR"}));

    // The tick of the shown row reaches the species of that row, not the one of that number.
    tick(form, 2); // N2
    // SpeciesChecked is indexed by species number, so N2, species 3, sets entry 3; its size of 7
    // here matches the column count of 4 species plus 3.
    EXPECT_EQ(form->SpeciesChecked, std::vector<bool>({false, false, false, true, false, false, false}));

    // Row 3 holds CH4 before the rows go back to species order; afterwards the current row is 1,
    // not the row CH4 moved to, while the tick stays with N2 in row 3.
    grid->setCurrentRow(3);
    clickHeader(grid, "Num");
    EXPECT_EQ(column(grid, "Species"), QStringList({"O2", "CH4", "N2", "AR"}));
    EXPECT_EQ(column(grid, "CHE"), QStringList({"-", "-", "x", "-"}));
    EXPECT_EQ(grid->currentRow(), 1);

    // The species grid sorted by its fractions: the current row's number is the species number.
    UnboundGrid *species = form->GridEX1;
    form->TabStrip1->setCurrentIndex(2);
    // Two clicks sort the fractions descending: AR 0.4, N2 0.3, CH4 0.2, O2 0.1.
    clickHeader(species, "MFinit");
    clickHeader(species, "MFinit");
    EXPECT_EQ(column(species, "Species"), QStringList({"AR", "N2", "CH4", "O2"}));
    species->setCurrentRow(2);
    // value(1) and value(2) read the Num and Species cells of the current row: row 2 is N2, whose
    // number is 3.
    EXPECT_EQ(species->value(1).toLongLong(), 3);
    EXPECT_EQ(species->value(2).toString(), "N2");
}

TEST_F(ResultWindowTest, PointStepIsCheckedWhenTheTabsAreEntered) {
    // Leaving page 0 by a tab click checks Text5: a number is cut to its integer part, so 2.7
    // becomes 2 and page 2 opens; zero, negatives, text and an empty box are refused and left as
    // typed.
    struct Case {
        QString text;
        bool refused;
        QString shownAfter;
    };
    const QList<Case> cases = {{"2.7", false, "2"}, {"0", true, "0"}, {"-3", true, "-3"}, {"abc", true, "abc"},
                               {"", true, ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        MenuForm::unload();
        MenuForm *form = loadRun({"CH4", "O2"}, {1, 1});
        showActive(form);
        Prompt::Script::reset();
        // The window is widened to 9000 twips so the test can see a refused change set the width
        // back to 7300.
        form->resize(twips(9000), form->height());
        form->Text5->setText(c.text);
        // The box holds the focus, as it does after typing; a refusal gives the focus back to it
        // with the text selected for retyping.
        form->Text5->setFocus();
        clickTab(form, 2);
        EXPECT_EQ(form->Text5->text(), c.shownAfter);
        if (c.refused) {
            ASSERT_EQ(Prompt::Script::shown().size(), 1);
            EXPECT_EQ(Prompt::Script::shown()[0].text, "Point presentation, please enter a positive integer.");
            EXPECT_EQ(Prompt::Script::shown()[0].icon, Prompt::Exclamation);
            EXPECT_EQ(Prompt::Script::shown()[0].title, "QUORVEL");
            // A refused change keeps page 0 shown and the tab strip on tab 0.
            EXPECT_EQ(shownPages(form), QList<int>{0});
            EXPECT_EQ(form->TabStrip1->currentIndex(), 0);
            EXPECT_EQ(form->width(), twips(7300));
            EXPECT_EQ(QApplication::focusWidget(), form->Text5);
            EXPECT_EQ(form->Text5->selectedText(), c.text);
        } else {
            EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
            EXPECT_EQ(shownPages(form), QList<int>{2});
        }
    }
}

TEST_F(ResultWindowTest, TimeScalingMustFitTheChosenAxis) {
    const QString nonzero = "X-axis scaling, please enter a nonzero number.";
    const QString positive = "X-axis scaling, for logarithmic scale a positive number is required.";
    struct Case {
        bool logAxis;
        QString text;
        QString message; // empty: accepted
    };
    // On the linear axis any nonzero number passes, negatives included; on the log axis only
    // positive numbers pass, and every refusal there uses the positive-number message; text that
    // is no number is refused like zero.
    const QList<Case> cases = {{false, "-2", ""},        {true, "-2", positive}, {false, "0", nonzero},
                               {true, "0", positive},    {true, "2.5E+3", ""},   {false, "x", nonzero},
                               {true, "", positive}};
    for (const Case &c : cases) {
        SCOPED_TRACE((c.text + (c.logAxis ? " log" : " lin")).toStdString());
        MenuForm::unload();
        // Each case gets a new window, since the axis choice is kept in Globals::TimeAxisLog
        // beyond the window's life.
        MenuForm *form = loadRun({"CH4", "O2"}, {1, 1});
        (c.logAxis ? form->Option4 : form->Option3)->click();
        form->Text1->setText(c.text);
        Prompt::Script::reset();
        bool bad = false;
        // TabGetF checks the page shown, here page 0; on a refusal it sets bad and selects the
        // box's text.
        form->TabGetF(bad);
        EXPECT_EQ(bad, !c.message.isEmpty());
        if (c.message.isEmpty()) {
            EXPECT_TRUE(Prompt::Script::texts().isEmpty());
        } else {
            EXPECT_EQ(Prompt::Script::texts(), QStringList{c.message});
            EXPECT_EQ(form->Text1->selectedText(), c.text);
        }
    }
}

TEST_F(ResultWindowTest, OtherPagesAreNotChecked) {
    // TabGetF checks only the current page's boxes: with page 1 shown, the invalid step in Text5
    // brings no message.
    MenuForm *form = loadRun({"CH4"}, {1});
    form->TabStrip1->setCurrentIndex(1);
    EXPECT_EQ(shownPages(form), QList<int>{1});
    form->Text5->setText("abc");
    Prompt::Script::reset();
    bool bad = false;
    form->TabGetF(bad);
    EXPECT_FALSE(bad);
    EXPECT_TRUE(Prompt::Script::texts().isEmpty());
}

TEST_F(ResultWindowTest, ScalingBoxesRefuseZeroAndEmpty) {
    MenuForm *form = loadRun({"CH4"}, {1});
    // TestTxErr refuses zero, an empty box and non-number text with the same message.
    for (const QString text : {"0", "", "abc"}) {
        form->Text4->setText(text);
        Prompt::Script::reset();
        bool bad = false;
        form->TestTxErr(form->Text4, bad);
        EXPECT_TRUE(bad);
        EXPECT_EQ(Prompt::Script::texts(), QStringList{"Scaling, please enter a nonzero number."});
    }
    form->Text4->setText("-0.5");
    // bad starts true to show that an accepted value clears it; negative scaling is accepted.
    bool bad = true;
    form->TestTxErr(form->Text4, bad);
    EXPECT_FALSE(bad);
}

TEST_F(ResultWindowTest, UnitChoicesChangeCaptionsAndUnits) {
    MenuForm *form = loadRun({"CH4"}, {1});
    EXPECT_EQ(form->Option8->text(), "Concentration, mol/cm^3");
    EXPECT_EQ(form->Option2->text(), "Concentration, mol/cm^3");

    // Option14 sets ConcUnits to 1 and Option13 sets it back to 0; the captions on both pages and
    // the concentration unit in GridEX3's second row follow the choice.
    form->Option14->click();
    EXPECT_EQ(Globals::ConcUnits, 1);
    EXPECT_EQ(form->Option8->text(), "Concentration, 1/cm^3");
    EXPECT_EQ(form->Option2->text(), "Concentration, 1/cm^3");
    EXPECT_EQ(column(form->GridEX3, "UNI")[1], "1/cm^3");

    // Option1 and Option6 switch the energy units; mid(5) takes rows 6 and 7, the enthalpy and
    // heat capacity units.
    form->Option1->click();
    EXPECT_FALSE(Globals::EnergyUnitsJ);
    EXPECT_EQ(column(form->GridEX3, "UNI").mid(5), QStringList({"kcal/mol", "cal/K mol"}));
    form->Option6->click();
    EXPECT_TRUE(Globals::EnergyUnitsJ);
    EXPECT_EQ(column(form->GridEX3, "UNI").mid(5), QStringList({"kJ/mol", "J/K mol"}));

    form->Option13->click();
    EXPECT_EQ(Globals::ConcUnits, 0);
    EXPECT_EQ(form->Option8->text(), "Concentration, mol/cm^3");
}

TEST_F(ResultWindowTest, SpeciesQuantityIsTheSameOnBothPages) {
    // Both pages set the same Globals::SpeciesQuantity: Option8 on page 2 and Option2 on page 3
    // mean 1, Option7 and Option5 mean 0, and the other page's button shows the new value once its
    // page is shown.
    MenuForm *form = loadRun({"CH4"}, {1});
    form->TabStrip1->setCurrentIndex(2);
    form->Option8->click();
    EXPECT_EQ(Globals::SpeciesQuantity, 1);
    form->TabStrip1->setCurrentIndex(3);
    EXPECT_TRUE(form->Option2->isChecked());
    form->Option5->click();
    EXPECT_EQ(Globals::SpeciesQuantity, 0);
    form->TabStrip1->setCurrentIndex(2);
    EXPECT_TRUE(form->Option7->isChecked());
}

TEST_F(ResultWindowTest, SettingsOutliveTheWindow) {
    MenuForm *form = loadRun({"CH4"}, {1});
    // Each clicked choice and typed value is kept in Globals, so a later window starts with them.
    for (QRadioButton *choice : {form->Option3, form->Option9, form->Option12, form->Option14, form->Option1,
                                 form->Option16, form->Option8})
        choice->click();
    form->Text1->setText("3");
    form->Text5->setText("4");
    form->Text12->setText("5");
    form->Text4->setText("6e-2");
    form->Check1->click();
    EXPECT_FALSE(Globals::TimeAxisLog);
    EXPECT_TRUE(Globals::SpeciesAxisLog);
    EXPECT_TRUE(Globals::AverAxisLog);
    EXPECT_TRUE(Globals::PrintViewData);

    form->close(); // the user closes the window
    // The closed window is destroyed by a deferred delete; sending those posted events first lets
    // loaded() report nullptr.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(MenuForm::loaded(), nullptr);
    // Text5's step is kept in slot 2 of MenuScaleTexts, and the narrow-columns setting, true at
    // start, is now off.
    EXPECT_EQ(Globals::MenuScaleTexts[2].toString(), "4");
    EXPECT_FALSE(Globals::MenuNarrowColumns);

    form = loadRun({"CH4"}, {1});
    // Option2 comes on too, since it shares SpeciesQuantity with Option8.
    for (QRadioButton *choice : {form->Option3, form->Option9, form->Option12, form->Option14, form->Option1,
                                 form->Option16, form->Option8, form->Option2})
        EXPECT_TRUE(choice->isChecked()) << choice->objectName().toStdString();
    EXPECT_EQ(form->Text1->text(), "3");
    EXPECT_EQ(form->Text5->text(), "4");
    EXPECT_EQ(form->Text12->text(), "5");
    EXPECT_EQ(form->Text4->text(), "6e-2");
    EXPECT_TRUE(form->Check1->isChecked());
    EXPECT_EQ(form->Option8->text(), "Concentration, 1/cm^3");
    EXPECT_EQ(column(form->GridEX3, "UNI").mid(5), QStringList({"kcal/mol", "cal/K mol"}));
    EXPECT_FALSE(Globals::TimeAxisLog);
}

// A bad species scaling shows its message at the double click: the message shows that the click
// asked for a plot.
TEST_F(ResultWindowTest, DoubleClickWhileAKeyIsHeldDoesNotPlot) {
    MenuForm *form = loadRun({"CH4", "O2"}, {1, 1});
    showActive(form);
    form->TabStrip1->setCurrentIndex(2);
    form->Text4->setText("0");
    UnboundGrid *grid = form->GridEX1;
    grid->setFocus();
    // The point lies in the second row's header, 5 pixels below its top, in the header viewport's
    // coordinates.
    const QPoint rowHeader(grid->verticalHeader()->width() / 2, grid->verticalHeader()->sectionViewportPosition(1) + 5);
    const auto doubleClick = [&] {
        Prompt::Script::reset();
        QTest::mouseDClick(grid->verticalHeader()->viewport(), Qt::LeftButton, {}, rowHeader);
        return Prompt::Script::texts();
    };
    const QStringList refused = {"Scaling, please enter a nonzero number."};

    // While Down is held in the grid, a double click brings no message and so asks for no plot;
    // after the release the same click meets the refused scaling in Text4, whose text is then
    // selected.
    QTest::keyPress(grid, Qt::Key_Down);
    EXPECT_TRUE(doubleClick().isEmpty());
    QTest::keyRelease(grid, Qt::Key_Down);
    EXPECT_EQ(doubleClick(), refused);
    EXPECT_EQ(form->Text4->selectedText(), "0");

    grid->setFocus();
    QTest::keyPress(grid, Qt::Key_Down);
    // Losing the focus ends the held key for the grid, so the double click asks for a plot again.
    form->Text1->setFocus(); // the grid loses the focus with the key still down
    EXPECT_EQ(doubleClick(), refused);

    grid->setFocus();
    // Control is tracked in GridCtrlDown while it is held, but it does not stop the plot.
    QTest::keyPress(grid, Qt::Key_Control);
    EXPECT_TRUE(form->GridCtrlDown);
    EXPECT_EQ(doubleClick(), refused);
    QTest::keyRelease(grid, Qt::Key_Control);
    EXPECT_FALSE(form->GridCtrlDown);
}

// --- Remembered print selection ------------------------------------------------------------------

TEST_F(ResultWindowTest, NoSaveYetTicksNothing) {
    // setStartSettings clears MenuPrintChecks, so before any save no row and no box is ticked.
    MenuForm *form = loadRun({"CH4", "O2"}, {1, 1});
    EXPECT_EQ(column(form->GridEX2, "CHE"), QStringList({"-", "-"}));
    for (QCheckBox *box : form->Check2)
        EXPECT_FALSE(box->isChecked());
}

TEST_F(ResultWindowTest, AtMostTheFirstTenTickedSpeciesAreRemembered) {
    QStringList names;
    for (int i = 1; i <= 12; ++i)
        names << QString("S%1").arg(i);
    MenuForm *form = reopen(names);
    // The rows are ticked from the last one up, yet the ten saved names are S1 to S10, the first
    // ten in row order.
    for (int r = 12; r >= 1; --r)
        tick(form, r);
    form->Check2[0]->setChecked(true);
    form->Check2[4]->setChecked(true);
    MenuForm::unload();

    // Slot 10 holds the index of the last saved name: ten names fill slots 11 to 20, so it holds
    // 20.
    EXPECT_EQ(Globals::MenuPrintChecks[10].toLongLong(), 20);
    for (int k = 11; k <= 20; ++k)
        EXPECT_EQ(Globals::MenuPrintChecks[std::size_t(k)].toString(), names[k - 11]);

    form = reopen(names);
    EXPECT_EQ(column(form->GridEX2, "CHE"),
              QStringList({"x", "x", "x", "x", "x", "x", "x", "x", "x", "x", "-", "-"}));
    QList<bool> checks;
    for (QCheckBox *box : form->Check2)
        checks << box->isChecked();
    // Check2 boxes 0 and 4 come back ticked as well.
    EXPECT_EQ(checks, QList<bool>({true, false, false, false, true, false, false}));
}

TEST_F(ResultWindowTest, RememberedNamesMatchInTheirLetterCase) {
    // Row 2 ticks OH, which the next reopen saves.
    MenuForm *form = reopen({"H2", "OH", "O"});
    tick(form, 2);
    // Names must match exactly: the remembered OH ticks row 4, not oh in row 1, and a run with
    // only oh ticks nothing.
    form = reopen({"oh", "H2", "O", "OH"});
    EXPECT_EQ(column(form->GridEX2, "CHE"), QStringList({"-", "-", "-", "x"}));
    form = reopen({"oh", "H2"});
    EXPECT_EQ(column(form->GridEX2, "CHE"), QStringList({"-", "-"}));
}

TEST_F(ResultWindowTest, TickTypedJustBeforeClosingIsRemembered) {
    MenuForm *form = loadRun({"CH4", "O2", "N2"}, {1, 1, 1});
    showActive(form);
    form->TabStrip1->setCurrentIndex(3);
    UnboundGrid *grid = form->GridEX2;
    grid->setFocus();
    // The space key on the print cell of row 2 ticks O2; closing right after still saves it, so a
    // tick typed on the keyboard counts without any further event.
    grid->setCurrentIndex(grid->model()->index(1, grid->columnNumber("CHE") - 1));
    QTest::keyClick(grid, Qt::Key_Space);
    form->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // One name sits in slot 11, so slot 10 holds 11.
    EXPECT_EQ(Globals::MenuPrintChecks[10].toLongLong(), 11);
    EXPECT_EQ(Globals::MenuPrintChecks[11].toString(), "O2");
}

TEST_F(ResultWindowTest, ShorterSaveRestoresOnlyItsOwnNames) {
    const QStringList names = {"A", "B", "C", "D", "E", "F", "G", "H", "I"};
    MenuForm *form = reopen(names);
    for (int r = 1; r <= 8; ++r)
        tick(form, r);
    // This save's eight names fill slots 11 to 18.
    form = reopen(names); // saved A..H
    for (int r = 1; r <= 8; ++r)
        tick(form, r, false);
    for (int r : {3, 5, 9})
        tick(form, r);
    form = reopen(names); // saved C, E, I over the earlier names

    EXPECT_EQ(Globals::MenuPrintChecks[10].toLongLong(), 13);
    EXPECT_EQ(Globals::MenuPrintChecks[14].toString(), "D"); // left from the earlier save
    EXPECT_EQ(Globals::MenuPrintChecks[18].toString(), "H");
    EXPECT_EQ(column(form->GridEX2, "CHE"), QStringList({"-", "-", "x", "-", "x", "-", "-", "-", "x"}));
}

} // namespace
