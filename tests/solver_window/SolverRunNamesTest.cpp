// A species whose name holds letters beyond ASCII runs with the numbers typed for it: the run
// dialog's write-back puts the fraction where the solver program reads it, whatever bytes the name
// takes, and the real solver program reads the species' temperatures where the writer put them.

#include "SolverRunDialogFixture.h"
#include "solver_window/FractionTyping.h"

#include "solver/SolverResults.h"
#include "solver/SolverResultFiles.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <gtest/gtest.h>

namespace {

std::string str(const QString &text) { return text.toStdString(); }

class SolverRunNamesTest : public SolverRunDialogFixture {};

// X <=> B at 1500 K, constant temperature: X's two ranges differ (below its Tbound of 1000 K its
// Gibbs energy is higher by 3000 R), B's do not. Read at 1500 K from the range above Tbound, X
// and B are in equilibrium at equal amounts; a Tbound misread above 1500 K would give X only
// 1 / (1 + e^2) = 0.119. Both weigh 28, so the mass fractions of the records are mole fractions.
TEST_F(SolverRunNamesTest, TypedFractionAndTboundReachTheSolverProgramForEveryName) {
    SolverResultFiles::setReaderConstants();
    const char *names[] = {"α-C₃H₆", "漢", "C₂H₅OH", "ÅÖR", "𝛼Ω", "H2O2-ISOMER-LAB1", "X"};
    for (const char *name : names) {
        SCOPED_TRACE(name);
        const QString x = QString::fromUtf8(name);
        SOL_Module::SolverSpecies first = species(x, true);
        first.A[12] = 3000; // the lower range's enthalpy term
        loadTables({first, species(QStringLiteral("B"), true)},
                   {" 1    X<=>B", SolverProgramFiles::codeLine({1}, {2}, 0, 0, 0, 0, true),
                    SolverProgramFiles::rateLine("      ", 1e5, 0, 0, false)},
                   1);
        const QString path = writeFile(QStringLiteral("SOLTMP.txt"));

        Prompt::Script::reset();
        SOL_RUN *dialog = open(path);
        ASSERT_TRUE(Prompt::Script::texts().isEmpty()) << str(Prompt::Script::texts().join('|'));
        dialog->Option1->setChecked(true); // "Constant "
        dialog->Option2->setChecked(true); // "Constant Pressure"
        dialog->Text3->setText(QStringLiteral("1500"));
        dialog->Text4[1]->setText(QStringLiteral("1E-3"));
        dialog->Text4[5]->setText(QStringLiteral("100000"));
        ASSERT_NO_FATAL_FAILURE(::typeFraction(dialog->GridEX1, x, QStringLiteral("0.25")));
        ASSERT_NO_FATAL_FAILURE(::typeFraction(dialog->GridEX1, QStringLiteral("B"), QStringLiteral("0.75")));
        Prompt::Script::answer(Prompt::No);
        dialog->Command5->click();
        ASSERT_EQ(str(Prompt::Script::texts().join('|')),
                  "The chemical kinetics problem has been successfully solved.\r\n\r\nShow output?");

        SolverResultData d;
        bool failed = false;
        QString message;
        int icon = 0;
        ASSERT_EQ(SolverResults::Read(path, d, failed, message, icon), SolverResults::Outcome::Loaded)
            << str(message);
        EXPECT_EQ(str(d.ResultQuantityNames[3]), name);
        EXPECT_EQ(d.ResultSpeciesData[1][18], 1000);
        EXPECT_EQ(d.ResultInitialFractions[3], 0.25);
        const auto fractionOfX = [&](long record) {
            return d.ResultTable[record].mid(17 * 3, 16).trimmed().toDouble();
        };
        EXPECT_NEAR(fractionOfX(1), 0.25, 1e-9);
        EXPECT_NEAR(fractionOfX(d.ResultRecordCount - 1), 0.5, 1e-3);
        Prompt::Script::reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
