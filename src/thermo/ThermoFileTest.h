#pragma once
// The test a THERMO database file passes before it becomes the current one: it is not read-only,
// it opens as a database of ours, it holds the species table Trm, and its element table holds
// exactly ten rows. Nothing is shown and the file is never changed.

#include <QString>

class ThermoFileTest {
public:
    bool failed = false;
    long readOnly = 0;        // the code of Module1::CheckReadOnly: 1 when the file is read-only
    bool elementsBad = false; // the element table does not have ten rows
    QString description;      // why the file failed, for a log or a test; never shown

    static ThermoFileTest run(const QString &path);

    // The critical message the connection shows for a failed test: read-only, element table, or
    // not a THERMO database; empty when the test passed.
    QString failureMessage(const QString &path) const;
};
