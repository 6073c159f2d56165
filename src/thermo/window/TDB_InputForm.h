#pragma once
// The species input window: the current row of the THERMO window's grid in text boxes on five
// pages (General, Elements, Polynomials, Reference, Tips). A modeless tool window above all
// others; the THERMO window fills it from its grid and refills it on every row change, so moving
// the grid drops edits not yet saved. OK checks the boxes and writes the changed fields into the
// row; Cancel closes the window.

#include "search/ThermoToolDialog.h"
#include "thermo/ElementSlots.h"
#include "thermo/SpeciesInput.h"

#include <QPointer>
#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class TDB;
class TrmRecord;

class TDB_InputForm : public ThermoToolDialog {
    Q_OBJECT
public:
    // The open window, or null.
    static TDB_InputForm *instance();
    // Loads the window on the THERMO window's current row (not shown yet).
    static TDB_InputForm *load(TDB *owner);
    static void unload();

    // Every box and label from the row; the texts become the ones the OK compares against.
    void fill(const TrmRecord &record);
    SpeciesInput::Texts texts() const;
    // The boxes as given; the texts the OK compares against stay.
    void setTexts(const SpeciesInput::Texts &texts);
    // The fields an OK would write now.
    QList<SpeciesInput::FieldWrite> pendingWrites() const;

    void ShowFrame(int page);
    // Shows the page and gives the box the focus with its whole text selected.
    void FrmSet(int page, QWidget *box);
    void LabText(bool upper);
    void CalculateMW();
    // Shows the page of a box and focuses the box; a coefficient first brings up its range.
    void showLocation(const SpeciesInput::Location &at);

    void Command1_Click(); // OK
    void Command2_Click(); // Cancel

    QLabel *Label1 = nullptr; // "No " and the row number
    QLabel *Label9 = nullptr; // "Incomplete"
    QTabBar *TabStrip1 = nullptr;
    std::array<QWidget *, 5> Frame1{};
    QLineEdit *Text1 = nullptr;  // name
    QLineEdit *Text11 = nullptr; // formula
    QLineEdit *Text3 = nullptr;  // weight
    QLineEdit *Text4 = nullptr;  // phase
    QLineEdit *Text5 = nullptr;  // charge
    std::array<QLabel *, 10> Label10{};
    std::array<QLineEdit *, 10> Text9{};
    std::array<QLabel *, 15> Label8{};
    std::array<QLineEdit *, 15> Text8{};
    std::array<QLabel *, 3> Label11{};
    std::array<QLineEdit *, 3> Text10{};
    QRadioButton *Option1 = nullptr; // upper range A1..A7
    QRadioButton *Option2 = nullptr; // lower range A8..A15
    QPlainTextEdit *Text6 = nullptr; // reference
    QPlainTextEdit *Text7 = nullptr; // comment
    QLabel *Label6 = nullptr;        // usage text
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TDB_InputForm(TDB *owner);
    void buildControls();
    void Form_Load();
    void wholeNumberChanged(QLineEdit *box);
    void temperatureChanged();
    QWidget *boxAt(const SpeciesInput::Location &at) const;

    QPointer<TDB> owner;
    ElementSlots elements;
    SpeciesInput::Texts filled;
    // The fields whose boxes the user typed into since the row filled them.
    SpeciesInput::Edited edited;
    QString lastReference;
    QString lastComment;
    bool filling = false;

    static inline QPointer<TDB_InputForm> loaded;
};
