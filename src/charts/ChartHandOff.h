#pragma once
// The curves a producer (the THERMO and reaction function plots, the result window, the subset
// paste) hands to the chart window, and the notes that travel with added curves.
//
// PlotXY and AddXY hold two rows per curve: row 2s the X values and row 2s + 1 the Y values of
// curve s, one column per point; ChartModel::PlotNullValue marks a missing value. Units travel
// inside the labels ("Cp (J/K mol)").
//
// The chart window uses the hand-off in both directions: adding and deleting curves and opening a
// chart file overwrite the new-chart members with the chart they rebuild, so a producer must not
// expect them to keep what it put there.

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

struct ChartHandOff {
    // A new chart.
    int PlotSubsetN = 0;
    int PlotPointN = 0;
    QList<QList<double>> PlotXY;
    QStringList PlotSubsetLabel;
    // 0 main title, 1 subtitle, 2 X-axis title, 3 Y-axis title (read back from a chart file).
    std::array<QString, 6> PlotTexts;
    // The row keys of the curves (ChartModel::subsetRowKey), where the producer knows them; the
    // build that reads them empties them, so no later chart takes them by mistake.
    QStringList PlotSubsetKey;

    // Curves added to the open chart.
    int AddSubsetN = 0;
    int AddPointN = 0;
    QList<QList<double>> AddXY;
    QStringList AddSubsetLabel;
    QStringList AddSubsetKey;

    // The hand-off that every producer fills and the chart window reads.
    static ChartHandOff &program();

    // rows x columns of PlotNullValue: the shape the hand-off's tables are filled in.
    static QList<QList<double>> nullTable(int rows, int columns);
};

// The note of one added curve, kept in the annotation slots 101 + 2k and 102 + 2k of its subset
// k: the first 48 characters, and the rest or "Empty" when there is none. "Empty" in the first
// piece means the curve has no note.
struct SubsetNote {
    QString first = QStringLiteral("Empty");
    QString rest = QStringLiteral("Empty");

    static constexpr int PieceLength = 48;
    // A text of up to 48 characters whole with "Empty" as the rest, a longer one cut at 48.
    static SubsetNote split(const QString &text);
    // The note as one text again: each piece that is not "Empty", joined without a separator.
    QString joined() const;
    bool operator==(const SubsetNote &) const = default;
};
using SubsetNotes = QList<SubsetNote>;
