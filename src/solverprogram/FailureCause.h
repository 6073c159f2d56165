#pragma once
// Why the integration of a run failed, in terms of the run's own quantities, for the lines after
// "ERROR": CVODE only says that the right-hand side could not be evaluated or that its steps
// failed. Looked for at the state where the integration stopped, in this order:
//   a rate constant or a rate of progress that overflows (named with the reaction, its Arrhenius
//   parameters, or the concentrations and the pressure that drive it);
//   production rates that overflow, or a mixture without heat capacity in the temperature equation;
//   changes faster than any chemistry (a mass fraction changing by more than 1E+20 per second),
//   named with the fastest reaction;
//   on the first step only, a first step (the initial step size, or the integrator's own choice
//   from the time span) that would change the state by far more than the state itself.

#include "solverprogram/Reactor.h"
#include "solverprogram/SolverInput.h"

#include <string>
#include <vector>

namespace FailureCause {

// The lines that name the cause, or none when nothing stands out. y is the state where the
// integration stopped (size reactor.size()); firstStep when no step had been accepted.
std::vector<std::string> explain(const SolverInput &input, Reactor &reactor, const double *y, bool firstStep);

} // namespace FailureCause
