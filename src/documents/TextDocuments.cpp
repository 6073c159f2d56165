#include "documents/TextDocuments.h"

#include "common/state/ErrorTrap.h"
#include "common/frame/MainWindowServices.h"
#include "documents/RES_ShowFile.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <array>

RES_ShowFile *TextDocuments::loadWindow() {
    MainWindowServices *main = MainWindowServices::instance();
    if (!main || !main->mdiArea())
        return nullptr;
    auto *window = new RES_ShowFile;
    window->placeInDocumentArea();
    window->Form_Load();
    return window;
}

RES_ShowFile *Module1::NewTextDocument(QString &caption, bool visible) {
    RES_ShowFile *created = nullptr;
    ErrorTrap::run("Mod1#015-3 ", [&] {
        MainWindowServices *main = MainWindowServices::instance();
        if (!main || !main->mdiArea())
            return;
        std::array<bool, 101> used{};
        const QString prefix = QStringLiteral("Text Doc");
        for (QMdiSubWindow *window : main->mdiArea()->subWindowList()) {
            const QString title = window->widget() ? window->widget()->windowTitle() : window->windowTitle();
            if (!title.startsWith(prefix))
                continue;
            for (int n = 1; n <= 100; ++n)
                if (title == prefix + QLatin1Char(' ') + QString::number(n))
                    used[static_cast<size_t>(n)] = true;
        }
        int number = 0;
        for (int n = 1; n <= 100; ++n) {
            if (!used[static_cast<size_t>(n)]) {
                number = n;
                break;
            }
        }
        caption = prefix + QLatin1Char(' ') + QString::number(number);
        created = TextDocuments::loadWindow();
        if (!created)
            return;
        created->setCaption(caption);
        if (visible) {
            created->showAndActivate();
            main->ZordTimer(created);
        }
    });
    return created;
}
