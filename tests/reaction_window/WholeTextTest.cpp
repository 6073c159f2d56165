// Every window and dialog of the program shows the whole text of its labels, buttons, boxes, tabs,
// group titles, column headers and status slots, and keeps its controls inside itself, at each
// of the program's text sizes (Small 8, Normal 10, Large 12 points) in DejaVu Sans, the font the
// set-up installs. Each window is opened by the user's own command where it has one; dialogs
// that run modally are checked while they are up.

#include "charts/ChartHandOff.h"
#include "charts/PLOT.h"
#include "charts/PLOT_Setup.h"
#include "charts/PLOT_xportMe.h"
#include "charts/PgSetupMod.h"
#include "common/widgets/AboutQUORVEL.h"
#include "common/widgets/ChartTextEditor.h"
#include "common/widgets/InputBoxes.h"
#include "common/widgets/LicenseAgre.h"
#include "common/widgets/MSGFORM.h"
#include "common/widgets/StandardDialogs.h"
#include "documents/RES_FIND.h"
#include "documents/RES_PAGESETUP.h"
#include "reaction_window/ReactionWindowFixture.h"
#include "reactions/window/RDB_Find.h"
#include "reactions/window/RDB_InputForm.h"
#include "reactions/window/RDB_Refer.h"
#include "search/HELP_Like.h"
#include "search/TDB_FindSelect.h"
#include "shell/Help1.h"
#include "shell/ThermoConnection.h"
#include "shell/Title.h"
#include "solver/SolverResultFiles.h"
#include "solver/window/MenuForm.h"
#include "solver/window/SOL_RUN.h"
#include "solver/window/SolverConsole.h"
#include "support/GriReactions.h"
#include "support/WholeText.h"
#include "thermo/window/TDB.h"
#include "thermo/window/TDB_InputForm.h"

#include <QApplication>
#include <QDialog>
#include <QFontInfo>
#include <QStandardItemModel>
#include <QTableView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace {

class EveryWindow;
QSet<QWidget *> shownWindows();

// A window of the program: its name in the findings and the user's command that opens it. The
// command returns the window to check, or null for one that comes up by itself: a modal dialog
// (checked while it runs) or a new window of its own.
struct Window {
    const char *name;
    std::function<QWidget *(EveryWindow &)> open;
};

struct TextSize {
    const char *name;
    int points;
};

const TextSize textSizes[] = {{"Small", 8}, {"Normal", 10}, {"Large", 12}};

class EveryWindow : public ReactionWindowFixture, public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    void SetUp() override {
        points = textSizes[std::get<1>(GetParam())].points;
        savedFont = QApplication::font();
        QFont font(QStringLiteral("DejaVu Sans"), points);
        QApplication::setFont(font);
        ReactionWindowFixture::SetUp();
        main->MDILoadConstants();
        Globals::ThermoPath = thermo;
    }

    void TearDown() override {
        for (const QPointer<QWidget> &shown : opened) {
            if (!shown || !shown->isWindow() || shown == main)
                continue;
            shown->hide();
            // A window nothing owns would outlive the test with its timers running: the start-up
            // title's would load the program and show its boxes in the middle of a later test.
            if (!shown->parentWidget())
                delete shown.data();
        }
        closeOtherWindows();
        ReactionWindowFixture::TearDown();
        QApplication::setFont(savedFont);
    }

