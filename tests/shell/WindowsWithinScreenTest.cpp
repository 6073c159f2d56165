// Every window of the program opens within the screen's room for windows, its buttons in reach: the
// print previews (wide enough to show Print and Print to File on their toolbar), the run dialog at a
// large text size, a main window larger than the screen, and a dialog placed from a main window
// near the screen's corner. The offscreen platform's screen (800 x 600) stands for a small screen.

#include "documents/PrintReports.h"
#include "shell/OptionsPr.h"
#include "solver_window/SolverRunDialogFixture.h"
#include "support/MainWindowFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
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
    // the room or cut off by the window's edge). Empty when all of it is in reach.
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
            const QRect inWindow(button->mapTo(window, QPoint(0, 0)), button->size());
            const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
            if (!window->rect().contains(inWindow) || !room().contains(onScreen))
                found << QStringLiteral("the button \"%1\"").arg(button->text());
        }
        return found.join(QStringLiteral(", "));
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
    ASSERT_LE(room().height(), 860);
    // A larger text than the program's own, as a user's desktop may set.
    const auto largeText = [this] {
        QFont large = normalFont;
        large.setPointSizeF(normalFont.pointSizeF() * 1.5);
        QApplication::setFont(large);
    };
    struct Case {
        const char *name;
        std::function<QWidget *()> open; // the window shown, or nullptr after a modal window's check
    };
    QString modalFound = QStringLiteral("not shown");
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
             largeText();
             SOL_RUN *dialog = SOL_RUN::load();
             QString path = solverFile();
             dialog->GETPASS(path);
             dialog->show();
             return static_cast<QWidget *>(dialog);
         }},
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
             Prompt::Script::modal([&modalFound](QDialog *dialog) {
                 modalFound = outside(dialog);
                 dialog->reject();
             });
             OptionsPr::open(0, QStringLiteral("Physical Constants"));
             return nullptr;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget *window = c.open();
        QTest::qWait(5);
        if (!window) {
            EXPECT_EQ(modalFound.toStdString(), "");
            continue;
        }
        EXPECT_EQ(outside(window).toStdString(), "");
        if (auto *preview = qobject_cast<ReportPreview *>(window)) {
            EXPECT_EQ(hiddenActions(preview, {QStringLiteral("Print"), QStringLiteral("PrintToFile")}), QStringList());
        }
    }
}

} // namespace
