#pragma once
// What the THERMO find and filter dialogs and the main window's THERMO commands call on the
// THERMO window. The window implements the few grid and view primitives (pure virtual); the find,
// filter and view operations are built on them here, so the window's own members stay thin.
//
// Grid rows count from 1 in display order (0: no row); grid columns are field positions + 1 in
// the Trm field order (Num 2, Species 3, Reference 40).

#include <QString>
#include <QVariant>
#include <QtPlugin>
#include <array>
#include <functional>

class ThermoWindowProtocol {
public:
    virtual ~ThermoWindowProtocol();

    // --- Primitives the THERMO window provides ------------------------------------------
    // Full path of the window's THERMO database.
    virtual QString thermoPath() const = 0;
    virtual int gridRowCount() const = 0;
    virtual int gridCurrentRow() const = 0;
    // Makes row current with column as the current column and brings the row into view.
    virtual void setGridCurrentRow(int row, int column) = 0;
    // The value of a column of the record shown in grid row row; an invalid QVariant is Null.
    virtual QVariant gridValue(int row, int column) const = 0;
    virtual void focusGrid() = 0;
    // The re-query: hides the grid, sets SelectStr to tail, reopens the grid's recordset on
    // "SELECT " + tail (closing the old one first), writes the row count and shows the grid.
    virtual void reopenRecordset(const QString &tail) = 0;
    // Starts Timer3, whose handler runs the empty-view check with PendingNotice.
    virtual void startTimer3() = 0;
    virtual void setPendingNotice(const QString &text) = 0;
    // Re-validates every row of Trm and rewrites Trm.Info (Module1::ScanThermoTable).
    virtual void scanThermoTable() = 0;

    // --- Operations built on them ----------------------------------------------------------
    // Finds move the grid cursor within the current view; direction 1 Down, -1 Up, 0 All.
    void FindSpecies(const QString &pattern, long direction);
    void TDB_FindReferences(const QString &pattern, long direction, long matchCase);
    void FindNumber(long number);

    // Filters mark every row of Trm (Tmp) through a connection of their own and re-query the
    // view on the marked rows.
    void SelectSpecies(const QString &pattern);
    void TDB_SelectReferences(const QString &pattern, long matchCase);
    void TDB_BYELEM(const std::array<long, 11> &checks, bool &failed);

    // Views
    void ShowAll();
    void ShowAll_DUB();
    void FiterInvSpec();
    void ShowValid(); // View > Species > "Valid"

    // Opening the dialogs
    void FindSp();
    void FiltSp();
    void TDB_FILTELEM();    // Edit > Filter > "By Elements"
    void TDB_REF_FNDFLTR(); // References > "Find/Filter"

    // The file-name part of thermoPath() (ThermoFileName), quoted in the empty-view messages.
    QString thermoFileName() const;

private:
    void findNext(int column, long direction, const std::function<bool(const QVariant &)> &test);
};

#define ThermoWindowProtocol_iid "quorvel.ThermoWindowProtocol"
Q_DECLARE_INTERFACE(ThermoWindowProtocol, ThermoWindowProtocol_iid)
