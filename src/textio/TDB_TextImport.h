#pragma once
// "THERMO  Paste Special ": how pasted thermo records are read (species name rule, letter case,
// common temperature). Its "Paste" sets PasteNameBy16 and starts the THERMO window's paste.

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TDB_TextImport : public QDialog {
    Q_OBJECT
public:
    // The THERMO window's paste: letter case (0, 1 upper, -1 lower), focus grid, quiet, use the
    // common temperature, the common temperature formatted "0.0".
    using PasteCall = std::function<void(long LetterCase, bool FocusGrid, bool Quiet, bool UseCommonT,
                                         const QString &CommonT)>;

    explicit TDB_TextImport(PasteCall PASTETRM, QWidget *parent = nullptr);

    QLabel *Label1;
    QGroupBox *Frame2;
    QRadioButton *Option1;
    QRadioButton *Option2;
    QLabel *Label2;
    QComboBox *Combo1;
    QGroupBox *Frame3;
    QCheckBox *Check1;
    QLineEdit *Text1;
    QLabel *Label3;
    QPushButton *Command1;
    QPushButton *Command2;

    void Check1_Click();
    void Command1_Click();
    void Command2_Click();

private:
    PasteCall PASTETRM;
};
