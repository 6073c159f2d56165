#pragma once
// The question window: three texts, "Yes" / "No" / "Cancel" and "Do not show this window
// again". The answer goes to Globals::MsgFormAnswer and Globals::MsgFormNoShow.

#include <QCursor>
#include <QDialog>
#include <QList>

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;

class MSGFORM : public QDialog {
    Q_OBJECT
public:
    explicit MSGFORM(QWidget *parent = nullptr);
    ~MSGFORM() override;

    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QCheckBox *Check1;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *Command3;

    // The display attribute the caller asks for on Label2: 0 no frame, otherwise a single
    // line frame around the block.
    void setOption(long option);
    // Sizes Label2 for every line of its text at full width (a thermo record is 80 columns) and
    // lays out the rest below it; the window stays within the screen, and where the block is
    // larger than the screen leaves it room for, it scrolls.
    void fitTexts();

    void done(int result) override;

private:
    void answer(long value);
    QScrollArea *block; // around Label2
    void restorePointer();

    QList<QCursor> savedPointer; // the override cursors as they were at load, innermost last
    bool pointerRestored = false;
};
