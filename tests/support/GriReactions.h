#pragma once
// The 325 reactions of GRI-Mech 3.0 (grimech30.dat) in a reaction database of the test program
// folder, read by the program's reaction text reader with the plain paste's settings (mol-cm-sec,
// cal/mol, leading digits as coefficients). Opened over a THERMO database of thermo30.dat, every
// reaction is valid.
//
// The rows are stored as a paste stores valid reactions, in the file's order: Num 1..325, Enabled,
// Info 0, UPaste 0; Reaction and Composition stay empty until a check of the table fills them.

#include "common/Connection.h"
#include "common/LineEnds.h"
#include "common/Recordset.h"
#include "common/Tables.h"
#include "support/TempProgram.h"
#include "textio/ReactionTextReader.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

inline constexpr int GriReactionCount = 325;

// The REACTIONS section of grimech30.dat: the lines after the heading, with the closing END.
inline QString griReactionsText() {
    const QString file = QString::fromLatin1(
        TempProgram::readAll(TempProgram::sharedData(QStringLiteral("gri30/grimech30.dat"))));
    const QStringList lines = LineEnds::lines(file);
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].trimmed().toUpper() == QLatin1String("REACTIONS"))
            return lines.mid(i + 1).join(QLatin1Char('\n')) + QLatin1Char('\n');
    ADD_FAILURE() << "no REACTIONS section in grimech30.dat";
    return {};
}

// The reactions, read; every block must read without error.
inline std::vector<ReactionTextReader::Reaction> griReactions() {
    const ReactionTextReader::ClipText clip = ReactionTextReader::readText(griReactionsText());
    EXPECT_EQ(clip.status, ReactionTextReader::ClipText::Status::Read) << clip.message.toStdString();
    std::vector<ReactionTextReader::Reaction> reactions;
    for (const ReactionTextReader::Block &block : ReactionTextReader::parse(clip.lines, {})) {
        EXPECT_TRUE(block.error.isEmpty()) << block.error.toStdString() << "\n"
                                           << block.reportText().toStdString();
        reactions.push_back(block.reaction);
    }
    EXPECT_EQ(int(reactions.size()), GriReactionCount);
    return reactions;
}

// A copy of the template EmptyReac.mdb named name in the program folder, holding the reactions.
inline QString griReactionsDatabase(const TempProgram &program, const QString &name) {
    const QString path = program.file(name);
    QFile::remove(path);
    if (!QFile::copy(program.assist(QStringLiteral("EmptyReac.mdb")), path))
        ADD_FAILURE() << "cannot copy the reaction template";
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    const auto column = [](const char *field) {
        return int(Tables::ReactionsColumns.indexOf(QLatin1String(field)));
    };
    const std::vector<ReactionTextReader::Reaction> reactions = griReactions();
    Connection db(path);
    Recordset rows = db.query(QStringLiteral("SELECT * FROM [Reactions];"));
    for (std::size_t i = 0; i < reactions.size(); ++i) {
        QVariantList values = reactions[i].values();
        values[column("Num")] = int(i) + 1;
        values[column("Enabled")] = true;
        values[column("Info")] = 0;
        values[column("UPaste")] = 0;
        rows.addNew(values);
    }
    rows.updateBatch();
    return path;
}
