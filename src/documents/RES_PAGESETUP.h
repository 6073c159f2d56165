#pragma once
// "Print Setup" of text documents: margins, paper, orientation, heading and page numbers, then the
// print preview of the active text window. Modal.

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class RES_PAGESETUP : public QDialog {
    Q_OBJECT
public:
    explicit RES_PAGESETUP(QWidget *parent = nullptr);
    void Form_Load();
    void Command5_Click(); // Print Preview

    std::array<QLineEdit *, 4> Text1{}; // margins Left, Right, Top, Bottom (inches)
    QComboBox *Combo2;                   // paper
    QRadioButton *Option1, *Option2;     // portrait, landscape
    QLineEdit *Text4;                    // heading
    QCheckBox *Check1;                   // page numbers
    QLineEdit *Text3;                    // first page number
    QComboBox *Combo1;                   // page-number alignment
    QLabel *Label6;
    QPushButton *Command5, *Command3;
};
