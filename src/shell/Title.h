#pragma once
// The splash window: the program's name and a moving bar while it checks the auxiliary files.
// When it closes after successful checks it starts the main program.

#include <QWidget>

class QLabel;
class QProgressBar;
class QTextEdit;
class QTimer;

class Title : public QWidget {
    Q_OBJECT
public:
    // Loads the splash over the main window (parent); the checks run 600 ms after.
    explicit Title(QWidget *mainWindow);

    void Labs();
    void TaimerEn(bool enable);
    void TitleLoad();
    // The test of a settings file the start reads (OPTIONS.txt, THERMOPath.txt): it opens, its
    // read-only attribute is cleared when asked, and the earlier content of a save of it that was
    // cut off is offered back. failed after the critical message that ends the program.
    void TotOpnErr(const QString &path, bool clearReadOnly, bool &failed);
    void AuxtestOpenFl(const QString &path, bool &failed, QString &message);
    void CursorFiles_Check(bool &failed);
    void Empty_Check(const QString &path, bool &failed);
    void UnloadTitle();

    bool ChecksDone = false;
    bool FatalStop = false;
    int ProgressPos = 0;

    QLabel *Picture2 = nullptr;
    QTextEdit *RichTextBox1 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;
    QTimer *Timer3 = nullptr;
    QTimer *Timer5 = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
};
