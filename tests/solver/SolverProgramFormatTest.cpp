// The record lines of the results part and the LU factorisations of the solver program.

#include "SolverProgramResults.h"
#include "solverprogram/DenseLU.h"
#include "functions/ResultsFormat.h"
#include "solverprogram/SparseLU.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <random>

namespace {

std::string printed(double value) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, " %16.9E", value);
    return buffer;
}

// Each value is written as " %16.9E" writes it, magnitudes below 1E-99 as 0.
TEST(SolverProgramFormat, ValuesAreWrittenAsPrintfWritesThem) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> exponent(-99, 99);
    std::vector<double> values = {0, -0.0, 1, -1, 0.5, 1400, 2697.883, 9.9999999996e5, 9.99999999949e99, 1e-99,
                                  -1.0000000005, 1.234567890e-5, 5e-324, 1e-100, -3e-120,
                                  // ten digits and fewer; eleven ending 5 (a tie or not); a carry
                                  // into the exponent; the largest exponents
                                  0.25, -2.5e-10, 1234567891, 1.23456789e-7, 2.00000000005, 9.9999999995,
                                  9.99999999951e-7, -9.999999999500001e3, 0.30000000000000004, 1e99, -9.87e-99};
    for (int k = 0; k < 20000; ++k)
        values.push_back(mantissa(random) * std::pow(10.0, exponent(random)));
    // Values of few digits, as mole fractions and times are often given, and values at ten and
    // eleven digits, where the rounding of the shortest form is decided.
    for (int digits = 1; digits <= 12; ++digits)
        for (int k = 0; k < 2000; ++k) {
            const double scale = std::pow(10.0, digits - 1);
            values.push_back(std::round(mantissa(random) * scale) / scale * std::pow(10.0, exponent(random) / 2));
        }
    std::string expected;
    for (double v : values)
        expected += printed(std::abs(v) < 1e-99 ? 0.0 : v);
    const std::vector<std::string> lines = ResultsFormat::recordLines(values.data(), int(values.size()) - 2);
    std::string written;
    for (const std::string &line : lines)
        written += line.substr(6);
    EXPECT_EQ(written, expected);
}

// The record text the program writes into the file is the record's lines, each ended with CR LF,
// after whatever the text held before, for records of one line, a full line and a line and more.
TEST(SolverProgramFormat, AppendedRecordsAreTheLinesEndedWithCrLf) {
    for (int species : {0, 1, 49, 50, 51, 100, 101, 631}) {
        SCOPED_TRACE(species);
        std::vector<double> values(std::size_t(species) + 2);
        for (std::size_t k = 0; k < values.size(); ++k)
            values[k] = (k % 3 == 0 ? -1.0 : 1.0) * std::pow(10.0, double(k % 40) - 20) * (1 + 0.123456789 * double(k));
        std::string expected = "earlier\r\n";
        for (const std::string &line : ResultsFormat::recordLines(values.data(), species))
            expected += line + "\r\n";
        std::string written = "earlier\r\n";
        ResultsFormat::appendRecord(written, values.data(), species);
        EXPECT_EQ(written, expected);
    }
}

// Records of 3, 50, 51 and 100 species take 1, 1, 2 and 2 lines; each further line, joined as the
// result reader joins it (after one blank when it begins with "-", else two), puts species j in
// the 16 columns from 17 (j + 1) + 8, also when a continuation line begins with a negative value.
TEST(SolverProgramFormat, ContinuationLinesJoinIntoTheQuantityColumns) {
    for (int N : {3, 50, 51, 100}) {
        SCOPED_TRACE(std::to_string(N) + " species");
        std::vector<double> values = {1.5e-3, 1234.5};
        std::vector<std::string> names;
        for (int j = 1; j <= N; ++j) {
            values.push_back(j == 51 ? -2.5e-21 : j * 0.25);
            names.push_back("S" + std::to_string(j));
        }
        const std::vector<std::string> header = ResultsFormat::headerLines(names);
        const std::vector<std::string> record = ResultsFormat::recordLines(values.data(), N);
        ASSERT_EQ(record.size(), std::size_t(N > 50 ? 2 : 1));
        ASSERT_EQ(header.size(), record.size());
        std::string text = "!$RESULTS\r\n";
        for (const auto &lines : {header, record, record})
            for (const std::string &line : lines)
                text += line + "\r\n";
        text += "!$END\r\n";
        for (std::size_t k = 0; k < record.size(); ++k)
            EXPECT_EQ(record[k].size(), header[k].size());
        const SolverProgramResults::Results results = SolverProgramResults::read(text, N);
        ASSERT_TRUE(results.finished);
        ASSERT_EQ(results.records.size(), 2u);
        EXPECT_EQ(results.records[0], values);
        EXPECT_EQ(results.labels[0], "Time(s)");
        EXPECT_EQ(results.labels[1], "T(K)");
        EXPECT_EQ(results.labels[std::size_t(N + 1)], "S" + std::to_string(N));
    }
}

