#include "search/ThermoToolDialog.h"

#include "common/state/ErrorTrap.h"
#include "search/ThermoWindowProtocol.h"

ThermoToolDialog::ThermoToolDialog(ThermoWindowProtocol *thermo, const char *formName, int widthTwips,
                                   int heightTwips)
    : ToolDialog(formName, widthTwips, heightTwips), window(thermo) {
    if (auto *object = dynamic_cast<QObject *>(thermo))
        connect(object, &QObject::destroyed, this, [this] { window = nullptr; });
}

ThermoWindowProtocol &ThermoToolDialog::target() const {
    if (!window)
        throw QuorvelError(QStringLiteral("Object variable or With block variable not set"));
    return *window;
}
