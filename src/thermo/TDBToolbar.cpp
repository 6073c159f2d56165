#include "thermo/TDBToolbar.h"

#include "common/ErrorTrap.h"
#include "common/Globals.h"
#include "thermo/TDB.h"

#include <QAction>
#include <QToolBar>
#include <QWidget>

void TDBToolbar::connectToolbar1(QWidget *mainWindow) {
    auto *toolbar = mainWindow ? mainWindow->findChild<QToolBar *>(QStringLiteral("Toolbar1")) : nullptr;
    if (!toolbar)
        return;
    for (QAction *action : toolbar->actions()) {
        const QString key = action->objectName();
        if (key.isEmpty())
            continue;
        if (key == QLatin1String("NOTATION") || key == QLatin1String("POLINOMIALS"))
            action->setCheckable(true);
        if (!TDB::isAvailable(key))
            action->setEnabled(false);
        QObject::connect(action, &QAction::triggered, toolbar, [key] { ButtonClick(key); });
    }
}

void TDBToolbar::ButtonClick(const QString &key) {
    ErrorTrap::run("MDI#015. ", [&] {
        TDB *window = TDB::instance();
        if (!window || !TDB::isAvailable(key))
            return;
        if (key == QLatin1String("ADDNEW")) {
            window->TDB_NewRow();
            return;
        }
        if (key == QLatin1String("NOTATION"))
            window->ShowPhase();
        else if (key == QLatin1String("POLINOMIALS"))
            window->FullReduced();
        else if (key == QLatin1String("SAVE_MENU"))
            window->SAVETRM();
        else if (key == QLatin1String("CUT_TDB"))
            window->CutTRM(true, true);
        else if (key == QLatin1String("COPY_TDB"))
            window->COPYTRM();
        else if (key == QLatin1String("PASTE_TDB")) {
            Globals::PasteNameBy16 = true;
            window->PASTETRM(0, true, false, false, QString());
        } else if (key == QLatin1String("TDB_UNDOPST"))
            window->TDB_UNPASTE();
        else if (key == QLatin1String("Find"))
            window->FindSp();
        else if (key == QLatin1String("SELECT"))
            window->FiltSp();
        else if (key == QLatin1String("INCORRECT"))
            window->FiterInvSpec();
        else if (key == QLatin1String("SHOWALL"))
            window->ShowAll();
    });
}