public:
    MDIForm1 *mainWindow() const { return main; }
    QString thermoPath() const { return thermo; }

    // Opens the window by its command and checks it: a modal dialog while it runs, otherwise the
    // window the command returns or, for one that comes up by itself, every new window.
    void openAndCheck(const Window &window) {
        Prompt::Script::reset();
        Prompt::Script::modal([this](QDialog *dialog) {
            check(dialog);
            dialog->reject();
        });
        const QSet<QWidget *> before = shownWindows();
        QWidget *shown = window.open(*this);
        QTest::qWait(20);
        if (shown) {
            shown->activateWindow();
            check(shown);
        } else if (!checked) {
            for (QWidget *w : shownWindows())
                if (!before.contains(w))
                    check(w);
        }
    }

    // What the window shows cut, each finding led by its name; or, when reading words, the texts
    // with a slip in them.
    void check(QWidget *window) {
        opened << window;
        checked = true;
        const QStringList findings = readingWords ? slips(::WholeText::shownWords(window, wordBoxes)) +
                                                        captionSlips(::WholeText::shownCaptions(window, wholeBoxes))
                                                  : ::WholeText::cuts(window, wholeBoxes, wholeGrids, unscrolledGrids);
        for (const QString &finding : findings)
            found << QStringLiteral("%1: %2").arg(window->windowTitle(), finding);
    }

    // Misspellings the program once showed.
    static const QRegularExpression &misspelling() {
        static const QRegularExpression words(QStringLiteral(
            "\\b(Filer|inchs|mmm|matafile|MinorTick|prigramm|polynimial|exceedes|occures|Chech|DUPLICARE|"
            "Monochrom|Tmain|Referesh|calJ|DataBases)\\b"));
        return words;
    }

    // Two blanks between words, a blank at the edge of a text or just inside its brackets
    // ("(characters )"), or a misspelling. Three blanks and more set a part of a label off on
    // purpose, as does the fixed-pitch layout of a table.
    static QStringList slips(const QStringList &words) {
        static const QRegularExpression doubleBlank(QStringLiteral("[^\\s\"]  [^\\s\"]"));
        static const QRegularExpression edge(QStringLiteral("\" | \"$|\\( | \\)"));
        QStringList found;
        for (const QString &text : words)
            if (doubleBlank.match(text).hasMatch() || edge.match(text).hasMatch() ||
                misspelling().match(text).hasMatch())
                found << text;
        return found;
    }

    // A title, menu item or page heading reads as one line: no blank before or after it, no run
    // of blanks inside it, no misspelling.
    static QStringList captionSlips(const QStringList &captions) {
        static const QRegularExpression loose(QStringLiteral("\"\\s|\\s\"$|\\s\\s"));
        QStringList found;
        for (const QString &caption : captions)
            if (loose.match(caption).hasMatch() || misspelling().match(caption).hasMatch())
                found << caption;
        return found;
    }

    RDB *reactions() {
        if (!reactionWindow) {
            reactionPath = griReactionsDatabase(*program, QStringLiteral("gri30.mdb"));
            reactionWindow = open(reactionPath);
            EXPECT_NE(reactionWindow, nullptr);
        }
        return reactionWindow;
    }

    // The reaction window at the text size of the test, chosen on its menu; the values of its grid
    // show whole.
    RDB *reactionsAtSize() {
        wholeGrids = {QStringLiteral("GridEX1")};
        RDB *window = reactions();
        command(window, points == 8 ? "RDBFontSmall" : points == 12 ? "RDBFontLarge" : "RDBFontNormal");
        return window;
    }

    TDB *thermoWindow() {
        EXPECT_TRUE(ThermoConnection::OpenThermoWindow(thermo));
        TDB *window = TDB::instance();
        if (window) {
            window->FontSz(points);
            QTest::qWait(20);
        }
        return window;
    }

    PLOT *chart() {
        ChartHandOff &handOff = ChartHandOff::program();
        handOff.PlotSubsetN = 2;
        handOff.PlotPointN = 5;
        handOff.PlotXY = {{300, 400, 500, 600, 700}, {29, 30, 31, 33, 34}, {300, 400, 500, 600, 700},
                          {10.4176, 14, 16, 17, 41.7625}};
        handOff.PlotSubsetLabel = {QStringLiteral("H2, Cp"), QStringLiteral("OH, Cp")};
        handOff.PlotTexts[0] = QStringLiteral("Heat capacity");
        handOff.PlotTexts[2] = QStringLiteral("Temperature (K)");
        auto *window = new PLOT(main);
        window->setCaption(QStringLiteral("Temporary Chart"));
        window->loadWindow();
        window->Intit(0, false);
        window->TxtBoxEn(false);
        window->showAndActivate();
        Globals::TempChartOpen = true;
        QTest::qWait(20);
        return window;
    }

    RES_ShowFile *textDocument() {
        main->findChild<QAction *>(QStringLiteral("MDI_TEXT"))->trigger();
        QTest::qWait(20);
        return textWindows().isEmpty() ? nullptr : textWindows().last();
    }

    // The result window on a run, its page of that number in front. Its grids' values show whole,
    // inside the grid: a number cut at its end, or at the grid's edge, reads as another number.
    MenuForm *resultPage(int page, SolverResultFiles::Synthetic run = {}) {
        wholeGrids = {QStringLiteral("GridEX1"), QStringLiteral("GridEX2"), QStringLiteral("GridEX3")};
        unscrolledGrids = {QStringLiteral("GridEX1"), QStringLiteral("GridEX2"), QStringLiteral("GridEX3")};
        const QString path = program->file(QStringLiteral("run.txt"));
        SolverResultFiles::writeSynthetic(path, run);
        MenuForm *form = MenuForm::load();
        bool failed = true;
        form->OPEN_Rich(path, failed);
        EXPECT_FALSE(failed);
        form->show();
        form->TabStrip1->setCurrentIndex(page);
        QTest::qWait(20);
        return form;
    }

    // The input windows on the current row, the page of that index in front, as a click on its tab
    // brings it; the reaction one widened for its species list where asked.
    TDB_InputForm *thermoInput(int page) {
        command(thermoWindow(), "THERMOINPUTFORM");
        TDB_InputForm *form = TDB_InputForm::instance();
        if (form)
            form->TabStrip1->setCurrentIndex(page);
        return form;
    }
    RDB_InputForm *reactionInput(int page, bool speciesList = false) {
        command(reactions(), "INPUTFORMREAC");
        RDB_InputForm *form = RDB_InputForm::instance();
        if (!form)
            return nullptr;
        form->TabStrip1->setCurrentIndex(page);
        if (speciesList)
            form->Command3->click();
        return form;
    }

    // A box of the prompt layer as it really shows: checked while it is up, then closed.
    void realBox(const std::function<void()> &show) {
        Prompt::Script::disable();
        // The box may come up late on a busy machine: look for it until it is there.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [this, &poll] {
            if (QWidget *box = QApplication::activeModalWidget()) {
                poll.stop();
                check(box);
                box->close();
            }
        });
        poll.start(20);
        show();
        Prompt::Script::enable();
    }

    // The reaction window's command of that name.
    void command(RDB *window, const char *name) {
        QAction *action = window ? window->item(QString::fromLatin1(name)) : nullptr;
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
    void command(TDB *window, const char *name) {
        QAction *action = window ? window->item(QString::fromLatin1(name)) : nullptr;
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
    void mainCommand(const char *name) {
        auto *action = main->findChild<QAction *>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }

    int points = 10;
    QFont savedFont;
    RDB *reactionWindow = nullptr;
    QString reactionPath;
    QStringList found;
    QStringList wholeBoxes; // boxes of free text whose text must show whole
    QStringList wholeGrids; // grids whose cells must show whole
    QStringList unscrolledGrids; // grids whose columns must show whole without scrolling sideways
    QStringList wordBoxes; // text boxes whose lines are read for their words
    bool readingWords = false;
    bool checked = false;
    QList<QPointer<QWidget>> opened;
};

// The longest message of the program, with a long path in it.
const QString longestMessage = QStringLiteral(
    "The THERMO database /home/researcher/Quorvel/THERMO databases/GRI-Mech 3.0 with ions.mdb is corrupted. "
    "On the 'File' menu, use the 'THERMO Database' item to connect with a correct database.");

const Window windows[] = {
    {"main window", [](EveryWindow &f) -> QWidget * { f.mainWindow()->statusBar()->show(); return f.mainWindow(); }},
    {"main window, chart text", [](EveryWindow &f) -> QWidget * {
         f.chart();
         f.mainCommand("ANNOTATIONS");
         EXPECT_TRUE(ChartTextEditor::instance()->isShown());
         return f.mainWindow();
     }},
    {"THERMO window", [](EveryWindow &f) -> QWidget * {
         f.wholeGrids = {QStringLiteral("GridEX1")};
         return f.thermoWindow();
     }},
    // A species name of 16 wide letters, the longest a record holds.
    {"THERMO window, longest name", [](EveryWindow &f) -> QWidget * {
         f.wholeGrids = {QStringLiteral("GridEX1")};
         {
             Connection db(f.thermoPath());
             db.execute(QStringLiteral("UPDATE [Trm] SET Species = ? WHERE Num = 1;"),
                        {QStringLiteral("WMWMWMWMWMWMWMWM")});
         }
         return f.thermoWindow();
     }},
    {"THERMO window, read-only notice", [](EveryWindow &f) -> QWidget * {
         f.reactions();
         TDB *window = f.thermoWindow();
         EXPECT_TRUE(window && window->Text3->isVisible());
         return window;
     }},
    {"reaction window", [](EveryWindow &f) -> QWidget * { return f.reactionsAtSize(); }},
    // Both groups of columns shown, in a window wide enough for every column but the comment.
    {"reaction window, every column",
     [](EveryWindow &f) -> QWidget * {
         RDB *window = f.reactionsAtSize();
         for (const char *group : {"COLVIS1", "COLVIS2"})
             RDB::button(QString::fromLatin1(group))->trigger();
         window->resize(4000, 600);
         return window;
     }},
    {"text document", [](EveryWindow &f) -> QWidget * { return f.textDocument(); }},
    {"chart window", [](EveryWindow &f) -> QWidget * { return f.chart(); }},
    {"result window", [](EveryWindow &f) -> QWidget * { return f.resultPage(0); }},
    {"result window, Average Parameters", [](EveryWindow &f) -> QWidget * { return f.resultPage(1); }},
    {"result window, Species", [](EveryWindow &f) -> QWidget * { return f.resultPage(2); }},
    {"result window, Print to File", [](EveryWindow &f) -> QWidget * { return f.resultPage(3); }},
    {"result window, Tips", [](EveryWindow &f) -> QWidget * { return f.resultPage(4); }},
    // The result window says in the main window's status bar how many records it read, and how
    // many steps each stands for.
    {"result window, status bar", [](EveryWindow &f) -> QWidget * {
         f.mainCommand("MDI_StBarhow");
         SolverResultFiles::Synthetic run;
         run.records = 9;
         f.resultPage(0, run);
         EXPECT_EQ(f.mainWindow()->statusSlot(2)->text().toStdString(), "The number of output records is 9");
         return f.mainWindow();
     }},
    {"result window, status bar, every 10th step", [](EveryWindow &f) -> QWidget * {
         f.mainCommand("MDI_StBarhow");
         SolverResultFiles::Synthetic run;
         run.records = 999;
         run.parameters.everySteps = 10;
         f.resultPage(0, run);
         EXPECT_EQ(f.mainWindow()->statusSlot(2)->text().toStdString(),
                   "The number of output records is 999; one out of every 10 steps was written.");
         return f.mainWindow();
     }},
    {"solver run dialog",
     [](EveryWindow &f) -> QWidget * {
         f.command(f.reactions(), "RDB_RUNWITHDB");
         EXPECT_TRUE(QTest::qWaitFor([] { return SOL_RUN::loaded() && SOL_RUN::loaded()->isVisible(); }, 5000));
         return SOL_RUN::loaded();
     }},
    {"solver console", [](EveryWindow &f) -> QWidget * {
         auto *console = new SolverConsole(f.mainWindow());
         console->show();
         return console;
     }},
    {"THERMO paste special", [](EveryWindow &f) -> QWidget * { f.command(f.thermoWindow(), "TDB_PASTESPEC"); return nullptr; }},
    {"THERMO filter by name", [](EveryWindow &f) -> QWidget * { f.command(f.thermoWindow(), "TDB_FILTNAME"); return nullptr; }},
    {"THERMO filter by elements", [](EveryWindow &f) -> QWidget * { f.command(f.thermoWindow(), "TDB_FILTELEM"); return nullptr; }},
    {"THERMO find", [](EveryWindow &f) -> QWidget * { f.command(f.thermoWindow(), "FINDM"); return nullptr; }},
    {"chemical elements", [](EveryWindow &f) -> QWidget * { f.command(f.thermoWindow(), "CHEMELEMENTS"); return nullptr; }},
    {"THERMO input window", [](EveryWindow &f) -> QWidget * { f.command(f.thermoWindow(), "THERMOINPUTFORM"); return nullptr; }},
    {"THERMO input window, Elements", [](EveryWindow &f) -> QWidget * { return f.thermoInput(1); }},
    {"THERMO input window, Polynomials", [](EveryWindow &f) -> QWidget * { return f.thermoInput(2); }},
    {"THERMO input window, Reference", [](EveryWindow &f) -> QWidget * { return f.thermoInput(3); }},
    {"THERMO input window, Tips", [](EveryWindow &f) -> QWidget * { return f.thermoInput(4); }},
    {"THERMO chart dialog", [](EveryWindow &f) -> QWidget * { f.command(f.thermoWindow(), "PLOTMENU"); return nullptr; }},
    {"THERMO references", [](EveryWindow &f) -> QWidget * { f.command(f.thermoWindow(), "TDB_REF_FNDFLTR"); return nullptr; }},
    {"reaction paste special", [](EveryWindow &f) -> QWidget * { f.command(f.reactions(), "PASTSSPPecial"); return nullptr; }},
    {"reaction filter by names", [](EveryWindow &f) -> QWidget * { f.command(f.reactions(), "RSB_FiltSp"); return nullptr; }},
    {"reaction filter by elements", [](EveryWindow &f) -> QWidget * { f.command(f.reactions(), "RDB_FiltElem"); return nullptr; }},
    {"reaction find", [](EveryWindow &f) -> QWidget * { f.command(f.reactions(), "FINDR"); return nullptr; }},
    {"species list", [](EveryWindow &f) -> QWidget * { f.command(f.reactions(), "SPECIESHOW"); return nullptr; }},
    {"reaction input window", [](EveryWindow &f) -> QWidget * { f.command(f.reactions(), "INPUTFORMREAC"); return nullptr; }},
    {"reaction input window, Third Bodies", [](EveryWindow &f) -> QWidget * { return f.reactionInput(1); }},
    {"reaction input window, Pressure Effects", [](EveryWindow &f) -> QWidget * { return f.reactionInput(2); }},
    {"reaction input window, Ref.", [](EveryWindow &f) -> QWidget * { return f.reactionInput(3); }},
    {"reaction input window, Tips", [](EveryWindow &f) -> QWidget * { return f.reactionInput(4); }},
    {"reaction input window, species list", [](EveryWindow &f) -> QWidget * { return f.reactionInput(0, true); }},
    {"reaction mechanism in CHEMKIN format", [](EveryWindow &f) -> QWidget * { f.command(f.reactions(), "RDB_TXTFORM"); return nullptr; }},
    {"reaction chart dialog", [](EveryWindow &f) -> QWidget * { f.command(f.reactions(), "PLOTMENUREAC"); return nullptr; }},
    {"reaction references", [](EveryWindow &f) -> QWidget * { f.command(f.reactions(), "RDB_FndFltr"); return nullptr; }},
    {"reaction references, Filter", [](EveryWindow &f) -> QWidget * {
         f.command(f.reactions(), "RDB_FndFltr");
         RDB_Refer *dialog = RDB_Refer::instance();
         if (!dialog)
             return nullptr;
         QTest::mouseClick(dialog->Option2, Qt::LeftButton, {}, QPoint(8, dialog->Option2->height() / 2));
         EXPECT_EQ(dialog->Label1->text().toStdString(), "From entire database, filter rows where references Like");
         return dialog;
     }},
    {"physical constants", [](EveryWindow &f) -> QWidget * { f.mainCommand("MDI_PhysCon"); return nullptr; }},
    {"colours", [](EveryWindow &f) -> QWidget * { f.mainCommand("NDIColours"); return nullptr; }},
    {"about", [](EveryWindow &f) -> QWidget * {
         f.wordBoxes = {QStringLiteral("RichTextBox1")};
         f.mainCommand("MAIN_UEGUIG");
         return nullptr;
     }},
    {"license", [](EveryWindow &f) -> QWidget * {
         auto *license = new LicenseAgre(f.mainWindow());
         license->show();
         return license;
     }},
    {"user guide", [](EveryWindow &f) -> QWidget * { f.mainCommand("MAIN_USGUID"); return nullptr; }},
    {"number format help", [](EveryWindow &f) -> QWidget * {
         auto *help = new Help1(f.mainWindow());
         help->FntSize(f.points == 8 ? 9 : f.points == 12 ? 14 : 11);
         help->show();
         return help;
     }},
    {"pattern help", [](EveryWindow &) -> QWidget * { return HELP_Like::showHelp(); }},
    {"text find and replace", [](EveryWindow &f) -> QWidget * { f.textDocument(); return RES_FIND::showDialog(); }},
    {"text page setup", [](EveryWindow &f) -> QWidget * {
         auto *dialog = new RES_PAGESETUP(f.mainWindow());
         dialog->show();
         return dialog;
     }},
    // Print... of a text document proposes its heading: the date, the time and the caption.
    {"text page setup, page heading", [](EveryWindow &f) -> QWidget * {
         RES_ShowFile *text = f.textDocument();
         EXPECT_NE(text, nullptr);
         f.wholeBoxes = {QStringLiteral("Text4")};
         if (text)
             text->item(QStringLiteral("PAGESETUP"))->trigger();
         return nullptr;
     }},
    {"chart setup", [](EveryWindow &f) -> QWidget * {
         auto *dialog = new PLOT_Setup(f.chart(), f.mainWindow());
         dialog->Form_Load();
         dialog->show();
         return dialog;
     }},
    {"chart setup, Colours", [](EveryWindow &f) -> QWidget * {
         auto *dialog = new PLOT_Setup(f.chart(), f.mainWindow());
         dialog->Form_Load();
         dialog->show();
         dialog->TabStrip1->setCurrentIndex(2);
         return dialog;
     }},
    {"chart export", [](EveryWindow &f) -> QWidget * { return PLOT_xportMe::showFor(f.chart()); }},
    // The result window's chart, told apart by a blank at the end of its caption.
    {"chart export, result window's chart", [](EveryWindow &f) -> QWidget * {
         PLOT *chart = f.chart();
         chart->setCaption(QStringLiteral("Temporary Chart "));
         return PLOT_xportMe::showFor(chart);
     }},
    // The export to a file shows the path the last export went to, and the path the user then
    // picks with the file button.
    {"chart export, file", [](EveryWindow &f) -> QWidget * {
         Globals::XportDest = 1;
         Globals::XportPath = QStringLiteral("/home/researcher/Quorvel/Charts/ignition.wmf");
         f.wholeBoxes = {QStringLiteral("Text5")};
         PLOT_xportMe *dialog = PLOT_xportMe::showFor(f.chart());
         EXPECT_EQ(dialog->Text5->text(), Globals::XportPath);
         return dialog;
     }},
    {"chart export, file picked", [](EveryWindow &f) -> QWidget * {
         f.wholeBoxes = {QStringLiteral("Text5")};
         PLOT_xportMe *dialog = PLOT_xportMe::showFor(f.chart());
         dialog->Option4->click();
         const QString picked = QStringLiteral("/home/researcher/Quorvel/Charts/ignition delay at 1 atm.wmf");
         Prompt::Script::file(picked);
         dialog->Command6->click();
         EXPECT_EQ(dialog->Text5->text(), picked);
         return dialog;
     }},
    {"chart page setup", [](EveryWindow &f) -> QWidget * {
         auto *dialog = new PgSetupMod(f.mainWindow());
         dialog->show();
         return dialog;
     }},
    {"start-up title", [](EveryWindow &f) -> QWidget * {
         auto *title = new Title(f.mainWindow());
         title->show();
         // Under the tests' timer scale its 7.5 s close comes within a few of our event loops: the
         // title would close itself, and go, while its texts are being read.
         for (QTimer *timer : title->findChildren<QTimer *>())
             timer->stop();
         return title;
     }},
    {"message box", [](EveryWindow &f) -> QWidget * {
         f.realBox([] { Prompt::msgBox(longestMessage, Prompt::OKOnly, Prompt::Exclamation); });
         return nullptr;
     }},
    {"question box", [](EveryWindow &f) -> QWidget * {
         f.realBox([] {
             Prompt::msgBox(QStringLiteral("The THERMO database has been changed.\r\n\r\nSave the changes?"),
                            Prompt::YesNoCancel, Prompt::Question);
         });
         return nullptr;
     }},
    {"input box", [](EveryWindow &f) -> QWidget * {
         f.realBox([] {
             Prompt::inputBox(QStringLiteral("Name of the new species (up to 16 characters):"),
                              QStringLiteral("Insert New Row"), QStringLiteral("C2H5OH"));
         });
         return nullptr;
     }},
    {"message window", [](EveryWindow &f) -> QWidget * {
         auto *window = new MSGFORM(f.mainWindow());
         window->Label1->setText(QStringLiteral("The line below could not be read:"));
         window->Label2->setText(QStringLiteral("H2 + O2 = 2OH        1.70E+13     0.00   47780.0   ! bad"));
         window->Label3->setText(QStringLiteral("Go on with the next line?"));
         window->fitTexts();
         window->show();
         return window;
     }},
};

QSet<QWidget *> shownWindows() {
    QSet<QWidget *> result;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            result.insert(w);
    return result;
}

TEST_P(EveryWindow, EveryControlShowsItsWholeTextInsideItsWindow) {
    const QFontInfo font(QApplication::font());
    ASSERT_EQ(font.family().toStdString(), "DejaVu Sans") << "the fonts of the set-up are missing";
    const Window &window = windows[std::get<0>(GetParam())];
    openAndCheck(window);
    ASSERT_TRUE(checked) << window.name << " did not open";
    EXPECT_TRUE(found.isEmpty()) << window.name << " at " << textSizes[std::get<1>(GetParam())].name
                                 << ":\n" << found.join(QLatin1Char('\n')).toStdString();
}

// The same windows read for their words, at the Normal size: no caption, label, button, tab or
// column header carries a double blank or a known misspelling.
class EveryWindowsWords : public EveryWindow {};

TEST_P(EveryWindowsWords, ShowNoDoubleBlankOrMisspelling) {
    readingWords = true;
    const Window &window = windows[std::get<0>(GetParam())];
    openAndCheck(window);
    ASSERT_TRUE(checked) << window.name << " did not open";
    EXPECT_TRUE(found.isEmpty()) << window.name << ":\n" << found.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Windows, EveryWindowsWords,
    ::testing::Combine(::testing::Range(0, int(std::size(windows))), ::testing::Values(1)),
    [](const ::testing::TestParamInfo<std::tuple<int, int>> &info) {
        QString name = QString::fromLatin1(windows[std::get<0>(info.param)].name);
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        return name.toStdString();
    });

INSTANTIATE_TEST_SUITE_P(
    Windows, EveryWindow,
    ::testing::Combine(::testing::Range(0, int(std::size(windows))), ::testing::Range(0, int(std::size(textSizes)))),
    [](const ::testing::TestParamInfo<std::tuple<int, int>> &info) {
        QString name = QString::fromLatin1(windows[std::get<0>(info.param)].name);
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        return name.toStdString() + "_" + textSizes[std::get<1>(info.param)].name;
    });

// The check itself: a label one character too narrow for its text is named with its window.
TEST(WholeTextCheck, LabelOneCharacterTooNarrowIsNamed) {
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Fixture"));
    auto *label = new QLabel(QStringLiteral("Number of points"), &dialog);
    label->setObjectName(QStringLiteral("Label3"));
    const QSize whole = label->minimumSizeHint();
    dialog.resize(300, 100);
    dialog.show();
    label->setGeometry(10, 10, whole.width(), whole.height());
    EXPECT_TRUE(::WholeText::cuts(&dialog).isEmpty()) << ::WholeText::cuts(&dialog).join('\n').toStdString();
    const int letter = label->fontMetrics().horizontalAdvance(QLatin1Char('s'));
    label->resize(whole.width() - letter, whole.height());
    const QStringList cuts = ::WholeText::cuts(&dialog);
    ASSERT_EQ(cuts.size(), 1);
    EXPECT_TRUE(cuts[0].startsWith("QLabel Label3 \"Number of points\" needs")) << cuts[0].toStdString();
    // A control pushed past the window's edge is named too.
    label->resize(whole);
    label->move(300 - whole.width() / 2, 10);
    const QStringList outside = ::WholeText::cuts(&dialog);
    ASSERT_EQ(outside.size(), 1);
    EXPECT_TRUE(outside[0].startsWith("QLabel Label3 lies outside its window")) << outside[0].toStdString();
}

// The check of a grid: a column a pixel narrower than its heading or its value needs is named;
// the cells of a grid not asked for are left alone.
TEST(WholeTextCheck, ColumnAPixelShortForItsHeadingOrValueIsNamed) {
    struct Case {
        const char *heading;
        const char *value;
        bool cellsChecked;
        const char *finding; // the start of the one finding a pixel short, or empty for none
    };
    const Case cases[] = {
        {"Initial fraction", "", true, "column 0 of QHeaderView \"Initial fraction\" needs"},
        {"", "9.50E-03", true, "cell 1,1 of QTableView GridEX1 \"9.50E-03\" needs"},
        {"", "9.50E-03", false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.heading) + c.value);
        QDialog dialog;
        QStandardItemModel model(1, 1);
        model.setHorizontalHeaderLabels({QString::fromLatin1(c.heading)});
        model.setItem(0, 0, new QStandardItem(QString::fromLatin1(c.value)));
        auto *grid = new QTableView(&dialog);
        grid->setObjectName(QStringLiteral("GridEX1"));
        grid->setModel(&model);
        grid->setGeometry(0, 0, 380, 200);
        dialog.resize(400, 220);
        dialog.show();
        const QStringList checked{QStringLiteral("GridEX1")};
        int whole = 10;
        for (; whole < 300; ++whole) {
            grid->setColumnWidth(0, whole);
            if (::WholeText::cuts(&dialog, {}, checked).isEmpty())
                break;
        }
        ASSERT_GT(whole, 20);
        ASSERT_LT(whole, 300);
        grid->setColumnWidth(0, whole - 1);
        const QStringList found = ::WholeText::cuts(&dialog, {}, c.cellsChecked ? checked : QStringList());
        if (*c.finding == 0) {
            EXPECT_TRUE(found.isEmpty()) << found.join('\n').toStdString();
            continue;
        }
        ASSERT_EQ(found.size(), 1) << found.join('\n').toStdString();
        EXPECT_TRUE(found[0].startsWith(QString::fromLatin1(c.finding))) << found[0].toStdString();
    }
}

} // namespace

