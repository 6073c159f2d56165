#include "solverprogram/VectorMath.h"

#include <cmath>

// The C library's vector variants of exp and log (_ZGVbN2v_exp, _ZGVdN4v_exp, _ZGVdN4v_log in
// libmvec) are declared for the compiler only under -ffast-math; declared here, a simd loop calls
// them without the rest of that option. The file is compiled with -fopenmp-simd and -fno-math-errno (CMakeLists.txt).
extern "C" double exp(double) noexcept __attribute__((simd("notinbranch")));
extern "C" double log(double) noexcept __attribute__((simd("notinbranch")));

namespace VectorMath {

QUORVEL_VECTOR_CLONES void expInPlace(double *x, std::size_t n) {
#pragma omp simd
    for (std::size_t i = 0; i < n; ++i)
        x[i] = exp(x[i]);
}

QUORVEL_VECTOR_CLONES void logInPlace(double *x, std::size_t n) {
#pragma omp simd
    for (std::size_t i = 0; i < n; ++i)
        x[i] = log(x[i]);
}

QUORVEL_VECTOR_CLONES void linearSum(double a, const double *x, double b, const double *y, double *z,
                                     std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        z[i] = a * x[i] + b * y[i];
}

QUORVEL_VECTOR_CLONES void scale(double c, const double *x, double *z, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        z[i] = c * x[i];
}

QUORVEL_VECTOR_CLONES double weightedRootMeanSquare(const double *x, const double *w, std::size_t n) {
    double sum = 0;
#pragma omp simd reduction(+ : sum)
    for (std::size_t i = 0; i < n; ++i) {
        const double v = x[i] * w[i];
        sum += v * v;
    }
    return std::sqrt(sum / double(n));
}

} // namespace VectorMath
