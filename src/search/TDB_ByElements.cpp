/*
 * Builds the THERMO filter-by-elements dialog: ten check-box slots, each overlaid by a "--" label,
 * filled from the Elements table and preset from Globals::TDBElemChecks. The constructor calls
 * loadElements, so the slots already show the table and the stored checks when the dialog first
 * appears. Command1_Click gathers the checks into an array for the active THERMO window's
 * TDB_BYELEM, and it stores the checks back into the globals only when that call does not set
 * failed.
 */
#include "search/TDB_ByElements.h"

#include "common/storage/Connection.h"
#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/frame/MainWindowServices.h"
#include "common/frame/MenuItems.h"
#include "common/widgets/FormFit.h"
#include "search/ThermoWindowProtocol.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

TDB_ByElements::TDB_ByElements(ThermoWindowProtocol *window)
    : SingleToolDialog(window, "TDB_ByElements", 4920, 3570) {
    setWindowTitle(QStringLiteral("THERMO Filter by Elements"));
    Label1 = named(new QLabel(QStringLiteral("Element Filter"), this), QStringLiteral("Label1"));
    Label2 = named(new QLabel(this), QStringLiteral("Label2"));
    Shape1 = named(new QFrame(this), QStringLiteral("Shape1"));
    Shape1->setFrameShape(QFrame::Box);
    Label1->setGeometry(8, 6, 300, 20);
    Label2->setGeometry(8, 28, 312, 40);
    Label2->setWordWrap(true);
    Shape1->setGeometry(8, 74, 312, 100);
    // Slots 0–4 form the first row and 5–9 the second: slot 7 sits at x = 20 + 2 * 60 = 140 and y
    // = 88 + 1 * 40 = 128.
    for (int i = 0; i < 10; ++i) {
        Check1[i] = named(new QCheckBox(this), QStringLiteral("Check1(%1)").arg(i));
        Check1[i]->setGeometry(20 + (i % 5) * 60, 88 + (i / 5) * 40, 56, 24);
        Label3[i] = named(new QLabel(QStringLiteral("--"), this), QStringLiteral("Label3(%1)").arg(i));
    }
    Command1 = named(new QPushButton(QStringLiteral("Filter"), this), QStringLiteral("Command1"));
    Command2 = named(new QPushButton(QStringLiteral("Cancel"), this), QStringLiteral("Command2"));
    Command1->setGeometry(60, 190, 96, 28);
    Command2->setGeometry(172, 190, 96, 28);
    connect(Command1, &QPushButton::clicked, this, &TDB_ByElements::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    FormFit::fitOnShow(this);
    loadElements();
}

void TDB_ByElements::loadElements() {
    Label2->setText(QStringLiteral("From entire database, filter species that ") +
                    QStringLiteral("are composed of the checked chemical elements."));
    // A slot the table does not fill shows "--" and counts as unchecked.
    for (int i = 0; i < 10; ++i) {
        // Each label takes its check box's geometry, so "--" fills the same slot while the box is
        // hidden.
        Label3[i]->setGeometry(Check1[i]->geometry());
        Label3[i]->setText(QStringLiteral("--"));
        Label3[i]->setVisible(true);
        Check1[i]->setChecked(false);
        Check1[i]->setVisible(false);
    }
    ErrorTrap::run("102#002. ", [&] {
        // When thermoWindow() returns null, the path comes from Globals::ThermoPath.
        const QString path = thermoWindow() ? thermoWindow()->thermoPath() : Globals::ThermoPath;
        Connection connection(path);
        Recordset elements = connection.query(QStringLiteral("SELECT * FROM [Elements]"));
        elements.moveFirst();
        // Slot i takes the i-th row of Elements in the order the query returns; rows after the
        // tenth are not read.
        for (int i = 0; i < 10; ++i) {
            const QVariant symbol = elements.value(QStringLiteral("Element"));
            // A null or empty Element leaves the slot as "--", with its box unchecked and hidden.
            if (!symbol.isNull() && !symbol.toString().isEmpty()) {
                Label3[i]->setVisible(false);
                Check1[i]->setText(symbol.toString());
                // A box starts checked only where the stored value is exactly 1.
                Check1[i]->setChecked(Globals::TDBElemChecks[i] == 1);
                Check1[i]->setVisible(true);
            }
            elements.moveNext();
        }
    });
}

ThermoWindowProtocol &TDB_ByElements::activeThermoWindow() const {
    // With a main window, the active child must be a THERMO window or QuorvelError is thrown;
    // without one, the dialog's own target() is used.
    if (MainWindowServices::instance()) {
        ThermoWindowProtocol *thermo = MainWindowServices::active<ThermoWindowProtocol>();
        if (!thermo)
            throw QuorvelError(QStringLiteral("Object doesn't support this property or method"));
        return *thermo;
    }
    return target();
}

void TDB_ByElements::Command1_Click() {
    bool failed = false;
    const bool ran = ErrorTrap::run("102#001. ", [&] {
        // checks has 11 entries; only entries 0–9 come from the boxes, and entry 10 stays 0 from
        // value-initialization.
        std::array<long, 11> checks{};
        for (int i = 0; i < 10; ++i)
            checks[i] = Check1[i]->isChecked() ? 1 : 0;
        activeThermoWindow().TDB_BYELEM(checks, failed);
        // When failed is set, the stored checks stay as they were, so the next load presets the
        // old choice.
        if (!failed) {
            for (int i = 0; i < 10; ++i)
                Globals::TDBElemChecks[i] = Check1[i]->isChecked() ? 1 : 0;
        }
    });
    // The dialog closes only when ErrorTrap::run returns true and TDB_BYELEM has set failed; in
    // every other case it stays open.
    if (ran && failed)
        close();
}
