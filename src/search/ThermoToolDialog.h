#pragma once
// The frame of the THERMO tool dialogs (ToolDialog): it holds the THERMO window the dialog acts
// on, and forgets it when that window goes.

#include "search/ToolDialog.h"

class ThermoWindowProtocol;

class ThermoToolDialog : public ToolDialog {
    Q_OBJECT
public:
    ThermoWindowProtocol *thermoWindow() const { return window; }

protected:
    ThermoToolDialog(ThermoWindowProtocol *window, const char *formName, int widthTwips, int heightTwips);
    // The window, or QuorvelError when it has gone.
    ThermoWindowProtocol &target() const;

private:
    ThermoWindowProtocol *window = nullptr;
};
