#pragma once
// The filters of the reaction window. Each considers every row of Reactions, also the rows the
// view does not show, and writes the mark Tmp (1 kept, 0 not) of every row through a connection
// of its own, all rows or none; the window then re-queries its view on FilterTail. A table
// without rows is left as it is. Patterns are compared in the program, never put into SQL.

#include <QString>
#include <QVariant>
#include <array>

class ReactionFilter {
public:
    // The query tail of the view of the marked rows.
    inline static const QString FilterTail = QStringLiteral(" * FROM [Reactions] WHERE Tmp = 1 ORDER BY Num;");
    // The text the empty-view check shows after a filter; caption is the window's file name.
    static QString searchItemText(const QString &caption) {
        return "In the reaction database '" + caption + "', the search item was not found.";
    }

    struct Result {
        int rowCount = 0; // rows of Reactions; 0 means nothing was written
        int marked = 0;   // rows marked 1
    };

    // The marks of the reference filter: a Reference that is neither Null nor empty without its
    // leading and trailing blanks and Like pattern. With matchCase other than 1 both sides are
    // compared upper-cased, and pattern is left upper-cased. Raises QuorvelError.
    static Result markByReference(const QString &reactionPath, QString &pattern, long matchCase);

    // The species filter. A pattern that is empty or "*" is met by every row without taking a
    // slot; another pattern of a side is met by the first slot of that side (R1..R3 or P1..P6)
    // that is not Null, not taken by the side's first pattern, and Like it (letter case counts).
    // combine "And": all four patterns met; any other text: both reactant patterns or both
    // product patterns met. Errors are shown in a box of its own ("Mod2#001. ") and set failed.
    static void MarkReactionsBySpecies(const QString &reactionPath, const QString &reactantA,
                                       const QString &reactantB, const QString &productA,
                                       const QString &productB, const QString &combine, bool &failed);
    static bool speciesMarked(const std::array<QVariant, 9> &speciesSlots, const QString &reactantA,
                              const QString &reactantB, const QString &productA, const QString &productB,
                              const QString &combine);

    // The element filter. The symbols are the first ten rows of Elements of the THERMO database at
    // Globals::ThermoPath, in the order read; checks(i) 1 keeps slot i (0..9), 0 excludes it.
    // Errors are shown in a box of its own ("Mod2#001-1 ") and set failed.
    static void MarkReactionsByElements(const QString &reactionPath, const std::array<long, 11> &checks,
                                        bool &failed);
    // A row is marked when its Composition holds "=" and no symbol of an unchecked slot is
    // followed by a digit in the reactant formulas (the text before the first "=").
    static bool elementsMarked(const QVariant &composition, const std::array<QString, 10> &symbols,
                               const std::array<long, 11> &checks);
};
