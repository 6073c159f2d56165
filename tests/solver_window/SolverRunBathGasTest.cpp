// A bath gas that no reaction names (N2 of a hydrogen-air mixture) given through the run dialog's
// "Add species": it enters the solver file's species list and the results, and the run equals the
// run of the same mechanism with a reaction that names N2 and does nothing.

#include "common/state/SOL_Module.h"
#include "reaction_window/ReactionWindowFixture.h"
#include "solver/SolverProgramResults.h"
#include "solver/window/MenuForm.h"
#include "solver/window/SOL_RUN.h"
#include "solver/window/UnboundGrid.h"
#include "solver_window/FractionTyping.h"
#include "support/GriReactions.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace {

// Converts to std::string so that a failed EXPECT_EQ prints the text itself.
std::string str(const QString &text) { return text.toStdString(); }

// Hydrogen oxidation with the rates of GRI-Mech 3.0; no reaction names N2, not even as a collider.
const QString HydrogenMechanism = QStringLiteral(
    "H+O2<=>O+OH 2.65E16 -0.6707 17041.\n"
    "O+H2<=>H+OH 3.87E04 2.7 6260.\n"
    "OH+H2<=>H+H2O 2.16E08 1.51 3430.\n"
    "2OH<=>O+H2O 3.57E04 2.4 -2110.\n"
    "H+O2+M<=>HO2+M 2.80E18 -0.86 0.\n"
    " O2/0./ H2O/0./\n"
    "H+O2+O2<=>HO2+O2 2.08E19 -1.24 0.\n"
    "H+O2+H2O<=>HO2+H2O 11.26E18 -0.76 0.\n"
    "2H+M<=>H2+M 1.0E18 -1.0 0.\n"
    " H2/0./ H2O/0./\n"
    "H+OH+M<=>H2O+M 2.2E22 -2.0 0.\n"
    " H2O/3.65/\n"
    "HO2+H<=>O+H2O 3.97E12 0 671.\n"
    "HO2+H<=>O2+H2 4.48E13 0 1068.\n"
    "HO2+H<=>2OH 0.84E14 0 635.\n"
    "HO2+O<=>O2+OH 2.0E13 0 0.\n"
    "HO2+OH<=>H2O+O2 1.45E13 0 -500.\n");

// A reaction that names N2 and has no rate.
const QString DummyReaction = QStringLiteral("H+N2<=>H+N2 0.0 0.0 0.0\n");

// Builds a reaction database from CHEMKIN text, opens the run dialog on it, runs the solver
// program on SOLTMP.txt and reads back that file's species and temperature records.
class SolverRunBathGasTest : public ReactionWindowFixture {
protected:
    void SetUp() override {
        ReactionWindowFixture::SetUp();
        main->MDILoadConstants();
        // An empty path from the copy means there is no solver program to run, so the test stops
        // here.
        ASSERT_FALSE(program->copySolverProgram().isEmpty());
        // Every run writes to and is read back from this file.
        solverFile = program->file(QStringLiteral("SOLTMP.txt"));
        Globals::KeepConsoleOpen = 0;
        Globals::MainWasMaximized = false;
    }

    void TearDown() override {
        // The result window, the run dialog and the text windows are unloaded before the base
        // fixture tears down.
        MenuForm::unload();
        SOL_RUN::unload();
        for (RES_ShowFile *text : textWindows())
            text->unloadWindow();
        ReactionWindowFixture::TearDown();
    }

    // A reaction database of the CHEMKIN text, read as the paste reads it.
    QString mechanismDatabase(const QString &name, const QString &text) {
        // Returns the path of the database written under `name`, which open() then takes.
        return reactionsDatabase(*program, name, readReactions(text));
    }

    // Returns null when the database window does not open; otherwise returns whatever dialog is
    // loaded after the wait, which can be null if it never showed.
    SOL_RUN *runDialog(const QString &database) {
        RDB *window = open(database);
        EXPECT_NE(window, nullptr);
        if (!window)
            return nullptr;
        window->item("RDB_RUNWITHDB")->trigger();
        // The dialog shows through the event loop, so the test polls for up to 5 s.
        EXPECT_TRUE(QTest::qWaitFor([] { return SOL_RUN::loaded() && SOL_RUN::loaded()->isVisible(); }, 5000));
        return SOL_RUN::loaded();
    }

