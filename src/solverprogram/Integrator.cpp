#include "solverprogram/Integrator.h"

#include "solverprogram/DenseLU.h"
#include "solverprogram/SolverFailure.h"
#include "solverprogram/SparseLU.h"
#include "solverprogram/VectorMath.h"

#include <cvode/cvode.h>
#include <nvector/nvector_serial.h>
#include <sunlinsol/sunlinsol_klu.h>
#include <sunmatrix/sunmatrix_dense.h>
#include <sunmatrix/sunmatrix_sparse.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <exception>

static_assert(sizeof(sunindextype) == sizeof(std::int64_t), "the sparse pattern is kept as 64-bit indices");
static_assert(sizeof(realtype) == sizeof(double), "states are doubles");

struct Integrator::Sundials {
    SUNContext context = nullptr;
    N_Vector y = nullptr;
    N_Vector work = nullptr;
    SUNMatrix matrix = nullptr;
    SUNLinearSolver linear = nullptr;
    void *cvode = nullptr;

    ~Sundials() {
        if (cvode)
            CVodeFree(&cvode);
        if (linear)
            SUNLinSolFree(linear);
        if (matrix)
            SUNMatDestroy(matrix);
        if (work)
            N_VDestroy(work);
        if (y)
            N_VDestroy(y);
        if (context)
            SUNContext_Free(&context);
    }
};

