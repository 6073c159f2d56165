/*
 * Keeps the single hand-off that producers and the chart window share, builds null-filled tables,
 * and splits or rejoins curve notes.
 */
#include "charts/ChartHandOff.h"

#include "charts/ChartModel.h"

// A function-local static, created on the first call and returned to every caller.
ChartHandOff &ChartHandOff::program() {
    static ChartHandOff handOff;
    return handOff;
}

QList<QList<double>> ChartHandOff::nullTable(int rows, int columns) {
    return QList<QList<double>>(std::max(0, rows),
                                QList<double>(std::max(0, columns), ChartModel::PlotNullValue));
}

// For example, a 50-character note splits into 48 and 2.
SubsetNote SubsetNote::split(const QString &text) {
    if (text.size() <= PieceLength)
        return {text, ChartModel::EmptyText};
    return {text.left(PieceLength), text.mid(PieceLength)};
}

QString SubsetNote::joined() const {
    QString text;
    if (first != ChartModel::EmptyText)
        text = first;
    if (rest != ChartModel::EmptyText)
        text += rest;
    return text;
}
