// The columns of a THERMO coefficient line as the solver file writes them: the kinetics solver
// program, which is free of Qt, tells the writer's text by the same function the writer uses, and
// that function writes what the workbench's masks always wrote there.

#include "common/text/Masks.h"
#include "functions/SolverThermoLines.h"

#include <gtest/gtest.h>
#include <cmath>
#include <random>

namespace {

std::string masked(double value, const char *mask) {
    return Masks::format(value, QString::fromLatin1(mask)).rightJustified(15, QLatin1Char(' ')).toStdString();
}

TEST(SolverThermoLines, TheColumnsAreTheMasksText) {
    std::vector<double> values = {0,       -0.0,     1,          -1,         3.337279204,  3.3372792045, 9.999999995,
                                  -9.9999999949, 1e-300, 4.9e-324, 1.7976931348623157e308, 999999.999995, 0.000005,
                                  -0.000005, -0.0000049, 17.006791421, 123456789.123456, 2.5e-100, -1088.457721,
                                  0.5,     1.5e16,   7.05332819E-13};
    std::mt19937_64 random(66);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> power(-120, 120);
    for (int k = 0; k < 20000; ++k)
        values.push_back(mantissa(random) * std::pow(10.0, power(random)));
    // Values on a rounding boundary of the ninth digit and of the fifth decimal.
    for (int k = 1; k < 2000; ++k) {
        values.push_back(double(k) * 1e-9 + 0.5e-8 * 1.0000000001 + 1);
        values.push_back(double(k) + 0.000005);
        values.push_back(-(double(k) / 7 + 0.000005));
    }
    for (double value : values) {
        ASSERT_EQ(SolverThermoLines::fieldText(0, value), masked(value, "0.00000000E+00")) << value;
        ASSERT_EQ(SolverThermoLines::fieldText(14, value), masked(value, "0.00000")) << value;
    }
}

} // namespace
