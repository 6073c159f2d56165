/*
 * Factors a square matrix stored column by column (element i,j at a[i + j*n]) in place as P·A =
 * L·U with partial pivoting, then solves with it. factor leaves the multipliers of unit-lower L
 * below the diagonal and U on and above it, recording in pivots[k] the row swapped with row k.
 * solve replays those swaps on b in the same order, then runs forward and back substitution,
 * overwriting b with the solution.
 */
#include "solverprogram/DenseLU.h"

#include "solverprogram/VectorMath.h"

#include <cmath>
#include <cstddef>
#include <utility>

namespace DenseLU {

// Built twice (QUORVEL_VECTOR_CLONES).

QUORVEL_VECTOR_CLONES bool factor(double *a, int n, int *pivots) {
    const std::size_t N = std::size_t(n);
    for (std::size_t k = 0; k < N; ++k) {
        double *column = a + k * N;
        std::size_t pivot = k;
        double largest = std::abs(column[k]);
        for (std::size_t i = k + 1; i < N; ++i)
            if (std::abs(column[i]) > largest) {
                largest = std::abs(column[i]);
                pivot = i;
            }
        pivots[k] = int(pivot);
        // An all-zero pivot column means the matrix is singular; factor returns at once, leaving
        // it partly factored.
        if (largest == 0)
            return false;
        if (pivot != k)
            for (std::size_t j = 0; j < N; ++j)
                std::swap(a[k + j * N], a[pivot + j * N]);
        const double inverse = 1 / column[k];
        for (std::size_t i = k + 1; i < N; ++i)
            column[i] *= inverse;
        // The update runs column by column so each inner loop walks contiguous memory; a zero
        // multiplier skips its column.
        for (std::size_t j = k + 1; j < N; ++j) {
            double *target = a + j * N;
            const double factor = target[k];
            if (factor == 0)
                continue;
            for (std::size_t i = k + 1; i < N; ++i)
                target[i] -= column[i] * factor;
        }
    }
    return true;
}

QUORVEL_VECTOR_CLONES void solve(const double *a, int n, const int *pivots, double *b) {
    const std::size_t N = std::size_t(n);
    for (std::size_t k = 0; k < N; ++k)
        if (std::size_t(pivots[k]) != k)
            std::swap(b[k], b[pivots[k]]);
    for (std::size_t k = 0; k < N; ++k) {
        const double bk = b[k];
        if (bk == 0)
            continue;
        const double *column = a + k * N;
        for (std::size_t i = k + 1; i < N; ++i)
            b[i] -= column[i] * bk;
    }
    for (std::size_t k = N; k-- > 0;) {
        const double *column = a + k * N;
        b[k] /= column[k];
        const double bk = b[k];
        if (bk == 0)
            continue;
        for (std::size_t i = 0; i < k; ++i)
            b[i] -= column[i] * bk;
    }
}

} // namespace DenseLU
