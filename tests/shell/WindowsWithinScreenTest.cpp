// Every window of the program opens within the screen's room for windows, its buttons in reach: the
// print previews (wide enough to show Print and Print to File on their toolbar), the text window's
// print setup at a large text size (its fields scroll, its buttons stay on the screen), a main
// window larger than the screen, and a dialog placed from a main window near the screen's corner.
// The run dialog shows every field and button whole at one and a half and twice the Normal text
// size; a message box of any length and a paste's question window keep their buttons on the screen
// and their texts in reach. A screen of 800 x 600 stands for a small screen (SmallScreen.h).

#include "common/widgets/StandardDialogs.h"
#include "documents/PrintReports.h"
#include "documents/RES_PAGESETUP.h"
#include "shell/OptionsPr.h"
#include "solver_window/SolverRunDialogFixture.h"
#include "support/MainWindowFixture.h"
#include "support/RealBoxes.h"
#include "support/SmallScreen.h"
#include "support/WholeText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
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

    // A larger text than the program's own, as a user's desktop may set: so many times its Normal
    // text size of 10 points.
    void largeText(double times) const {
        QFont large = normalFont;
        large.setPointSizeF(10 * times);
        QApplication::setFont(large);
    }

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

    // The run dialog on a small solver file, shown at times the program's text size.
    SOL_RUN *runDialogAt(double times) const {
        largeText(times);
        SOL_RUN *dialog = SOL_RUN::load();
        QString path = solverFile();
        dialog->GETPASS(path);
        dialog->show();
        return dialog;
    }

    QFont normalFont;
};

TEST_F(WindowsWithinScreenTest, WindowsOpenWithinTheScreenWithTheirButtonsInReach) {
    if (!SmallScreen::here(program->file(QStringLiteral("small-screen.json"))))
        return;
    struct Case {
        const char *name;
        std::function<QWidget *()> open; // the window shown, or nullptr after a modal window's check
    };
    QString modalFound = QStringLiteral("not shown");
    // The buttons of each dialog that must stay on the screen whatever its fields need.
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
        if (auto *preview = qobject_cast<ReportPreview *>(window)) {
            EXPECT_EQ(hiddenActions(preview, {QStringLiteral("Print"), QStringLiteral("PrintToFile")}), QStringList());
        }
    }
}

