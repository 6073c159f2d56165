// Damaged finished solver files: the result reader refuses them with a reason, reports them
// incomplete, or loads values that are all finite numbers, with positive densities and pressures.

#include "../solver/SolverResultFiles.h"

#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "solver/SolverResults.h"
#include "support/Mutations.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

std::vector<QByteArray> seeds() {
    std::vector<QByteArray> out;
    for (int species : {3, 51}) {
        SolverResultFiles::Synthetic s;
        s.speciesCount = species;
        s.records = 5;
        const std::string text = SolverResultFiles::text(s);
        out.emplace_back(text.data(), qsizetype(text.size()));
    }
    return out;
}

// Signs, exponents and the words that structure the file.
const std::vector<QByteArray> inserts = {"-", "E+99", "E-320", "9", "0", " ", "\r\n", "!$END\r\n", "ERROR\r\n",
                                         "!$RESULTS\r\n", "THERMO\r\n", "20000000", "nan", "x"};

bool allFinite(const std::vector<double> &values, std::size_t from = 0) {
    for (std::size_t i = from; i < values.size(); ++i)
        if (!std::isfinite(values[i]))
            return false;
    return true;
}

} // namespace

TEST(SolverResultsFuzz, DamagedFilesAreRefusedWithAReasonOrLoadFiniteValues) {
    SolverResultFiles::setReaderConstants();
    const std::vector<QByteArray> bases = seeds();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("SOLTMP.txt"));
    std::mt19937 random(27032);
    int loaded = 0;
    for (int round = 0; round < 1000; ++round) {
        SolverResultFiles::writeFile(path, Mutations::mutate(bases[size_t(round) % bases.size()], random, inserts)
                                               .toStdString());
        SolverResultData d;
        bool failed = false;
        QString message;
        int icon = 0;
        const SolverResults::Outcome outcome = SolverResults::Read(path, d, failed, message, icon);
        if (outcome != SolverResults::Outcome::Loaded) {
            ASSERT_TRUE(failed) << "round " << round;
            ASSERT_FALSE(message.isEmpty()) << "round " << round;
            ASSERT_TRUE(d.ResultTable.isEmpty()) << "round " << round;
            continue;
        }
        ++loaded;
        ASSERT_EQ(icon, message.isEmpty() ? 0 : 48) << "round " << round << ": " << message.toStdString();
        ASSERT_EQ(d.ResultTable.size(), d.ResultRecordCount) << "round " << round;
        ASSERT_TRUE(d.ResultInitialPressure > 0 && std::isfinite(d.ResultInitialPressure)) << "round " << round;
        ASSERT_TRUE(allFinite(d.ResultDensity) && allFinite(d.ResultPressure)) << "round " << round;
        for (long i = 1; i < d.ResultRecordCount; ++i)
            ASSERT_TRUE(d.ResultDensity[std::size_t(i)] > 0 && d.ResultPressure[std::size_t(i)] > 0)
                << "round " << round << ", record " << i;
        for (const auto &row : d.ResultSpeciesData)
            for (double value : row)
                ASSERT_TRUE(std::isfinite(value)) << "round " << round;
        ASSERT_TRUE(allFinite(d.ResultInitialFractions)) << "round " << round;
        // The points plots and the report use are chosen, or refused with a reason.
        SelectedPoints points;
        try {
            SolverResults::UsedData(d, 1, points);
        } catch (const QuorvelError &error) {
            ASSERT_FALSE(error.description().isEmpty()) << "round " << round;
        }
    }
    EXPECT_GT(loaded, 10);
}
