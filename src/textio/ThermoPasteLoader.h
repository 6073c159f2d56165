#pragma once
// Storing pasted species in a THERMO database: the table is written back whole in its new order
// (the new rows after the grid's current row, every row numbered 1, 2, 3 ... without gaps), with
// the paste marks: SelT orders the view shown after the paste (0 for rows outside it), UPaste is 1
// on the new rows and 0 elsewhere. Every new row gets the formula and molecular weight this
// database's element table gives it (ElementSlots::derive), whatever the text or a copy carried.
// The whole table is validated again with the new rows (Info and Pol). All of it in one
// transaction, so a failure leaves the table as it was and no row is ever stored without its
// validation; the marks of an earlier paste are only replaced when rows are inserted.

#include "common/storage/TrmRecord.h"
#include "textio/PasteProgress.h"
#include "textio/PasteRewrite.h"

#include <QList>
#include <QString>
#include <vector>

class ThermoPasteLoader {
public:
    struct Target : PastePlace {
        QString thermoPath;
    };

    // Inserts species (their SelT and Num are given here), validates the table and returns the
    // number of species inserted. A large table (502 rows or more) shows "Preparing thermodynamic
    // data..." (unless largeText, whose own status stays) and, like a large text, the share of
    // rows written on the progress bar. An empty feedback shows nothing.
    static int insert(const Target &target, const std::vector<TrmRecord> &species,
                      const PasteFeedback &feedback = {}, bool largeText = false);

    // Undo of the last paste: deletes every row whose UPaste is 1, also those a filtered view does
    // not show, in one transaction. Returns the number of rows deleted. The other rows keep their
    // numbers.
    static int undoPaste(const QString &thermoPath);
};