namespace {

// The most steps CVODE takes on one Jacobian (see where it is set).
constexpr long JacobianAgeLimit = 10;
// The most steps CVODE takes on one factored Newton matrix.
constexpr long NewtonMatrixAgeLimit = 12;

std::string flagName(int flag) {
    char *name = CVodeGetReturnFlagName(flag);
    std::string text = name ? name : "unknown flag";
    std::free(name);
    return text;
}

// A direct linear solver over CVODE's dense Newton matrix that factors it with DenseLU.
struct DenseSolverContent {
    std::vector<int> pivots;
    sunindextype lastFlag = 0;
};

DenseSolverContent *denseContent(SUNLinearSolver S) { return static_cast<DenseSolverContent *>(S->content); }

SUNLinearSolver denseLinearSolver(sunindextype n, SUNContext context) {
    SUNLinearSolver S = SUNLinSolNewEmpty(context);
    if (!S)
        return nullptr;
    S->content = new DenseSolverContent{std::vector<int>(std::size_t(n)), 0};
    S->ops->gettype = [](SUNLinearSolver) { return SUNLINEARSOLVER_DIRECT; };
    S->ops->getid = [](SUNLinearSolver) { return SUNLINEARSOLVER_CUSTOM; };
    S->ops->setup = [](SUNLinearSolver S, SUNMatrix A) -> int {
        DenseSolverContent *content = denseContent(S);
        const bool factored = DenseLU::factor(SM_DATA_D(A), int(SM_ROWS_D(A)), content->pivots.data());
        content->lastFlag = factored ? 0 : 1;
        return factored ? SUNLS_SUCCESS : SUNLS_LUFACT_FAIL;
    };
    S->ops->solve = [](SUNLinearSolver S, SUNMatrix A, N_Vector x, N_Vector b, realtype) -> int {
        N_VScale(1.0, b, x);
        DenseLU::solve(SM_DATA_D(A), int(SM_ROWS_D(A)), denseContent(S)->pivots.data(), N_VGetArrayPointer(x));
        return SUNLS_SUCCESS;
    };
    S->ops->lastflag = [](SUNLinearSolver S) { return denseContent(S)->lastFlag; };
    S->ops->free = [](SUNLinearSolver S) -> int {
        if (S) {
            delete denseContent(S);
            S->content = nullptr;
            SUNLinSolFreeEmpty(S);
        }
        return SUNLS_SUCCESS;
    };
    return S;
}

// A direct linear solver over CVODE's compressed-row Newton matrix that factors it with SparseLU,
// and from the first pivot SparseLU refuses on with KLU's partial pivoting: such a matrix has left
// the pattern of a dominant diagonal, and the run keeps to the safe solver.
struct SparseSolverContent {
    SparseLU lu;
    N_Vector model = nullptr;             // the state's shape, for KLU
    SUNLinearSolver pivoting = nullptr;   // KLU, once needed
    sunindextype lastFlag = 0;
};

SparseSolverContent *sparseContent(SUNLinearSolver S) { return static_cast<SparseSolverContent *>(S->content); }

SUNLinearSolver sparseLinearSolver(const Reactor &reactor, N_Vector model, SUNContext context) {
    SUNLinearSolver S = SUNLinSolNewEmpty(context);
    if (!S)
        return nullptr;
    S->content = new SparseSolverContent{
        SparseLU(reactor.size(), reactor.rowStarts().data(), reactor.columns().data()), model, nullptr, 0};
    S->ops->gettype = [](SUNLinearSolver) { return SUNLINEARSOLVER_DIRECT; };
    S->ops->getid = [](SUNLinearSolver) { return SUNLINEARSOLVER_CUSTOM; };
    S->ops->setup = [](SUNLinearSolver S, SUNMatrix A) -> int {
        SparseSolverContent *content = sparseContent(S);
        if (!content->pivoting) {
            if (content->lu.factor(SM_DATA_S(A))) {
                content->lastFlag = 0;
                return SUNLS_SUCCESS;
            }
            content->pivoting = SUNLinSol_KLU(content->model, A, A->sunctx);
            // AMD keeps the fill of the hub species' rows and columns far lower than KLU's default
            // COLAMD: n-heptane factors four times faster with it.
            if (!content->pivoting || SUNLinSol_KLUSetOrdering(content->pivoting, 0) != SUNLS_SUCCESS ||
                SUNLinSolInitialize(content->pivoting) != SUNLS_SUCCESS) {
                content->lastFlag = SUNLS_MEM_FAIL;
                return SUNLS_MEM_FAIL;
            }
        }
        const int flag = SUNLinSolSetup(content->pivoting, A);
        content->lastFlag = flag;
        return flag;
    };
    S->ops->solve = [](SUNLinearSolver S, SUNMatrix A, N_Vector x, N_Vector b, realtype tolerance) -> int {
        SparseSolverContent *content = sparseContent(S);
        if (content->pivoting)
            return SUNLinSolSolve(content->pivoting, A, x, b, tolerance);
        N_VScale(1.0, b, x);
        content->lu.solve(N_VGetArrayPointer(x));
        return SUNLS_SUCCESS;
    };
    S->ops->lastflag = [](SUNLinearSolver S) { return sparseContent(S)->lastFlag; };
    S->ops->free = [](SUNLinearSolver S) -> int {
        if (S) {
            if (sparseContent(S)->pivoting)
                SUNLinSolFree(sparseContent(S)->pivoting);
            delete sparseContent(S);
            S->content = nullptr;
            SUNLinSolFreeEmpty(S);
        }
        return SUNLS_SUCCESS;
    };
    return S;
}

// The vector operations CVODE spends most of its own time in, through VectorMath. Set on the state
// vector before CVODE clones its work vectors from it, so that every clone has them too.
void useFastVectorOps(N_Vector v) {
    v->ops->nvlinearsum = [](realtype a, N_Vector x, realtype b, N_Vector y, N_Vector z) {
        VectorMath::linearSum(a, N_VGetArrayPointer(x), b, N_VGetArrayPointer(y), N_VGetArrayPointer(z),
                              std::size_t(N_VGetLength(x)));
    };
    v->ops->nvscale = [](realtype c, N_Vector x, N_Vector z) {
        VectorMath::scale(c, N_VGetArrayPointer(x), N_VGetArrayPointer(z), std::size_t(N_VGetLength(x)));
    };
    v->ops->nvwrmsnorm = [](N_Vector x, N_Vector w) -> realtype {
        return VectorMath::weightedRootMeanSquare(N_VGetArrayPointer(x), N_VGetArrayPointer(w),
                                                  std::size_t(N_VGetLength(x)));
    };
}

// The two matrix operations CVODE runs at every factorisation, I - gamma J formed from the kept J,
// as plain loops over the contiguous values instead of SUNDIALS' element-wise dense versions. A
// clone (CVODE's copy of J) gets them too.
void useFastDenseOps(SUNMatrix A) {
    A->ops->copy = [](SUNMatrix from, SUNMatrix to) -> int {
        std::memcpy(SM_DATA_D(to), SM_DATA_D(from), sizeof(double) * std::size_t(SM_LDATA_D(from)));
        return SUNMAT_SUCCESS;
    };
    A->ops->scaleaddi = [](realtype c, SUNMatrix to) -> int {
        double *values = SM_DATA_D(to);
        const sunindextype n = SM_ROWS_D(to);
        for (sunindextype k = 0; k < n * n; ++k)
            values[k] *= c;
        for (sunindextype j = 0; j < n; ++j)
            values[j * n + j] += 1;
        return SUNMAT_SUCCESS;
    };
    A->ops->clone = [](SUNMatrix from) -> SUNMatrix {
        SUNMatrix copy = SUNDenseMatrix(SM_ROWS_D(from), SM_COLUMNS_D(from), from->sunctx);
        if (copy)
            useFastDenseOps(copy);
        return copy;
    };
}

// The same three operations for the compressed-row matrix of the KLU path, whose pattern always
// holds the diagonal and never changes: zeroing clears the values (the Jacobian sets the pattern
// again), copying copies the three arrays, and I - gamma J adds 1 where each row keeps its diagonal.
void useFastSparseOps(SUNMatrix A) {
    A->ops->zero = [](SUNMatrix to) -> int {
        std::memset(SM_DATA_S(to), 0, sizeof(double) * std::size_t(SM_NNZ_S(to)));
        return SUNMAT_SUCCESS;
    };
    A->ops->copy = [](SUNMatrix from, SUNMatrix to) -> int {
        const std::size_t nnz = std::size_t(SM_NNZ_S(from));
        if (SM_NNZ_S(to) < SM_NNZ_S(from))
            return SUNMAT_ILL_INPUT;
        std::memcpy(SM_DATA_S(to), SM_DATA_S(from), sizeof(double) * nnz);
        std::memcpy(SM_INDEXVALS_S(to), SM_INDEXVALS_S(from), sizeof(sunindextype) * nnz);
        std::memcpy(SM_INDEXPTRS_S(to), SM_INDEXPTRS_S(from), sizeof(sunindextype) * std::size_t(SM_NP_S(from) + 1));
        return SUNMAT_SUCCESS;
    };
    A->ops->scaleaddi = [](realtype c, SUNMatrix to) -> int {
        double *values = SM_DATA_S(to);
        const sunindextype *starts = SM_INDEXPTRS_S(to);
        const sunindextype *columns = SM_INDEXVALS_S(to);
        const sunindextype rows = SM_NP_S(to);
        for (sunindextype k = 0; k < starts[rows]; ++k)
            values[k] *= c;
        for (sunindextype r = 0; r < rows; ++r) {
            const sunindextype *diagonal = std::lower_bound(columns + starts[r], columns + starts[r + 1], r);
            if (diagonal == columns + starts[r + 1] || *diagonal != r)
                return SUNMAT_ILL_INPUT;
            values[diagonal - columns] += 1;
        }
        return SUNMAT_SUCCESS;
    };
    A->ops->clone = [](SUNMatrix from) -> SUNMatrix {
        SUNMatrix copy = SUNSparseMatrix(SM_ROWS_S(from), SM_COLUMNS_S(from), SM_NNZ_S(from), SM_SPARSETYPE_S(from),
                                         from->sunctx);
        if (copy)
            useFastSparseOps(copy);
        return copy;
    };
}

using SolverText::number;

} // namespace

