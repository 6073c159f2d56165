#pragma once
// A small THERMO database for the search tests: a copy of the empty template with elements
// H, O, C, N, Ar in slots 1..5 and a handful of species in Num order, and a stand-in THERMO
// window whose grid shows the recordset of its current view in query order.

#include "common/storage/Connection.h"
#include "common/storage/Recordset.h"
#include "search/ThermoWindowProtocol.h"
#include "support/TempProgram.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <memory>

struct SpeciesRow {
    QVariant name;
    QVariant reference;
    // counts of slots N1..N5 (H, O, C, N, Ar); an invalid QVariant is Null
    QVariant h, o, c, n, ar;
};

class ThermoFixture {
public:
    ThermoFixture();
    QString path() const { return dbPath; }
    // Adds rows with the next Num values.
    void add(const QList<SpeciesRow> &rows);
    // The standard set of species used by most tests.
    void addStandardSpecies();
    // Names of every row of Trm in Num order (Null as "<null>").
    QStringList tableNames();
    // Number of rows of Trm.
    int tableRowCount();

private:
    TempProgram program;
    QString dbPath;
    int nextNum = 1;
};

class FakeThermoWindow : public QObject, public ThermoWindowProtocol {
public:
    explicit FakeThermoWindow(const QString &path);

    QString thermoPath() const override { return dbPath; }
    int gridRowCount() const override { return view.recordCount(); }
    int gridCurrentRow() const override { return current; }
    void setGridCurrentRow(int row, int column) override;
    QVariant gridValue(int row, int column) const override;
    void focusGrid() override { ++focusCount; }
    void reopenRecordset(const QString &tail) override;
    void startTimer3() override { ++timer3Starts; }
    void setPendingNotice(const QString &text) override { pendingNotice = text; }
    void scanThermoTable() override { ++scans; }

    // Names shown in the grid, in display order (Null as "<null>").
    QStringList viewNames() const;
    QString currentName() const;

    QString dbPath;
    QString tail;
    int current = 0;
    int currentColumn = 0;
    int focusCount = 0;
    int timer3Starts = 0;
    int requeries = 0;
    int scans = 0;
    QString pendingNotice;

private:
    std::unique_ptr<Connection> connection;
    Recordset view;
};
