#pragma once
// Reaction databases made row by row in a private program folder: writable copies of the empty
// templates of AssistFiles, and EmptyReac.mdb holding the reactions a test gives.

#include "common/storage/Connection.h"
#include "common/storage/Recordset.h"
#include "common/storage/Tables.h"
#include "support/TempProgram.h"

#include <QFile>
#include <QList>
#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>
#include <utility>

// The stored column of a Reactions field.
inline int reactionColumn(const char *name) {
    return int(Tables::ReactionsColumns.indexOf(QString::fromLatin1(name)));
}

// A stored reaction: the species of each side in slot order, the other fields by name.
struct StoredReaction {
    QStringList reactants;
    QStringList products;
    QList<std::pair<const char *, QVariant>> fields = {};
};

// A writable copy of the AssistFiles template templateName, named name in the program folder; a
// file of that name goes first.
inline QString templateCopy(const TempProgram &program, const QString &templateName, const QString &name) {
    const QString path = program.file(name);
    QFile::remove(path);
    EXPECT_TRUE(QFile::copy(program.assist(templateName), path)) << templateName.toStdString();
    QFile::setPermissions(path, QFile::permissions(path) | QFile::WriteOwner);
    return path;
}

// A copy of EmptyReac.mdb holding the reactions, numbered 1, 2, ... in order, enabled and valid
// (Info 0); every row gets the fields of base, then its species and its own fields.
inline QString storedReactionsDatabase(const TempProgram &program, const QString &name,
                                       const QList<StoredReaction> &reactions,
                                       const QList<std::pair<const char *, QVariant>> &base) {
    const QString path = templateCopy(program, QStringLiteral("EmptyReac.mdb"), name);
    Connection db(path);
    Recordset rows = db.query(QStringLiteral("SELECT * FROM [Reactions];"));
    int num = 1;
    for (const StoredReaction &reaction : reactions) {
        QVariantList values(Tables::ReactionsColumns.size());
        values[reactionColumn("Num")] = num++;
        values[reactionColumn("Enabled")] = -1;
        values[reactionColumn("Info")] = 0;
        for (const auto &[field, value] : base)
            values[reactionColumn(field)] = value;
        for (qsizetype i = 0; i < reaction.reactants.size(); ++i)
            values[reactionColumn("R1") + int(i)] = reaction.reactants[i];
        for (qsizetype i = 0; i < reaction.products.size(); ++i)
            values[reactionColumn("P1") + int(i)] = reaction.products[i];
        for (const auto &[field, value] : reaction.fields)
            values[reactionColumn(field)] = value;
        rows.addNew(values);
    }
    rows.updateBatch();
    return path;
}
