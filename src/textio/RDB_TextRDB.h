#pragma once
// "Reaction Mechanism": the layout of the CHEMKIN mechanism document and of reaction text on the
// clipboard. Each box stores its setting at once; "Create" sets ThermoTextComments and starts the
// reaction window's document writer.

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class RDB_TextRDB : public QDialog {
    Q_OBJECT
public:
    using CreateCall = std::function<void()>; // CHEMKINDB of the active reaction window

    explicit RDB_TextRDB(CreateCall CHEMKINDB, QWidget *parent = nullptr);

    QGroupBox *Frame1;
    QCheckBox *Check1;
    QCheckBox *Check2;
    QGroupBox *Frame2;
    QCheckBox *Check4;
    QCheckBox *Check3;
    QGroupBox *Frame3;
    QLabel *Label1;
    std::array<QLabel *, 3> Label2{}; // objectNames Label2_0 .. Label2_2
    QCheckBox *Check5;
    QCheckBox *Check6;
    QGroupBox *Frame4;
    QRadioButton *Option1;
    QLabel *Label3;
    QRadioButton *Option2;
    QLabel *Label4;
    QLabel *Label5;
    QLineEdit *Text1;
    QLabel *Label6;
    QPushButton *Command1;
    QPushButton *Command2;

    void Check1_Click();
    void Command1_Click();

private:
    CreateCall CHEMKINDB;
};
