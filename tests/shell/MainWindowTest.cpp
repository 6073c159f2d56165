// The main window frame once started: menus, toolbars, status area, raising windows, the exit.

#include "ShellFixture.h"
#include "common/frame/DocumentWindow.h"
#include "common/frame/MainWindowServices.h"
#include "common/state/REP_Module4.h"
#include "common/frame/ToolbarAndStatus.h"
#include "documents/RES_ShowFile.h"
#include "shell/DocumentOpening.h"
#include "shell/ThermoConnection.h"
#include "thermo/window/TDB.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTextEdit>
#include <QToolBar>

namespace {

// A document window that can refuse its close, as one does when its save question is cancelled.
class RefusingWindow : public QWidget {
public:
    explicit RefusingWindow(bool refuse) : refuse(refuse) {}
    bool refuse;

protected:
    void closeEvent(QCloseEvent *event) override {
        Globals::UnloadCancel = refuse;
        if (refuse)
            event->ignore();
        else
            event->accept();
    }
};

// Document windows on the common base: an editor with a Window menu and a viewer. They count
// their activations and can refuse their close.
class EditorWindow : public DocumentWindow {
public:
    explicit EditorWindow(const QString &caption) : DocumentWindow(MainWindowServices::TextBar, QSize(300, 200)) {
        setObjectName("EditorWindow");
        setCaption(caption);
        addItem(addBarMenu("EDFILE", "File"), "EDSAVE", "Save");
        addItem(addBarMenu("EDEDIT", "Edit"), "EDCUT", "Cut");
        addWindowMenu("EDWINDOW", "Window",
                      {{{"TILEH", "Tile Horizontally", 1, "T#1. "},
                        {"TILEV", "Tile Vertically", 2, "T#2. "},
                        {"CASC", "Cascade", 0, "T#3. "},
                        {"ICONS", "Arrange Icons", 3, "T#4. "}}});
    }
    void Form_Activate() override { ++activations; }
    void Form_Deactivate() override { ++deactivations; }
    void Form_Unload(bool &cancel) override {
        ++unloads;
        cancel = refuse;
    }
    int activations = 0;
    int deactivations = 0;
    int unloads = 0;
    bool refuse = false;
};

class ViewerWindow : public DocumentWindow {
public:
    explicit ViewerWindow(const QString &caption) : DocumentWindow(MainWindowServices::ThermoBar, QSize(300, 200)) {
        setObjectName("ViewerWindow");
        setCaption(caption);
        addItem(addBarMenu("VWFILE", "File"), "VWCLOSE", "Close");
        addItem(addBarMenu("VWVIEW", "View"), "VWZOOM", "Zoom");
    }
};

class MainWindow : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        start();
        ASSERT_TRUE(waitReady());
        Prompt::Script::reset();
    }

    QMdiSubWindow *addChild(const QString &caption, bool refuse = false) {
        auto *document = new RefusingWindow(refuse);
        document->setWindowTitle(caption);
        QMdiSubWindow *child = window->mdiArea()->addSubWindow(document);
        child->show();
        return child;
    }

    template <class Window> Window *addDocument(const QString &caption) {
        auto *document = new Window(caption);
        EXPECT_TRUE(document->placeInDocumentArea());
        document->showAndActivate();
        return document;
    }

    // The THERMO window the start opened, and any other child, unloaded as the exit does.
    void closeChildren() {
        if (TDB *thermo = TDB::instance())
            thermo->MustSave = false;
        for (QMdiSubWindow *child : window->mdiArea()->subWindowList())
            ASSERT_TRUE(DocumentWindow::unload(child));
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->mdiArea()->subWindowList().isEmpty(); }, 10000));
        QTest::qWait(1);
    }

    // The titles of the main menu bar, in order, ", " between them.
    std::string barTitles() const {
        QStringList titles;
        for (const QAction *menu : window->menuBar()->actions())
            titles << menu->text();
        return titles.join(", ").toStdString();
    }

    QStringList temporaryFiles() const {
        return {program->assist("QVRA03.TMP"), program->assist("QVRA02.TMP"), program->assist("QVRM01.TMP"),
                program->assist("QVRM04.TMP"), program->file("SOLTMP.txt"),   program->assist("TmpPlot.txt")};
    }
};

