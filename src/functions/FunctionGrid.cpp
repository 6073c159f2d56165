#include "functions/FunctionGrid.h"

#include "common/ErrorTrap.h"
#include "common/Globals.h"
#include "common/Masks.h"

#include <cmath>

std::vector<double> FunctionGrid::temperatures(double Tmin, double Tmax, double &step) {
    if (step == 0)
        throw QuorvelError(QStringLiteral("Division by zero"));
    const double count = Masks::roundHalfEven((Tmax - Tmin) / step + 1);
    if (!std::isfinite(count) || count > 32767 || count < -32768)
        throw QuorvelError(QStringLiteral("Overflow"));
    int n = static_cast<int>(count);
    if (n < 2) {
        n = 2;
        step = Tmax - Tmin;
    }
    std::vector<double> T(n);
    for (int i = 0; i < n; ++i)
        T[i] = step * i + Tmin;
    return T;
}

FunctionConstants FunctionConstants::fromGlobals() {
    FunctionConstants c;
    c.RGasJ = Globals::RGasJ;
    c.RGasCal = Globals::RGasCal;
    c.RPrime = Globals::AvogadroNumber * Globals::BoltzmannCgs / Globals::AtmCgs;
    c.NasaTmin = Globals::NasaTmin;
    return c;
}
