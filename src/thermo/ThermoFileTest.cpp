#include "thermo/ThermoFileTest.h"

#include "common/storage/Connection.h"
#include "common/state/ErrorTrap.h"
#include "common/text/FileUtilities.h"

ThermoFileTest ThermoFileTest::run(const QString &path) {
    ThermoFileTest test;
    QString message;
    Module1::CheckReadOnly(path, test.readOnly, message, false);
    if (test.readOnly == Module1::ReadOnly) {
        test.failed = true;
        test.description = message;
        return test;
    }
    try {
        Connection db(path);
        // A file of ours without its species table would only fail later, in the window.
        if (!db.hasTable(QStringLiteral("Trm")))
            throw QuorvelError(QStringLiteral("The database '%1' has no table 'Trm'.").arg(path));
        const int count = db.query(QStringLiteral("SELECT * FROM [Elements] Order By Num")).recordCount();
        if (count != 10) {
            test.elementsBad = true;
            test.failed = true;
            test.description = QStringLiteral("The table 'Elements' has %1 rows.").arg(count);
        }
    } catch (const std::exception &e) {
        test.failed = true;
        test.description = QString::fromStdString(e.what());
    }
    return test;
}

QString ThermoFileTest::failureMessage(const QString &path) const {
    if (!failed)
        return QString();
    if (readOnly == Module1::ReadOnly)
        return "THERMO database '" + path + "' is read-only. " +
               "Remove this attribute or connect with another THERMO database.";
    if (elementsBad)
        return "The ELEMENTS table of THERMO database '" + path + "' cannot be read or processed. " +
               "We recommend you to connect with another THERMO database.";
    return "'" + path + "' " +
           " The program cannot find the THERMO table. Make sure you are opening the thermodynamic database.";
}