    static QStringList gridNames(SOL_RUN *dialog) {
        QStringList names;
        // The fractions are kept in grid order, so the names come back in that order.
        for (const SOL_RUN::SpeciesFraction &species : dialog->SpeciesFractions)
            names << species.name;
        return names;
    }

    struct Outcome {
        QStringList fileSpecies;   // the names of the solver file's THERMO block
        QStringList resultSpecies; // the species of the result window
        std::vector<double> initialFractions;
        // For example, with records (1.0E-4 s, 1300 K) and (2.0E-4 s, 1500 K), the delay is 1.0E-4
        // + 1.0E-4 * 100 / 200 = 1.5E-4 s.
        double ignitionDelay = 0; // the time T first passes T0 + 400 K, between records linearly
    };

    // Stoichiometric hydrogen-air at 1000 K and 1 atm, adiabatic at constant pressure, to 2 ms.
    Outcome run(SOL_RUN *dialog) {
        Outcome outcome;
        dialog->Text1->setText("1");
        dialog->Text3->setText("1000");
        dialog->Option3->setChecked(true);
        dialog->Option2->setChecked(true);
        dialog->Text4[0]->setText("0");
        dialog->Text4[1]->setText("0.002");
        dialog->Text4[5]->setText("100000");
        dialog->Text4[6]->setText("1");
        dialog->Text4[7]->setText("10000");
        // The mole fractions sum to 1 (0.2958 + 0.1479 + 0.5563), and H2 to O2 is 2 to 1.
        for (const auto &[name, fraction] : {std::pair{"H2", "0.2958"}, {"O2", "0.1479"}, {"N2", "0.5563"}})
            typeFraction(dialog->GridEX1, name, fraction);
        Prompt::Script::reset();
        // Yes to "Show output?" opens the result window that is read below.
        Prompt::Script::answer(Prompt::Yes);
        dialog->Command5->click();
        EXPECT_EQ(str(Prompt::Script::texts().join('|')),
                  "The chemical kinetics problem has been successfully solved.\r\n\r\nShow output?");

        const QString text = QString::fromUtf8(TempProgram::readAll(solverFile));
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        // Each THERMO species takes four lines, and its name is the second blank-separated field
        // of the first one. Reading stops at " End".
        const qsizetype thermo = lines.indexOf(QStringLiteral(" THERMO"));
        for (qsizetype i = thermo + 1; i < lines.size() && lines[i] != QLatin1String(" End"); i += 4)
            outcome.fileSpecies << lines[i].section(QLatin1Char(' '), 1, -1, QString::SectionSkipEmpty)
                                       .section(QLatin1Char(' '), 0, 0);
        // The tenth line of the file gives the species count, which must match the names found.
        EXPECT_EQ(str(lines.value(9)), " " + std::to_string(outcome.fileSpecies.size()) + " !Species");

        if (MenuForm *form = MenuForm::loaded()) {
            // Index 0 of SpeciesNames is skipped, and the next fileSpecies.size() names are the
            // species.
            outcome.resultSpecies = form->SpeciesNames.mid(1, outcome.fileSpecies.size());
            outcome.initialFractions = form->InitialFractions;
        }
        const SolverProgramResults::Results results = SolverProgramResults::read(
            SolverProgramResults::readFile(solverFile.toStdString()), int(outcome.fileSpecies.size()));
        EXPECT_TRUE(results.finished);
        for (std::size_t r = 1; r < results.records.size(); ++r) {
            const std::vector<double> &a = results.records[r - 1], &b = results.records[r];
            // Record field 0 is the time and field 1 the temperature. 1400 K is T0 = 1000 K plus
            // 400 K, and the time is interpolated linearly between the two records.
            if (b[1] > 1400) {
                outcome.ignitionDelay = a[0] + (b[0] - a[0]) * (1400 - a[1]) / (b[1] - a[1]);
                break;
            }
        }
        // Closing every window lets the next runDialog start from a fresh database window.
        MenuForm::unload();
        for (RES_ShowFile *window : textWindows())
            window->unloadWindow();
        for (RDB *window : RDB::openWindows())
            window->unloadWindow();
        return outcome;
    }

    QString solverFile;
};

} // namespace

