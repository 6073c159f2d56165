// Forms grow to their texts: a control too small for its text takes the room it needs and moves
// what stands beyond it, the form keeps its margins, and nothing shrinks.

#include "common/widgets/FormFit.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

TEST(FormFit, ATooNarrowLabelWidensAndMovesItsRowOnAndTheFormKeepsItsMargin) {
    QDialog form;
    auto *label = new QLabel(QStringLiteral("From entire database, filter rows"), &form);
    auto *box = new QLineEdit(&form);
    auto *below = new QPushButton(QStringLiteral("OK"), &form);
    label->setGeometry(8, 8, 40, 20);
    box->setGeometry(56, 6, 100, 24);
    below->setGeometry(8, 60, 80, 28);
    form.setFixedSize(170, 100);

    FormFit::fit(&form);

    const int more = label->minimumSizeHint().width() - 40;
    ASSERT_GT(more, 0);
    EXPECT_EQ(label->geometry(), QRect(8, 8, 40 + more, 20));
    EXPECT_EQ(box->geometry(), QRect(56 + more, 6, 100, 24));
    EXPECT_EQ(below->pos(), QPoint(8, 60));
    EXPECT_EQ(form.size(), QSize(170 + more, 100));
    EXPECT_EQ(form.minimumSize(), form.maximumSize()) << "a fixed form stays fixed at its new size";
}

TEST(FormFit, AWrappedLabelTooLowPushesWhatLiesBelowAndRoomyFormsKeepTheirSizes) {
    QDialog form;
    auto *label = new QLabel(
        QStringLiteral("From entire database, filter valid reactions where reactants and products are "
                       "composed of the checked chemical elements."),
        &form);
    label->setWordWrap(true);
    label->setGeometry(8, 8, 200, 20);
    auto *button = new QPushButton(QStringLiteral("Filter"), &form);
    button->setGeometry(8, 40, 200, 40);
    form.resize(216, 90);

    FormFit::fit(&form);

    const int needs = label->heightForWidth(200);
    ASSERT_GT(needs, 20);
    EXPECT_EQ(label->geometry(), QRect(8, 8, 200, needs));
    EXPECT_EQ(button->geometry(), QRect(8, 40 + needs - 20, 200, 40));
    EXPECT_EQ(form.size(), QSize(216, 90 + needs - 20));

    // Fitted once more, nothing moves: the room is there, and more room is never taken away.
    FormFit::fit(&form);
    EXPECT_EQ(label->geometry(), QRect(8, 8, 200, needs));
    EXPECT_EQ(form.size(), QSize(216, 90 + needs - 20));
}

TEST(FormFit, ALaidOutFormNarrowerThanItsHintTakesTheHeightItsWrappedTextNeeds) {
    QDialog form;
    auto *layout = new QVBoxLayout(&form);
    auto *help = new QLabel(
        QStringLiteral("Move the table cursor to a row with species for which you want to plot functions, and "
                       "double click the row header. To add the functions to an existing chart, hold down the "
                       "'Ctrl' key and double click the row header."),
        &form);
    help->setWordWrap(true);
    layout->addWidget(help);
    layout->addWidget(new QPushButton(QStringLiteral("OK"), &form));
    layout->activate();
    // Narrower than the hint, as a screen's limit leaves it, at the height of the hint's width.
    const int width = form.sizeHint().width() / 2;
    form.resize(width, layout->totalHeightForWidth(form.sizeHint().width()));
    const int needs = layout->totalHeightForWidth(width);
    ASSERT_GT(needs, form.height());

    FormFit::fit(&form);
    EXPECT_EQ(form.size(), QSize(width, needs));

    form.resize(width, needs + 50);
    FormFit::fit(&form);
    EXPECT_EQ(form.size(), QSize(width, needs + 50)) << "a taller form is left as it is";
}

} // namespace
