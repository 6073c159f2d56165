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
};
