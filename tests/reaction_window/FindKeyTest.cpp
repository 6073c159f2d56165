// Ctrl+F typed in a database window opens its Find box, and what the user types next goes into
// that box, replacing the pattern it proposes.

#include "reaction_window/ReactionWindowFixture.h"
#include "reactions/window/RDB_Find.h"
#include "search/TDB_FindSelect.h"
#include "shell/ThermoConnection.h"
#include "thermo/window/TDB.h"

#include <QApplication>
#include <functional>

namespace {

class FindKey : public ReactionWindowFixture {
protected:
    void TearDown() override {
        RDB_Find::unload();
        TDB_FindSelect::unload();
        if (TDB *window = TDB::instance()) {
            window->MustSave = false;
            window->unloadWindow();
        }
        ReactionWindowFixture::TearDown();
    }

    // Types Ctrl+F into the window's grid and then the text into whatever has the keyboard.
    static void findByKeyboard(MDIForm1 *main, GridEX *grid, const QString &text) {
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([main] { return QApplication::activeWindow() == main; }));
        grid->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([grid] { return QApplication::focusWidget() == grid; }));
        QTest::keyClick(grid, Qt::Key_F, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([grid] { return QApplication::focusWidget() != grid; }));
        QTest::keyClicks(QApplication::focusWidget(), text);
    }
};

TEST_F(FindKey, TypedTextGoesIntoTheFindBoxOfEachDatabaseWindow) {
    // The THERMO window: its Find box holds the species pattern.
    ASSERT_TRUE(ThermoConnection::OpenThermoWindow(thermo));
    TDB *thermoWindow = TDB::instance();
    ASSERT_NE(thermoWindow, nullptr);
    findByKeyboard(main, thermoWindow->GridEX1, QStringLiteral("CH4"));
    ASSERT_NE(TDB_FindSelect::instance(), nullptr);
    QLineEdit *pattern = TDB_FindSelect::instance()->Text1;
    EXPECT_TRUE(QTest::qWaitFor([pattern] { return pattern->text() == QLatin1String("CH4"); }))
        << pattern->text().toStdString();
    TDB_FindSelect::unload();

    // The reaction window: its Find box proposes "*", and the typed name replaces it.
    RDB *reactions = open(mixedDatabase());
    ASSERT_NE(reactions, nullptr);
    findByKeyboard(main, reactions->GridEX1, QStringLiteral("HO2"));
    ASSERT_NE(RDB_Find::instance(), nullptr);
    pattern = RDB_Find::instance()->Text10;
    EXPECT_TRUE(QTest::qWaitFor([pattern] { return pattern->text() == QLatin1String("HO2"); }))
        << pattern->text().toStdString();
}

} // namespace
