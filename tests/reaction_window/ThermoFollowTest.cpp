// The reaction window under a THERMO database that changes while it is open: every door that
// changes the THERMO database (Save, Close answered No, Replace with Saved Copy, Connect) leaves the
// window's checks, its paste, its mechanism document and its solver file seeing the database as it
// is then. The THERMO species H2 is renamed H2X without a save before the reaction window opens.

#include "ReactionWindowFixture.h"

#include "common/state/SOL_Module.h"
#include "documents/RES_ShowFile.h"
#include "reactions/window/RDB_InputForm.h"
#include "shell/ThermoConnection.h"
#include "support/GriThermo.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QTextEdit>

namespace {

enum class Door { Save, CloseNo, Replace, Connect };

struct Case {
    const char *name;
    Door door;
    bool h2Back; // the THERMO database holds H2 again (else H2X)
};

} // namespace

class ThermoFollowTest : public ReactionWindowFixture {
protected:
    // The document of the window's view as the File menu writes it, from its text window.
    QString document(RDB *window) {
        const qsizetype before = textWindows().size();
        window->CreateQVDB(Globals::AssistPath + QStringLiteral("QVRM04.TMP"));
        if (textWindows().size() == before)
            return {};
        return textWindows().last()->RichTextBox1->toPlainText();
    }
};

