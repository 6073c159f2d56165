// The reaction window's side of the reaction input window and of the species list: opening them,
// carrying the grid's current row into the input window and its boxes back into the row, and the
// grid's double-click that opens the input window at the page and box of the clicked value.

#include "common/storage/Connection.h"
#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/widgets/GridEX.h"
#include "common/widgets/MousePointer.h"
#include "common/storage/Recordset.h"
#include "common/storage/Transaction.h"
#include "reactions/window/RDB.h"
#include "reactions/window/RDB_InputForm.h"
#include "reactions/window/RDB_Species.h"
#include "reactions/window/ReactionInput.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Grid column whose value openInputAt reads as the reaction type.
constexpr int TypeColumn = 19;

} // namespace

// Rows are counted from 1 here and from 0 in the recordset. A row out of range or a missing
// recordset gives an empty list.
QVariantList RDB::rowValues(int row) const {
    QVariantList values;
    const std::shared_ptr<Recordset> rows = GridEX1->recordset();
    if (!rows || row < 1 || row > rows->recordCount())
        return values;
    for (int field = 0; field < rows->fieldCount(); ++field)
        values.append(rows->valueAt(row - 1, field));
    return values;
}

void RDB::InputForm() {
    ErrorTrap::run("RDB#045. ", [this] {
        if (GridEX1->rowCount() == 0)
            return;
        // Checked before load, which creates the window, so a newly created window is always
        // shown.
        const bool loadedNow = !RDB_InputForm::instance();
        RDB_InputForm *form = RDB_InputForm::load();
        // Set before the fill, so that later row changes keep the window in step with the grid.
        Globals::RDB_InputOpen = true;
        ToRDB_InputForm();
        if (loadedNow || !form->isVisible())
            form->show();
        if (form->isMinimized())
            form->showNormal();
    });
}

void RDB::ToRDB_InputForm() {
    // Refills only a window that already exists; it never creates one.
    ErrorTrap::run("RDB#104. ", [this] {
        if (RDB_InputForm *form = RDB_InputForm::instance())
            form->fill(ReactionInput::fromRow(rowValues(GridEX1->currentRow())), RDB_FileName);
    });
}

QString RDB::VarOut(const QVariant &value) {
    QString text;
    // An error gives an empty text.
    ErrorTrap::run("RDB#105. ", [&] { text = ReactionInput::VarOut(value); });
    return text;
}

bool RDB::FromRDB_InputForm(const QString &reactionText, const QString &compositionText, bool hasMDollar,
                            bool hasM, bool hasDollar, bool) {
    // Returns false when the trap catches an error, including the missing form, recordset,
    // connection or current row.
    return ErrorTrap::run("RDB#106. ", [&] {
        RDB_InputForm *form = RDB_InputForm::instance();
        const int row = GridEX1->currentRow();
        const std::shared_ptr<Recordset> rows = GridEX1->recordset();
        if (!form || !rows || !connection || row < 1)
            throw QuorvelError(QStringLiteral("No current record."));
        const QList<ReactionInput::FieldWrite> writes =
            ReactionInput::rowWrites(rowValues(row), form->filledTexts(), form->texts(),
                                     {hasM, hasMDollar, hasDollar}, reactionText, compositionText,
                                     form->editedBoxes());
        // The bookmark is taken before any write, so the same reaction can be found again after a
        // reread.
        const qint64 bookmark = GridEX1->rowBookmark(row);
        rows->setAbsolutePosition(row);
        try {
            // Every field is written under one transaction, so a failure partway through leaves
            // none of them in the file.
            Transaction transaction(*connection);
            for (const ReactionInput::FieldWrite &write : writes)
                rows->setValue(write.field, write.value);
            transaction.commit();
        } catch (...) {
            // The file is as it was; the grid's rows may hold some of the new values, so they are
            // read again with the same reaction current. The boxes keep what was typed, for
            // another OK.
            const ReactionInput::Texts typed = form->texts();
            ErrorTrap::skip([&] {
                const QList<QPair<int, GridEX::SortOrder>> keys = GridEX1->sortKeys();
                // Reopening and moving to the bookmark fire the row change, which refills the
                // boxes from the row; that is why the typed texts were saved first and are put
                // back below. Only the first sort key is restored.
                OpnRecst(SelectStr, true);
                if (!keys.isEmpty())
                    GridEX1->addSortKey(keys.first().first, keys.first().second);
                GridEX1->setCurrentBookmark(bookmark);
            });
            if (RDB_InputForm *refilled = RDB_InputForm::instance())
                refilled->setTexts(typed);
            // Rethrown, so the trap reports the error and returns false.
            throw;
        }
        // After a successful write, the input window is refilled from the stored row, so it shows
        // what the file now holds.
        GridEX1->refresh();
        followDuplicates();
        ToRDB_InputForm();
        Text1->clear();
    });
}

