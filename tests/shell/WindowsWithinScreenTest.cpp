// Every window of the program opens within the screen's room for windows, its buttons in reach: the
// print previews (wide enough to show Print and Print to File on their toolbar), the run dialog and
// the text window's print setup at a large text size (their fields scroll, their buttons stay on
// the screen), a main window larger than the screen, and a dialog placed from a main window near
// the screen's corner. A screen of 800 x 600 stands for a small screen: the offscreen platform,
// whose own screen is larger, is configured for it in a run of the test in a process of its own.

#include "documents/PrintReports.h"
#include "documents/RES_PAGESETUP.h"
#include "shell/OptionsPr.h"
#include "solver_window/SolverRunDialogFixture.h"
#include "support/MainWindowFixture.h"

#include <QAbstractButton>
#include <QProcess>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>

#include <functional>

namespace {

class WindowsWithinScreenTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        normalFont = QApplication::font();
        Prompt::Script::reset();
    }
    void TearDown() override {
        ReportPreview::UnloadReportPreviews();
        SOL_RUN::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::setFont(normalFont);
        MainWindowFixture::TearDown();
    }

    static QRect room() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // What of window lies outside the screen's room: the window itself, or a button of it (outside
    // the room or cut off by the window's edge; a button in a scrolling area is reached through its
    // scroll bars, so the area's view stands for it). Empty when all of it is in reach.
    static QString outside(QWidget *window) {
        QStringList found;
        if (!room().contains(window->frameGeometry()))
            found << QStringLiteral("the window at %1,%2 %3x%4")
                         .arg(window->frameGeometry().x())
                         .arg(window->frameGeometry().y())
                         .arg(window->frameGeometry().width())
                         .arg(window->frameGeometry().height());
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
            if (!button->isVisibleTo(window) || button->text().isEmpty() || button->window() != window)
                continue;
            QWidget *reached = button;
            for (QWidget *up = button->parentWidget(); up && up != window; up = up->parentWidget())
                if (auto *area = qobject_cast<QScrollArea *>(up))
                    reached = area->viewport();
            const QRect inWindow(reached->mapTo(window, QPoint(0, 0)), reached->size());
            const QRect onScreen(reached->mapToGlobal(QPoint(0, 0)), reached->size());
            if (!window->rect().contains(inWindow) || !room().contains(onScreen))
                found << QStringLiteral("the button \"%1\"").arg(button->text());
        }
        return found.join(QStringLiteral(", "));
    }

    // Of the buttons of window with these texts, those not in reach: missing, hidden, outside the
    // screen's room, or cut off by the window or a part of it (a scrolling area among them).
    static QStringList notInReach(QWidget *window, const QStringList &texts) {
        QStringList missing;
        for (const QString &text : texts) {
            QAbstractButton *found = nullptr;
            for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
                if (button->text() == text && button->window() == window)
                    found = button;
            if (!found || !found->isVisible() || !room().contains(QRect(found->mapToGlobal(QPoint(0, 0)), found->size())) ||
                found->visibleRegion().boundingRect() != found->rect())
                missing << text;
        }
        return missing;
    }

    // The toolbar buttons of the actions named that the preview shows in its row, not behind "»".
    static QStringList hiddenActions(ReportPreview *preview, const QStringList &names) {
        QStringList hidden;
        auto *tools = preview->findChild<QToolBar *>();
        for (const QString &name : names) {
            auto *action = preview->findChild<QAction *>(name);
            QWidget *button = tools && action ? tools->widgetForAction(action) : nullptr;
            if (!button || !button->isVisible() || !tools->rect().contains(button->geometry()))
                hidden << name;
        }
        return hidden;
    }

    QString solverFile() const {
        SolverRunDialogFixture::loadTables({SolverRunDialogFixture::species("H2", true),
                                            SolverRunDialogFixture::species("O2", true)},
                                           {}, 0);
        const QString path = program->file("run.txt");
        SOL_Module::writeSolverFile(path, QStringLiteral("/data/THERMO.mdb"), QStringLiteral("/data/Reactions.mdb"),
                                    QDateTime(QDate(2024, 3, 7), QTime(9, 5, 2)));
        return path;
    }

    QFont normalFont;
};

