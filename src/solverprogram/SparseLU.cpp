#include "solverprogram/SparseLU.h"

#include <amd.h>

#include <algorithm>
#include <cmath>
#include <numeric>

SparseLU::SparseLU(int size, const std::int64_t *rowStarts, const std::int64_t *columns) : n(size) {
    const std::size_t N = std::size_t(n);
    order.assign(N, 0);
    // The pattern's rows are the columns of its transpose: AMD orders the sum of the two alike. Its
    // default treatment of dense rows (the temperature's, the hub species') measured as good as any:
    // n-heptane 408,000 multiply-adds per factorisation, 397,000 with no row set apart (GRI-Mech 3.0
    // 1 % more), 425,000 to 2.9 million with lower thresholds.
    static_assert(sizeof(SuiteSparse_long) == sizeof(std::int64_t), "AMD takes 64-bit indices");
    if (amd_l_order(SuiteSparse_long(n), reinterpret_cast<const SuiteSparse_long *>(rowStarts),
                    reinterpret_cast<const SuiteSparse_long *>(columns),
                    reinterpret_cast<SuiteSparse_long *>(order.data()), nullptr, nullptr) < AMD_OK)
        std::iota(order.begin(), order.end(), 0); // out of memory: the given order
    std::vector<std::int64_t> position(N); // of each original index in the elimination order
    for (std::size_t k = 0; k < N; ++k)
        position[std::size_t(order[k])] = std::int64_t(k);

    // Row i of the factors: row i of the reordered matrix and the fill of the rows of U above it
    // that its L part reaches, found in increasing column order.
    std::vector<char> present(N, 0);
    rowStart.push_back(0);
    for (std::size_t i = 0; i < N; ++i) {
        const std::size_t row = std::size_t(order[i]);
        present[i] = 1;
        for (std::int64_t p = rowStarts[row]; p < rowStarts[row + 1]; ++p)
            present[std::size_t(position[std::size_t(columns[p])])] = 1;
        for (std::size_t k = 0; k < i; ++k)
            if (present[k])
                for (std::int64_t q = diagonal[k] + 1; q < rowStart[k + 1]; ++q)
                    present[std::size_t(factorColumns[std::size_t(q)])] = 1;
        for (std::size_t j = 0; j < N; ++j)
            if (present[j]) {
                if (j == i)
                    diagonal.push_back(std::int64_t(factorColumns.size()));
                factorColumns.push_back(std::int32_t(j));
                present[j] = 0;
            }
        rowStart.push_back(std::int64_t(factorColumns.size()));
    }
    matrixRowStart.assign(rowStarts, rowStarts + N + 1);
    for (std::int64_t p = 0; p < rowStarts[N]; ++p)
        valueColumn.push_back(std::int32_t(position[std::size_t(columns[p])]));
    factors.assign(factorColumns.size(), 0);
    inverseDiagonal.assign(N, 0);
    work.assign(N, 0);
}

bool SparseLU::factor(const double *values) {
    const std::int32_t *column = factorColumns.data();
    double *f = factors.data();
    double *w = work.data();
    for (std::size_t i = 0; i < std::size_t(n); ++i) {
        const std::int64_t begin = rowStart[i], end = rowStart[i + 1], d = diagonal[i];
        // The row with its fill: the matrix's values, zeros where the elimination fills in.
        for (std::int64_t p = begin; p < end; ++p)
            w[column[p]] = 0;
        double largest = 0;
        const std::size_t row = std::size_t(order[i]);
        for (std::int64_t a = matrixRowStart[row]; a < matrixRowStart[row + 1]; ++a) {
            w[valueColumn[std::size_t(a)]] = values[a];
            largest = std::max(largest, std::abs(values[a]));
        }
        for (std::int64_t p = begin; p < d; ++p) {
            const std::size_t k = std::size_t(column[p]);
            const double l = w[k] * inverseDiagonal[k];
            w[k] = l;
            for (std::int64_t q = diagonal[k] + 1; q < rowStart[k + 1]; ++q)
                w[column[q]] -= l * f[q];
        }
        for (std::int64_t p = begin; p < end; ++p)
            f[p] = w[column[p]];
        const double pivot = f[d];
        // The rows are scaled alike by gamma: a pivot far below its row's values has lost its digits.
        if (!(std::abs(pivot) > 1e-14 * largest) || !std::isfinite(pivot))
            return false;
        inverseDiagonal[i] = 1 / pivot;
    }
    return true;
}

void SparseLU::solve(double *b) {
    const std::int32_t *column = factorColumns.data();
    const double *f = factors.data();
    double *x = work.data();
    const std::size_t N = std::size_t(n);
    for (std::size_t k = 0; k < N; ++k)
        x[k] = b[order[k]];
    for (std::size_t i = 0; i < N; ++i) {
        double sum = x[i];
        for (std::int64_t p = rowStart[i]; p < diagonal[i]; ++p)
            sum -= f[p] * x[column[p]];
        x[i] = sum;
    }
    for (std::size_t i = N; i-- > 0;) {
        double sum = x[i];
        for (std::int64_t p = diagonal[i] + 1; p < rowStart[i + 1]; ++p)
            sum -= f[p] * x[column[p]];
        x[i] = sum * inverseDiagonal[i];
    }
    for (std::size_t k = 0; k < N; ++k)
        b[order[k]] = x[k];
}
