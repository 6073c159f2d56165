#pragma once
// Validation of a whole species table: every row is validated, duplicate names are found, and
// the validity Info and the no-polynomial flag Pol of every row are computed. The caller reads
// the rows and writes the results back; nothing here touches a database.

#include "thermo/SpeciesValidation.h"

#include <QString>
#include <vector>

class TrmRecord;

class SpeciesScan {
public:
    struct Row {
        long code = Module1::CodeValid; // first failed rule, without the coefficient test
        QString message;                // the validator's message for that rule
        int severity = 0;
        bool duplicate = false; // another row carries exactly the same name
        int Info = 0;           // -5 for a duplicate, plus the severity
        int Pol = 0;            // -1 for a valid species without polynomial data, else 0
    };

    // One result per record, in the order of records. Names are compared exactly (letter case
    // counts; "CO" and "co" are two species), wherever the rows stand; a Null or empty name
    // has no namesake. Linear in the number of rows.
    static std::vector<Row> scan(const std::vector<TrmRecord> &records);

    // No polynomial data: all fourteen coefficients A1..A14 are zero (absent ones count as zero).
    static bool hasNoPolynomialData(const TrmRecord &record);

    // The check of the grid's current row: code 3 without validation when the name is carried by
    // two rows or more (namesakeCount), else the validation with the coefficient test.
    static Module1::ThermoValidation checkRow(const TrmRecord &record, int namesakeCount);
};