void RDB::openInputAt(int column) {
    // Set before opening so that gridMouseUp leaves the focus in the input window.
    InputOpened = true;
    InputForm();
    RDB_InputForm *form = RDB_InputForm::instance();
    if (!form)
        return;
    using namespace ReactionInput;
    // A box of a page: the page opened, then the box focused when it can take the focus.
    const auto focus = [form](int page, QWidget *box) {
        form->selectPage(page);
        if (box && box->isEnabled() && box->isVisibleTo(form))
            form->TxtFoc(box);
    };
    if (column >= 3 && column <= 12) {
        focus(GeneralPage, form->Text1[0]);
    } else if (column == 14) {
        focus(GeneralPage, form->Text3);
    } else if (column == 16) {
        focus(GeneralPage, form->Text4);
    } else if (column == 17) {
        focus(GeneralPage, form->Text5);
    } else if (column >= 19 && column <= 29) {
        const QString type = GridEX1->value(TypeColumn).toString().toUpper();
        QString rest = type;
        // The first five characters are dropped so that an IRREV type does not also match the REV
        // test below.
        if (rest.contains(QLatin1String("IRREV")))
            rest = rest.mid(5);
        if (type.contains(QLatin1String("LOW"))) {
            form->selectPage(PressurePage);
            if (!form->Combo1->isEnabled() || !form->Combo1->isVisibleTo(form))
                return;
            if (column == 19) {
                form->activateWindow();
                form->Combo1->setFocus();
            } else if (column == 20 || column == 22 || column == 23 || column >= 24) {
                // Maps grid columns to pressure-page boxes: 20 goes to box 0, 22 to 1, 23 to 2,
                // and 24 onwards to column minus 22, for example 25 to box 3. Column 21 focuses
                // nothing.
                const int box = column == 20 ? 0 : column == 22 ? 1 : column == 23 ? 2 : column - 22;
                focus(PressurePage, form->Text7[std::size_t(box)]);
            }
        } else if (rest.contains(QLatin1String("REV"))) {
            // Columns other than 20, 22 and 23 give no box, so only the page is opened.
            QWidget *box = column == 20   ? form->Text12
                           : column == 22 ? form->Text8
                           : column == 23 ? form->Text2
                                          : nullptr;
            focus(GeneralPage, box);
        }
    } else if (column >= 30 && column <= 49) {
        // Columns 30 to 49 come in pairs: an even column goes to Text9 and an odd one to Text10.
        // For example, 33 gives pair 1 and Text10[1].
        const std::size_t pair = std::size_t((column - 30) / 2);
        focus(ThirdBodyPage, column % 2 == 0 ? form->Text9[pair] : form->Text10[pair]);
    } else if (column == 57) {
        focus(ReferencePage, form->Text6);
    } else if (column == 58) {
        focus(ReferencePage, form->Text11);
    }
}

void RDB::showspec() {
    followThermo();
    // The pointer is restored outside the trap, so it goes back to normal even when loading the
    // list fails.
    MousePointer::busy();
    ErrorTrap::run("RDB#087. ", [] {
        RDB_Species *list = RDB_Species::load();
        list->FuncSpec();
        list->show();
    });
    MousePointer::normal();
}
