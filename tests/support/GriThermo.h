#pragma once
// An empty THERMO database of the test program folder whose element table holds the five elements
// of GRI-Mech 3.0, ready for its thermo data to be pasted.

#include "common/Connection.h"
#include "support/TempProgram.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

inline const QStringList GriSymbols = {"O", "H", "C", "N", "AR"};
inline const QList<double> GriWeights = {15.9994, 1.00794, 12.011, 14.0067, 39.948};

inline QString griElementsThermo(const TempProgram &program, const QString &name) {
    const QString path = program.file(name);
    QFile::remove(path);
    if (!QFile::copy(program.assist(QStringLiteral("EmptyThermo.mdb")), path))
        ADD_FAILURE() << "cannot copy the template";
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    Connection db(path);
    for (int i = 0; i < GriSymbols.size(); ++i)
        db.execute(QStringLiteral("UPDATE [Elements] SET Element = ?, AW = ? WHERE Num = ?;"),
                   {GriSymbols[i], GriWeights[i], i + 1});
    return path;
}
