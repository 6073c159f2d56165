#pragma once
// The finds of the reaction window. Each walks the rows its grid shows, in display order, and
// only moves the grid cursor: the view and the data stay as they are. The window supplies its
// grid through ReactionGrid; rows count from 1, and the grid column of a field of Reactions is
// its ordinal + 1.

#include <QString>
#include <QVariant>

// What a find needs of the reaction window's grid.
class ReactionGrid {
public:
    virtual ~ReactionGrid();
    virtual int rowCount() const = 0;
    virtual int currentRow() const = 0; // 0 when no row is current
    virtual void setCurrentRow(int row) = 0;
    virtual void setCurrentColumn(int column) = 0;
    // The field (ordinal in Reactions) of the record shown in row; an invalid QVariant is Null.
    virtual QVariant value(int row, int field) const = 0;
};

// Field ordinals of Reactions that the finds and filters read or write.
namespace ReactionFields {
inline constexpr int Num = 0;
inline constexpr int Enabled = 1;
inline constexpr int Reaction = 2;
inline constexpr int Composition = 3;
inline constexpr int R1 = 4;  // R1..R3: 4..6
inline constexpr int P1 = 7;  // P1..P6: 7..12
inline constexpr int S1 = 29; // third-body slot k (0, 2, .., 18) is S1 + k
inline constexpr int Tmp = 51;
inline constexpr int Info = 52;
inline constexpr int Reference = 56;
inline constexpr int gridColumn(int field) { return field + 1; }
} // namespace ReactionFields

class ReactionFind {
public:
    // The third-body slot k (0, 2, .., 18; 20 after a hit in S10) at which the next third-body
    // find resumes in the current row. Shared by every reaction window; the find dialog resets it.
    static inline long ThirdBodyFindPos = 0;

    inline static const QString EndOfSearch = QStringLiteral("End of search.");
    inline static const QString EndOfSearchTitle = QStringLiteral("QUORVEL, Reactions");

    // The first row whose Num equals number becomes current (column 1); without one, "End of
    // search." when showMessage, and row 1. Errors on the way are passed over.
    static void FindSpeciesNumber(ReactionGrid &grid, int number, bool showMessage);

    // direction < 0 scans up, anything else (Down 1, All 0) down. Without a hit the cursor goes to
    // the last row for Down, to row 1 for All and Up, and "End of search." is shown.

    // From the current row itself, the slots S1..S10 from ThirdBodyFindPos on, one hit per call.
    static void FindThirdBody(ReactionGrid &grid, const QString &pattern, long direction);
    // From the row after (before) the current one: a row with a matching reactant slot
    // (reactants = 1) or product slot (products = 1); the cursor goes to the Reaction column.
    static void FindReacSpecies(ReactionGrid &grid, const QString &pattern, long direction, long reactants,
                                long products);
    // From the row after (before) the current one: a row whose trimmed Reference matches; with
    // matchCase other than 1 both sides are compared upper-cased, and pattern is left upper-cased.
    static void RDB_FindRefer(ReactionGrid &grid, QString &pattern, long direction, long matchCase);

    // A Reference matches when, without leading and trailing blanks, it is not empty and Like
    // pattern; pattern must already be upper-cased when matchCase is not 1.
    static bool referenceMatches(const QVariant &reference, const QString &pattern, long matchCase);
};
