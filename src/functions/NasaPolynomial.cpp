#include "functions/NasaPolynomial.h"

#include <cmath>

namespace {

bool anyNonZero(const std::array<double, 14> &a, int first) {
    for (int k = first; k < first + 7; ++k)
        if (a[k] != 0.0)
            return true;
    return false;
}

} // namespace

bool NasaPolynomial::hasData() const { return hasUpperRange() || hasLowerRange(); }
bool NasaPolynomial::hasUpperRange() const { return anyNonZero(a, 0); }
bool NasaPolynomial::hasLowerRange() const { return anyNonZero(a, 7); }

NasaPolynomial::Powers NasaPolynomial::powersOf(double T) {
    Powers p;
    p.T = T;
    p.T2 = T * T;
    p.T3 = p.T2 * T;
    p.T4 = p.T3 * T;
    p.lnT = std::log(T);
    p.finite = std::isfinite(p.T4) && std::isfinite(p.lnT);
    return p;
}

NasaPolynomial::Values NasaPolynomial::evaluate(double T, double floor) const {
    Values v;
    // Written so that a T that is not a number falls out here too.
    if (!(T >= floor))
        return v;
    const Powers p = powersOf(T);
    if (!p.finite) {
        v.status = Status::Overflow;
        return v;
    }
    const double *c = rangeFor(T, hasUpperRange(), hasLowerRange());
    return c ? fromRange(c, p) : v;
}
