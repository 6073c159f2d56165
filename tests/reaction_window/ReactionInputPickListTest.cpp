// The species pick list of the reaction input window: the valid THERMO species only, shown and
// hidden by widening the window, sorted by a header click, and a name pressed in it dropped into
// the species slot or third-body box the pointer moves over next.

#include "ReactionInputFixture.h"

#include "common/frame/Twips.h"
#include "reactions/window/SpeciesGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMouseEvent>
#include <algorithm>

namespace {

class ReactionInputPickListTest : public ReactionInputFixture {
protected:
    // A point of widget that no child covers.
    static QPoint bareSpot(QWidget *widget) {
        for (int y = widget->height() - 3; y > 0; y -= 3)
            for (int x = 2; x < widget->width(); x += 3)
                if (!widget->childAt(x, y))
                    return {x, y};
        ADD_FAILURE() << "no bare spot on " << widget->objectName().toStdString();
        return {};
    }

    // The pointer moving over widget at point with buttons held, as the window system reports it.
    static void moveOver(QWidget *widget, Qt::MouseButtons buttons, std::optional<QPoint> point = {}) {
        const QPoint local = point.value_or(widget->rect().center());
        QMouseEvent move(QEvent::MouseMove, QPointF(local), QPointF(widget->mapToGlobal(local)), Qt::NoButton,
                         buttons, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }

    static QPoint cellCentre(SpeciesGrid *grid, int row, int column) {
        QTableWidgetItem *item = grid->item(row - 1, column - 1);
        grid->scrollToItem(item);
        return grid->visualItemRect(item).center();
    }

    // Presses on the row of the list showing name, in the species column or the "No" column.
    static void press(RDB_InputForm *form, const QString &name, int column = 2) {
        const int row = int(form->GridEX1->columnTexts(2).indexOf(name)) + 1;
        ASSERT_GT(row, 0) << name.toStdString();
        const QPoint at = cellCentre(form->GridEX1, row, column);
        QTest::mousePress(form->GridEX1->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(form->GridEX1->viewport(), Qt::LeftButton, {}, at);
    }

    static void clickHeader(SpeciesGrid *grid, int column) {
        QHeaderView *header = grid->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column - 1) + 5, header->height() / 2));
    }
};

TEST_F(ReactionInputPickListTest, ListsTheValidSpeciesOnlyAndSortsThem) {
    {
        Connection db(thermo);
        db.execute("UPDATE [Trm] SET Info = -1 WHERE Species = 'AR';");
        db.execute("UPDATE [Trm] SET Info = NULL WHERE Species = 'NO';");
    }
    RDB *window = open(reactionDatabase("pick.mdb", {{{"O", "H2"}, {"H", "OH"}}}));
    ASSERT_NE(window, nullptr);
    RDB_InputForm *form = openForm(window, 1);
    ASSERT_NE(form, nullptr);
    // The designed widths are the least the window takes: its tabs may ask for more.
    const int narrow = form->width();
    EXPECT_GE(narrow, twips(4635));
    EXPECT_EQ(form->Command3->text(), "Show Species");
    EXPECT_FALSE(form->GridEX1->isVisibleTo(form));
    EXPECT_FALSE(form->Label28->isVisibleTo(form));

    form->Command3->click();
    EXPECT_GE(form->width(), narrow + twips(7120 - 4635));
    EXPECT_TRUE(form->GridEX1->isVisibleTo(form));
    EXPECT_GE(form->GridEX1->x(), narrow);
    EXPECT_LE(form->GridEX1->geometry().right(), form->width());
    EXPECT_LE(form->Label28->geometry().right(), form->width());
    EXPECT_EQ(form->Command3->text(), "Hide Species");
    EXPECT_TRUE(form->Label28->isVisibleTo(form));
    const QStringList names = form->GridEX1->columnTexts(2);
    // The 54 species of the table less the invalid one and the one without a validity mark.
    EXPECT_EQ(names.size(), 52);
    EXPECT_EQ(form->ListCount, 52);
    EXPECT_FALSE(names.contains("AR"));
    EXPECT_FALSE(names.contains("NO"));
    EXPECT_EQ(names.first(), "O");
    EXPECT_EQ(names.last(), "HCO+");
    EXPECT_EQ(form->GridEX1->columnTexts(1).first(), "1");
    EXPECT_EQ(form->GridEX1->currentRowNumber(), 1);

    // Species: ascending, then descending; "No" puts the THERMO order back with row 1 current.
    QStringList ascending = names;
    std::sort(ascending.begin(), ascending.end());
    clickHeader(form->GridEX1, 2);
    EXPECT_EQ(form->GridEX1->columnTexts(2), ascending);
    clickHeader(form->GridEX1, 2);
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    EXPECT_EQ(form->GridEX1->columnTexts(2), descending);
    // The first row shown carries the alphabetically last name.
    form->selectPage(1);
    const QPoint first = cellCentre(form->GridEX1, 1, 2);
    QTest::mousePress(form->GridEX1->viewport(), Qt::LeftButton, {}, first);
    QTest::mouseRelease(form->GridEX1->viewport(), Qt::LeftButton, {}, first);
    moveOver(form->Text1[2], Qt::NoButton);
    EXPECT_EQ(form->Text1[2]->text(), descending.first());
    clickHeader(form->GridEX1, 1);
    EXPECT_EQ(form->GridEX1->columnTexts(2), names);
    EXPECT_EQ(form->GridEX1->currentRowNumber(), 1);
    QTest::keyClick(form->GridEX1, Qt::Key_End);
    EXPECT_EQ(form->GridEX1->currentRowNumber(), 52);
    QTest::keyClick(form->GridEX1, Qt::Key_Home);
    EXPECT_EQ(form->GridEX1->currentRowNumber(), 1);

    // The hint follows the page: not on the pressure page.
    form->selectPage(3);
    EXPECT_FALSE(form->Label28->isVisibleTo(form));
    form->Command3->click();
    EXPECT_EQ(form->width(), narrow);
    EXPECT_FALSE(form->GridEX1->isVisibleTo(form));
    EXPECT_EQ(form->Command3->text(), "Show Species");
}

