#pragma once
// The export dialog: the active chart as a Windows metafile or a bitmap, at the size the chart
// has on screen, to the clipboard or to a file. Modeless, on top; one at a time.

#include <QDialog>
#include <QSize>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class PLOT;

class PLOT_xportMe : public QDialog {
    Q_OBJECT

public:
    // Shows the dialog for the active chart window (the chart window's Export item).
    static PLOT_xportMe *showFor(PLOT *chartWindow);
    // The open dialog, or null.
    static PLOT_xportMe *instance();
    // Closes the open dialog, if any.
    static void unloadDialog();

    void Form_Load();
    void Command1_Click(); // OK: exports
    void PLT_FilePth();
    void Text5Diseble();
    void OpenFileTest(bool &failed);
    void PoltSize(bool &failed, float height, float width, long action);

    QGroupBox *Frame1, *Frame4;
    QRadioButton *Option1, *Option2, *Option3, *Option4;
    QLineEdit *Text5;
    QPushButton *Command6, *Command1, *Command2;
    QLabel *Label1;

private:
    explicit PLOT_xportMe(QWidget *parent);
    void Option1_Click();
    void Option2_Click();
    void Option4_Click();
    // A name in the file box that ends in the other format's extension takes this one's.
    void followFormat(const QString &extension);
    // Letters of the chart no font here holds are named before a metafile is made without them:
    // true when there are none or the user agrees.
    bool undrawnLettersAgreed(PLOT *chart, const QSize &hundredths);
};
