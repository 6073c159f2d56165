/*
 * Edits the element slots of the THERMO database at the given path in a table with one row per
 * slot. Two copies of the slots are kept: loaded is read once in OpenRst and stays as read, while
 * edited follows every cell change through itemChanged. The showing flag silences that handler
 * while showRows rebuilds the grid. OK (ComDone) first commits the cell editor that SlotCells
 * still holds open, then checks the edited slots, asks about removals, writes the table and
 * accepts. Refusing or cancelling keeps the dialog open.
 */
#include "thermo/window/TDB_ElemForbid.h"

#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/frame/MenuItems.h"
#include "common/widgets/MousePointer.h"
#include "common/widgets/Prompt.h"
#include "common/frame/Twips.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The cell editor knows the edit in progress, so that OK can store it, and fills in the weight
// while a symbol is typed.
class SlotCells : public QStyledItemDelegate {
public:
    // symbolTyped is the dialog's fillWeight. It runs on each keystroke in an element cell, so the
    // weight appears while the user is still typing.
    SlotCells(QObject *parent, std::function<void(int row, const QString &)> symbolTyped)
        : QStyledItemDelegate(parent), symbolTyped(std::move(symbolTyped)) {}

    // The editor is remembered in open; the member is mutable because createEditor is const.
    // textEdited fires only for the user's typing, not for setText. The row is captured when the
    // editor is created.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override {
        QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
        open = editor;
        auto *line = qobject_cast<QLineEdit *>(editor);
        if (line && index.column() == TDB_ElemForbid::ElementColumn) {
            const int row = index.row();
            connect(line, &QLineEdit::textEdited, line,
                    [this, row](const QString &text) { symbolTyped(row, text); });
        }
        return editor;
    }

    // open is cleared before the signals are emitted, so a second call does nothing. commitData
    // writes the editor text into the item, which reaches the dialog's itemChanged and from there
    // the edited table.
    void commitOpenEditor() {
        if (QWidget *editor = open) {
            open = nullptr;
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }

private:
    std::function<void(int, const QString &)> symbolTyped;
    // Because this is a QPointer, it turns null once the view destroys a closed editor, and
    // commitOpenEditor then skips it.
    mutable QPointer<QWidget> open;
};

// Shown in Label2. The CRLF pair leaves a blank line before the warning about species removal.
const QString Instructions =
    QStringLiteral("To enter an element, type the element name and the element weight ") +
    QStringLiteral("in the corresponding fields, click OK. To remove an element, ") +
    QStringLiteral("delete its name, click OK.") + QStringLiteral("\r\n\r\n") +
    QStringLiteral("Important. If an element is removed from the table, ") +
    QStringLiteral("all species from the THERMO table, containing this element, will be removed as well.");

} // namespace

TDB_ElemForbid::TDB_ElemForbid(const QString &thermoPath, QWidget *owner) : QDialog(owner), path(thermoPath) {
    setObjectName(QStringLiteral("TDB_ElemForbid"));
    setWindowTitle(QStringLiteral("THERMO Chemical Elements"));
    setModal(true);

    Label2 = named(new QLabel(this), "Label2");
    Label2->setWordWrap(true);
    // Four columns, in the order of the Column enum: number, element, weight, and the Info column
    // that OpenRst later hides.
    GridEX1 = named(new QTableWidget(0, 4, this), "GridEX1");
    GridEX1->verticalHeader()->hide();
    GridEX1->setSelectionMode(QAbstractItemView::SingleSelection);
    GridEX1->setHorizontalHeaderLabels({QStringLiteral("No"), QStringLiteral("Element"),
                                        QStringLiteral("At. Weight"), QStringLiteral("Info")});
    // The delegate is parented to the grid, and the grid owns it. cells is assigned only here,
    // which is what lets commitEdit cast it to SlotCells.
    cells = new SlotCells(GridEX1, [this](int row, const QString &text) { fillWeight(row, text); });
    GridEX1->setItemDelegate(cells);
    Command1 = named(new QPushButton(QStringLiteral("OK"), this), "Command1");
    Command3 = named(new QPushButton(QStringLiteral("Cancel"), this), "Command3");
    // With autoDefault off, neither button becomes the dialog's default on focus, so Enter in a
    // cell does not press OK or Cancel.
    Command1->setAutoDefault(false);
    Command3->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command3);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label2);
    layout->addWidget(GridEX1, 1);
    layout->addLayout(buttons);

    connect(GridEX1, &QTableWidget::itemChanged, this, &TDB_ElemForbid::itemChanged);
    connect(Command1, &QPushButton::clicked, this, &TDB_ElemForbid::ComDone);
    // Cancel only rejects the dialog; nothing is written.
    connect(Command3, &QPushButton::clicked, this,
            [this] { ErrorTrap::run("03#001. ", [this] { reject(); }); });

    Form_Load();
}

