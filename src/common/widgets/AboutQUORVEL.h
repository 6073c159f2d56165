#pragma once
// The about window "About Quorvel": the program's name and version, its makers and how to reach
// them, and the button that shows the licence agreement. Every "About" menu item shows it modally,
// owned by the main window.

#include <QDialog>

class QPushButton;
class QTextEdit;

class AboutQUORVEL : public QDialog {
    Q_OBJECT
public:
    explicit AboutQUORVEL(QWidget *owner);

    // The seven lines of the text box, joined by CR LF.
    static QString aboutText();
    // Makes the window, shows it modally over the main window and drops it when it closes.
    static void showModal();

    QTextEdit *RichTextBox1 = nullptr;
    QPushButton *Command2 = nullptr; // "License Agreement"
    QPushButton *Command1 = nullptr; // "Close"
};
