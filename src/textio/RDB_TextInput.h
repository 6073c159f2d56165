#pragma once
// "Reactions  Paste Special ": how pasted reaction text is read (units of A and E, letter case of
// species names, leading stoichiometric numbers). "Paste" stores the choices in TxtAUnits,
// TxtEUnits and TxtStoichCoef and starts the reaction window's paste while the dialog is still
// open (the paste reads the letter case from Combo3).

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

class RDB_TextInput : public QDialog {
    Q_OBJECT
public:
    // ClipPaste(special, quiet) of the active reaction window.
    using PasteCall = std::function<void(bool, bool)>;

    explicit RDB_TextInput(PasteCall ClipPaste, QWidget *parent = nullptr);

    QLabel *Label1;
    QGroupBox *Frame1;
    QLabel *Label2;
    QLabel *Label3;
    QComboBox *Combo1;
    QLabel *Label7;
    QLabel *Label5;
    QComboBox *Combo2;
    QLabel *Label8;
    QLabel *Label6;
    QComboBox *Combo3;
    QCheckBox *Check1;
    QPushButton *Command1;
    QPushButton *Command2;

    void Command1_Click();
    void Command2_Click();

private:
    PasteCall ClipPaste;
};
