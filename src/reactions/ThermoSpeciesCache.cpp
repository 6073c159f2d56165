/*
 * Reads the valid species of a THERMO database into the cache that every reaction check of a
 * window reads, and tells the window when a new reading changed it. load opens a connection, takes
 * the snapshot of SpeciesQuery and records, for each species, its name, its bookmark and a
 * no-polynomial flag worked out from A1..A14. It then indexes the first row of each name, reads
 * the ten element symbols and collects the names that more than one Trm row holds. Pol and the
 * Elements values are written only where they differ from what is stored, and only when the file
 * may be written. follow reloads without a message and compares a digest taken before and after.
 * species reads Ch, N1..N10 and MolFormula through the stored bookmark, so it needs the snapshot
 * that stays open between load and close.
 */
#include "reactions/ThermoSpeciesCache.h"

#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/widgets/MousePointer.h"
#include "common/widgets/Prompt.h"
#include "common/storage/ThermoChanges.h"
#include "common/storage/Transaction.h"
#include "common/storage/TrmRecord.h"
#include "common/text/FileUtilities.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>

namespace {

// A value counts as missing when it is invalid, Null or an empty text, so Null names and symbols
// and empty ones are handled alike.
bool isNullOrEmpty(const QVariant &value) {
    return !value.isValid() || value.isNull() || value.toString().isEmpty();
}

// Every column is looked up by name before any row is read, so a database that lacks one fails
// with its table and field named, not partway through the rows.
int requiredField(const Recordset &rst, const QString &name) {
    const int field = rst.fieldIndex(name);
    if (field < 0)
        throw QuorvelError(QStringLiteral("The table '%1' has no field '%2'.").arg(rst.tableName(), name));
    return field;
}

} // namespace