struct IntegratorCallbacks {
    static int rhs(realtype, N_Vector y, N_Vector ydot, void *data) {
        auto *self = static_cast<Integrator *>(data);
        try {
            return self->reactor.rhs(N_VGetArrayPointer(y), N_VGetArrayPointer(ydot));
        } catch (const std::exception &e) {
            self->callbackError = e.what();
        } catch (...) {
            self->callbackError = "an unknown fault in the right-hand side";
        }
        return -1;
    }

    static int jacobian(realtype, N_Vector y, N_Vector fy, SUNMatrix J, void *data, N_Vector, N_Vector,
                        N_Vector) {
        auto *self = static_cast<Integrator *>(data);
        try {
            Reactor &reactor = self->reactor;
            double *values = nullptr;
            if (self->solverKind == Integrator::LinearSolver::Sparse) {
                const auto &rows = reactor.rowStarts();
                const auto &columns = reactor.columns();
                std::copy(rows.begin(), rows.end(), SM_INDEXPTRS_S(J));
                std::copy(columns.begin(), columns.end(), SM_INDEXVALS_S(J));
                values = SM_DATA_S(J);
            } else {
                values = SM_DATA_D(J);
            }
            return reactor.jacobian(N_VGetArrayPointer(y), N_VGetArrayPointer(fy), values);
        } catch (const std::exception &e) {
            self->callbackError = e.what();
        } catch (...) {
            self->callbackError = "an unknown fault in the Jacobian";
        }
        return -1;
    }

