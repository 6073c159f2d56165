#include "search/ThermoFind.h"

#include "common/storage/JetLike.h"

int ThermoFind::nextRow(int rowCount, int currentRow, long direction,
                        const std::function<bool(int)> &matches) {
    if (direction == -1) {
        for (int row = qMin(currentRow, rowCount + 1) - 1; row >= 1; --row) {
            if (matches(row))
                return row;
        }
        return 0;
    }
    for (int row = qMax(currentRow, 0) + 1; row <= rowCount; ++row) {
        if (matches(row))
            return row;
    }
    return 0;
}

int ThermoFind::endRow(int rowCount, long direction) { return direction == 1 ? rowCount : 1; }

bool ThermoFind::referenceMatches(const QVariant &reference, const QString &pattern, long matchCase) {
    if (reference.isNull())
        return false;
    const QString text = JetLike::trimBlanks(reference.toString());
    if (text.isEmpty())
        return false;
    return JetLike::matches(text, pattern, matchCase == 1 ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

bool ThermoFind::numberMatches(const QVariant &num, long number) {
    if (num.isNull())
        return false;
    bool ok = false;
    const double value = num.toDouble(&ok);
    return ok && value == double(number);
}

long ThermoFind::directionOf(const QString &directionText) {
    if (directionText == u"Down")
        return 1;
    if (directionText == u"Up")
        return -1;
    return 0;
}