ThermoSpeciesCache::LoadResult ThermoSpeciesCache::load(const QString &path) {
    // Nothing of an earlier reading may answer a lookup once this one fails or finds no species.
    forget();
    // forget has already released any earlier connection, so the new one replaces it rather than
    // sitting beside it.
    ThermoConn = std::make_unique<Connection>(path);
    ThermoRst = ThermoConn->query(SpeciesQuery);
    // The limit is tested before ThermoSpCount is set, so an overflow leaves the cache as forget
    // emptied it; the new connection stays open.
    if (ThermoRst.recordCount() > MaxSpeciesCount)
        throw QuorvelError(QStringLiteral("Overflow: more than %1 valid species.").arg(MaxSpeciesCount));
    ThermoSpCount = ThermoRst.recordCount();
    // With no species the connection is dropped, but the stamp is still taken: isCurrent then
    // stays true until the file changes, so activating the window does not reread an empty table
    // every time.
    if (ThermoSpCount == 0) {
        close();
        readStamp = ThermoChanges::stamp(path);
        return LoadResult::NoSpecies;
    }

    const int fieldSpecies = requiredField(ThermoRst, QStringLiteral("Species"));
    fieldPol = requiredField(ThermoRst, QStringLiteral("Pol"));
    fieldCh = requiredField(ThermoRst, QStringLiteral("Ch"));
    fieldMolFormula = requiredField(ThermoRst, QStringLiteral("MolFormula"));
    for (int k = 1; k <= 10; ++k)
        fieldN[k - 1] = requiredField(ThermoRst, QStringLiteral("N%1").arg(k));
    std::array<int, 14> fieldA{};
    for (int k = 1; k <= 14; ++k)
        fieldA[k - 1] = requiredField(ThermoRst, QStringLiteral("A%1").arg(k));

    // A file the user may only read is used as it stands: its flags are worked out here, and only a
    // value that differs from the stored one is ever written, so a read-only use writes nothing.
    long readOnly = Module1::Writable;
    QString readOnlyMessage;
    Module1::CheckReadOnly(path, readOnly, readOnlyMessage, false);
    const bool mayWrite = readOnly != Module1::ReadOnly;
    const auto update = [mayWrite](Recordset &rst, int field, const QVariant &value) {
        if (mayWrite)
            rst.setValue(field, value);
    };

    ThermoSpNames.clear();
    ThermoSpNames.reserve(ThermoSpCount);
    // One slot more than there are species; that last entry stays 0.
    ThermoSpBookmarks.assign(std::size_t(ThermoSpCount) + 1, 0);
    ThermoSpPol.assign(std::size_t(ThermoSpCount), 0);
    firstIndex.clear();
    {
        // One transaction for the flags of all species: a database of thousands of species is
        // written in one go rather than one file commit per row.
        Transaction transaction(*ThermoConn);
        ThermoRst.moveFirst();
        for (int i = 0; i < ThermoSpCount; ++i) {
            ThermoSpBookmarks[std::size_t(i)] = ThermoRst.bookmark();
            const QVariant name = ThermoRst.value(fieldSpecies);
            // A blank name becomes " ", which no reaction species can equal, while the index
            // positions still line up with the snapshot rows.
            ThermoSpNames.append(isNullOrEmpty(name) ? QStringLiteral(" ") : name.toString());
            bool noData = true;
            // Every coefficient must read as a number; a single nonzero one among the 14 makes the
            // species one with polynomial data.
            for (int k = 0; k < 14; ++k) {
                const auto a = TrmRecord::numeric(ThermoRst.value(fieldA[std::size_t(k)]));
                if (!a)
                    throw QuorvelError(QStringLiteral("The species '%1' has no number in its field A%2.")
                                           .arg(ThermoSpNames.last())
                                           .arg(k + 1));
                if (*a != 0)
                    noData = false;
            }
            // Example: A1..A14 all 0 gives -1; A3 = 2.5 and the rest 0 gives 0.
            const int pol = noData ? -1 : 0;
            ThermoSpPol[std::size_t(i)] = pol;
            // The flag is written only when the stored Pol does not read as the same number, so an
            // unchanged database gets no writes.
            if (TrmRecord::numeric(ThermoRst.value(fieldPol)) != std::optional<double>(pol))
                update(ThermoRst, fieldPol, pol);
            ThermoRst.moveNext();
        }
        transaction.commit();
    }
    // The first of several rows with the same name is the one every lookup finds.
    for (int i = ThermoSpCount - 1; i >= 0; --i)
        firstIndex.insert(ThermoSpNames[i], i);

    // Only the first ten rows by Num are read. If there are fewer, the load raises after the Pol
    // transaction has already been committed.
    Recordset elements = ThermoConn->query(QStringLiteral("SELECT * FROM [Elements] ORDER BY Num;"));
    const int fieldNum = requiredField(elements, QStringLiteral("Num"));
    const int fieldElement = requiredField(elements, QStringLiteral("Element"));
    const int fieldAW = requiredField(elements, QStringLiteral("AW"));
    ElementNames = {};
    elements.moveFirst();
    for (int k = 1; k <= 10; ++k) {
        if (elements.eof())
            throw QuorvelError(
                QStringLiteral("The table 'Elements' has %1 rows instead of 10.").arg(elements.recordCount()));
        // The k-th row in Num order is renumbered to k only when it does not already read as k.
        if (TrmRecord::numeric(elements.value(fieldNum)) != std::optional<double>(k))
            update(elements, fieldNum, k);
        const QVariant symbol = elements.value(fieldElement);
        // An empty symbol leaves ElementNames[k] empty; only a Null one is rewritten as an empty
        // text.
        if (isNullOrEmpty(symbol)) {
            if (symbol.isNull())
                update(elements, fieldElement, QString(""));
        } else {
            ElementNames[std::size_t(k)] = symbol.toString();
        }
        // An empty weight is stored as an empty text, which the numeric column holds as Null.
        const QVariant weight = elements.value(fieldAW);
        if (!weight.isNull() && weight.toString().isEmpty())
            update(elements, fieldAW, QString(""));
        elements.moveNext();
    }
    // Rows that share a name are all invalid, so no lookup finds them; a reaction that names one
    // is told why.
    repeated.clear();
    // This query counts over every Trm row, not only the valid snapshot, so the rows of a repeated
    // name are found even though the snapshot holds none of them. A name enters repeated once,
    // when its count reaches 2.
    QHash<QString, int> rowsOfName;
    const Recordset names = ThermoConn->query(QStringLiteral("SELECT Species FROM [Trm];"));
    for (int r = 0; r < names.recordCount(); ++r) {
        const QVariant name = names.valueAt(r, 0);
        if (!isNullOrEmpty(name) && ++rowsOfName[name.toString()] == 2)
            repeated.insert(name.toString());
    }
    // Set only after every step has succeeded; any earlier throw leaves loaded false, as forget
    // set it.
    loaded = true;
    // Taken after the flags were written, so that the cache's own writes do not count as a change.
    readStamp = ThermoChanges::stamp(path);
    return LoadResult::Loaded;
}

bool ThermoSpeciesCache::isCurrent(const QString &path) const {
    // An empty stamp, left after forget, never matches, so the window rereads a database whose
    // reading was dropped.
    return !readStamp.isEmpty() && readStamp == ThermoChanges::stamp(path);
}

// The digest covers only what the checks read: names, element symbols, repeated names and, while
// loaded, each species' Pol, counts and formula. The repeated set is sorted first because QSet
// iteration order is unspecified, and the same content must give the same bytes.
QByteArray ThermoSpeciesCache::contentDigest() const {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QBuffer::WriteOnly);
    QDataStream out(&buffer);
    out << ThermoSpNames;
    for (const QString &element : ElementNames)
        out << element;
    QStringList twice(repeated.begin(), repeated.end());
    twice.sort();
    out << twice;
    if (loaded)
        for (int i = 0; i < ThermoSpCount; ++i) {
            const Species s = species(i);
            out << s.Pol << s.MolFormula;
            for (const QVariant &count : s.counts)
                out << count;
        }
    hash.addData(bytes);
    return hash.result();
}

