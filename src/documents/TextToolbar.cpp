#include "documents/TextToolbar.h"

#include "common/ErrorTrap.h"
#include "documents/RES_FIND.h"
#include "documents/RES_ShowFile.h"
#include "shell/MDIForm1.h"

#include <QAction>
#include <QToolBar>

void TextToolbar::connectButtons(MDIForm1 *main) {
    if (!main || !main->Toolbar5)
        return;
    for (QAction *action : main->Toolbar5->actions()) {
        const QString key = action->objectName();
        if (key.isEmpty())
            continue;
        if (!RES_ShowFile::isAvailable(key)) {
            action->setEnabled(false);
            continue;
        }
        QObject::connect(action, &QAction::triggered, main, [key] { ButtonClick(key); });
    }
}

void TextToolbar::ButtonClick(const QString &key) {
    // Print previews would close here first; they are not part of the program yet.
    ErrorTrap::run("MDI#017. ", [&key] {
        if (key == QLatin1String("FIND")) {
            RES_FIND::showDialog();
            return;
        }
        RES_ShowFile *window = RES_ShowFile::active();
        if (!window)
            return;
        if (key == QLatin1String("SAVE")) {
            bool cancelled = false;
            window->SVTXT(cancelled);
        } else if (key == QLatin1String("TXT_CUT")) {
            window->TEXT_CUT();
        } else if (key == QLatin1String("TXT_COPY")) {
            window->TEXT_COPY();
        } else if (key == QLatin1String("TXT_PASTE")) {
            window->ClipInRich(true);
        } else if (key == QLatin1String("RICH_UNDO")) {
            window->Rich_Undo();
        } else if (key == QLatin1String("RICH_REDO")) {
            window->Rich_Redo();
        }
    });
}