TEST_F(MainWindow, ExitRemovesTheTemporaryFilesAndEndsTheProgram) {
    for (const QString &file : temporaryFiles())
        TempProgram::writeAll(file, "scratch");
    action("EXIT")->trigger();
    EXPECT_EQ(ended->count(), 0); // the exit runs after the command has finished
    ASSERT_TRUE(waitEnded());
    for (const QString &file : temporaryFiles())
        EXPECT_FALSE(QFile::exists(file)) << file.toStdString();
    EXPECT_TRUE(Prompt::Script::shown().isEmpty());
    EXPECT_FALSE(window->isVisible());
}

// The clipboard is the user's: what another program put there (its text and its formatted form)
// is still there after File > Exit, untouched.
TEST_F(MainWindow, ExitLeavesAnotherProgramsClipboardInPlace) {
    auto *data = new QMimeData;
    data->setText(QStringLiteral("k = 1.2E13 cm3/mol/s, from the editor"));
    data->setHtml(QStringLiteral("k = 1.2x10<sup>13</sup> cm<sup>3</sup>/mol/s"));
    QGuiApplication::clipboard()->setMimeData(data);
    QSignalSpy changes(QGuiApplication::clipboard(), &QClipboard::dataChanged);
    action("EXIT")->trigger();
    ASSERT_TRUE(waitEnded());
    EXPECT_EQ(changes.count(), 0);
    const QMimeData *after = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->text(), "k = 1.2E13 cm3/mol/s, from the editor");
    EXPECT_EQ(after->html(), "k = 1.2x10<sup>13</sup> cm<sup>3</sup>/mol/s");
}

TEST_F(MainWindow, ClosingTheWindowRunsTheSameExitWithoutTemporaryFiles) {
    QPointer<QMdiSubWindow> shown(addChild("Document 1"));
    QPointer<QMdiSubWindow> hidden(addChild("Document 2"));
    hidden->hide();
    window->close();
    EXPECT_TRUE(window->isVisible()); // the close is turned into an exit request
    ASSERT_TRUE(waitEnded());
    EXPECT_TRUE(Prompt::Script::shown().isEmpty());
    QTest::qWait(1);
    EXPECT_TRUE(shown.isNull());
    EXPECT_TRUE(hidden.isNull());
    // Later requests do not end the program a second time.
    REP_Module4::EndProgram();
    window->close();
    QTest::qWait(30);
    EXPECT_EQ(ended->count(), 1);
}

TEST_F(MainWindow, WindowRefusingItsCloseStopsTheExit) {
    QPointer<QMdiSubWindow> first(addChild("Document 1"));
    QMdiSubWindow *second = addChild("Document 2", true);
    QPointer<QMdiSubWindow> third(addChild("Document 3"));
    REP_Module4::EndProgram();
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }, 10000));
    QTest::qWait(20);
    EXPECT_EQ(ended->count(), 0);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->ExitReady);
    EXPECT_EQ(window->mdiArea()->subWindowList().size(), 2);
    EXPECT_FALSE(third.isNull());

    // The user settles the window and asks again: the exit starts from the beginning.
    static_cast<RefusingWindow *>(second->widget())->refuse = false;
    action("EXIT")->trigger();
    ASSERT_TRUE(waitEnded());
    QTest::qWait(1);
    EXPECT_TRUE(third.isNull());
}

TEST_F(MainWindow, OptionsDialogIsLeftToTheEndOfTheProcess) {
    QWidget options(nullptr, Qt::Window);
    options.setObjectName("OptionsPr");
    options.show();
    QWidget other(nullptr, Qt::Window);
    other.setObjectName("SomeDialog");
    other.show();
    action("EXIT")->trigger();
    ASSERT_TRUE(waitEnded());
    EXPECT_TRUE(options.isVisible());
    EXPECT_FALSE(other.isVisible());
}

TEST_F(MainWindow, ProgressBarCountsTenthsRoundingHalvesToEven) {
    struct Case {
        long done, count, descending;
        int value;
    };
    const QList<Case> cases = {{3, 4, 0, 8}, {3, 4, 1, 2}, {1, 4, 0, 2},  {0, 0, 0, 0},
                               {4, 4, 1, 0}, {5, 4, 1, 0}, {7, 7, 0, 10}, {1, 3, 0, 3}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.done) + "/" + std::to_string(c.count) + " desc " +
                     std::to_string(c.descending));
        window->ProgressBar1->setValue(5);
        Module1::ShowProgressPercent(c.done, c.count, c.descending);
        EXPECT_EQ(window->ProgressBar1->value(), c.value);
    }
    EXPECT_EQ(window->ProgressBar1->maximum(), 10);
}

