// The THERMO window's side of the species input window: opening it, carrying the grid's current
// row into its boxes and its changed boxes back into the row, the grid's double-click on a cell,
// and the duplicate state of a renamed species' namesake.

#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/widgets/GridEX.h"
#include "common/storage/Recordset.h"
#include "common/storage/Transaction.h"
#include "common/storage/TrmRecord.h"
#include "search/TDB_FindSelect.h"
#include "thermo/SpeciesValidation.h"
#include "thermo/ThermoDatabase.h"
#include "thermo/window/TDB.h"
#include "thermo/window/TDB_InputForm.h"

#include <QLineEdit>

namespace {

constexpr int SpeciesField = 2;

} // namespace

TrmRecord TDB::gridRecord(int row) const {
    // The grid's own recordset: while a new view is bound, the grid moves to its first row
    // before the window holds the new recordset.
    const std::shared_ptr<Recordset> rows = GridEX1->recordset();
    QVariantList values;
    for (int field = 0; rows && field < rows->fieldCount(); ++field)
        values.append(rows->valueAt(row - 1, field));
    return TrmRecord::fromValues(values);
}

void TDB::THERMOINPUTFORM_Click() {
    ErrorTrap::run("TDB#061. ", [this] {
        if (TDB_RecCount() == 0)
            return;
        TDB_FindSelect::unload();
        InputForm();
    });
}

void TDB::InputForm() {
    ErrorTrap::run("TDB#082. ", [this] {
        if (GridEX1->rowCount() == 0)
            return;
        TDB_InputForm *form = TDB_InputForm::instance();
        if (!form) {
            form = TDB_InputForm::load(this);
            form->show();
        }
        if (form->isMinimized())
            form->showNormal();
        Globals::TDB_InputOpen = true;
    });
}

void TDB::ToTDB_InputForm() {
    ErrorTrap::run("TDB#083. ", [this] {
        TDB_InputForm *form = TDB_InputForm::instance();
        if (!form)
            return;
        const int row = GridEX1->currentRow();
        // A view without rows leaves nothing in the boxes that an OK could write anywhere.
        form->fill(row > 0 ? gridRecord(row) : TrmRecord());
        Globals::TDB_InputName = form->Text1->text();
    });
}

bool TDB::FromTDB_InputForm() {
    return ErrorTrap::run("TDB#084. ", [this] {
        TDB_InputForm *form = TDB_InputForm::instance();
        const int row = GridEX1->currentRow();
        if (!form || !recordset || !connection || row == 0)
            throw QuorvelError(QStringLiteral("No current record."));
        const QList<SpeciesInput::FieldWrite> writes = SpeciesInput::withDerivedFields(
            gridRecord(row), form->pendingWrites(), ThermoDatabase(dbPath).readElements().elementSlots);
        recordset->setAbsolutePosition(row);
        try {
            Transaction transaction(*connection);
            for (const SpeciesInput::FieldWrite &write : writes)
                recordset->setValue(write.field, write.value);
            transaction.commit();
        } catch (...) {
            // The file is as it was; the grid's rows may hold some of the new values, so they
            // are read again, with the same species current. The boxes keep what was typed, for
            // another OK.
            const SpeciesInput::Texts typed = form->texts();
            ErrorTrap::skip([this] { reopenOnCurrentRow(); });
            if (TDB_InputForm *refilled = TDB_InputForm::instance())
                refilled->setTexts(typed);
            throw;
        }
        GridEX1->refresh();
        Text1->clear();
    });
}

void TDB::DUPInfo(const QString &name, bool keepCursorOnHit) {
    ErrorTrap::run("TDB#021. ", [&] {
        if (!recordset)
            return;
        const int rows = GridEX1->rowCount();
        for (int row = 1; row <= rows; ++row) {
            const QVariant species = recordset->valueAt(row - 1, SpeciesField);
            if (species.isNull() || species.toString() != name)
                continue;
            // Without its twin the row keeps only the faults of its own record.
            const int info = Module1::ValidateThermoRecord(gridRecord(row), false).severity;
            recordset->setAbsolutePosition(row);
            recordset->setValue(QStringLiteral("Info"), info);
            if (keepCursorOnHit)
                GridEX1->setCurrentRow(row);
            break;
        }
        // The grid puts the recordset back on its current row; the rows on screen stay.
        GridEX1->refresh();
    });
}

void TDB::gridDoubleClicked(int column) {
    ErrorTrap::run("TDB#080. ", [&] {
        if (TDB_RecCount() == 0)
            return;
        if (column == 0 && GridEX1->currentRow() > 0 && !PlainKey) {
            PlotFromRowHeader();
            return;
        }
        if (column <= 2 || !EditAllowed)
            return;
        SkipGridFocus = true;
        InputForm();
        TDB_InputForm *form = TDB_InputForm::instance();
        const std::optional<SpeciesInput::Location> at = SpeciesInput::locationOfColumn(column);
        if (form && at)
            form->showLocation(*at);
    });
}
