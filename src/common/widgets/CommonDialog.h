#pragma once
// The one common dialog of the program. Like the dialog control it stands in for, it keeps
// every property between uses: what a caller does not set stays as the last dialog left it.
// The program's file dialogs set the name they propose each time, so that none shows the file
// another window's dialog held.

#include "common/state/ErrorTrap.h"

#include <QString>

class CommonDialog {
public:
    // Thrown by the show functions when the user cancels and cancelError is set.
    class Cancelled : public QuorvelError {
    public:
        Cancelled();
        static constexpr long Number = 32755;
    };

    static CommonDialog &shared();

    // Dialog flag values.
    static constexpr long HideReadOnly = 4;
    static constexpr long OverwritePrompt = 2;
    static constexpr long RgbInit = 1;

    bool cancelError = false;
    long flags = 0;
    QString dialogTitle;
    QString fileName;
    QString filter;
    long filterIndex = 0;
    long color = 0; // 0x00BBGGRR
    QString fontName;
    float fontSize = 0;
    bool fontBold = false;
    bool fontItalic = false;
    float min = 0;
    float max = 0;

    void showOpen();
    void showSave();
    void showColor();
    void showFont();

    // Forgets everything (a new run); tests only.
    void reset();

private:
    void showFile(bool save);
    void cancelled();
};
