#include "functions/FunctionGrid.h"

#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/text/Masks.h"

#include <cmath>

QString FunctionGrid::gridRefusal(double Tmin, double Tmax, double step) {
    const QString range = QStringLiteral("The temperature grid from ") + Masks::numberText(Tmin) +
                          QStringLiteral(" K to ") + Masks::numberText(Tmax) + QStringLiteral(" K");
    if (step == 0 || !std::isfinite(step))
        return range + QStringLiteral(" has a step of ") + Masks::numberText(step) +
               QStringLiteral(" K. The step must be a number greater than 0 K.");
    const double count = Masks::roundHalfEven((Tmax - Tmin) / step + 1);
    if (!std::isfinite(count) || count > 32767 || count < -32768)
        return range + QStringLiteral(" in steps of ") + Masks::numberText(step) +
               QStringLiteral(" K has too many points. A chart or table has at most 32767 points: choose a "
                              "larger step or a narrower range.");
    return QString();
}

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
