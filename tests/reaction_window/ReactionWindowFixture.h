#pragma once
// Reaction windows in the main window of a private program folder. The THERMO database at
// ThermoPath holds the GRI-Mech 3.0 species (pasted from thermo30.dat as a user would) and the
// cation HCO+ made from the HCO record; reaction databases are copies of the empty template with
// the rows a test gives, opened through File > Open as a user opens them.

#include "charts/PLOT.h"
#include "common/storage/Connection.h"
#include "common/state/Globals.h"
#include "common/widgets/GridEX.h"
#include "common/widgets/Prompt.h"
#include "common/storage/Recordset.h"
#include "common/storage/Tables.h"
#include "reactions/window/RDB.h"
#include "shell/DocumentOpening.h"
#include "support/GriThermo.h"
#include "support/MainWindowFixture.h"
#include "support/StoredReactions.h"
#include "support/TableRows.h"
#include "solver/window/MenuForm.h"
#include "solver/window/SOL_RUN.h"
#include "thermo/window/TDB.h"
#include "textio/ThermoPaste.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QToolBar>

class ReactionWindowFixture : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        main->resize(1200, 800);
        Globals::PasteNameBy16 = true;
        Globals::ThermoPasteNoAsk = false;
        ThermoPaste::RememberedAnswer = -9999;
        Globals::ThermoPath = thermo = gri30Thermo();
        Prompt::Script::reset();
    }

    void TearDown() override {
        for (RDB *window : RDB::openWindows()) {
            window->MustSave = false;
            window->unloadWindow();
        }
        QTest::qWait(5);
        MainWindowFixture::TearDown();
    }

    // Closes every window but the reaction windows without their questions: the result window,
    // the run dialog, charts, text documents and the THERMO window.
    void closeOtherWindows() {
        MenuForm::unload();
        SOL_RUN::unload();
        for (PLOT *chart : PLOT::openWindows()) {
            chart->LoadFailed = true;
            chart->unloadWindow();
        }
        for (RES_ShowFile *text : textWindows())
            text->unloadWindow();
        if (TDB *window = TDB::instance()) {
            window->MustSave = false;
            window->unloadWindow();
        }
    }

    QString gri30Thermo() { return griThermoWithCation(*program, QStringLiteral("GRI30.mdb")); }

    // A copy of the empty reaction template holding the reactions, numbered 1, 2, ... in order;
    // the rate is 1E13, 0, 1000 unless a reaction gives its own.
    QString reactionDatabase(const QString &name, const QList<StoredReaction> &reactions) {
        return storedReactionsDatabase(*program, name, reactions, {{"A", 1.0e13}, {"n", 0.0}, {"E", 1000.0}});
    }

    // Three valid reactions and two invalid ones.
    QString mixedDatabase(const QString &name = QStringLiteral("mixed.mdb")) {
        return reactionDatabase(name, {{{"O", "H2"}, {"H", "OH"}},
                                       {{"O", "H2"}, {"OH"}},
                                       {{"H", "O2"}, {"HO2"}},
                                       {{"HCO+"}, {"H", "CO"}},
                                       {{"H", "O2", "M"}, {"HO2", "M"}}});
    }

    // Opens path as the user does: File > Open and the file chosen in the dialog.
    RDB *open(const QString &path) {
        Prompt::Script::file(path);
        Module1::OpenDocument(QString());
        RDB *window = RDB::findOpen(path);
        if (window)
            settle(window);
        return window;
    }

    // Lets the deferred work of a window run out.
    static void settle(RDB *window) {
        EXPECT_TRUE(QTest::qWaitFor([window] {
            return !window->Timer2->isActive() && !window->Timer4->isActive() && !window->Timer3->isActive();
        }));
        QTest::qWait(10);
    }

    // Values of a grid column (field ordinal) in display order.
    static QStringList column(RDB *window, const char *field) {
        QStringList values;
        for (int row = 1; row <= window->GridEX1->rowCount(); ++row) {
            const QVariant value = window->reactionGrid().value(row, reactionColumn(field));
            values << (value.isNull() ? QStringLiteral("<null>") : value.toString());
        }
        return values;
    }

    static QList<QVariantList> rows(const QString &path) {
        return rowsOf(path, QStringLiteral("SELECT * FROM [Reactions] ORDER BY Num;"));
    }

    // Writes a cell of the current view as the user's edit does.
    static void editCell(RDB *window, int row, const QString &key, const QVariant &value) {
        GridEX *grid = window->GridEX1;
        const int field = grid->columnNumber(key) - 1;
        ASSERT_TRUE(grid->model()->setData(grid->model()->index(row - 1, field), value, Qt::EditRole));
    }

    QAction *toolbarButton(const char *key) const {
        for (QAction *action : main->Toolbar4->actions())
            if (action->objectName() == QLatin1String(key))
                return action;
        return nullptr;
    }

    QString thermo;
};