TEST_F(SolverRunBathGasTest, AddedBathGasRunsLikeTheSameMechanismWithAReactionNamingIt) {
    SOL_RUN *dialog = runDialog(mechanismDatabase(QStringLiteral("hydrogen.mdb"), HydrogenMechanism));
    ASSERT_NE(dialog, nullptr);
    const QStringList reacting = {"H", "H2", "H2O", "HO2", "O", "O2", "OH"};
    ASSERT_EQ(gridNames(dialog), reacting);

    // The list offers the valid THERMO species outside the mechanism; N2 is chosen.
    QStringList offered;
    // This runs when the Add species dialog opens from Command7. It records what List1 offers,
    // selects N2 and confirms with Command1.
    Prompt::Script::modal([&](QDialog *d) {
        auto *list = d->findChild<QListWidget *>(QStringLiteral("List1"));
        ASSERT_NE(list, nullptr);
        for (int i = 0; i < list->count(); ++i)
            offered << list->item(i)->text();
        const QList<QListWidgetItem *> n2 = list->findItems(QStringLiteral("N2"), Qt::MatchExactly);
        ASSERT_EQ(n2.size(), 1);
        list->setCurrentItem(n2.first());
        d->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    });
    dialog->Command7->click();
    EXPECT_TRUE(offered.contains("N2"));
    EXPECT_TRUE(offered.contains("AR"));
    EXPECT_TRUE(offered.contains("CH4"));
    for (const QString &name : reacting)
        EXPECT_FALSE(offered.contains(name)) << str(name);
    EXPECT_EQ(gridNames(dialog), reacting + QStringList{"N2"});
    // There are seven reacting species plus the added N2.
    EXPECT_EQ(dialog->GridEX1->rowCount(), 8);

    const Outcome added = run(dialog);
    EXPECT_EQ(added.fileSpecies, reacting + QStringList{"N2"});
    EXPECT_EQ(added.resultSpecies, reacting + QStringList{"N2"});
    ASSERT_GE(added.initialFractions.size(), 9u);
    // Index 8 is N2: the fractions follow the result window's names, which start at index 1.
    EXPECT_NEAR(added.initialFractions[8], 0.5563, 1e-12);
    EXPECT_GT(added.ignitionDelay, 0);

    // The second database adds a zero-rate reaction naming N2, so N2 enters through the mechanism
    // instead of Add species.
    dialog = runDialog(mechanismDatabase(QStringLiteral("dummy.mdb"), HydrogenMechanism + DummyReaction));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(gridNames(dialog).contains("N2"));
    const Outcome named = run(dialog);
    EXPECT_TRUE(named.resultSpecies.contains("N2"));
    // A relative tolerance of 1e-9 asks for practically the same integration.
    EXPECT_NEAR(added.ignitionDelay, named.ignitionDelay, 1e-9 * named.ignitionDelay)
        << added.ignitionDelay << " " << named.ignitionDelay;
}

// Species the THERMO table holds twice are not valid, and species already listed are not offered;
// with nothing left to offer the command says so.
TEST_F(SolverRunBathGasTest, NothingToAddIsSaidAndAnInvalidNameIsRefused) {
    SOL_RUN *dialog = runDialog(mechanismDatabase(QStringLiteral("hydrogen.mdb"), HydrogenMechanism));
    ASSERT_NE(dialog, nullptr);
    Prompt::Script::reset();
    // An unknown name is refused with a message, and the species count stays at the seven reacting
    // species.
    EXPECT_FALSE(dialog->addSpecies(QStringLiteral("XX")));
    EXPECT_EQ(str(Prompt::Script::texts().join('|')),
              "The species 'XX' is not a valid species of the THERMO table; it cannot be added.");
    EXPECT_EQ(dialog->SpeciesCount, 7);

    // Adding every offered species leaves nothing to offer, so Command7 reports that instead of
    // opening the list.
    for (const QString &name : dialog->speciesToAdd())
        ASSERT_TRUE(dialog->addSpecies(name)) << str(name);
    Prompt::Script::reset();
    dialog->Command7->click();
    EXPECT_EQ(str(Prompt::Script::texts().join('|')),
              "Every valid species of the THERMO table is in the species list already.");
    // The count must follow every species added.
    EXPECT_EQ(dialog->SpeciesCount, qsizetype(dialog->SpeciesFractions.size()));
}
