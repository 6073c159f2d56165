// Every file dialog of the program says what it does in its title ("Open" only where a file is
// opened), is a Save dialog where it names a file to be written or made, and proposes the file of the window it serves: a Save As proposes that window's own
// file, a new chart "Chart1", and no dialog proposes the file another window's dialog last held.

#include "charts/ChartFile.h"
#include "charts/ChartHandOff.h"
#include "charts/ChartModel.h"
#include "charts/PLOT.h"
#include "charts/PLOT_xportMe.h"
#include "common/widgets/CommonDialog.h"
#include "reaction_window/ReactionWindowFixture.h"
#include "shell/ThermoConnection.h"
#include "solver/SolverResultFiles.h"
#include "solver/window/MenuForm.h"
#include "thermo/window/TDB.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <functional>

namespace {

// The fixture builds one window of each kind a file dialog can serve, so that each dialog case can
// open its window first and then trigger its command.
class FileDialogs : public ReactionWindowFixture {
protected:
    // The export dialog and the extra windows go before the base fixture's teardown runs, so no
    // case leaves a window or dialog behind for the next.
    void TearDown() override {
        PLOT_xportMe::unloadDialog();
        closeOtherWindows();
        ReactionWindowFixture::TearDown();
    }

public:
    // A chart of one curve handed over as a function plot hands it: not yet saved.
    PLOT *newChart() {
        // The hand-off is shared program-wide and is read when the chart loads. PlotSubsetN and
        // PlotPointN give the sizes of PlotXY: one subset of three points, so each row holds three
        // values.
        ChartHandOff &handOff = ChartHandOff::program();
        handOff.PlotSubsetN = 1;
        handOff.PlotPointN = 3;
        handOff.PlotXY = {{300, 400, 500}, {29, 30, 31}};
        handOff.PlotSubsetLabel = {QStringLiteral("N2, Cp")};
        auto *window = new PLOT(main);
        window->setCaption(QStringLiteral("Temporary Chart"));
        window->loadWindow();
        window->Intit(0, false);
        window->showAndActivate();
        // The short wait lets queued events run, so the chart is shown and active before a command
        // is sent to it.
        QTest::qWait(10);
        return window;
    }

    // A chart file opened with File > Open.
    PLOT *savedChart(const QString &path) {
        ChartModel chart;
        chart.setSubsets(1);
        chart.setPoints(2);
        chart.setSubsetLabels(0, QStringLiteral("CO, Cp"));
        // Point p=0 is (300, 29) and p=1 is (400, 30), so the file holds one two-point curve.
        for (int p = 0; p < 2; ++p) {
            chart.setXDataII(0, p, 300 + 100 * p);
            chart.setYDataII(0, p, 29 + p);
        }
        ChartFile::save(chart, path);
        // This queues the answer the Open dialog gets, so OPEN loads this path without a user.
        Prompt::Script::file(path);
        mainCommand("OPEN");
        // Exactly one chart must be open; value(0) gives null when there is none, and command()
        // then stops on that null.
        const QList<PLOT *> charts = PLOT::openWindows();
        EXPECT_EQ(charts.size(), 1);
        return charts.value(0);
    }

    MenuForm *resultWindow() {
        const QString path = program->file(QStringLiteral("run.txt"));
        SolverResultFiles::writeSynthetic(path, SolverResultFiles::Synthetic{});
        MenuForm *form = MenuForm::load();
        // failed starts true, so a call that never clears it fails the check below.
        bool failed = true;
        form->OPEN_Rich(path, failed);
        EXPECT_FALSE(failed);
        form->show();
        return form;
    }

    RES_ShowFile *newTextDocument() {
        mainCommand("MDI_TEXT");
        // value(0) gives null when no text window opened, and command() then fails with the
        // command's name.
        return textWindows().value(0);
    }

    // From here on only the dialog under test is recorded, and it is cancelled; the last file
    // dialog held the file of another window.
    void ask() {
        // The shared dialog is seeded with a file no case proposes, so a dialog that reuses the
        // last held name fails the name check. The reset drops the prompts recorded while the
        // windows were set up.
        CommonDialog::shared().fileName = file("other window.mdb");
        Prompt::Script::reset();
        Prompt::Script::file(std::nullopt);
    }