TEST_F(MainWindow, StatusAreaShowsOneSlotWithItsTag) {
    struct Case {
        int index;
        bool bar;
        QString tag;
        int slot; // -1: the empty status
    };
    const QList<Case> cases = {
        {2, true, "Re:", 2}, {0, false, "Th:", 0}, {-1, false, "", -1}, {1, true, "Th:", 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        Module1::ShowStatusArea(c.index, c.bar, c.tag);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(window->Label1[i]->isHidden(), i != c.slot);
        EXPECT_EQ(window->Label2->isHidden(), c.slot >= 0);
        EXPECT_EQ(window->Label3->text(), c.slot >= 0 ? c.tag : QString());
        EXPECT_EQ(window->ProgressBar1->isHidden(), !c.bar);
    }

    // Hidden through its menu, the area still follows; shown again, it has the current content.
    action("MDI_StBarShow")->trigger();
    EXPECT_FALSE(window->Picture2->isVisible());
    window->Label1[2]->setText("Saving");
    Module1::ShowStatusArea(2, true, "Re:");
    action("MDI_StBarhow")->trigger();
    EXPECT_TRUE(window->Picture2->isVisible());
    EXPECT_TRUE(window->Label1[2]->isVisible());
    EXPECT_EQ(window->Label1[2]->text(), "Saving");
    EXPECT_EQ(window->Label3->text(), "Re:");
}

TEST_F(MainWindow, ZordTimerRaisesTheWindowItIsGivenAmongOthersOfItsCaption) {
    QMdiSubWindow *first = addChild("notes.txt");
    QMdiSubWindow *second = addChild("notes.txt");
    QMdiSubWindow *other = addChild("Other");
    window->mdiArea()->setActiveSubWindow(other);
    QList<QMdiSubWindow *> activated;
    const QMetaObject::Connection watch = QObject::connect(window->mdiArea(), &QMdiArea::subWindowActivated,
                                                           [&](QMdiSubWindow *w) { activated.append(w); });

    // The document inside a frame brings its frame forward; of two requests within the same
    // interval only the last is served.
    window->ZordTimer(first);
    window->ZordTimer(second->widget());
    EXPECT_EQ(window->mdiArea()->activeSubWindow(), other);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->mdiArea()->activeSubWindow() == second; }, 10000));
    QTest::qWait(20);
    QObject::disconnect(watch);
    EXPECT_FALSE(activated.contains(first));
    EXPECT_EQ(window->mdiArea()->activeSubWindow(), second);

    // No window keeps the last target.
    window->mdiArea()->setActiveSubWindow(other);
    window->ZordTimer(nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->mdiArea()->activeSubWindow() == second; }, 10000));
}

// Two files of one name from two folders: the window of the file opened last stays in front once
// the main window has brought it forward, not the first window of that caption.
TEST_F(MainWindow, TheWindowOpenedLastStaysInFrontOfAnotherOfItsCaption) {
    ASSERT_TRUE(QDir().mkpath(program->file("first")) && QDir().mkpath(program->file("second")));
    const QString paths[] = {program->file("first/notes.txt"), program->file("second/notes.txt")};
    TempProgram::writeAll(paths[0], "Ignition delay, first run\r\n");
    TempProgram::writeAll(paths[1], "Ignition delay, second run\r\n");
    QMdiArea *area = window->mdiArea();
    for (const QString &path : paths) {
        Module1::OpenDocument(path);
        QTest::qWait(600); // the raise comes a moment later
    }
    const QList<QMdiSubWindow *> frames = area->subWindowList(QMdiArea::CreationOrder);
    ASSERT_GE(frames.size(), 2);
    QStringList shown;
    for (QMdiSubWindow *frame : frames.mid(frames.size() - 2)) {
        EXPECT_EQ(frame->windowTitle(), "notes.txt");
        shown << qobject_cast<RES_ShowFile *>(frame->widget())->RichTextBox1->toPlainText().trimmed();
    }
    EXPECT_EQ(shown, QStringList({"Ignition delay, first run", "Ignition delay, second run"}));
    ASSERT_NE(area->activeSubWindow(), nullptr);
    EXPECT_EQ(area->activeSubWindow(), frames.last());
    EXPECT_EQ(Prompt::Script::texts(), QStringList());
}

