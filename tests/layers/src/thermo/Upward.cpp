// A THERMO source that reaches up into the main window: the include check must name the third
// include, and only that one. Nothing compiles this file.
#include "common/state/ErrorTrap.h"
#include "thermo/ThermoDatabase.h"
#include "shell/MDIForm1.h"
