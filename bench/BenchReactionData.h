#pragma once
// A large reaction mechanism for the benchmarks: a THERMO database of `speciesCount` valid
// species (BenchThermoData) and a copy of the built EmptyReac.mdb holding `reactionCount`
// balanced reactions over them, with scattered numbers and no check results yet; the command line
// and the temporary files the reaction benchmarks share, and the reaction window they open.
//
// Species i has the composition O(1 + i%3) H(i%5) C(i%2), which repeats every 30 species, so
// "A + B <=> A' + B'" with A' and B' thirty places from A and B is balanced in every element.

#include "BenchThermoData.h"
#include "TempProgram.h"

#include "common/widgets/Prompt.h"
#include "common/storage/Tables.h"
#include "reactions/ReactionDatabase.h"
#include "reactions/window/RDB.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariantList>

#include <cstdio>

namespace BenchReactionData {

// The command line "[reactions] [species]" (10,000 and 2,000 when not given) and the two
// databases in a temporary folder; the program folder is a private copy of the built one.
struct Files {
    Files(int argc, char **argv)
        : reactions(argc > 1 ? QByteArray(argv[1]).toInt() : 10000),
          species(argc > 2 ? QByteArray(argv[2]).toInt() : 2000), thermoPath(dir.path() + "/thermo.mdb"),
          path(dir.path() + "/mechanism.mdb") {}

    TempProgram program;
    const int reactions;
    const int species;
    QTemporaryDir dir;
    const QString thermoPath;
    const QString path;
};

// The reaction window of the file at path; null, with the messages shown so far printed, when it
// did not open.
inline RDB *openedWindow(const QString &path) {
    RDB *window = RDB::findOpen(path);
    if (!window)
        std::printf("the window did not open: %s\n", qPrintable(Prompt::Script::texts().join(" | ")));
    return window;
}

inline QString speciesName(int i) { return QStringLiteral("S%1").arg(i, 5, 10, QLatin1Char('0')); }

// The species thirty places on (or back, near the end), with the same composition.
inline int partner(int i, int speciesCount) { return i + 30 < speciesCount ? i + 30 : i - 30; }

inline QVariantList reaction(int k, int reactionCount, int speciesCount) {
    auto column = [](const char *name) { return int(Tables::ReactionsColumns.indexOf(QLatin1String(name))); };
    QVariantList values(Tables::ReactionsColumns.size());
    const int a = int((qint64(k) * 7919) % speciesCount);
    const int b = int((qint64(k) * 104729 + 13) % speciesCount);
    values[column("Num")] = int((qint64(k) * 7919) % reactionCount) * 2 + 1; // distinct, with gaps
    values[column("Enabled")] = -1;
    values[column("R1")] = speciesName(a);
    values[column("R2")] = speciesName(b);
    values[column("P1")] = speciesName(partner(a, speciesCount));
    values[column("P2")] = speciesName(partner(b, speciesCount));
    values[column("A")] = 1.0e13 * (1 + 1e-4 * k);
    values[column("n")] = 0.5;
    values[column("E")] = 1000.0 + k;
    values[column("Tmp")] = 1;
    values[column("Reference")] = QStringLiteral("BENCH %1").arg(k % 97);
    values[column("UPaste")] = 0;
    return values;
}

// The THERMO database with its species marked valid, as a scan of the THERMO window would, and
// an empty reaction database.
inline void buildEmpty(const QString &thermoPath, const QString &reactionPath, int speciesCount) {
    BenchThermoData::build(thermoPath, speciesCount);
    Connection(thermoPath).execute("UPDATE [Trm] SET Info = 0;");
    if (!QFile::copy(ReactionDatabase::templatePath(), reactionPath))
        throw std::runtime_error("cannot copy the reaction template");
    QFile::setPermissions(reactionPath, QFile::permissions(reactionPath) | QFile::WriteOwner);
}

// Builds both files, the reactions stored.
inline void build(const QString &thermoPath, const QString &reactionPath, int speciesCount, int reactionCount) {
    buildEmpty(thermoPath, reactionPath, speciesCount);
    BenchThermoData::timed("generating the reactions", [&] {
        Connection db(reactionPath);
        Transaction t(db);
        Recordset rs = db.query("SELECT * FROM [Reactions];");
        for (int k = 0; k < reactionCount; ++k)
            rs.addNew(reaction(k, reactionCount, speciesCount));
        rs.updateBatch();
        t.commit();
    });
}

} // namespace BenchReactionData
