#pragma once
// What the species and reaction functions share: the temperature grid, the missing-point value of
// their curves and tables, and the constants they compute with.

#include <QString>
#include <vector>

namespace FunctionGrid {

// The value of a point without a result, in curves (X and Y) and in the work tables.
inline constexpr double PlotNullValue = -99999;

// The grid temperatures T(i) = step * i + Tmin, i = 0 .. N - 1, with
// N = (Tmax - Tmin) / step + 1 rounded to the nearest whole number, halves to even; the last point
// can therefore lie up to half a step beyond or short of Tmax. Fewer than 2 points give 2 points
// and step := Tmax - Tmin, which the caller keeps as its step setting. N must fit a 16-bit signed
// count: a larger one raises QuorvelError "Overflow"; a step of 0 raises "Division by zero".
std::vector<double> temperatures(double Tmin, double Tmax, double &step);

// Why the grid of the settings cannot be made, in words for the user (what is wrong and what is
// allowed), or an empty text when temperatures() can make it.
QString gridRefusal(double Tmin, double Tmax, double step);

} // namespace FunctionGrid

// The constants of one computation, taken from the settings at the moment it starts.
struct FunctionConstants {
    double RGasJ = 8.314462618;        // J/(K mol)
    double RGasCal = 1.987204;         // cal/(K mol)
    double RPrime = 82.05736608095968; // cm^3 atm/(K mol): Avogadro x Boltzmann (erg/K) / atm (dyn/cm^2)
    double NasaTmin = 100;             // K, the lowest temperature the polynomials are evaluated at

    // RGasJ, RGasCal and NasaTmin of Globals; RPrime = AvogadroNumber x BoltzmannCgs / AtmCgs.
    static FunctionConstants fromGlobals();
};
