#pragma once
// Every field of a species the user holds in a THERMO database, by column, for tests that move
// species between databases: element counts by the symbols of the database's own slots, the
// paste's marks and the validation's results left out (the paste writes them), every digit of a
// number. And the species such tests move, with fields the NASA text cannot carry.

#include "common/storage/Connection.h"
#include "common/storage/Recordset.h"
#include "common/storage/Tables.h"
#include "common/storage/TrmRecord.h"

#include <QStringList>
#include <QVariant>

#include <cmath>
#include <functional>
#include <map>
#include <optional>

namespace HeldSpecies {

// Fifteen coefficients with every digit of a double, A1 as typed from a paper.
inline void fillCoefficients(TrmRecord &r, double scale) {
    for (int k = 1; k <= 15; ++k)
        r.coefficient(k) = (k % 2 ? 1 : -1) * scale * (1 + k / 7.0) * std::pow(10.0, k - 8);
    r.A1 = 3.33727920456789 * scale;
}

// H2O2 with a phase of three letters, a count typed as 0 (not left empty) in slot 4 and
// temperatures beyond the text's digits; Tmin, reference and comment are the test's.
inline TrmRecord peroxide() {
    TrmRecord r;
    r.Species = QStringLiteral("H2O2");
    r.St = QStringLiteral("Gas");
    r.N1 = 2;
    r.N2 = 2;
    r.N4 = 0;
    fillCoefficients(r, 1);
    r.Tmax = 3500.125;
    r.Tbound = 1000.0005;
    return r;
}

// A name with a blank and no phase, reference or weight; H and O in the slots given.
inline TrmRecord waterWithBlank(int hydrogenSlot, int oxygenSlot) {
    TrmRecord r;
    r.Species = QStringLiteral("H2 O");
    r.elementCount(hydrogenSlot) = 2;
    r.elementCount(oxygenSlot) = 1;
    fillCoefficients(r, -2.5);
    r.Tmin = 200.0;
    r.Tmax = 6000.0;
    r.Tbound = 1000.0;
    return r;
}

// A cation (OH+, one each of slots 1 and 2) without a common temperature.
inline TrmRecord cation() {
    TrmRecord r;
    r.Species = QStringLiteral("OH+");
    r.Reference = QStringLiteral("ATcT 1.122");
    r.St = QStringLiteral("G");
    r.Ch = -1;
    r.N1 = 1;
    r.N2 = 1;
    fillCoefficients(r, 7.25e-3);
    r.Tmin = 300.0;
    r.Tmax = 5000.0;
    return r;
}

inline QString valueText(const QVariant &value) {
    if (value.isNull())
        return QStringLiteral("<null>");
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 17);
    return value.toString();
}

// shownAs: a column's text where a test compares it otherwise than as stored (nullopt: as stored).
using ShownAs = std::function<std::optional<QString>(const QString &column, const QVariant &value)>;

inline std::map<QString, QString> fields(const QString &path, const QString &name, const ShownAs &shownAs = {}) {
    Connection db(path);
    const Recordset row = db.query(QStringLiteral("SELECT * FROM [Trm] WHERE Species = ?;"), {name});
    std::map<QString, QString> held;
    if (row.recordCount() != 1) {
        held[QStringLiteral("rows")] = QString::number(row.recordCount());
        return held;
    }
    const Recordset elements = db.query(QStringLiteral("SELECT Element FROM [Elements] ORDER BY Num;"));
    const QStringList marks = {"SelT", "Num", "TDB", "Tmp", "Info", "Pol", "UPaste"};
    for (int f = 0; f < Tables::TrmColumns.size(); ++f) {
        const QString column = Tables::TrmColumns[f];
        if (marks.contains(column))
            continue;
        const QVariant value = row.valueAt(0, f);
        if (column.startsWith('N') && column.mid(1).toInt() > 0) {
            if (!value.isNull())
                held["element " + elements.valueAt(column.mid(1).toInt() - 1, 0).toString()] = valueText(value);
            continue;
        }
        const std::optional<QString> shown = shownAs ? shownAs(column, value) : std::nullopt;
        held[column] = shown ? *shown : valueText(value);
    }
    return held;
}

inline QString text(const std::map<QString, QString> &held) {
    QStringList lines;
    for (const auto &[column, value] : held)
        lines << column + " = " + value;
    return lines.join('\n');
}

} // namespace HeldSpecies
