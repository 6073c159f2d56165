#pragma once
// The pattern help window: the table of the search pattern forms. The find and filter dialogs
// show it modeless and unload it when they unload; one window at a time. It stays on top like
// those dialogs and comes up above them, active, each time it is shown.

#include "common/state/Globals.h"

#include <QPointer>
#include <QWidget>

class QTextEdit;

class HELP_Like : public QWidget {
    Q_OBJECT
public:
    // Shows the window modeless: loads it when it is not loaded; either way it is raised and active.
    static HELP_Like *showHelp();
    // The loaded window, or null.
    static HELP_Like *instance();
    static void unload();

    // The text of the window: lines joined by CR LF, no line break after the last.
    static QString helpText();

    QTextEdit *RichTextBox1 = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    HELP_Like();
    void load();

    static inline QPointer<HELP_Like> loaded;
};
