#pragma once
// The rows a query returns from a database file, and their comparison field by field.

#include "common/storage/Connection.h"
#include "common/storage/Recordset.h"

#include <QList>
#include <QVariantList>
#include <gtest/gtest.h>

inline QList<QVariantList> rowsOf(const QString &path, const QString &sql) {
    Connection db(path);
    const Recordset rs = db.query(sql);
    QList<QVariantList> rows;
    for (int r = 0; r < rs.recordCount(); ++r) {
        QVariantList values;
        for (int f = 0; f < rs.fieldCount(); ++f)
            values.append(rs.valueAt(r, f));
        rows.append(values);
    }
    return rows;
}

// Field by field, Null apart from 0 and "".
inline void expectSameRows(const QList<QVariantList> &actual, const QList<QVariantList> &expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (int r = 0; r < actual.size(); ++r) {
        ASSERT_EQ(actual[r].size(), expected[r].size()) << "row " << r;
        for (int f = 0; f < actual[r].size(); ++f) {
            const QVariant &a = actual[r][f], &e = expected[r][f];
            EXPECT_EQ(a.isNull(), e.isNull()) << "row " << r << " field " << f;
            if (!a.isNull() && !e.isNull()) {
                EXPECT_EQ(a.toString(), e.toString()) << "row " << r << " field " << f;
            }
        }
    }
}