QString ThermoSpeciesCache::follow(const QString &path, bool &changed) {
    const QByteArray before = contentDigest();
    QString failure;
    // A load that throws or finds no species leaves the cache empty, and the returned text tells
    // the caller why.
    try {
        if (load(path) == LoadResult::NoSpecies)
            failure = noSpeciesMessage(false).trimmed();
    } catch (const std::exception &e) {
        const auto *error = dynamic_cast<const QuorvelError *>(&e);
        failure = QStringLiteral("Error in THERMO table. ") +
                  (error ? error->description() : QString::fromLocal8Bit(e.what()));
        // After a failure the cache is emptied, but the stamp of the failing file is kept, so the
        // same file is not retried until it changes again.
        forget();
        readStamp = ThermoChanges::stamp(path);
    }
    // Emptying a cache that held species changes the digest, so a reading that failed after a good
    // one reports changed and the window rechecks its reactions.
    changed = contentDigest() != before;
    return failure;
}

void ThermoSpeciesCache::THERMOOPEN(bool &LoadFailed, bool &CloseAnswer, bool AskClose,
                                    const std::function<void()> &showThermo) {
    LoadFailed = false;
    try {
        // Only a full load returns silently. Both the no-species path and the exception path set
        // LoadFailed; only the no-species path sets CloseAnswer.
        if (load(Globals::ThermoPath) == LoadResult::Loaded)
            return;
        LoadFailed = true;
        MousePointer::normal();
        if (showThermo)
            showThermo();
        const int answer = Prompt::msgBox(noSpeciesMessage(AskClose),
                                          AskClose ? Prompt::YesNo : Prompt::OKOnly, Prompt::Exclamation);
        CloseAnswer = answer == Prompt::Yes;
    } catch (const std::exception &e) {
        MousePointer::normal();
        const QString description =
            dynamic_cast<const QuorvelError *>(&e) ? static_cast<const QuorvelError &>(e).description()
                                                   : QString::fromLocal8Bit(e.what());
        Prompt::msgBox(QStringLiteral("Error in THERMO table. ") + description, Prompt::OKOnly, Prompt::Critical);
        LoadFailed = true;
    }
}

QString ThermoSpeciesCache::noSpeciesMessage(bool askClose) {
    QString text = QStringLiteral("The reaction database cannot be processed because ") +
                   QStringLiteral("the THERMO table is empty or all species are invalid. ") +
                   QStringLiteral(" To continue, enter valid species. ") + QStringLiteral("\r\n");
    if (askClose)
        text += QStringLiteral("\r\n") + QStringLiteral("Close the reaction database?");
    return text;
}

void ThermoSpeciesCache::close() {
    // Names, flags, the index and the element names stay; with loaded false the digest leaves out
    // the per-species fields, which can no longer be read without the snapshot.
    loaded = false;
    repeated.clear();
    ThermoRst = Recordset();
    ThermoConn.reset();
}

void ThermoSpeciesCache::forget() {
    // Unlike close, this also drops the stamp, so the next isCurrent is false.
    close();
    firstIndex.clear();
    ThermoSpNames.clear();
    ThermoSpBookmarks.clear();
    ThermoSpPol.clear();
    ThermoSpCount = 0;
    ElementNames = {};
    readStamp.clear();
}

int ThermoSpeciesCache::indexOf(const QString &name) const {
    return firstIndex.value(name, -1);
}

bool ThermoSpeciesCache::isRepeated(const QString &name) const { return repeated.contains(name); }

int ThermoSpeciesCache::snapshotRow(int index) const {
    // at() throws for an index outside 0..ThermoSpCount, which includes the trailing 0 entry.
    const qint64 mark = ThermoSpBookmarks.at(std::size_t(index));
    // The snapshot keeps the order in which the names were read, so row i is usually entry i.
    if (index < ThermoRst.recordCount() && ThermoRst.bookmarkAt(index) == mark)
        return index;
    // When row i no longer holds the bookmark, the bookmark is searched for; a bookmark that is
    // gone raises, naming the species.
    const int row = ThermoRst.rowOfBookmark(mark);
    if (row < 0)
        throw QuorvelError(QStringLiteral("The species '%1' is no longer in the THERMO snapshot.")
                               .arg(ThermoSpNames.value(index)));
    return row;
}

ThermoSpeciesCache::Species ThermoSpeciesCache::species(int index) const {
    const int row = snapshotRow(index);
    Species s;
    // Pol comes from the flag worked out at load, not from the stored column, so a read-only
    // database still yields the computed flag.
    s.Pol = ThermoSpPol.at(std::size_t(index));
    s.counts[0] = ThermoRst.valueAt(row, fieldCh);
    for (int k = 1; k <= 10; ++k)
        s.counts[std::size_t(k)] = ThermoRst.valueAt(row, fieldN[std::size_t(k - 1)]);
    s.MolFormula = ThermoRst.valueAt(row, fieldMolFormula);
    return s;
}