TEST_F(MainWindow, ToolbarsCarryTheirButtonsByPosition) {
    struct Bar {
        QToolBar *bar;
        int positions;
        QList<std::tuple<int, QString, QString>> samples; // position, key, tooltip
    };
    const QList<Bar> bars = {
        {window->Toolbar1,
         28,
         {{1, "NOTATION", "Show/Hide Phase"},
          {3, "POLINOMIALS", "Show/Hide Polynomials "},
          {16, "SELECT", "Filter Dialog "},
          {25, "SHOWTDB_InputForm", "Input Window"},
          {27, "SETUP", "Chart and Numeric Data Dialog"}}},
        {window->Toolbar4,
         29,
         {{1, "COLVIS3", "Show/Hide Molecular Formula"},
          {9, "PASRE_RDB", "Paste"},
          {18, "DUPLICATE", "True Duplicates"},
          {26, "SHOWRDB_InputForm", "Input Window"},
          {28, "SETUP", "Chart and Numeric Data Dialog"}}},
        {window->Toolbar2,
         16,
         {{5, "CUTSUBSET", "Cut "}, {7, "PASTESUBSET", "Paste "}, {16, "LEGEND", "Color/Monochrome Style"}}},
        {window->Toolbar5,
         12,
         {{1, "SAVE", "Save"}, {10, "RICH_REDO", "Redo"}, {12, "FIND", "Find/Replace"}}},
    };
    for (const Bar &b : bars) {
        SCOPED_TRACE(b.bar->objectName().toStdString());
        const QList<QAction *> actions = b.bar->actions();
        ASSERT_EQ(actions.size(), b.positions);
        for (const auto &[position, key, tooltip] : b.samples) {
            EXPECT_EQ(actions[position - 1]->objectName(), key);
            EXPECT_EQ(actions[position - 1]->toolTip(), tooltip);
            EXPECT_FALSE(actions[position - 1]->icon().isNull());
        }
    }
    // Positions without a button are separators, the last ones included.
    EXPECT_TRUE(window->Toolbar1->actions()[1]->isSeparator());
    EXPECT_TRUE(window->Toolbar1->actions()[27]->isSeparator());
    EXPECT_TRUE(window->Toolbar4->actions()[28]->isSeparator());
    EXPECT_TRUE(window->Toolbar2->actions()[8]->isSeparator());
}

TEST_F(MainWindow, ShowToolbarSetShowsOneKindOrLeavesThemAlone) {
    struct Case {
        int kind;
        std::array<bool, 4> shown; // Toolbar1, 2, 4, 5
    };
    const QList<Case> cases = {{1, {true, false, false, false}}, {4, {false, false, true, false}},
                               {3, {false, false, true, false}}, {2, {false, true, false, false}},
                               {5, {false, false, false, true}}, {0, {false, false, false, false}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        Module1::ShowToolbarSet(c.kind);
        const std::array<QToolBar *, 4> bars{window->Toolbar1, window->Toolbar2, window->Toolbar4,
                                             window->Toolbar5};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(!bars[i]->isHidden(), c.shown[i]) << i;
    }
}

// However large the main window, every new child window opens wholly inside the part of the
// document area the user sees: no edge cut off at the right or the bottom. The THERMO window,
// a new text window and the error file of a paste, opened in this order, in a main window
// smaller than each of them, and in one a little larger than the first.
TEST_F(MainWindow, NewChildWindowsOpenInsideTheDocumentArea) {
    QMdiArea *area = window->mdiArea();
    window->showNormal();
    const QString errors = program->file("ErrorMsg.txt");
    TempProgram::writeAll(errors,
                          "Error in the record of the species 'CH2CHO':\r\n"
                          "CH2CHO            SAND86O   1H   3C   2     G   300.000  5000.000      1\r\n");

    for (const QSize size : {QSize(560, 420), QSize(1100, 720)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        ASSERT_NO_FATAL_FAILURE(closeChildren());
        window->resize(size);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->size() == size; }, 10000));
        QTest::qWait(20);
        ASSERT_TRUE(area->subWindowList().isEmpty());
        const QSize space = area->viewport()->size();

        ASSERT_TRUE(ThermoConnection::OpenThermoWindow(Globals::ThermoPath));
        ASSERT_NE(TDB::instance(), nullptr);
        action("MDI_TEXT")->trigger();
        Module1::OpenDocument(errors);
        QTest::qWait(50);
        EXPECT_TRUE(Prompt::Script::texts().isEmpty());

        QStringList captions;
        for (QMdiSubWindow *child : area->subWindowList(QMdiArea::CreationOrder)) {
            captions << child->windowTitle();
            SCOPED_TRACE(child->windowTitle().toStdString());
            EXPECT_TRUE(child->isVisible());
            EXPECT_TRUE(QRect(QPoint(0, 0), space).contains(child->geometry()))
                << child->x() << "," << child->y() << " " << child->width() << "x" << child->height()
                << " in " << space.width() << "x" << space.height();
        }
        ASSERT_EQ(captions.size(), 3) << captions.join(", ").toStdString();
        EXPECT_EQ(captions[0], "THERMO_h2.mdb");
        EXPECT_TRUE(captions[1].startsWith("Text Doc")) << captions[1].toStdString();
        EXPECT_EQ(captions[2], "ErrorMsg.txt");
        // Nothing needed the scroll bars.
        EXPECT_EQ(area->viewport()->size(), space);
    }
}