TEST_F(ThermoFollowTest, TheWindowSeesTheThermoDatabaseAsItIsAfterEachDoor) {
    const Case cases[] = {
        {"Save keeps the rename", Door::Save, false},
        {"Close answered No brings H2 back", Door::CloseNo, true},
        {"Replace with Saved Copy brings H2 back", Door::Replace, true},
        {"Connect to a database that holds H2", Door::Connect, true},
    };
    const QString other = griThermoWithCation(*program, QStringLiteral("Other.mdb"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Globals::ThermoPath = thermo;
        ASSERT_TRUE(ThermoConnection::OpenThermoWindow(thermo));
        TDB *thermoWindow = TDB::instance();
        ASSERT_NE(thermoWindow, nullptr);
        // The rename as the grid writes it: into the file, the saved copy still holding H2.
        Connection(thermo).execute(QStringLiteral("UPDATE [Trm] SET Species = 'H2X' WHERE Species = 'H2';"));
        thermoWindow->MustSave = true;

        const QString path = reactionDatabase(QStringLiteral("follow-%1.mdb").arg(int(c.door)),
                                              {{{"O", "H2"}, {"H", "OH"}}, {{"H", "O2"}, {"HO2"}}});
        RDB *window = open(path);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(column(window, "Info"), (QStringList{"-1", "0"}));

        Prompt::Script::reset();
        switch (c.door) {
        case Door::Save:
            thermoWindow->SAVETHERMO_Click();
            break;
        case Door::CloseNo:
            Prompt::Script::answer(Prompt::No);
            thermoWindow->unloadWindow();
            break;
        case Door::Replace:
            Prompt::Script::answer(Prompt::Yes);
            thermoWindow->REPLCOPY_Click();
            break;
        case Door::Connect:
            Prompt::Script::answer(Prompt::Yes); // the save question of the window that closes
            ThermoConnection::OpenTher(other);
            break;
        }
        settle(window);
        main->mdiArea()->setActiveSubWindow(window->subWindow());

        // The window's checks: the grid's validity and the status line of row 1.
        EXPECT_EQ(column(window, "Info"), (c.h2Back ? QStringList{"0", "0"} : QStringList{"-1", "0"}));
        window->GridEX1->setCurrentRow(1);
        QString status;
        window->ShowErrors(status);
        EXPECT_EQ(status.trimmed(),
                  c.h2Back ? QString() : QStringLiteral("The species 'H2' isn't declared in the THERMO table."));

        // A paste of a reaction with H2X is valid only while THERMO holds H2X.
        QGuiApplication::clipboard()->setText(QStringLiteral("H2X + O = H + OH   1.0E13  0  1000\r\n"));
        window->ClipPaste(false, false);
        settle(window);
        QString pastedInfo;
        for (const QVariantList &row : rows(path))
            if (row.value(reactionColumn("R1")).toString() == QLatin1String("H2X") ||
                row.value(reactionColumn("R2")).toString() == QLatin1String("H2X"))
                pastedInfo = row.value(reactionColumn("Info")).toString() +
                             (row.value(reactionColumn("Enabled")).toBool() ? " on" : " off");
        EXPECT_EQ(pastedInfo, c.h2Back ? QStringLiteral("-1 off") : QStringLiteral("0 on"));

        // The mechanism document holds the reaction with H2 exactly when THERMO does.
        const QString text = document(window);
        EXPECT_EQ(text.contains(QStringLiteral("O + H2 <=> H + OH")), c.h2Back) << text.toStdString();
        EXPECT_EQ(text.contains(QStringLiteral("H2X + O <=> H + OH")), !c.h2Back);
        main->mdiArea()->setActiveSubWindow(window->subWindow());

        // The solver file: as many reactions as the database has valid rows now.
        bool failed = true;
        QString target;
        Prompt::Script::reset();
        window->NewSOL(failed, true, target);
        EXPECT_FALSE(failed);
        const QString solver = QString::fromUtf8(TempProgram::readAll(target));
        EXPECT_EQ(solver.contains(QStringLiteral("H2X")), !c.h2Back);
        EXPECT_FALSE(solver.contains(QStringLiteral("isn't declared")));

        closeOtherWindows();
        window->MustSave = false;
        window->unloadWindow();
        QTest::qWait(5);
        // The next case starts from the database with H2.
        Connection(thermo).execute(QStringLiteral("UPDATE [Trm] SET Species = 'H2' WHERE Species = 'H2X';"));
    }
}

// A reaction stored invalid while THERMO lacked one of its species is enabled again once the
// species is back; a valid row keeps what it holds.
TEST_F(ThermoFollowTest, EnabledFollowsTheSpeciesBack) {
    Connection(thermo).execute(QStringLiteral("UPDATE [Trm] SET Species = 'H2X' WHERE Species = 'H2';"));
    const QString path = reactionDatabase(QStringLiteral("enabled.mdb"),
                                          {{{"O", "H2"}, {"H", "OH"}}, {{"H", "O2"}, {"HO2"}}});
    RDB *window = open(path);
    ASSERT_NE(window, nullptr);
    const auto enabled = [window] {
        QList<bool> on;
        for (const QString &value : column(window, "Enabled"))
            on << (value != QLatin1String("0") && value != QLatin1String("<null>"));
        return on;
    };
    EXPECT_EQ(enabled(), (QList<bool>{false, true}));
    Connection(thermo).execute(QStringLiteral("UPDATE [Trm] SET Species = 'H2' WHERE Species = 'H2X';"));
    window->followThermo();
    EXPECT_EQ(column(window, "Info"), (QStringList{"0", "0"}));
    EXPECT_EQ(enabled(), (QList<bool>{true, true}));
}

// The other door by which an invalid row becomes valid: the input window names a species the THERMO
// database holds. The row is enabled with its verdict; a valid row edited there keeps what it holds.
TEST_F(ThermoFollowTest, TheInputWindowEnablesARowItMakesValid) {
    struct Case {
        const char *what;
        const char *reactant; // the second reactant stored
        QStringList infoBefore, infoAfter, enabledAfter;
    };
    const Case cases[] = {
        {"an undeclared species corrected", "H2X", {"-1", "0"}, {"0", "0"}, {"-1", "-1"}},
        {"a valid row edited", "H2", {"0", "0"}, {"0", "0"}, {"-1", "-1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = reactionDatabase(QStringLiteral("input-%1.mdb").arg(c.reactant),
                                              {{{"O", c.reactant}, {"H", "OH"}}, {{"H", "O2"}, {"HO2"}}});
        RDB *window = open(path);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(column(window, "Info"), c.infoBefore);
        window->GridEX1->setCurrentRow(1);
        window->InputForm();
        RDB_InputForm *form = RDB_InputForm::instance();
        ASSERT_NE(form, nullptr);
        form->Text1[1]->setText("H2");
        form->Command1->click();
        settle(window);
        EXPECT_EQ(column(window, "Reaction").value(0), "O + H2 <=> H + OH");
        EXPECT_EQ(column(window, "Info"), c.infoAfter);
        QStringList enabled;
        for (const QVariantList &row : rows(path))
            enabled << row.value(reactionColumn("Enabled")).toString();
        EXPECT_EQ(enabled, c.enabledAfter);
        RDB_InputForm::unload();
        window->MustSave = false;
        window->unloadWindow();
        QTest::qWait(5);
    }
}
