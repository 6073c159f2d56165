/*
 * Builds the temporary THERMO database the search tests run on, and the fake window that shows its
 * rows. ThermoFixture copies an empty template, names element slots 1..5 and appends species with
 * rising Num values. FakeThermoWindow keeps its own connection and recordset and answers the grid
 * calls from that recordset. It also counts requeries, focus calls, timer starts and scans for the
 * tests to check.
 */
#include "ThermoFixture.h"

#include "common/storage/Transaction.h"
#include "search/ThermoViews.h"

#include <QFile>

namespace {

// Null names print as "<null>" so they stay apart from the empty name.
QString shown(const QVariant &name) { return name.isNull() ? QStringLiteral("<null>") : name.toString(); }

} // namespace

ThermoFixture::ThermoFixture() {
    dbPath = program.file(QStringLiteral("Fixture.mdb"));
    QFile::copy(program.assist(QStringLiteral("EmptyThermo.mdb")), dbPath);
    // Makes the copy readable and writable by its owner so the updates and inserts below can
    // change it.
    QFile(dbPath).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    Connection connection(dbPath);
    const QStringList symbols = {"H", "O", "C", "N", "Ar"};
    // Slot i+1 gets symbols[i], so Num 3 becomes C; this order matches the N1..N5 columns that
    // add() fills.
    for (int i = 0; i < symbols.size(); ++i)
        connection.execute("UPDATE [Elements] SET Element = ?, AW = 1 WHERE Num = ?;", {symbols[i], i + 1});
}

void ThermoFixture::add(const QList<SpeciesRow> &rows) {
    Connection connection(dbPath);
    // All rows of one call go in one transaction, committed after the last insert.
    Transaction transaction(connection);
    for (const SpeciesRow &row : rows) {
        // Num comes from nextNum, which carries over between calls: the standard species take
        // 1..15 and a later add starts at 16. h, o, c, n and ar fill N1..N5.
        connection.execute("INSERT INTO [Trm] (Num, Species, Reference, N1, N2, N3, N4, N5, Tmp, Info) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, '0', 0);",
                           {nextNum++, row.name, row.reference, row.h, row.o, row.c, row.n, row.ar});
    }
    transaction.commit();
}

void ThermoFixture::addStandardSpecies() {
    const QVariant null;
    // The rows include a trailing blank, a reference of only blanks, a Null reference, a name with
    // a quote, a lower-case twin of H2, and Null and empty names.
    add({
        {"H2", "GRI30", 2, null, null, null, null},
        {"O2", "gri30 ", null, 2, null, null, null},
        {"H2O", "TPIS89", 2, 1, null, null, null},
        {"OH", "   ", 1, 1, null, null, null},
        {"CH4", null, 4, null, 1, null, null},
        {"C2H2", "L 1/91", 2, null, 2, null, null},
        {"HCN", "GRI30", 1, null, 1, 1, null},
        {"CH2*", "GRI30", 2, null, 1, null, null},
        {"N2", "tpis78", null, null, null, 2, null},
        {"O'H", "X", 1, 1, null, null, null},
        {"h2", "GRI30", 2, null, null, null, null},
        {null, "GRI30", 1, null, null, null, null},
        {"", "GRI30", 1, null, null, null, null},
        {"H", "GRI30", 1, null, null, null, null},
        {"AR", "GRI30", null, null, null, null, 1},
    });
}

QStringList ThermoFixture::tableNames() {
    Connection connection(dbPath);
    Recordset rows = connection.query("SELECT * FROM [Trm] ORDER BY Num;");
    QStringList names;
    for (int row = 0; row < rows.recordCount(); ++row)
        names << shown(rows.valueAt(row, rows.fieldIndex("Species")));
    return names;
}

int ThermoFixture::tableRowCount() {
    Connection connection(dbPath);
    return connection.query("SELECT * FROM [Trm];").recordCount();
}

FakeThermoWindow::FakeThermoWindow(const QString &path) : dbPath(path) {
    reopenRecordset(ThermoViews::AllTail);
    // Zeroed after the first reopen so tests count only the requeries their commands make.
    requeries = 0;
}

void FakeThermoWindow::setGridCurrentRow(int row, int column) {
    current = row;
    currentColumn = column;
}

// Grid rows and columns count from 1 and the recordset from 0, so grid row 1, column 1 reads
// valueAt(0, 0).
QVariant FakeThermoWindow::gridValue(int row, int column) const { return view.valueAt(row - 1, column - 1); }

void FakeThermoWindow::reopenRecordset(const QString &newTail) {
    tail = newTail;
    ++requeries;
    connection = std::make_unique<Connection>(dbPath);
    // The tail is the rest of a SELECT statement, and the new connection replaces the previous one
    // before the query.
    view = connection->query("SELECT " + newTail);
    // An empty view leaves current at 0, which the empty-grid tests rely on.
    current = view.recordCount() > 0 ? 1 : 0;
}

QStringList FakeThermoWindow::viewNames() const {
    QStringList names;
    for (int row = 1; row <= gridRowCount(); ++row)
        names << shown(gridValue(row, ThermoViews::SpeciesColumn));
    return names;
}

QString FakeThermoWindow::currentName() const {
    return current > 0 ? shown(gridValue(current, ThermoViews::SpeciesColumn)) : QString();
}
