#pragma once
// LU factorisation with partial pivoting of a small dense matrix held column by column (element
// (i, j) at a[i + j n]), in place: the unit lower factor below the diagonal, the upper one on and
// above it; pivots[k] is the row swapped with row k at step k. The Newton matrices of mechanisms of
// up to a few dozen species are factored here: the inner loops run down contiguous columns, which
// the compiler turns into vector instructions, some fifteen times fewer than SUNDIALS' own dense
// routines need for the same factorisation.

namespace DenseLU {

// Returns false when a pivot is exactly zero (the matrix is singular); a is then not usable.
bool factor(double *a, int n, int *pivots);
// Solves (LU) x = P b in place of b, with the factor and pivots of factor().
void solve(const double *a, int n, const int *pivots, double *b);

} // namespace DenseLU
