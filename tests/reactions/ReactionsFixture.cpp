/*
 * Gives each reactions test a fresh temporary program folder, resets the global paste and prompt
 * settings, and builds THERMO databases in that folder on request. gri30Thermo also enables the
 * scripted prompt and points ThermoPath at the new database; TearDown clears that path before the
 * folder is freed.
 */
#include "ReactionsFixture.h"

#include "common/storage/Connection.h"
#include "support/GriThermo.h"
#include "common/state/Globals.h"
#include "common/widgets/Prompt.h"
#include "textio/ThermoPaste.h"

#include <QApplication>
#include <QFile>


void ReactionsFixture::SetUp() {
    program = std::make_unique<TempProgram>();
    Globals::PasteNameBy16 = true;
    Globals::ThermoPasteNoAsk = false;
    ThermoPaste::RememberedAnswer = -9999;
}

void ReactionsFixture::TearDown() {
    // Override cursors stack, so this loops until none is left, not just one.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    Globals::ThermoPath.clear();
    program.reset();
}

QString ReactionsFixture::emptyThermo(const QString &name) {
    return griElementsThermo(*program, name);
}

QString ReactionsFixture::gri30Thermo() {
    const QString path = griThermoWithCation(*program, QStringLiteral("GRI30.mdb"));
    Prompt::Script::reset();
    Prompt::Script::enable();
    Globals::ThermoPath = path;
    return path;
}

QVariant ReactionsFixture::trmField(const QString &db, const QString &species, const QString &field) {
    Recordset rows = Connection(db).query(QStringLiteral("SELECT * FROM [Trm] WHERE Species = ?;"), {species});
    // Records a non-fatal failure and returns a null QVariant, which reads as 0 through toInt().
    if (rows.recordCount() == 0) {
        ADD_FAILURE() << "no species " << species.toStdString();
        return {};
    }
    rows.moveFirst();
    return rows.value(field);
}