    static void error(int code, const char *, const char *function, char *message, void *data) {
        auto *self = static_cast<Integrator *>(data);
        if (code < 0)
            self->sundialsMessage = std::string(function ? function : "") + ": " + (message ? message : "");
    }
};

Integrator::Integrator(Reactor &r, LinearSolver solver)
    : reactor(r), solverKind(solver), s(std::make_unique<Sundials>()) {
    const RunParameters &run = reactor.run();
    const auto check = [this](int flag, const char *what) {
        if (flag < 0)
            throw SolverFailure(SolverFailure::Kind::Integrator,
                                {std::string("The integrator could not be set up: ") + what + " gave " +
                                 flagName(flag) + " (" + std::to_string(flag) + ")."});
    };
    const auto made = [](const void *object, const char *what) {
        if (!object)
            throw SolverFailure(SolverFailure::Kind::Integrator,
                                {std::string("The integrator could not be set up: ") + what + " failed."});
    };
    const sunindextype n = reactor.size();
    check(SUNContext_Create(nullptr, &s->context), "SUNContext_Create");
    s->y = N_VNew_Serial(n, s->context);
    made(s->y, "N_VNew_Serial");
    s->work = N_VNew_Serial(n, s->context);
    made(s->work, "N_VNew_Serial");
    reactor.initialState(N_VGetArrayPointer(s->y));
    useFastVectorOps(s->y);
    s->cvode = CVodeCreate(CV_BDF, s->context);
    made(s->cvode, "CVodeCreate");
    check(CVodeSetErrHandlerFn(s->cvode, IntegratorCallbacks::error, this), "CVodeSetErrHandlerFn");
    check(CVodeInit(s->cvode, IntegratorCallbacks::rhs, run.t0, s->y), "CVodeInit");
    check(CVodeSetUserData(s->cvode, this), "CVodeSetUserData");
    check(CVodeSStolerances(s->cvode, run.rtol, run.atol), "CVodeSStolerances");
    if (solver == LinearSolver::Sparse) {
        reactor.useLayout(Reactor::Layout::Sparse);
        s->matrix = SUNSparseMatrix(n, n, sunindextype(reactor.valueCount()), CSR_MAT, s->context);
        made(s->matrix, "SUNSparseMatrix");
        useFastSparseOps(s->matrix);
        s->linear = sparseLinearSolver(reactor, s->y, s->context);
        made(s->linear, "the sparse linear solver");
    } else {
        reactor.useLayout(Reactor::Layout::Dense);
        s->matrix = SUNDenseMatrix(n, n, s->context);
        made(s->matrix, "SUNDenseMatrix");
        useFastDenseOps(s->matrix);
        s->linear = denseLinearSolver(n, s->context);
        made(s->linear, "the dense linear solver");
    }
    check(CVodeSetLinearSolver(s->cvode, s->linear, s->matrix), "CVodeSetLinearSolver");
    check(CVodeSetJacFn(s->cvode, IntegratorCallbacks::jacobian), "CVodeSetJacFn");
    // A Jacobian at most ten steps old: CVODE's default of 51 lets the Newton matrix lag so far
    // behind the stiff chemistry that iterations fail, steps shrink and the matrix is refactored
    // all the same; a fresh Jacobian costs about one factorisation and saves far more.
    check(CVodeSetJacEvalFrequency(s->cvode, JacobianAgeLimit), "CVodeSetJacEvalFrequency");
    // And a new Newton matrix at least every twelve steps instead of every twenty, for the same
    // reason: on the large mechanisms the fresher matrix saves more steps and right-hand sides than
    // the factorisations cost (n-heptane and its smaller parts gain most, GRI-Mech loses a little).
    check(CVodeSetLSetupFrequency(s->cvode, NewtonMatrixAgeLimit), "CVodeSetLSetupFrequency");
    // The program counts the steps itself; CVODE's own limit applies within one call only.
    check(CVodeSetMaxNumSteps(s->cvode, -1), "CVodeSetMaxNumSteps");
    check(CVodeSetMaxHnilWarns(s->cvode, -1), "CVodeSetMaxHnilWarns");
    if (run.h0 > 0)
        check(CVodeSetInitStep(s->cvode, std::min(run.h0, run.tf - run.t0)), "CVodeSetInitStep");
    check(CVodeSetStopTime(s->cvode, run.tf), "CVodeSetStopTime");
    t = run.t0;
}

