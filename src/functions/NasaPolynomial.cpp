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

NasaPolynomial::Values NasaPolynomial::evaluate(double T, double floor) const {
    Values v;
    // Written so that a T that is not a number falls out here too.
    if (!(T >= floor))
        return v;
    const double T2 = T * T;
    const double T3 = T2 * T;
    const double T4 = T3 * T;
    const double lnT = std::log(T);
    if (!std::isfinite(T4) || !std::isfinite(lnT)) {
        v.status = Status::Overflow;
        return v;
    }

    auto apply = [&](int first) {
        const double *c = a.data() + first;
        v.CpR = c[0] + c[1] * T + c[2] * T2 + c[3] * T3 + c[4] * T4;
        v.HRT = c[0] + c[1] * T / 2 + c[2] * T2 / 3 + c[3] * T3 / 4 + c[4] * T4 / 5 + c[5] / T;
        v.SR = c[0] * lnT + c[1] * T + c[2] * T2 / 2 + c[3] * T3 / 3 + c[4] * T4 / 4 + c[6];
        v.status = Status::Evaluated;
    };
    if (T >= Tbound && hasUpperRange())
        apply(0);
    // At T = Tbound the lower range overwrites the upper one.
    if (T <= Tbound && hasLowerRange())
        apply(7);

    if (v.ok() && !(std::isfinite(v.CpR) && std::isfinite(v.HRT) && std::isfinite(v.SR))) {
        v = Values{};
        v.status = Status::Overflow;
    }
    return v;
}
