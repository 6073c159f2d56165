#pragma once
// "THERMO  Chemical Elements": the modal editor of the ten element slots of a THERMO database.
// Typing a symbol fills in its atomic weight. OK checks every slot, asks before species go, naming
// them (and before elements alone go when ElemRemoveNoAsk is False), and rewrites the element table
// with every species' counts moved to the new slots of their elements and the formula and weight of
// the species that count an element whose weight or slot changed recomputed (ElementTableEdit); the
// dialog is then accepted and says how many species were recomputed and which were removed. A
// refused slot, a cancelled question or a failed write leave the editor open and the database as it
// was; Cancel and the close box write nothing.

#include "thermo/ElementTableEdit.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class QStyledItemDelegate;

class TDB_ElemForbid : public QDialog {
    Q_OBJECT
public:
    // Grid columns, numbered from 0: slot number, symbol, atomic weight, and the hidden Info.
    enum Column { NumColumn = 0, ElementColumn = 1, AWColumn = 2, InfoColumn = 3 };

    // The editor of the element table of the THERMO database at thermoPath, placed 2000 twips
    // right of and 1500 twips below the top left corner of owner (the main window).
    explicit TDB_ElemForbid(const QString &thermoPath, QWidget *owner = nullptr);

    // The OK action.
    void ComDone();

    // The slots as read when the editor opened, and as the grid shows them now.
    const ElementTableEdit::Table &loadedTable() const { return loaded; }
    const ElementTableEdit::Table &editedTable() const { return edited; }

    QTableWidget *GridEX1 = nullptr;
    QLabel *Label2 = nullptr;
    QPushButton *Command1 = nullptr; // OK
    QPushButton *Command3 = nullptr; // Cancel

private:
    void Form_Load();
    // Reads the slots into the loaded and edited tables and lays out the grid columns.
    void OpenRst();
    // The grid's ten rows from the edited table.
    void showRows();
    void itemChanged(QTableWidgetItem *item);
    // The weight cell of row as a typed symbol fills it.
    void fillWeight(int row, const QString &symbolText);
    // Ends a cell edit in progress and stores it.
    void commitEdit();

    QString path;
    ElementTableEdit::Table loaded;
    ElementTableEdit::Table edited;
    bool showing = false;
    QStyledItemDelegate *cells = nullptr;
};