Integrator::~Integrator() = default;

const double *Integrator::state() const { return N_VGetArrayPointer(s->y); }

bool Integrator::step() {
    const RunParameters &run = reactor.run();
    callbackError.clear();
    sundialsMessage.clear();
    realtype reached = t;
    const int flag = CVode(s->cvode, run.tf, s->y, &reached, CV_ONE_STEP);
    if (flag < 0) {
        std::vector<std::string> lines;
        lines.push_back("The integrator failed at t = " + number("%.9E", reached) + " s with " + flagName(flag) +
                        " (" + std::to_string(flag) + ").");
        if (!callbackError.empty())
            lines.push_back(callbackError);
        else if (!sundialsMessage.empty())
            lines.push_back(sundialsMessage);
        // After failed error tests or corrector failures, the component that holds the step back
        // most: local error times its weight.
        const bool stepFailures = flag == CV_ERR_FAILURE || flag == CV_CONV_FAILURE;
        N_Vector errors = stepFailures ? N_VClone(s->work) : nullptr;
        N_Vector weights = stepFailures ? N_VClone(s->work) : nullptr;
        if (errors && weights && CVodeGetEstLocalErrors(s->cvode, errors) == CV_SUCCESS &&
            CVodeGetErrWeights(s->cvode, weights) == CV_SUCCESS) {
            const double *e = N_VGetArrayPointer(errors);
            const double *w = N_VGetArrayPointer(weights);
            int worst = -1;
            double largest = 0;
            for (int k = 0; k < reactor.size(); ++k) {
                const double v = std::abs(e[k] * w[k]);
                if (std::isfinite(v) && v > largest) {
                    largest = v;
                    worst = k;
                }
            }
            if (worst == 0)
                lines.push_back("The largest local error is in the temperature.");
            else if (worst > 0)
                lines.push_back("The largest local error is in species " + std::to_string(worst) + ", \"" +
                                reactor.names()[std::size_t(worst - 1)] + "\".");
        }
        if (errors)
            N_VDestroy(errors);
        if (weights)
            N_VDestroy(weights);
        throw SolverFailure(SolverFailure::Kind::Integrator, lines);
    }
    t = reached;
    return flag == CV_TSTOP_RETURN || t >= run.tf;
}

void Integrator::interpolate(double time, int order, double *out) {
    N_Vector result = N_VClone(s->work);
    if (!result)
        throw SolverFailure(SolverFailure::Kind::Integrator, {"No memory for an interpolated state."});
    const int flag = CVodeGetDky(s->cvode, time, order, result);
    if (flag == CV_SUCCESS)
        std::memcpy(out, N_VGetArrayPointer(result), sizeof(double) * std::size_t(reactor.size()));
    N_VDestroy(result);
    if (flag != CV_SUCCESS)
        throw SolverFailure(SolverFailure::Kind::Integrator,
                            {"The interpolation at t = " + number("%.9E", time) + " s gave " + flagName(flag) + "."});
}

long Integrator::rhsEvaluations() const {
    long count = 0;
    CVodeGetNumRhsEvals(s->cvode, &count);
    return count;
}

long Integrator::jacobianEvaluations() const {
    long count = 0;
    CVodeGetNumJacEvals(s->cvode, &count);
    return count;
}

long Integrator::linearSetups() const {
    long count = 0;
    CVodeGetNumLinSolvSetups(s->cvode, &count);
    return count;
}
