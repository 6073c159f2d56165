#include "search/ThermoDialogs.h"

#include "common/state/ErrorTrap.h"
#include "search/TDB_ByElements.h"
#include "search/TDB_FindSelect.h"
#include "search/TDB_Refer.h"

#include <QApplication>
#include <QWidget>

namespace {

// The species input window belongs to the THERMO window's own folder; it is found by its form name.
void unloadByFormName(const QString &formName) {
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == formName && widget->isVisible())
            widget->close();
    }
}

} // namespace

void Module1::UnloadThermoDialogs(const QString &keep) {
    ErrorTrap::run("Mod1#015. ", [&] {
        if (keep != u"TDB_FindSelect")
            TDB_FindSelect::unload();
        if (keep != u"TDB_InputForm")
            unloadByFormName(QStringLiteral("TDB_InputForm"));
        if (keep != u"TDB_Refer")
            TDB_Refer::unload();
        if (keep != u"TDB_ByElements")
            TDB_ByElements::unload();
    });
}
