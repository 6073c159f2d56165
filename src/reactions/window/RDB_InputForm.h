#pragma once
// The reaction input window ("Reactions  Input Window"): one row of the active reaction window in
// boxes on five pages (General, Third Bodies, Pressure Effects, Ref., Tips). A modeless tool window
// above all others, one for all reaction windows: the reaction window fills it from its grid's
// current row and refills it on every row change and activation, so moving the grid drops edits
// not yet saved. The species slots switch the pages and the unit captions on and off as they are
// typed. OK checks the boxes, puts the slots in order, lets the reaction window validate the
// reaction and write it into the row; Cancel closes the window.
//
// A list of the valid THERMO species lies to the right of the pages, seen when the window is
// widened with "Show Species"; a name pressed in it is dropped into the species slot or third-body
// box the pointer moves over next. The name travels inside the window; the clipboard is left alone.

#include "reactions/window/ReactionInput.h"
#include "reactions/window/ReactionToolDialog.h"

#include <QPointer>
#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class RDB;
class SpeciesGrid;
struct ReactionCheck;

class RDB_InputForm : public SingleToolDialog<RDB_InputForm, ReactionToolDialog> {
    Q_OBJECT
public:
    // --- Transfer (the reaction window's side is RDB::ToRDB_InputForm / FromRDB_InputForm) -------
    // Caption, labels and boxes from a row; the texts become the ones the OK compares against.
    void fill(const ReactionInput::RowView &view, const QString &caption);
    ReactionInput::Texts texts() const;
    // The boxes as given, in the order the transfer fills them; the texts the OK compares against
    // stay.
    void setTexts(const ReactionInput::Texts &texts);
    const ReactionInput::Texts &filledTexts() const { return filled; }
    // The number boxes the user typed into since the row filled them.
    const ReactionInput::Edited &editedBoxes() const { return edited; }

    // --- Pages and boxes ------------------------------------------------------------------------
    // Shows page 1..5 (the tab strip's selection is not changed).
    void TabSel(int page);
    // TabSel and the tab of the page selected.
    void selectPage(int page);
    // Focus on the box and its whole text selected.
    void TxtFoc(QWidget *box);
    void ThirdEnab(bool on);
    void TROEENAB(bool on);
    // The fall-off parameter boxes for entry k of Combo1 (0 Troe, 1 SRI, 2 none).
    void ReacTypeZexz(int k);
    // Combo1 set to entry k by the program, with its consequences.
    void setForm(int k);
    void RevObj(bool on);
    // The analysis of the species slots: pages, unit captions, reverse boxes.
    void speciesChanged();
    // The numeric checks of the OK: box not empty and a number (CheckBox), empty or a number
    // (CheckBox1). A failure opens the page, selects the box's text and shows the message.
    bool CheckBox(QLineEdit *box, int page, const QString &message);
    bool CheckBox1(QLineEdit *box, int page);

    void Command1_Click(); // OK
    void Command2_Click(); // Cancel
    void Command3_Click(); // Show Species / Hide Species

    // --- Species pick list ----------------------------------------------------------------------
    void OPNTRM();
    // A press on a cell of the list (1-based row and column): the species column starts a drag.
    void listPressed(int row, int column);
    // The pointer moved over widget with the buttons held, or a button was released over it;
    // every mouse move and release of the window, of its pages, boxes and of the list comes here.
    void pointerMoved(QWidget *over, Qt::MouseButtons buttons);
    void pointerReleased(QWidget *over);

    long ListCount = 0;
    QList<qlonglong> ListNum; // Num of each listed species, entry i at index i - 1
    QStringList ListSpecies;  // its name
    bool ListShown = false;
    bool DragOn = false;
    QString DraggedName;

    // --- Controls -------------------------------------------------------------------------------
    QTabBar *TabStrip1 = nullptr;
    std::array<QFrame *, 5> Frame1{};
    QCheckBox *Check1 = nullptr; // "Enabled", hidden
    QCheckBox *Check2 = nullptr; // "Irreversible"
    QCheckBox *Check3 = nullptr; // "Reverse"
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    QLabel *Label20 = nullptr; // "No " and the row number
    QLabel *Label24 = nullptr; // "Incomplete"
    QLabel *Label28 = nullptr; // drag hint
    SpeciesGrid *GridEX1 = nullptr;
    // General
    std::array<QLineEdit *, 9> Text1{}; // R1..R3, P1..P6
    QLineEdit *Text3 = nullptr;         // A
    QLineEdit *Text4 = nullptr;         // n
    QLineEdit *Text5 = nullptr;         // E
    QLineEdit *Text12 = nullptr;        // reverse A
    QLineEdit *Text8 = nullptr;         // reverse n
    QLineEdit *Text2 = nullptr;         // reverse E
    QLabel *Label21 = nullptr;          // forward A units
    QLabel *Label22 = nullptr;          // forward E units
    QLabel *Label29 = nullptr;          // rate formula
    QLabel *Label31 = nullptr;          // reverse E units
    QLabel *Label32 = nullptr;          // reverse A units
    // Third bodies
    std::array<QLineEdit *, 10> Text9{};  // names
    std::array<QLineEdit *, 10> Text10{}; // efficiencies
    QLabel *Label9 = nullptr;
    QLabel *Label10 = nullptr;
    // Pressure effects
    std::array<QLineEdit *, 8> Text7{}; // Ao, no, Eo, a..e
    QComboBox *Combo1 = nullptr;
    QLabel *Label8 = nullptr;
    QLabel *Label19 = nullptr; // low-pressure A units
    QLabel *Label23 = nullptr; // low-pressure E units
    QLabel *Label26 = nullptr;
    QLabel *Label27 = nullptr;
    std::array<QLabel *, 8> PressureCaptions{}; // Label11, 12, 13, 14, 16, 17, 18, 25: "Ao=" .. "e="
    // Ref.
    QPlainTextEdit *Text6 = nullptr;  // reference
    QPlainTextEdit *Text11 = nullptr; // comment
    // Tips
    QLabel *Label30 = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend SingleToolDialog;
    RDB_InputForm();
    void buildControls();
    void Form_Load();
    void setDragPointer(bool dragging);
    // The drag hint, for page: seen with the list on the pages that take a drop.
    void showHint(int page);
    void drop(QLineEdit *box);
    // The mode-1 actions of a failed validation: the page and the box of the fault.
    void showCheckFailure(const ReactionCheck &check);
    // The page of box opened, box selected and the message shown.
    void refuse(QWidget *box, int page, const QString &message);

    ReactionInput::Texts filled;
    ReactionInput::Edited edited;
    QString lastReference;
    QString lastComment;
    bool filling = false;
};
