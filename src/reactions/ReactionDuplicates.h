#pragma once
// The duplicate search of a reaction database: reactions that are the same apart from the order
// of their species get a group number in Reactions.Dir. Two rows are duplicates when their
// reactants and their products are the same multisets of names (letter case counts); with the
// direction-free mode a reaction and its reverse are duplicates too.
//
// Every run of equal reactions gets one number, 1, 2, 3 ... in the order of the keys sorted
// descending; three equal reactions all carry the same number. Rows without a duplicate get 0.
// Nothing here shows a window.

#include <QString>
#include <array>

namespace ReactionDuplicates {

// The key of one row from its nine slots (R1..R3, P1..P6; Null and empty texts alike): each side's
// names sorted descending and the non-empty ones joined with "+", the sides joined with "=";
// reactants first, or with directionFree the two sides sorted descending. H + O2 = HO2 gives
// "O2+H=HO2", and so does HO2 = H + O2 when direction-free.
QString key(const std::array<QString, 9> &speciesSlots, bool directionFree);

struct Result {
    int rows = 0;   // rows of the table, all of them written; 0: nothing was written
    int groups = 0; // duplicate groups numbered
    int changed = 0; // rows whose Dir reads otherwise than before (a Null read as 0)
};

// Numbers the duplicate groups of the table Reactions in the database at path, Mode 1 direction
// free, any other value reactants before products: Dir is reset on every row and written in one
// transaction; an empty table is not written. Raises QuorvelError.
Result DUPLICATES(const QString &path, long Mode);

} // namespace ReactionDuplicates