void TDB_ElemForbid::Form_Load() {
    ErrorTrap::run("03#002. ", [this] {
        GridEX1->setRowCount(0);
        Label2->setText(Instructions);
        OpenRst();
        // The dialog is 4800 twips wide, and its height is whatever the layout needs at that
        // width.
        const int width = twips(4800);
        resize(width, layout()->totalHeightForWidth(width));
        if (QWidget *owner = parentWidget())
            move(owner->pos() + QPoint(twips(2000), twips(1500)));
    });
}

void TDB_ElemForbid::OpenRst() {
    ErrorTrap::run("03#005. ", [this] {
        QStringList unread;
        // Lines that could not be read are collected in unread and reported together after the
        // grid is shown, one per line.
        loaded = ElementTableEdit::read(path, &unread);
        // edited starts equal to loaded, so removedElements finds nothing until the user changes a
        // slot.
        edited = loaded;
        showRows();
        if (!unread.isEmpty())
            Prompt::msgBox(unread.join(QStringLiteral("\r\n")), Prompt::OKOnly, Prompt::Exclamation);
        GridEX1->setColumnHidden(InfoColumn, true);
        const struct {
            Column column;
            const char *caption;
            int width;
        } layout[] = {{NumColumn, "No", 300}, {AWColumn, "El. weight", 850}, {ElementColumn, nullptr, 400}};
        for (const auto &c : layout) {
            if (c.caption)
                GridEX1->horizontalHeaderItem(c.column)->setText(QString::fromLatin1(c.caption));
            // The captions and weights show whole in the present font.
            GridEX1->resizeColumnToContents(c.column);
            // Each column takes whichever is wider: its twips minimum or the width its contents
            // need.
            GridEX1->setColumnWidth(c.column, std::max(twips(c.width), GridEX1->columnWidth(c.column)));
        }
        GridEX1->horizontalHeader()->setSectionResizeMode(AWColumn, QHeaderView::Stretch);
        // All ten rows in view.
        const int frame = 2 * GridEX1->frameWidth();
        GridEX1->setMinimumSize(GridEX1->columnWidth(NumColumn) + GridEX1->columnWidth(ElementColumn) +
                                    GridEX1->columnWidth(AWColumn) + frame,
                                GridEX1->horizontalHeader()->sizeHint().height() +
                                    GridEX1->rowHeight(0) * ElementTableEdit::SlotCount + frame);
    });
}

void TDB_ElemForbid::showRows() {
    // showing stops itemChanged from copying half-built rows into edited while items are set.
    showing = true;
    // Clearing the rows first drops the old items, so each slot gets fresh items.
    GridEX1->setRowCount(0);
    GridEX1->setRowCount(ElementTableEdit::SlotCount);
    for (int row = 0; row < ElementTableEdit::SlotCount; ++row) {
        auto *number = new QTableWidgetItem(QString::number(row + 1));
        // The slot number is the row's place, never an edit.
        number->setFlags(number->flags() & ~Qt::ItemIsEditable);
        GridEX1->setItem(row, NumColumn, number);
        // The grid is drawn from edited, not loaded, so after a cancelled question (edited reset
        // to loaded) it shows the slots as read.
        GridEX1->setItem(row, ElementColumn, new QTableWidgetItem(edited[row].symbol));
        GridEX1->setItem(row, AWColumn,
                         new QTableWidgetItem(ElementTableEdit::weightText(edited[row].weight)));
        GridEX1->setItem(row, InfoColumn, new QTableWidgetItem);
    }
    showing = false;
}

