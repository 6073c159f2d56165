#pragma once
// Loops over arrays of doubles, built for the baseline processor and for AVX2. The
// exponential of many numbers at once goes through the vector routines of the C library (libmvec):
// two or four at a time, within two units of the last digit of std::exp, with its values at the
// ends (0 for -inf and below the range, inf above it). The rates of a mechanism need hundreds to
// thousands of exponentials at every temperature the integrator tries.

#include <cstddef>

// A function built twice, for the baseline instruction set and for processors with AVX2; the one the
// processor runs is chosen when the program starts. The choice goes by the instruction set itself:
// a processor model ("arch=haswell") would leave every other model, AMD's included, on the baseline.
#define QUORVEL_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))

namespace VectorMath {

// x[i] := exp(x[i]) for i < n.
void expInPlace(double *x, std::size_t n);
// x[i] := log(x[i]) for i < n, through the vector log of the same library (within a few units of
// the last digit of std::log; -inf for 0, NaN below it).
void logInPlace(double *x, std::size_t n);

// The vector operations the integrator spends its time in, as plain loops the compiler vectorises
// (the C library's SUNDIALS build does not): z = a x + b y and z = c x, any of the arrays may be
// the same; and sqrt(sum((x_i w_i)^2) / n), summed in a different order than one by one.
void linearSum(double a, const double *x, double b, const double *y, double *z, std::size_t n);
void scale(double c, const double *x, double *z, std::size_t n);
double weightedRootMeanSquare(const double *x, const double *w, std::size_t n);

} // namespace VectorMath
