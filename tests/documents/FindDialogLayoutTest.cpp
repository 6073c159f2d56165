// The find and replace dialog as the user sees it: its captions whole, its size that of its
// content, with no empty band below the last row.

#include "TextWindowFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {

using FindDialogLayout = TextWindowFixture;

TEST_F(FindDialogLayout, CaptionsShowWholeAndTheDialogFitsItsContent) {
    newDocument();
    RES_FIND *dialog = RES_FIND::showDialog();
    ASSERT_NE(dialog, nullptr);
    QTest::qWait(1);

    struct Caption {
        QWidget *control;
        QString text;
    };
    const QList<Caption> captions = {
        {dialog->Label1, "Find What:"},
        {dialog->Label2, "Replace With:"},
        {dialog->Check1, "Find Whole Word Only"},
        {dialog->Check2, "Match Case"},
        {dialog->Command1, "Find Next"},
        {dialog->Command2, "Cancel"},
        {dialog->Command3, "Replace"},
        {dialog->Command4, "Replace All"},
    };
    QRect content;
    for (const Caption &c : captions) {
        SCOPED_TRACE(c.text.toStdString());
        QString shown;
        if (auto *label = qobject_cast<QLabel *>(c.control))
            shown = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(c.control))
            shown = button->text();
        EXPECT_EQ(shown, c.text);
        // The whole caption fits: nothing of it, such as the colon of a label, is cut off.
        EXPECT_GE(c.control->width(), c.control->sizeHint().width());
        EXPECT_GE(c.control->height(), c.control->sizeHint().height());
        EXPECT_TRUE(dialog->rect().contains(c.control->geometry()));
        content |= c.control->geometry();
    }
    for (QLineEdit *box : {dialog->Text1, dialog->Text2}) {
        EXPECT_TRUE(dialog->rect().contains(box->geometry()));
        content |= box->geometry();
    }

    // Only the usual dialog margin lies between the controls and the dialog's edges.
    const int bottomMargin = dialog->style()->pixelMetric(QStyle::PM_LayoutBottomMargin, nullptr, dialog);
    const int rightMargin = dialog->style()->pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, dialog);
    EXPECT_LE(dialog->height() - 1 - content.bottom(), bottomMargin + 2);
    EXPECT_LE(dialog->width() - 1 - content.right(), rightMargin + 2);
    if (dialog->layout()) {
        EXPECT_LE(dialog->height(), dialog->layout()->sizeHint().height() + 2);
    }
}

} // namespace
