#pragma once
// Every field of a species the user holds in a THERMO database, by column, for tests that move
// species between databases: element counts by the symbols of the database's own slots, the
// paste's marks and the validation's results left out (the paste writes them), every digit of a
// number.

#include "common/storage/Connection.h"
#include "common/storage/Recordset.h"
#include "common/storage/Tables.h"

#include <QStringList>
#include <QVariant>

#include <functional>
#include <map>
#include <optional>

namespace HeldSpecies {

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
