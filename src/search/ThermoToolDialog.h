#pragma once
// The common frame of the THERMO tool dialogs: modeless, on top of all windows, placed 2100
// twips right of and 1500 twips below the main window's top-left corner, unloaded (deleted) when
// closed. It holds the THERMO window the dialog acts on, and forgets it when that window goes.

#include <QDialog>

class ThermoWindowProtocol;

class ThermoToolDialog : public QDialog {
    Q_OBJECT
public:
    ThermoWindowProtocol *thermoWindow() const { return window; }

protected:
    ThermoToolDialog(ThermoWindowProtocol *window, const char *formName, int widthTwips, int heightTwips);
    // Left and top edges relative to the main window (or the screen when there is none).
    void place();
    // The window, or QuorvelError when it has gone.
    ThermoWindowProtocol &target() const;

private:
    ThermoWindowProtocol *window = nullptr;
};
