/*
 * Hands the exit request to the main window, when one exists, under ErrorTrap::skip.
 */
#include "shell/REP_Module4.h"

#include "common/ErrorTrap.h"
#include "shell/MDIForm1.h"

void REP_Module4::EndProgram() {
    ErrorTrap::skip([] {
        if (MDIForm1 *main = MDIForm1::instance())
            main->requestExit();
    });
}
