#include "solverprogram/Reactor.h"

#include <algorithm>
#include <cmath>

Reactor::Reactor(const SolverInput &input)
    : parameters(input.run), N(int(input.species.size())), chemistry(input) {
    double sum = 0;
    for (const SpeciesInput &s : input.species) {
        speciesNames.push_back(s.name);
        W.push_back(s.W);
        X0.push_back(s.x0);
        sum += s.x0;
    }
    for (double &x : X0)
        x /= sum;
    std::vector<double> y(static_cast<std::size_t>(size()));
    initialState(y.data());
    double S = 0;
    for (int k = 0; k < N; ++k)
        S += y[std::size_t(k + 1)] / W[std::size_t(k)];
    rho0 = parameters.P0 / (parameters.RPrime * parameters.T0 * S);

    const std::size_t n = std::size_t(N);
    C.assign(n, 0);
    h.assign(n, 0);
    cp.assign(n, 0);
    dqdC.assign(n, 0);
    rowT.assign(n, 0);
    DC.assign(n, 0);
    dMdC.assign(n, 0);
    shifted.assign(n + 1, 0);
    shiftedRate.assign(n + 1, 0);
    useLayout(Layout::Dense);
}

void Reactor::initialState(double *y) const {
    double mass = 0;
    for (int k = 0; k < N; ++k)
        mass += X0[std::size_t(k)] * W[std::size_t(k)];
    y[0] = parameters.T0;
    for (int k = 0; k < N; ++k)
        y[k + 1] = X0[std::size_t(k)] * W[std::size_t(k)] / mass;
}

void Reactor::stateOf(const double *y, double &T, double &S, double &rho) const {
    T = y[0];
    S = 0;
    for (int k = 0; k < N; ++k)
        S += y[k + 1] / W[std::size_t(k)];
    rho = parameters.constantVolume() ? rho0 : parameters.P0 / (parameters.RPrime * T * S);
}

double Reactor::density(const double *y) const {
    double T, S, rho;
    stateOf(y, T, S, rho);
    return rho;
}

void Reactor::energyTerms() {
    const bool volume = parameters.constantVolume();
    const std::vector<double> &H = chemistry.HRT();
    const std::vector<double> &Cp = chemistry.CpR();
    for (int k = 0; k < N; ++k) {
        const std::size_t s = std::size_t(k);
        if (!chemistry.hasData(k)) {
            h[s] = cp[s] = 0;
        } else {
            h[s] = volume ? H[s] - 1 : H[s];
            cp[s] = volume ? Cp[s] - 1 : Cp[s];
        }
    }
}

bool Reactor::evaluateAt(const double *y, double &T, double &S, double &rho) {
    stateOf(y, T, S, rho);
    if (!(T > 0) || !std::isfinite(T) || !(rho > 0) || !std::isfinite(rho))
        return false;
    for (int k = 0; k < N; ++k)
        C[std::size_t(k)] = rho * y[k + 1] / W[std::size_t(k)];
    chemistry.evaluate(T, C.data());
    return true;
}

int Reactor::rhs(const double *y, double *ydot) {
    double T, S, rho;
    if (!evaluateAt(y, T, S, rho))
        return 1;
    const std::vector<double> &w = chemistry.w();
    for (int k = 0; k < N; ++k)
        ydot[k + 1] = w[std::size_t(k)] * W[std::size_t(k)] / rho;
    if (parameters.isothermal()) {
        ydot[0] = 0;
    } else {
        energyTerms();
        double numerator = 0, denominator = 0;
        for (std::size_t k = 0; k < std::size_t(N); ++k) {
            numerator += h[k] * w[k];
            denominator += C[k] * cp[k];
        }
        if (!(denominator > 0))
            return 1;
        ydot[0] = -T * numerator / denominator;
    }
    for (int k = 0; k <= N; ++k)
        if (!std::isfinite(ydot[k]))
            return 1;
    return 0;
}

std::size_t Reactor::valueCount() const {
    return jacobianLayout == Layout::Dense ? std::size_t(size()) * std::size_t(size()) : patternColumns.size();
}

std::size_t Reactor::index(int row, int column) const {
    if (jacobianLayout == Layout::Dense)
        return std::size_t(column) * std::size_t(size()) + std::size_t(row);
    const auto first = patternColumns.begin() + patternRows[std::size_t(row)];
    const auto last = patternColumns.begin() + patternRows[std::size_t(row) + 1];
    return std::size_t(std::lower_bound(first, last, std::int64_t(column)) - patternColumns.begin());
}

void Reactor::useLayout(Layout layout) {
    jacobianLayout = layout;
    const int n = size();
    const bool energy = !parameters.isothermal();
    patternRows.clear();
    patternColumns.clear();
    if (layout == Layout::Sparse) {
        std::vector<std::vector<std::int64_t>> rows(static_cast<std::size_t>(n));
        for (int r = 0; r < n; ++r)
            rows[std::size_t(r)].push_back(r);
        if (energy)
            for (int j = 1; j < n; ++j) {
                rows[0].push_back(j);
                rows[std::size_t(j)].push_back(0);
            }
        for (int i = 0; i < chemistry.reactionCount(); ++i) {
            const auto &parts = chemistry.participants(i);
            for (const Kinetics::Participant &r : parts)
                if (r.nu != 0)
                    for (const Kinetics::Participant &c : parts)
                        rows[std::size_t(r.species + 1)].push_back(c.species + 1);
        }
        patternRows.push_back(0);
        for (auto &row : rows) {
            std::sort(row.begin(), row.end());
            row.erase(std::unique(row.begin(), row.end()), row.end());
            patternColumns.insert(patternColumns.end(), row.begin(), row.end());
            patternRows.push_back(std::int64_t(patternColumns.size()));
        }
    }
    entryStart.clear();
    entryIndex.clear();
    for (int i = 0; i < chemistry.reactionCount(); ++i) {
        entryStart.push_back(entryIndex.size());
        const auto &parts = chemistry.participants(i);
        for (const Kinetics::Participant &r : parts)
            if (r.nu != 0)
                for (const Kinetics::Participant &c : parts)
                    entryIndex.push_back(index(r.species + 1, c.species + 1));
    }
    entryStart.push_back(entryIndex.size());
    temperatureRow.clear();
    temperatureColumn.clear();
    if (energy) {
        for (int j = 1; j < n; ++j)
            temperatureRow.push_back(index(0, j));
        for (int r = 0; r < n; ++r)
            temperatureColumn.push_back(index(r, 0));
    }
}