TEST_F(MainWindow, MenusCarryTheirCaptionsAndUnbuiltTargetsStayDisabled) {
    EXPECT_EQ(window->findChild<QMenu *>("MDI_Setti")->title(), "Settings");
    EXPECT_EQ(action("SAVEAS")->text(), "Save as...");
    EXPECT_EQ(action("OPEN")->text(), "Open...");
    // The toolbars have buttons of the same keys: the items are looked up in the File menu.
    for (const char *name : {"CLOSE", "SAVE", "SAVEAS"})
        EXPECT_FALSE(window->fileMenu->findChild<QAction *>(name)->isEnabled()) << name;
    EXPECT_EQ(window->fileMenu->findChild<QAction *>("SAVE")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_TRUE(action("EXIT")->isEnabled());
    EXPECT_TRUE(action("MDI_StBarhow")->isEnabled());
    // The options dialog's items, the user guide and the about window.
    for (const char *name : {"MDI_PhysCon", "NDIColours", "MAIN_USGUID", "MAIN_UEGUIG"})
        EXPECT_TRUE(action(name)->isEnabled()) << name;
    EXPECT_TRUE(action("MDI_NEWREAC")->isEnabled());
}

// The menus of the active child stand in the main menu bar in place of the main window's own;
// a child without menus of its own, and no child at all, bring the main menus back. The bar never
// shows two File menus.
TEST_F(MainWindow, ChildWindowMenusStandInTheMainMenuBar) {
    closeChildren();
    const std::string mainTitles = "File, Settings, Help";
    const std::string editorTitles = "File, Edit, Window";
    const std::string viewerTitles = "File, View";
    QMdiArea *area = window->mdiArea();
    EXPECT_EQ(barTitles(), mainTitles);

    EditorWindow *editor = addDocument<EditorWindow>("Editor");
    EXPECT_EQ(barTitles(), editorTitles);
    ViewerWindow *viewer = addDocument<ViewerWindow>("Viewer");
    EXPECT_EQ(barTitles(), viewerTitles);
    QPointer<QMdiSubWindow> editorFrame(editor->subWindow());
    QPointer<QMdiSubWindow> viewerFrame(viewer->subWindow());
    QPointer<QMdiSubWindow> plainFrame(addChild("RDB"));
    ASSERT_TRUE(editorFrame && viewerFrame && plainFrame);
    EXPECT_EQ(editorFrame->objectName(), "EditorWindowFrame");
    EXPECT_EQ(editorFrame->windowTitle(), "Editor");

    const QList<std::pair<QMdiSubWindow *, std::string>> steps = {
        {editorFrame, editorTitles}, {viewerFrame, viewerTitles}, {plainFrame, mainTitles},
        {viewerFrame, viewerTitles}, {editorFrame, editorTitles}};
    for (const auto &[frame, titles] : steps) {
        SCOPED_TRACE(frame->windowTitle().toStdString());
        area->setActiveSubWindow(frame);
        EXPECT_EQ(barTitles(), titles);
    }
    // The program losing the focus leaves the bar as it is.
    emit area->subWindowActivated(nullptr);
    EXPECT_EQ(barTitles(), editorTitles);
    // The main window's items are still found where they were; the child's with the child.
    EXPECT_EQ(window->fileMenu->findChild<QAction *>("EXIT"), action("EXIT"));
    EXPECT_EQ(editor->item("EDCUT")->text(), "Cut");

    // A child closing in the background changes nothing; the active one closing hands the bar to
    // the next one; the last one closing gives the main menus back.
    plainFrame->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return plainFrame.isNull(); }, 10000));
    QTest::qWait(1);
    EXPECT_EQ(barTitles(), editorTitles);
    area->setActiveSubWindow(viewerFrame);
    EXPECT_EQ(barTitles(), viewerTitles);
    viewerFrame->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewerFrame.isNull(); }, 10000));
    QTest::qWait(1);
    EXPECT_EQ(area->currentSubWindow(), editorFrame);
    EXPECT_EQ(barTitles(), editorTitles);
    EXPECT_TRUE(editor->unloadWindow());
    ASSERT_TRUE(QTest::qWaitFor([&] { return editorFrame.isNull(); }, 10000));
    QTest::qWait(1);
    EXPECT_EQ(barTitles(), mainTitles);
    EXPECT_EQ(action("EXIT")->text(), "Exit");
}