// Setting the weight text fires itemChanged for the weight cell, and that call stores the slot in
// edited.
void TDB_ElemForbid::fillWeight(int row, const QString &symbolText) {
    if (QTableWidgetItem *weight = GridEX1->item(row, AWColumn))
        weight->setText(ElementTableEdit::weightText(ElementTableEdit::typedSymbolWeight(symbolText)));
}

void TDB_ElemForbid::itemChanged(QTableWidgetItem *item) {
    if (showing)
        return;
    ErrorTrap::run("03#003. ", [&] {
        const int row = item->row();
        // Items outside the slot rows are ignored.
        if (row < 0 || row >= ElementTableEdit::SlotCount)
            return;
        // A symbol changed by commit, not only by typing, also refreshes its weight before the
        // slot is stored.
        if (item->column() == ElementColumn)
            fillWeight(row, item->text());
        const QTableWidgetItem *symbol = GridEX1->item(row, ElementColumn);
        const QTableWidgetItem *weight = GridEX1->item(row, AWColumn);
        // The slot is rebuilt from both cells together, so a symbol change always carries its
        // current weight.
        if (symbol && weight)
            edited[row] = ElementTableEdit::slotFromCells(symbol->text(), weight->text());
    });
}

void TDB_ElemForbid::commitEdit() { static_cast<SlotCells *>(cells)->commitOpenEditor(); }

void TDB_ElemForbid::ComDone() {
    ErrorTrap::run("03#004. ", [this] {
        // The cut of the species as text added their comments; the flag stays as users know it.
        Globals::ThermoTextComments = true;
        // Without this commit, the text of a cell still being edited would not be in edited when
        // it is checked.
        commitEdit();

        const ElementTableEdit::Refusal refusal = ElementTableEdit::check(edited);
        // refusal.slot counts from 1, and 0 means no refusal. A refusal for slot 3 selects row 2,
        // element column.
        if (refusal.slot > 0) {
            Prompt::msgBox(refusal.message, Prompt::OKOnly, Prompt::Exclamation);
            GridEX1->setCurrentCell(refusal.slot - 1, ElementColumn);
            return;
        }

        // No species goes without a question that names it, whatever the setting says about
        // elements alone.
        const QStringList removed = ElementTableEdit::removedElements(loaded, edited);
        const QStringList going = ElementTableEdit::speciesThatGo(path, edited);
        // The question is asked whenever species would be removed. When only elements go, it is
        // asked only if ElemRemoveNoAsk is false.
        if (!going.isEmpty() || (!removed.isEmpty() && !Globals::ElemRemoveNoAsk)) {
            if (Prompt::msgBox(ElementTableEdit::removalQuestion(removed, going), Prompt::OKCancel,
                               Prompt::Question) == Prompt::Cancel) {
                // Cancel at the question drops every edit and redraws the grid as read; the dialog
                // stays open.
                edited = loaded;
                showRows();
                return;
            }
        }

        MousePointer::busy();
        ElementTableEdit::Result result;
        // If the write throws, the pointer is restored and the error goes on to ErrorTrap without
        // accept, so the dialog stays open.
        try {
            result = ElementTableEdit::write(path, edited);
        } catch (...) {
            MousePointer::normal();
            throw;
        }
        MousePointer::normal();
        // The table is written: the editor closes whatever the user does with the word.
        accept();
        if (const QString told = ElementTableEdit::resultMessage(result); !told.isEmpty())
            Prompt::msgBox(told, Prompt::OKOnly, Prompt::Information);
    });
}
