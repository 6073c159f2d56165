#pragma once
// The find and replace dialog over the active text window. It is modeless and stays above the
// other windows; it holds no search state: the text window keeps where the next search starts
// and where the last match lies. In solver-file mode it only finds.

#include <QDialog>

#include <QTextCursor>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextDocument;
class RES_ShowFile;

class RES_FIND : public QDialog {
    Q_OBJECT
public:
    // The one dialog while it is open, or null.
    static RES_FIND *instance();
    // Loads the dialog when it is not open, then shows it.
    static RES_FIND *showDialog();
    static void unload();

    // The first match of findText in the document from position from on, selected; null when there
    // is none. options: + 2 whole words only, + 4 match case. A line end (LF) in findText matches the
    // end of a line of the text, so a selection taken over several lines is found again.
    static QTextCursor findIn(QTextDocument *document, const QString &findText, int from, int options);

    void MeFind();
    void IsSol(bool solver) { EnDisComm(solver); }
    void EnDisComm(bool solver);
    void Command3_Click();
    void Command4_Click();

    QLabel *Label1 = nullptr;
    QLineEdit *Text1 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *Text2 = nullptr;
    QCheckBox *Check1 = nullptr;
    QCheckBox *Check2 = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *Command4 = nullptr;

private:
    explicit RES_FIND(QWidget *parent);
    void Form_Load();
    int options() const;
};
