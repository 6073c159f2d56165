#pragma once
// The THERMO database connection: the test of a database file before it becomes the current one,
// the commands "Connect", "New" and "Show" of the THERMO Database menus, the opening of the THERMO
// window on ThermoPath and the path file "THERMOPath.txt", which changes only after a successful
// connection.
//
// Connecting another database ("Connect", "New") checks and prepares the target first: the
// earlier content of a save of it that was cut off, offered back before anything reads the file,
// the file test, the template copy of "New", the saved copy a run that ended without closing the
// database left beside it, its stale temporary files. Only then does the open THERMO window close, with its
// save question; a refused or failed target, or Cancel, keeps the window and the current database.

#include <QString>

class QWidget;

class ThermoConnection {
public:
    // Tests a database file without opening a window: not read-only, a database of ours with the
    // species table and exactly ten element rows. Nothing is shown.
    static void OpenTHERMO(const QString &path, bool &failed, long &readOnly, bool &elementsBad);

    // Loads and shows the THERMO window on path (ThermoPath, or a path just made ThermoPath).
    // False after a critical message (an earlier content of a cut-off save that could not be put
    // back among them), a corrupted element table or a cancelled close of the window open on
    // another database.
    static bool OpenThermoWindow(const QString &path);

    // True when a THERMO window is loaded; it is then restored and brought to the front.
    static bool FindThermoWindow();

    // Asks for a database file; path is empty when the user cancelled or the choice was refused.
    static void OpenThermoDb(QString &path);

    // Makes path the current THERMO database and opens the THERMO window on it.
    static void OpenTher(const QString &path);

    // The menu commands "Connect" (THERMOOPEN), "New" (THERMONEW) and "Show" (THERMOSHOW).
    static void THERMOOPEN_Click();
    static void THERMONEW_Click();
    static void THERMOSHOW_Click();

    // Enables the three items of a window's THERMO Database menu (found by objectName) and
    // connects them to the commands.
    static void connectMenuItems(QWidget *window);

    // The start-up test of ThermoPath, which first offers back the earlier content of a cut-off
    // save of it: false after its critical message.
    static bool StartUpTest();
    // The start-up opening of the THERMO window when the settings ask for it.
    static void StartUpOpen();
};