int Reactor::jacobian(const double *y, const double *ydot, double *values) {
    double T, S, rho;
    if (!evaluateAt(y, T, S, rho))
        return 1;
    const int n = size();
    const bool dense = jacobianLayout == Layout::Dense;
    const bool energy = !parameters.isothermal();
    const bool pressure = !parameters.constantVolume();
    std::fill(values, values + valueCount(), 0.0);
    if (energy)
        energyTerms();
    std::fill(rowT.begin(), rowT.end(), 0.0);
    std::fill(DC.begin(), DC.end(), 0.0);

    for (int i = 0; i < chemistry.reactionCount(); ++i) {
        const auto &parts = chemistry.participants(i);
        for (const Kinetics::Participant &p : parts)
            dqdC[std::size_t(p.species)] = 0;
        const double dqdM = chemistry.rateDerivatives(i, C.data(), dqdC.data());
        std::size_t e = entryStart[std::size_t(i)];
        double dh = 0;
        for (const Kinetics::Participant &r : parts) {
            if (r.nu == 0)
                continue;
            dh += r.nu * h[std::size_t(r.species)];
            const double Wr = W[std::size_t(r.species)];
            for (const Kinetics::Participant &c : parts)
                values[entryIndex[e++]] += r.nu * dqdC[std::size_t(c.species)] * Wr / W[std::size_t(c.species)];
        }
        if (energy)
            for (const Kinetics::Participant &c : parts)
                rowT[std::size_t(c.species)] += dh * dqdC[std::size_t(c.species)];
        if (!dense)
            continue;
        double g = 0; // sum over j of dq/dC_j C_j
        for (const Kinetics::Participant &c : parts)
            g += dqdC[std::size_t(c.species)] * C[std::size_t(c.species)];
        if (dqdM != 0 && chemistry.hasThirdBody(i)) {
            chemistry.thirdBodyWeights(i, dMdC.data());
            for (const Kinetics::Participant &r : parts) {
                if (r.nu == 0)
                    continue;
                const double scale = r.nu * dqdM * W[std::size_t(r.species)];
                for (int j = 0; j < N; ++j)
                    values[index(r.species + 1, j + 1)] += scale * dMdC[std::size_t(j)] / W[std::size_t(j)];
            }
            double M = 0;
            for (int j = 0; j < N; ++j) {
                M += dMdC[std::size_t(j)] * C[std::size_t(j)];
                if (energy)
                    rowT[std::size_t(j)] += dh * dqdM * dMdC[std::size_t(j)];
            }
            g += dqdM * M;
        }
        if (pressure)
            for (const Kinetics::Participant &r : parts)
                DC[std::size_t(r.species)] += r.nu * g;
    }

    const std::vector<double> &w = chemistry.w();
    // At constant pressure rho follows the composition: d rho / dY_j = -rho / (S W_j).
    if (dense && pressure) {
        for (int k = 0; k < N; ++k) {
            const double u = W[std::size_t(k)] / rho * (w[std::size_t(k)] - DC[std::size_t(k)]);
            if (u == 0)
                continue;
            for (int j = 0; j < N; ++j)
                values[index(k + 1, j + 1)] += u / (S * W[std::size_t(j)]);
        }
    }
    if (energy) {
        double numerator = 0, denominator = 0, hDC = 0;
        for (std::size_t k = 0; k < std::size_t(N); ++k) {
            numerator += h[k] * w[k];
            denominator += C[k] * cp[k];
            hDC += h[k] * DC[k];
        }
        if (!(denominator > 0))
            return 1;
        const double a = -T / denominator;
        const double b = T * numerator / (denominator * denominator);
        for (int j = 0; j < N; ++j) {
            const std::size_t s = std::size_t(j);
            double dNumerator = rho / W[s] * rowT[s];
            double dDenominator = cp[s] * rho / W[s];
            if (dense && pressure) {
                dNumerator -= hDC / (S * W[s]);
                dDenominator -= denominator / (S * W[s]);
            }
            values[temperatureRow[s]] += a * dNumerator + b * dDenominator;
        }
        // The temperature column: Arrhenius, equilibrium and density all move with T.
        const double delta = T * 1e-7;
        std::copy(y, y + n, shifted.begin());
        shifted[0] = T + delta;
        const int status = rhs(shifted.data(), shiftedRate.data());
        if (status != 0)
            return status;
        for (int r = 0; r < n; ++r)
            values[temperatureColumn[std::size_t(r)]] += (shiftedRate[std::size_t(r)] - ydot[r]) / delta;
    }
    for (std::size_t v = 0; v < valueCount(); ++v)
        if (!std::isfinite(values[v]))
            return 1;
    return 0;
}