    void mainCommand(const char *name) {
        // Main-window commands are found by object name among the window's children. The ASSERT
        // returns early from this void helper.
        QAction *action = main->findChild<QAction *>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
    static void command(DocumentWindow *window, const char *name) {
        // A null window gives a null action, and the test fails with the command's name instead of
        // crashing.
        QAction *action = window ? window->item(QString::fromLatin1(name)) : nullptr;
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }

    QString file(const char *name) const { return program->file(QString::fromLatin1(name)); }
    RDB *reactionWindow(const QString &path) { return open(path); }
    QString reactionFile() { return mixedDatabase(QStringLiteral("mechanism.mdb")); }
};

// A dialog: the command that shows it (returns the name it must propose) and the title it must
// carry.
struct Dialog {
    const char *what;
    const char *title;
    bool save;
    // Runs the setup, then ask(), then the command. It returns the name the dialog must propose,
    // which is empty where it must propose none.
    std::function<QString(FileDialogs &)> show;
};

// Each entry becomes one parameterized case, found by its index. Setup that opens windows comes
// before ask(), so only the dialog under test is recorded.
const Dialog dialogs[] = {
    {"File > Open", "Open", false,
     [](FileDialogs &f) {
         f.ask();
         f.mainCommand("OPEN");
         return QString();
     }},
    {"File > New > Reaction Database", "New Reaction Database", true,
     [](FileDialogs &f) {
         f.ask();
         f.mainCommand("MDI_NEWREAC");
         return QString();
     }},
    {"THERMO Database > New", "New THERMO Database", true,
     [](FileDialogs &f) {
         PLOT *chart = f.newChart();
         f.ask();
         FileDialogs::command(chart, "PLOT_THERNEW");
         return QString();
     }},
    {"THERMO Database > Connect", "Open", false,
     [](FileDialogs &f) {
         PLOT *chart = f.newChart();
         f.ask();
         FileDialogs::command(chart, "PLOT_THERMOPEN");
         return QString();
     }},
    {"THERMO window, Save as", "Save As", true,
     [](FileDialogs &f) {
         // The THERMO window opens on Globals::ThermoPath, so its Save As must propose that same
         // path.
         EXPECT_TRUE(ThermoConnection::OpenThermoWindow(Globals::ThermoPath));
         f.ask();
         FileDialogs::command(TDB::instance(), "SAVEASTHERMO");
         return Globals::ThermoPath;
     }},
    {"reaction window, Save as", "Save As", true,
     [](FileDialogs &f) {
         const QString path = f.reactionFile();
         RDB *window = f.reactionWindow(path);
         f.ask();
         FileDialogs::command(window, "VERSIONS");
         return path;
     }},
    {"reaction window, New Solver File", "New Solver File", true,
     [](FileDialogs &f) {
         RDB *window = f.reactionWindow(f.reactionFile());
         f.ask();
         FileDialogs::command(window, "RDB_NEWSOLVERFILE");
         return QString();
     }},
    {"new text document, Save as", "Save As", true,
     [](FileDialogs &f) {
         RES_ShowFile *text = f.newTextDocument();
         f.ask();
         FileDialogs::command(text, "SAVEASRES");
         // An unsaved text document proposes the caption of the first new text window.
         return QStringLiteral("Text Doc 1");
     }},
    {"new chart, Save as", "Save As", true,
     [](FileDialogs &f) {
         PLOT *chart = f.newChart();
         f.ask();
         FileDialogs::command(chart, "SAVEASGRAPH");
         return QStringLiteral("Chart1");
     }},
    {"chart file, Save as", "Save As", true,
     [](FileDialogs &f) {
         const QString path = f.file("ignition.pg");
         PLOT *chart = f.savedChart(path);
         f.ask();
         FileDialogs::command(chart, "SAVEASGRAPH");
         return path;
     }},
    {"chart export, file button", "Export", true,
     [](FileDialogs &f) {
         PLOT_xportMe *dialog = PLOT_xportMe::showFor(f.newChart());
         // Option4 is chosen before pressing Command6, so the file button asks for a file to
         // write.
         dialog->Option4->click();
         f.ask();
         dialog->Command6->click();
         return QString();
     }},
    {"result window, Print to File button", "Print to File", true,
     [](FileDialogs &f) {
         MenuForm *form = f.resultWindow();
         // The path typed into Text7 is the name that Print to File must propose.
         form->Text7->setText(f.file("report.txt"));
         f.ask();
         form->Command1->click();
         return f.file("report.txt");
     }},
};

// The item that asks for a new name reads the same in every window.
TEST_F(FileDialogs, SaveAsReadsAlikeInEveryWindow) {
    // TDB::instance() is used below, so the THERMO window must be open first.
    ASSERT_TRUE(ThermoConnection::OpenThermoWindow(Globals::ThermoPath));
    const QList<std::pair<QString, QAction *>> items = {
        {"main window", main->findChild<QAction *>(QStringLiteral("SAVEAS"))},
        {"THERMO window", TDB::instance()->item(QStringLiteral("SAVEASTHERMO"))},
        {"reaction window", reactionWindow(reactionFile())->item(QStringLiteral("VERSIONS"))},
        {"text window", newTextDocument()->item(QStringLiteral("SAVEASRES"))},
        {"chart window", newChart()->item(QStringLiteral("SAVEASGRAPH"))},
    };
    for (const auto &[window, item] : items) {
        // Each label names the window whose action is missing or whose text differs.
        ASSERT_NE(item, nullptr) << window.toStdString();
        EXPECT_EQ(item->text().toStdString(), "Save as...") << window.toStdString();
    }
}

// The parameter is an index into dialogs.
class EveryFileDialog : public FileDialogs, public ::testing::WithParamInterface<int> {};

TEST_P(EveryFileDialog, SaysWhatItDoesAndProposesItsOwnWindowsFile) {
    const Dialog &d = dialogs[GetParam()];
    const QString proposed = d.show(*this);
    // Lets a dialog queued by the command appear before the records are read.
    QTest::qWait(10);
    const QList<Prompt::FileRequest> requests = Prompt::Script::fileRequests();
    // The dialog is cancelled, so exactly one request means nothing asked for a file again.
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].save, d.save);
    QStringList titles;
    // Only file prompts count. Their titles joined with '|' show a second file dialog as, for
    // example, "Open|Open", which fails the comparison.
    for (const Prompt::Shown &shown : Prompt::Script::shown())
        if (shown.kind == QLatin1String("file"))
            titles << shown.title;
    EXPECT_EQ(titles.join('|').toStdString(), d.title);
    EXPECT_EQ(requests[0].fileName.toStdString(), proposed.toStdString());
}

// Range(0, size) gives one case per entry, so the twelve entries make parameters 0 to 11.
INSTANTIATE_TEST_SUITE_P(Dialogs, EveryFileDialog, ::testing::Range(0, int(std::size(dialogs))),
                         [](const ::testing::TestParamInfo<int> &info) {
                             QString name = QString::fromLatin1(dialogs[info.param].what);
                             // Each run of characters other than letters and digits becomes one
                             // underscore, as gtest names require. For example, "File > Open"
                             // becomes "File_Open".
                             name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
                             return name.toStdString();
                         });

} // namespace
