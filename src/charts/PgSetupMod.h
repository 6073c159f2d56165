#pragma once
// "Print Setup" of charts: paper and orientation only; Print Preview draws the active chart at a
// size fixed by them and shows it on one page. Modal.

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

class PgSetupMod : public QDialog {
    Q_OBJECT
public:
    explicit PgSetupMod(QWidget *parent = nullptr);
    void Command1_Click(); // Print Preview

    QComboBox *Combo1;
    QRadioButton *Option1, *Option2;
    QLabel *Label1;
    QPushButton *Command1, *Command2;
};