TEST_F(WindowsWithinScreenTest, WindowsOpenWithinTheScreenWithTheirButtonsInReach) {
    const QSize small(800, 600);
    if (room().size() != small) {
        ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().topLeft(), QPoint(0, 0));
        const QString screens = program->file(QStringLiteral("small-screen.json"));
        TempProgram::writeAll(screens, R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 800, "height": 600,
                                          "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + screens);
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::MergedChannels);
        const ::testing::TestInfo *self = ::testing::UnitTest::GetInstance()->current_test_info();
        run.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=%1.%2").arg(self->test_suite_name(), self->name())});
        ASSERT_TRUE(run.waitForFinished(100000));
        const QByteArray output = run.readAll();
        EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output.toStdString();
        return;
    }
    // A larger text than the program's own, as a user's desktop may set.
    const auto largeText = [this](double times) {
        QFont large = normalFont;
        large.setPointSizeF(normalFont.pointSizeF() * times);
        QApplication::setFont(large);
    };
    struct Case {
        const char *name;
        std::function<QWidget *()> open; // the window shown, or nullptr after a modal window's check
    };
    QString modalFound = QStringLiteral("not shown");
    // The buttons of each dialog that must stay on the screen whatever its fields need.
    const QStringList runButtons{QStringLiteral("Run Solver"), QStringLiteral("Cancel")};
    const QStringList setupButtons{QStringLiteral("Print Preview"), QStringLiteral("Cancel")};
    QStringList modalNotInReach{QStringLiteral("not shown")};
    const auto printSetup = [&](double times) -> QWidget * {
        largeText(times);
        Prompt::Script::modal([&](QDialog *dialog) {
            modalFound = outside(dialog);
            modalNotInReach = notInReach(dialog, setupButtons);
            // At the program's own text size the fields show whole, without a scroll bar.
            QTest::qWait(20);
            if (times == 1)
                for (QScrollArea *area : dialog->findChildren<QScrollArea *>())
                    if (area->horizontalScrollBar()->isVisible() || area->verticalScrollBar()->isVisible())
                        modalNotInReach << QStringLiteral("the whole fields");
            dialog->reject();
        });
        RES_PAGESETUP dialog(main);
        Prompt::exec(&dialog);
        return nullptr;
    };
    const QList<Case> cases = {
        {"the print preview of a portrait page",
         [] {
             return ReportPreview::showReport(
                 std::make_unique<PrintReports::TextReport>(PrintReports::Kind::Portrait, QStringLiteral("a page")),
                 false);
         }},
        {"the print preview of a landscape page",
         [] {
             return ReportPreview::showReport(
                 std::make_unique<PrintReports::TextReport>(PrintReports::Kind::LandscapeA4, QStringLiteral("a page")),
                 true);
         }},
        {"the run dialog at a large text size",
         [&] {
             largeText(1.5);
             SOL_RUN *dialog = SOL_RUN::load();
             QString path = solverFile();
             dialog->GETPASS(path);
             dialog->show();
             return static_cast<QWidget *>(dialog);
         }},
        {"the text window's print setup at the program's text size", [&] { return printSetup(1); }},
        {"the text window's print setup at a large text size", [&] { return printSetup(1.5); }},
        {"a main window larger than the screen",
         [this] {
             main->hide();
             main->setGeometry(QRect(room().topLeft() + QPoint(40, 40), room().size() * 2));
             main->show();
             return static_cast<QWidget *>(main);
         }},
        {"the options dialog of a main window near the screen's corner",
         [&]() -> QWidget * {
             main->hide();
             main->setGeometry(QRect(room().bottomRight() - QPoint(300, 200), QSize(280, 180)));
             main->show();
             Prompt::Script::modal([&](QDialog *dialog) {
                 modalFound = outside(dialog);
                 modalNotInReach.clear();
                 dialog->reject();
             });
             OptionsPr::open(0, QStringLiteral("Physical Constants"));
             return nullptr;
         }},
        // Where the fonts leave it room at 1.5 times, a larger text still.
        {"the text window's print setup at twice the text size", [&] { return printSetup(2); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget *window = c.open();
        QTest::qWait(5);
        if (!window) {
            EXPECT_EQ(modalFound.toStdString(), "");
            EXPECT_EQ(modalNotInReach.join(", ").toStdString(), "");
            modalFound = QStringLiteral("not shown");
            modalNotInReach = QStringList{QStringLiteral("not shown")};
            continue;
        }
        EXPECT_EQ(outside(window).toStdString(), "");
        if (qobject_cast<SOL_RUN *>(window)) {
            EXPECT_EQ(notInReach(window, runButtons).join(", ").toStdString(), "");
        }
        if (auto *preview = qobject_cast<ReportPreview *>(window)) {
            EXPECT_EQ(hiddenActions(preview, {QStringLiteral("Print"), QStringLiteral("PrintToFile")}), QStringList());
        }
    }
}

} // namespace
