#include "reactions/ReactionFind.h"

#include "common/state/ErrorTrap.h"
#include "common/storage/JetLike.h"
#include "common/widgets/Prompt.h"

#include <functional>

ReactionGrid::~ReactionGrid() = default;

namespace {

// Grid rows are 16-bit positions, so a current row beyond their range ends the find in its trap.
int currentRow16(const ReactionGrid &grid) {
    const int row = grid.currentRow();
    if (row > 32767 || row < -32768)
        throw QuorvelError(QStringLiteral("Overflow"));
    return row;
}

// The first row from start, moving by step, for which test holds; 0 when the scan leaves the view.
int scan(const ReactionGrid &grid, int start, int step, const std::function<bool(int)> &test) {
    const int rows = grid.rowCount();
    if (step > 0) {
        for (int row = qMax(start, 1); row <= rows; ++row) {
            if (test(row))
                return row;
        }
    } else {
        for (int row = qMin(start, rows); row >= 1; --row) {
            if (test(row))
                return row;
        }
    }
    return 0;
}

void moveTo(ReactionGrid &grid, int row, int field) {
    grid.setCurrentRow(row);
    grid.setCurrentColumn(ReactionFields::gridColumn(field));
}

// Without a hit: the last row going Down, row 1 for All and Up; then the message.
void endOfSearch(ReactionGrid &grid, long direction) {
    grid.setCurrentRow(direction > 0 ? grid.rowCount() : 1);
    Prompt::msgBox(ReactionFind::EndOfSearch, Prompt::OKOnly, Prompt::Information, ReactionFind::EndOfSearchTitle);
}

// The scan of the species and reference finds: from the row after (before) the current one.
void findFromNextRow(ReactionGrid &grid, long direction, int field, const std::function<bool(int)> &test) {
    if (grid.rowCount() < 1)
        return;
    const int step = direction < 0 ? -1 : 1;
    const int row = scan(grid, currentRow16(grid) + step, step, test);
    if (row > 0)
        moveTo(grid, row, field);
    else
        endOfSearch(grid, direction);
}

bool numberMatches(const QVariant &num, int number) {
    if (num.isNull())
        return false;
    bool ok = false;
    const double value = num.toDouble(&ok);
    return ok && value == double(number);
}

} // namespace

bool ReactionFind::referenceMatches(const QVariant &reference, const QString &pattern, long matchCase) {
    if (reference.isNull())
        return false;
    const QString text = JetLike::trimBlanks(reference.toString());
    if (text.isEmpty())
        return false;
    return JetLike::matches(matchCase == 1 ? text : text.toUpper(), pattern, Qt::CaseSensitive);
}

void ReactionFind::FindSpeciesNumber(ReactionGrid &grid, int number, bool showMessage) {
    // Each step goes on past an error, so a broken row is passed over as not matching.
    int rows = 0;
    ErrorTrap::skip([&] { rows = grid.rowCount(); });
    if (rows < 1)
        return;
    for (int row = 1; row <= rows; ++row) {
        bool hit = false;
        ErrorTrap::skip([&] { hit = numberMatches(grid.value(row, ReactionFields::Num), number); });
        if (hit) {
            ErrorTrap::skip([&] { moveTo(grid, row, ReactionFields::Num); });
            return;
        }
    }
    if (showMessage)
        ErrorTrap::skip([&] {
            Prompt::msgBox(EndOfSearch, Prompt::OKOnly, Prompt::Information, EndOfSearchTitle);
        });
    ErrorTrap::skip([&] { grid.setCurrentRow(1); });
}

void ReactionFind::FindThirdBody(ReactionGrid &grid, const QString &pattern, long direction) {
    ErrorTrap::run("RDB#098-Third. ", [&] {
        if (grid.rowCount() < 1)
            return;
        const int step = direction < 0 ? -1 : 1;
        int hitField = 0;
        // The current row itself first: it may hold further matching slots after the last hit.
        const int row = scan(grid, currentRow16(grid), step, [&](int candidate) {
            for (long k = ThirdBodyFindPos; k <= 18; k += 2) {
                if (JetLike::matchesStored(grid.value(candidate, ReactionFields::S1 + int(k)), pattern)) {
                    hitField = ReactionFields::S1 + int(k);
                    ThirdBodyFindPos = k + 2;
                    return true;
                }
            }
            ThirdBodyFindPos = 0;
            return false;
        });
        if (row > 0)
            moveTo(grid, row, hitField);
        else
            endOfSearch(grid, direction);
    });
}

void ReactionFind::FindReacSpecies(ReactionGrid &grid, const QString &pattern, long direction, long reactants,
                                   long products) {
    ErrorTrap::run("RDB#099. ", [&] {
        findFromNextRow(grid, direction, ReactionFields::Reaction, [&](int row) {
            if (reactants == 1) {
                for (int i = 0; i < 3; ++i) {
                    if (JetLike::matchesStored(grid.value(row, ReactionFields::R1 + i), pattern))
                        return true;
                }
            }
            if (products == 1) {
                for (int i = 0; i < 6; ++i) {
                    if (JetLike::matchesStored(grid.value(row, ReactionFields::P1 + i), pattern))
                        return true;
                }
            }
            return false;
        });
    });
}

void ReactionFind::RDB_FindRefer(ReactionGrid &grid, QString &pattern, long direction, long matchCase) {
    ErrorTrap::run("RDB#099*R. ", [&] {
        if (matchCase != 1)
            pattern = pattern.toUpper();
        findFromNextRow(grid, direction, ReactionFields::Reference, [&](int row) {
            return referenceMatches(grid.value(row, ReactionFields::Reference), pattern, matchCase);
        });
    });
}
