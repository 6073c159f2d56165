#pragma once
// The THERMO species of one reaction window: the valid species (Info >= 0) of the THERMO database
// at ThermoPath, loaded once when the window opens or creates its reaction database and kept, with
// the connection and the snapshot they came from, until the window closes. Every reaction of the
// window is checked against it (ReactionValidation.h). The cache remembers the stamp of the file
// it read (ThermoChanges::stamp), so that its window can tell when the THERMO database it read is
// no longer the current one as it is now, and read it again (follow) before the next check.
//
// Loading writes back into the THERMO database what differs from what it holds: Trm.Pol of every
// valid species (-1 when all of A1..A14 are zero, else 0), and the numbering 1..10 of the first ten
// Elements rows by Num, whose empty symbols and weights are stored as empty texts. A database
// whose file the owner may not write is only read; the cache keeps the flags it worked out.

#include "common/storage/Connection.h"
#include "common/storage/Recordset.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ThermoSpeciesCache {
public:
    // The largest number of valid species a window can hold.
    static constexpr int MaxSpeciesCount = 32767;

    // The query of the cached snapshot.
    static inline const QString SpeciesQuery = QStringLiteral("SELECT * FROM [Trm] WHERE Info >= 0;");

    // Connection and snapshot, open between a successful load and close().
    std::unique_ptr<Connection> ThermoConn;
    Recordset ThermoRst;
    int ThermoSpCount = 0;
    // Species names in snapshot order; " " stands for a Null or empty name, so no reaction
    // species matches it.
    QStringList ThermoSpNames;
    // The snapshot bookmark of each name, same index; one entry more that stays 0.
    std::vector<qint64> ThermoSpBookmarks;
    // The no-polynomial flag of each name, same index: -1 when all of A1..A14 are zero, else 0.
    std::vector<int> ThermoSpPol;
    // Entry k (1..10): the symbol of the k-th Elements row in Num order, or empty; entry 0 unused.
    std::array<QString, 11> ElementNames;

    enum class LoadResult { Loaded, NoSpecies };

    // Opens the database at path and fills the cache. NoSpecies: no valid species; the connection
    // is closed again and nothing is written. Raises QuorvelError (the description names the
    // cause) when the file cannot be opened or lacks its tables, when there are more than
    // MaxSpeciesCount valid species, when a valid species has a Null or non-numeric coefficient
    // among A1..A14, when a value cannot be written, or when Elements has fewer than ten rows (by
    // then Pol is stored and the existing element rows renumbered). The connection stays open
    // after a failure, as it was when the failure came.
    LoadResult load(const QString &path);

    // The load of the window's open or create, with its messages: the database is the one at
    // Globals::ThermoPath. With no valid species it closes the connection, calls showThermo (the
    // window brings the THERMO window forward on ThermoPath so that species can be entered) and
    // shows noSpeciesMessage(AskClose) (exclamation; Yes and No when AskClose, else OK);
    // CloseAnswer is set then only, True for Yes. A failure shows "Error in THERMO table. " and its
    // description (critical icon). LoadFailed is False only when the cache was loaded.
    void THERMOOPEN(bool &LoadFailed, bool &CloseAnswer, bool AskClose,
                    const std::function<void()> &showThermo = {});

    static QString noSpeciesMessage(bool askClose);

    // Closes the snapshot and the connection (when the window unloads); what was read stays to be
    // read.
    void close();

    // --- following the THERMO database ---------------------------------------------------------
    // True when the database at path is the one the cache read, as it was then.
    bool isCurrent(const QString &path) const;
    // Reads the database at path again, without a message: after a failure or with no valid
    // species the cache holds none (every reaction then names a species that is not declared) and
    // the failure's description is returned; empty on success. True in changed when the species,
    // their counts and formulas, the flags or the element names now read otherwise.
    QString follow(const QString &path, bool &changed);
    // True between a load that filled the cache and close().
    bool isLoaded() const { return loaded; }

    // --- what the reaction check reads -------------------------------------------------------
    // Index of the first cached name equal to name (letter case counts), or -1.
    int indexOf(const QString &name) const;
    // True when the THERMO table holds the name (letter case counts) in more than one row.
    bool isRepeated(const QString &name) const;

    // The fields of cached species i, read through its bookmark.
    struct Species {
        QVariant Pol;
        std::array<QVariant, 11> counts; // 0: Ch, 1..10: N1..N10, as stored
        QVariant MolFormula;
    };
    Species species(int index) const;

private:
    int snapshotRow(int index) const;
    // What the checks read of the cache, as one value, to tell whether a new reading changed it.
    QByteArray contentDigest() const;
    // close(), and every species, element name and stamp of the last reading gone.
    void forget();
    bool loaded = false;
    QByteArray readStamp;
    QHash<QString, int> firstIndex;
    QSet<QString> repeated;
    int fieldPol = -1, fieldCh = -1, fieldMolFormula = -1;
    std::array<int, 10> fieldN{};
};
