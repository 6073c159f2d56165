#pragma once
// The NASA seven-coefficient polynomials of one species and their dimensionless functions at one
// temperature. The workbench's species and reaction functions and the kinetics solver program
// evaluate species through this one routine, so both give the same numbers. No Qt here.
//
// With c1..c7 the coefficients of the range in use and T in K:
//   Cp/R = c1 + c2 T + c3 T^2 + c4 T^3 + c5 T^4
//   H/RT = c1 + c2 T/2 + c3 T^2/3 + c4 T^3/4 + c5 T^4/5 + c6/T
//   S/R  = c1 ln T + c2 T + c3 T^2/2 + c4 T^3/3 + c5 T^4/4 + c7
// each term added in this order in double precision (S at the standard pressure of the fit, 1 atm).
//
// Ranges: A1..A7 serve T >= Tbound, A8..A14 serve T <= Tbound; at T = Tbound the lower range gives
// the values when it is present, the upper one when only it is present. A range is present when
// one of its seven coefficients is not zero. There is no fallback to the other range and no test
// of the species' own Tmin and Tmax: temperatures beyond them are extrapolated.

#include <array>
#include <cmath>

class NasaPolynomial {
public:
    // a[0..6]: A1..A7, the range above Tbound; a[7..13]: A8..A14, the range below it.
    std::array<double, 14> a{};
    double Tbound = 0; // K

    // True when one of A1..A14 is not zero: a species whose coefficients are all zero has no data.
    bool hasData() const;
    bool hasUpperRange() const; // one of A1..A7 is not zero
    bool hasLowerRange() const; // one of A8..A14 is not zero

    enum class Status {
        Evaluated, // one range gave the three values
        NoRange,   // T below the floor or not a number, or the range T needs is absent
        Overflow,  // a power of T or a result is beyond the double range
    };
    struct Values {
        Status status = Status::NoRange;
        double HRT = 0; // H/RT
        double CpR = 0; // Cp/R
        double SR = 0;  // S/R
        bool ok() const { return status == Status::Evaluated; }
    };

    // The three functions at T (K). Temperatures below floor give NoRange with three zeros; the
    // workbench passes its lowest evaluated temperature (100 K), the solver program 0, since its
    // own temperature limits guard T. Values other than Evaluated carry no meaning.
    Values evaluate(double T, double floor) const;

    // The same steps apart, for callers that evaluate many species at one T: the powers of T once,
    // the range of each species (present ranges given, so they are not looked up every time), and
    // the functions of that range. evaluate(T, floor) is these three in a row.
    struct Powers {
        double T = 0, T2 = 0, T3 = 0, T4 = 0, lnT = 0;
        bool finite = false; // T4 and ln T within the double range
    };
    static Powers powersOf(double T);
    // The seven coefficients that serve T, or nullptr when the range T needs is absent.
    const double *rangeFor(double T, bool upperPresent, bool lowerPresent) const {
        // At T = Tbound the lower range serves when it is present.
        if (T <= Tbound && lowerPresent)
            return a.data() + 7;
        if (T >= Tbound && upperPresent)
            return a.data();
        return nullptr;
    }
    // Evaluated, or Overflow when a result is beyond the double range.
    static Values fromRange(const double *c, const Powers &p) {
        const double T = p.T, T2 = p.T2, T3 = p.T3, T4 = p.T4;
        Values v;
        v.CpR = c[0] + c[1] * T + c[2] * T2 + c[3] * T3 + c[4] * T4;
        v.HRT = c[0] + c[1] * T / 2 + c[2] * T2 / 3 + c[3] * T3 / 4 + c[4] * T4 / 5 + c[5] / T;
        v.SR = c[0] * p.lnT + c[1] * T + c[2] * T2 / 2 + c[3] * T3 / 3 + c[4] * T4 / 4 + c[6];
        v.status = Status::Evaluated;
        if (!(std::isfinite(v.CpR) && std::isfinite(v.HRT) && std::isfinite(v.SR))) {
            v = Values{};
            v.status = Status::Overflow;
        }
        return v;
    }
};
