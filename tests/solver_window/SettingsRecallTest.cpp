// "Enter" recalls the saved settings of SolverData.txt: a species line it cannot take apart is named
// with its line, and the rest is recalled.

#include "SolverRunDialogFixture.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class SettingsRecallTest : public SolverRunDialogFixture {
protected:
    // The settings file: the count of line 1, the 14 settings, then the species lines given.
    static QByteArray settings(const QString &count, const QString &speciesLines) {
        return (count + "\r\n/x\r\n1\r\n1000\r\n200\r\n6000\r\n0\r\n1.E+00\r\n1.E-10\r\n1.E-06\r\n1.E-15\r\n1000\r\n1\r\n"
                        "1000\r\nTrue\r\nTrue\r\n" +
                speciesLines)
            .toUtf8();
    }
};

// Species of the display file in grid order: AR, H2, N2, O2, h2; a fraction of 0 shows as an empty cell.
TEST_F(SettingsRecallTest, SpeciesLineWithoutNameAndFractionIsNamedNotRecalledAsZero) {
    const struct {
        const char *what;
        QByteArray file;
        QString message; // empty: recalled without a word
        QStringList fractions;
    } cases[] = {
        {"every line a name and a fraction", settings("16", "H2 0.5\r\nO2 0.25\r\n"), QString(),
         {"", "5.E-01", "", "2.5E-01", ""}},
        {"a fraction run into its name", settings("16", "H2 0.5\r\nO20.25\r\n"),
         "Sol#304-1 Line 18 (Fraction): 'O20.25' is not a species name, a blank and a fraction; it was not recalled.",
         {"", "5.E-01", "", "", ""}},
        {"two such lines, one of them long", settings("17", "N2\r\nH2 0.5\r\n" + QString(70, 'X') + "\r\n"),
         "Sol#304-1 Line 17 (Fraction): 'N2' is not a species name, a blank and a fraction; it was not recalled. "
         "Line 19 (Fraction): '" +
             QString(60, 'X') + "...' is not a species name, a blank and a fraction; it was not recalled.",
         {"", "5.E-01", "", "", ""}},
    };
    const QString settingsPath = program->assist(QStringLiteral("SolverData.txt"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Prompt::Script::reset();
        SOL_RUN *dialog = open(displayFile());
        TempProgram::writeAll(settingsPath, c.file);
        dialog->Command6->setEnabled(true);
        dialog->Command6->click();
        EXPECT_EQ(Prompt::Script::texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(fractionCells(dialog), c.fractions);
        EXPECT_EQ(dialog->Text3->text(), "1000") << "the settings before the species lines are recalled";
        EXPECT_TRUE(dialog->Command6->isEnabled()) << "the file can be entered again";
        SOL_RUN::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