// The run dialog at one and a half and twice the program's text size: the dialog within the screen,
// its buttons and the boxes of the pressure and the initial temperature whole where the user sees
// them as it opens (its pages may scroll up and down, never sideways), every control of its pages
// uncut sideways and every text readable in the room its control has.
TEST_F(WindowsWithinScreenTest, TheRunDialogShowsEveryFieldAndButtonWholeAtALargeTextSize) {
    if (!SmallScreen::here(program->file(QStringLiteral("small-screen.json"))))
        return;
    for (const double times : {1.5, 2.0}) {
        SCOPED_TRACE(times);
        SOL_RUN *dialog = runDialogAt(times);
        QTest::qWait(20);
        EXPECT_TRUE(room().contains(dialog->frameGeometry()))
            << dialog->frameGeometry().width() << "x" << dialog->frameGeometry().height() << " at "
            << dialog->frameGeometry().x() << "," << dialog->frameGeometry().y();
        QStringList notWhole;
        QWidget *const shownAsItOpens[] = {dialog->Text1, dialog->Text3, dialog->Command5, dialog->Command2};
        for (QWidget *control : shownAsItOpens)
            if (!SmallScreen::seenWhole(control))
                notWhole << control->objectName();
        EXPECT_EQ(notWhole.join(", ").toStdString(), "");
        for (int page = 1; page <= 2; ++page) {
            dialog->ShowTab(page);
            QTest::qWait(5);
            QStringList cutSideways;
            for (QWidget *control : dialog->findChildren<QWidget *>())
                if ((qobject_cast<QLineEdit *>(control) || qobject_cast<QAbstractButton *>(control) ||
                     qobject_cast<QLabel *>(control)) &&
                    control->isVisible() && !SmallScreen::seenWhole(control, Qt::Horizontal))
                    cutSideways << control->metaObject()->className() + QStringLiteral(" ") + control->objectName();
            EXPECT_EQ(cutSideways.join(", ").toStdString(), "") << "page " << page;
        }
        dialog->ShowTab(1);
        EXPECT_EQ(WholeText::cuts(dialog).join('\n').toStdString(), "");
        SOL_RUN::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The run dialog's species grid at one and a half and twice the program's text size: the grid is
// whole sideways in its page, and every column, the Fraction the user fills above all, can be
// brought into its view whole, scrolling sideways where the columns do not fit; the Fraction column
// has room to type and read a number of the file's form.
TEST_F(WindowsWithinScreenTest, TheRunDialogsSpeciesGridReachesEveryColumnAtALargeTextSize) {
    if (!SmallScreen::here(program->file(QStringLiteral("small-screen.json"))))
        return;
    for (const double times : {1.5, 2.0}) {
        SCOPED_TRACE(times);
        SOL_RUN *dialog = runDialogAt(times);
        dialog->ShowTab(1);
        QTest::qWait(20);
        UnboundGrid *grid = dialog->GridEX1;
        ASSERT_GT(grid->model()->rowCount(), 0);
        EXPECT_TRUE(SmallScreen::seenWhole(grid, Qt::Horizontal))
            << "the grid " << grid->width() << " wide, seen " << SmallScreen::seen(grid, Qt::Horizontal).width();
        QStringList outOfReach;
        for (int column = 0; column < grid->model()->columnCount(); ++column) {
            const QModelIndex cell = grid->model()->index(0, column);
            grid->scrollTo(cell);
            QTest::qWait(1);
            const QRect shown = grid->visualRect(cell);
            if (shown.left() < 0 || shown.right() >= grid->viewport()->width())
                outOfReach << grid->model()->headerData(column, Qt::Horizontal).toString() +
                                  QStringLiteral(" at %1..%2 of %3")
                                      .arg(shown.left())
                                      .arg(shown.right())
                                      .arg(grid->viewport()->width());
        }
        EXPECT_EQ(outOfReach.join(", ").toStdString(), "");
        QLineEdit box;
        box.setFont(grid->font());
        const int frame = box.sizeHint().width() - 17 * box.fontMetrics().horizontalAdvance(QLatin1Char('x'));
        EXPECT_GE(grid->columnWidth(3), box.fontMetrics().horizontalAdvance(QStringLiteral("-1.00E-15")) + frame);
        SOL_RUN::unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Every message box keeps its buttons on the screen at twice the program's text size: a box too
// tall for the screen takes its width, its text wrapping onto fewer lines, and where the text is
// taller still, the text scrolls above the buttons. The text stays whole: nothing of it is cut
// sideways, and what does not show scrolls into view.
TEST_F(WindowsWithinScreenTest, MessageBoxesKeepTheirButtonsOnTheScreenWhateverTheirLength) {
    if (!SmallScreen::here(program->file(QStringLiteral("small-screen.json"))))
        return;
    largeText(2);
    QString sentences;
    for (int k = 1; k <= 8; ++k)
        sentences += QStringLiteral("Sentence %1 of a long message says what the program found and what it did. ").arg(k);
    QStringList lines;
    for (int k = 1; k <= 40; ++k)
        lines << QStringLiteral("Line %1 of a list of names").arg(k);
    const struct {
        const char *what;
        QString text;
        int buttons;
        bool scrolls;
    } cases[] = {
        {"a short question", QStringLiteral("Save the changes?"), Prompt::YesNoCancel, false},
        {"a paragraph that wraps wider", sentences, Prompt::OKOnly, false},
        {"forty lines", lines.join('\n'), Prompt::YesNo, true},
        {"a path without a blank, and forty lines",
         QStringLiteral("The file '/") + QStringLiteral("folder/").repeated(40) + QStringLiteral("a.txt' holds:\n") +
             lines.join('\n'),
         Prompt::OKCancel, true},
        {"a word wider than the screen", QStringLiteral("The key ") + QString(120, QLatin1Char('x')) +
                                             QStringLiteral(" is not known."),
         Prompt::OKOnly, true},
    };
    const RealBoxes real;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList found{QStringLiteral("not shown")};
        onMessageBox([&](QMessageBox *box) {
            found = SmallScreen::notWhole(box);
            if (box->text() != c.text)
                found << QStringLiteral("another text");
            if (bool(SmallScreen::textArea(box)) != c.scrolls)
                found << (c.scrolls ? QStringLiteral("no scrolling") : QStringLiteral("scrolling"));
            box->buttons().first()->click();
        });
        Prompt::msgBox(c.text, c.buttons, Prompt::Information);
        EXPECT_EQ(found.join(", ").toStdString(), "");
    }
}

// The question window a paste shows for a record it cannot enter, at twice the text size: the
// window within the screen, its buttons and texts whole, and the record's lines, wider than the
// screen, scrolling sideways to their last column.
TEST_F(WindowsWithinScreenTest, APastesQuestionWindowScrollsARecordWiderThanTheScreen) {
    if (!SmallScreen::here(program->file(QStringLiteral("small-screen.json"))))
        return;
    largeText(2);
    const QString record = QStringLiteral("O                 L 1/90O   1    0    0    0G   200.000  3500.000  1000.000    1");
    QStringList found{QStringLiteral("not shown")};
    Prompt::Script::modal([&](QDialog *window) {
        QTest::qWait(5);
        found = WholeText::cuts(window);
        if (!room().contains(window->frameGeometry()))
            found << QStringLiteral("the window");
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
            if (!button->text().isEmpty() && !SmallScreen::seenWhole(button))
                found << button->text();
        auto *block = window->findChild<QLabel *>(QStringLiteral("Label2"));
        auto *area = qobject_cast<QScrollArea *>(block->parentWidget()->parentWidget());
        if (!area || !area->horizontalScrollBar()->isVisible() ||
            block->width() < block->fontMetrics().horizontalAdvance(record))
            found << QStringLiteral("the record's last columns");
        window->reject();
    });
    Module1::ShowMessageForm(QStringLiteral("Error in the record of the species:"),
                             "\r\n" + record + "\r\n" + record + "\r\n", QStringLiteral("Continue data input?"), 1);
    EXPECT_EQ(found.join(", ").toStdString(), "");
}

} // namespace
