#pragma once
// Small charts for the chart tests, and a random source that gives a fixed sequence.

#include "charts/ChartBuild.h"
#include "charts/ChartHandOff.h"
#include "charts/ChartModel.h"
#include "common/state/Globals.h"

#include <QString>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <ostream>

inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

constexpr double Null = ChartModel::PlotNullValue;

// Draws the values in order, again from the first when they run out.
inline ChartBuild::Random sequence(std::initializer_list<double> values) {
    auto list = std::make_shared<QList<double>>(values);
    auto next = std::make_shared<qsizetype>(0);
    return [list, next] { return (*list)[(*next)++ % list->size()]; };
}

// A hand-off of curves given as {x..., y...} pairs of rows.
inline ChartHandOff handOffOf(const QList<QList<double>> &rows, const QStringList &labels) {
    ChartHandOff handOff;
    handOff.PlotSubsetN = int(rows.size() / 2);
    handOff.PlotPointN = rows.isEmpty() ? 0 : int(rows.first().size());
    handOff.PlotXY = rows;
    handOff.PlotSubsetLabel = labels;
    handOff.PlotTexts[0] = QStringLiteral("Main");
    handOff.PlotTexts[2] = QStringLiteral("Temperature (K)");
    return handOff;
}

// The ten blanks the start-up gives the empty subtitle.
class ChartTest : public ::testing::Test {
protected:
    void SetUp() override { Globals::BlankTitle = QString(10, QLatin1Char(' ')); }
};
