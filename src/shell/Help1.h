#pragma once
// The "Number Format" help window that a start with an unusable number format opens. Closing
// it ends the program.

#include <QMainWindow>

class QAction;
class QTextEdit;

class Help1 : public QMainWindow {
    Q_OBJECT
public:
    explicit Help1(QWidget *mainWindow);

    void HelpTxt();
    void OPENHELP();
    void FntSize(long size);

    QString helpText; // CR LF after each line
    QTextEdit *RichTextBox1 = nullptr;
    QAction *FONTLarge = nullptr;
    QAction *FONTMedium = nullptr;
    QAction *FONTSmall = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
};
