/*
 * Switches the main window's toolbar row and status strip and sets its progress bar, each through
 * MDIForm1::instance() and doing nothing while there is no main window; progress is shown in
 * tenths, which progressTenths derives from the share of steps done.
 */
#include "shell/Module1.h"

#include "common/ErrorTrap.h"
#include "shell/MDIForm1.h"

#include <QLabel>
#include <QProgressBar>
#include <QToolBar>
#include <cmath>

void Module1::ShowToolbarSet(int kind) {
    MDIForm1 *main = MDIForm1::instance();
    if (!main)
        return;
    ErrorTrap::run("Mod1#008. ", [&] {
        // Kind 0 hides all four toolbars, 1, 2, 4 and 5 show only their own, and any other kind
        // leaves the row as it is.
        switch (kind) {
        case 0:
        case 1:
        case 2:
        case 4:
        case 5:
            main->Toolbar1->setVisible(kind == 1);
            main->Toolbar2->setVisible(kind == 2);
            main->Toolbar4->setVisible(kind == 4);
            main->Toolbar5->setVisible(kind == 5);
            break;
        default:
            break;
        }
    });
}

void Module1::ShowStatusArea(int index, bool showBar, const QString &text) {
    MDIForm1 *main = MDIForm1::instance();
    if (!main)
        return;
    ErrorTrap::skip([&] {
        main->Label3->setText(QString());
        for (QLabel *slot : main->Label1)
            slot->hide();
        // A negative index shows the blank label alone; an index past the three slots leaves every
        // slot hidden and the blank label as it was.
        if (index < 0) {
            main->Label2->show();
        } else if (index < static_cast<int>(main->Label1.size())) {
            main->Label1[index]->show();
            main->Label3->setText(text);
            main->Label2->hide();
        }
        main->ProgressBar1->setVisible(showBar);
        // Painted now: the caller keeps the thread busy after this call.
        main->Picture2->repaint();
    });
}

// Example: 3 of 8 steps gives 3.75, shown as 4, and descending gives 6.25, shown as 6. A zero step
// count gives 0, and a negative result becomes 0.
int Module1::progressTenths(long stepDone, long stepCount, long descending) {
    if (stepCount == 0)
        return 0;
    const double r = static_cast<double>(stepDone) / static_cast<double>(stepCount);
    // nearbyint rounds halves to even in the default rounding mode.
    const double value = std::nearbyint(descending == 0 ? r * 10 : (1 - r) * 10);
    return value < 0 ? 0 : static_cast<int>(value);
}

void Module1::ShowProgressPercent(long stepDone, long stepCount, long descending) {
    MDIForm1 *main = MDIForm1::instance();
    if (!main)
        return;
    ErrorTrap::skip([&] { main->ProgressBar1->setValue(progressTenths(stepDone, stepCount, descending)); });
}
