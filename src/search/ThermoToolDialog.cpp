#include "search/ThermoToolDialog.h"

#include "common/ErrorTrap.h"
#include "common/MainWindowServices.h"
#include "common/Twips.h"
#include "search/ThermoWindowProtocol.h"

namespace {

// The owner and the place of reference of the dialog; none without a main window.
QWidget *mainWindow() {
    MainWindowServices *main = MainWindowServices::instance();
    return main ? main->mainWidget() : nullptr;
}

} // namespace

ThermoToolDialog::ThermoToolDialog(ThermoWindowProtocol *thermo, const char *formName, int widthTwips,
                                   int heightTwips)
    : QDialog(mainWindow(), Qt::Tool | Qt::WindowStaysOnTopHint), window(thermo) {
    setObjectName(QString::fromLatin1(formName));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFixedSize(twips(widthTwips), twips(heightTwips));
    if (auto *object = dynamic_cast<QObject *>(thermo))
        connect(object, &QObject::destroyed, this, [this] { window = nullptr; });
    place();
}

void ThermoToolDialog::place() {
    QPoint origin;
    if (QWidget *main = mainWindow())
        origin = main->frameGeometry().topLeft();
    move(origin + QPoint(twips(2100), twips(1500)));
}

ThermoWindowProtocol &ThermoToolDialog::target() const {
    if (!window)
        throw QuorvelError(QStringLiteral("Object variable or With block variable not set"));
    return *window;
}