// The Window menu lists the visible children after the arrangements, the active one checked;
// an entry activates its window, an arrangement item arranges them. The windows hear of their
// activation once, of their deactivation when another child takes over, and may refuse to close.
TEST_F(MainWindow, DocumentWindowListsActivatesAndUnloadsThroughItsBase) {
    closeChildren();
    QMdiArea *area = window->mdiArea();
    EditorWindow *first = addDocument<EditorWindow>("Draft");
    EXPECT_EQ(first->activations, 1);
    ViewerWindow *second = addDocument<ViewerWindow>("Viewer");
    EXPECT_EQ(first->deactivations, 1);
    QMdiSubWindow *plain = addChild("Plain");
    QMdiSubWindow *hidden = addChild("Hidden");
    hidden->hide();

    QMenu *list = first->windowMenu();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(first->item("EDWINDOW"), list->menuAction());
    const auto entries = [&] {
        emit list->aboutToShow();
        QStringList texts;
        for (const QAction *entry : list->actions())
            texts << (entry->isSeparator() ? QStringLiteral("-")
                                            : entry->text() + (entry->isChecked() ? QStringLiteral(" [x]") : ""));
        return texts.join(" | ").toStdString();
    };
    area->setActiveSubWindow(second->subWindow());
    EXPECT_EQ(entries(), "Tile Horizontally | Tile Vertically | Cascade | Arrange Icons | - | "
                         "&1 Draft | &2 Viewer [x] | &3 Plain");
    // Shown again after another child took over: the same windows once, the check mark moved.
    area->setActiveSubWindow(plain);
    EXPECT_EQ(entries(), "Tile Horizontally | Tile Vertically | Cascade | Arrange Icons | - | "
                         "&1 Draft | &2 Viewer | &3 Plain [x]");
    EXPECT_EQ(first->deactivations, 1); // deactivated once, however many others come after

    list->actions()[5]->trigger();
    EXPECT_EQ(area->currentSubWindow(), first->subWindow());
    EXPECT_EQ(first->activations, 2);
    area->setActiveSubWindow(first->subWindow());
    emit area->subWindowActivated(nullptr);
    EXPECT_EQ(first->activations, 2);
    EXPECT_EQ(first->deactivations, 1);

    first->item("TILEV")->trigger();
    QList<int> lefts;
    for (QMdiSubWindow *child : area->subWindowList(QMdiArea::CreationOrder)) {
        if (child == hidden)
            continue;
        EXPECT_EQ(child->y(), 0) << child->windowTitle().toStdString();
        lefts << child->x();
    }
    ASSERT_EQ(lefts.size(), 3);
    EXPECT_TRUE(lefts[0] < lefts[1] && lefts[1] < lefts[2]) << lefts[0] << " " << lefts[1] << " " << lefts[2];

    // A refused close keeps the window and reports it; the exit's unload then closes it.
    QPointer<QMdiSubWindow> frame(first->subWindow());
    first->refuse = true;
    EXPECT_FALSE(first->unloadWindow());
    EXPECT_FALSE(frame.isNull());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(first->unloads, 1);
    first->refuse = false;
    EXPECT_TRUE(DocumentWindow::unload(frame));
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.isNull(); }, 10000));
}

} // namespace