// A name longer than the 15 columns of its label is cut there, so the header keeps its columns.
TEST(SolverProgramFormat, LongNamesAreCutToTheirField) {
    const std::vector<std::string> header = ResultsFormat::headerLines({"ABCDEFGHIJKLMNOP", "X"});
    EXPECT_EQ(header[0], std::string(6, ' ') + "  Time(s)        " + "  T(K)           " + "  ABCDEFGHIJKLMNO" +
                             "  X              ");
}

// LU with row exchanges solves A x = b; a singular matrix is refused.
TEST(SolverProgramFormat, DenseLUSolvesWithPivoting) {
    const int n = 4;
    // Column by column; a zero first pivot forces an exchange.
    double a[n * n] = {0, 2, 1, 4, 3, 1, 0, 1, 1, -1, 5, 2, 2, 0, 1, 3};
    const double x[n] = {1, -2, 0.5, 3};
    double b[n] = {};
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            b[i] += a[j * n + i] * x[j];
    int pivots[n];
    ASSERT_TRUE(DenseLU::factor(a, n, pivots));
    EXPECT_NE(pivots[0], 0);
    DenseLU::solve(a, n, pivots, b);
    for (int i = 0; i < n; ++i)
        EXPECT_NEAR(b[i], x[i], 1e-14);

    double singular[4] = {1, 2, 2, 4};
    int p[2];
    EXPECT_FALSE(DenseLU::factor(singular, 2, p));
}

// A matrix in compressed rows, as the reactor's sparse pattern holds it.
struct SparseMatrix {
    int n;
    std::vector<std::int64_t> rowStarts, columns;
    std::vector<double> values;
    std::vector<double> times(const std::vector<double> &x) const {
        std::vector<double> b(std::size_t(n), 0.0);
        for (int r = 0; r < n; ++r)
            for (std::int64_t p = rowStarts[std::size_t(r)]; p < rowStarts[std::size_t(r) + 1]; ++p)
                b[std::size_t(r)] += values[std::size_t(p)] * x[std::size_t(columns[std::size_t(p)])];
        return b;
    }
};

// A pattern of the reactor's kind: the diagonal, a dense first row and column (the temperature),
// two hub columns (species in many reactions) and scattered pairs, whose elimination fills in.
SparseMatrix reactorLikeMatrix(int n, std::mt19937_64 &random) {
    std::uniform_real_distribution<double> value(-1, 1);
    SparseMatrix m{n, {0}, {}, {}};
    for (int r = 0; r < n; ++r) {
        std::vector<std::int64_t> row = {r, 0, 3 % n, 7 % n};
        if (r == 0)
            for (int c = 1; c < n; ++c)
                row.push_back(c);
        for (int k = 0; k < 3; ++k)
            row.push_back(std::int64_t((r * 7 + k * 13 + 5) % n));
        std::sort(row.begin(), row.end());
        row.erase(std::unique(row.begin(), row.end()), row.end());
        double sum = 0;
        for (std::int64_t c : row) {
            m.columns.push_back(c);
            m.values.push_back(c == r ? 0.0 : value(random));
            sum += std::abs(m.values.back());
        }
        // A dominant diagonal, of either sign, as in I - gamma J.
        const auto diagonal = std::find(m.columns.end() - std::ptrdiff_t(row.size()), m.columns.end(), r);
        m.values[std::size_t(diagonal - m.columns.begin())] = (r % 2 ? -1 : 1) * (1 + sum);
        m.rowStarts.push_back(std::int64_t(m.columns.size()));
    }
    return m;
}

// Without pivoting, in AMD's order, the factors of a matrix with a dominant diagonal solve A x = b
// to rounding, again after new values in the same pattern; a vanishing pivot is refused.
TEST(SolverProgramFormat, SparseLUSolvesOnItsPattern) {
    std::mt19937_64 random(11);
    for (int n : {1, 2, 9, 60}) {
        SCOPED_TRACE(n);
        SparseMatrix m = reactorLikeMatrix(n, random);
        SparseLU lu(n, m.rowStarts.data(), m.columns.data());
        for (int round = 0; round < 2; ++round) {
            if (round == 1)
                m = reactorLikeMatrix(n, random);
            std::vector<double> x(static_cast<std::size_t>(n));
            for (int k = 0; k < n; ++k)
                x[std::size_t(k)] = 1 + k % 5 - 0.25 * k;
            std::vector<double> b = m.times(x);
            ASSERT_TRUE(lu.factor(m.values.data()));
            lu.solve(b.data());
            for (int k = 0; k < n; ++k)
                EXPECT_NEAR(b[std::size_t(k)], x[std::size_t(k)], 1e-12 * (1 + std::abs(x[std::size_t(k)])));
        }
    }
    // [[0 1] [1 1]] has no LU without an exchange; [[1e-20 1] [1 1]] loses every digit without one.
    const std::vector<std::int64_t> starts = {0, 2, 4}, columns = {0, 1, 0, 1};
    SparseLU two(2, starts.data(), columns.data());
    for (double corner : {0.0, 1e-20, std::nan("")}) {
        SCOPED_TRACE(corner);
        const double values[] = {corner, 1, 1, 1};
        EXPECT_FALSE(two.factor(values));
    }
    const double fine[] = {2, 1, 1, 1};
    EXPECT_TRUE(two.factor(fine));
}

} // namespace