TEST_F(ReactionInputPickListTest, ANameDraggedIntoABoxFillsItAndUpdatesTheCaptions) {
    QApplication::clipboard()->setText("the user's clipboard");
    RDB *window = open(reactionDatabase("drag.mdb", {{{"O", "H2"}, {"H", "OH"}}}));
    ASSERT_NE(window, nullptr);
    RDB_InputForm *form = openForm(window, 1);
    ASSERT_NE(form, nullptr);
    form->Command3->click();
    setSlots(form, {"O", "", "", "H", "OH"});
    EXPECT_EQ(form->Label21->text(), "1/s");

    // Released over the list, the drag stays armed; a move over a page with the button held keeps
    // it; the next move over a slot drops the name.
    press(form, "H2");
    EXPECT_TRUE(form->DragOn);
    EXPECT_EQ(form->cursor().shape(), Qt::ArrowCursor);
    moveOver(form->Frame1[0], Qt::LeftButton, bareSpot(form->Frame1[0]));
    EXPECT_TRUE(form->DragOn);
    moveOver(form->Text1[1], Qt::NoButton);
    EXPECT_EQ(form->Text1[1]->text(), "H2");
    EXPECT_FALSE(form->DragOn);
    EXPECT_EQ(form->Label21->text(), "cm^3/mol s");
    EXPECT_EQ(QApplication::clipboard()->text(), "the user's clipboard");
    moveOver(form->Text1[2], Qt::NoButton);
    EXPECT_EQ(form->Text1[2]->text(), "");

    // A third-body box takes a name too.
    setSlots(form, {"H", "O2", "M", "HO2", "M"});
    EXPECT_TRUE(form->Text9[0]->isEnabled());
    form->selectPage(2);
    press(form, "N2");
    moveOver(form->Text9[0], Qt::NoButton);
    EXPECT_EQ(form->Text9[0]->text(), "N2");
    form->selectPage(1);

    // Moves over the bare window or a page without a button, or a release over the bare window,
    // end a drag without dropping.
    const std::function<void()> cancels[] = {
        [form] { moveOver(form, Qt::NoButton, bareSpot(form)); },
        [form] { moveOver(form->Frame1[0], Qt::NoButton, bareSpot(form->Frame1[0])); },
        [form] {
            const QPoint at = bareSpot(form);
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(form->mapToGlobal(at)),
                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(form, &release);
        },
    };
    for (const auto &cancel : cancels) {
        press(form, "CO");
        ASSERT_TRUE(form->DragOn);
        cancel();
        EXPECT_FALSE(form->DragOn);
        moveOver(form->Text1[1], Qt::NoButton);
        EXPECT_EQ(form->Text1[1]->text(), "O2");
    }

    // A press in the "No" column starts nothing; a disabled box takes no drop.
    press(form, "CO", 1);
    EXPECT_FALSE(form->DragOn);
    setSlots(form, {"O", "H2", "", "H", "OH"});
    form->selectPage(2);
    press(form, "CO");
    moveOver(form->Text9[1], Qt::NoButton);
    EXPECT_EQ(form->Text9[1]->text(), "");
    EXPECT_TRUE(form->DragOn);
    moveOver(form, Qt::NoButton, bareSpot(form));
    form->selectPage(1);

    // The whole gesture with the button held: the list keeps the mouse, the name falls where the
    // pointer goes.
    const int row = int(form->GridEX1->columnTexts(2).indexOf("CH4")) + 1;
    const QPoint at = cellCentre(form->GridEX1, row, 2);
    QTest::mousePress(form->GridEX1->viewport(), Qt::LeftButton, {}, at);
    EXPECT_TRUE(form->DragOn);
    EXPECT_NE(form->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseMove(form->Text1[2], form->Text1[2]->rect().center());
    EXPECT_EQ(form->Text1[2]->text(), "CH4");
    EXPECT_FALSE(form->DragOn);
    QTest::mouseRelease(form->GridEX1->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(form->Label21->text(), "cm^6/mol^2 s");
}

} // namespace
