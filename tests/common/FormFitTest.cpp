// Forms grow to their texts: a control too small for its text takes the room it needs and moves
// what stands beyond it, the form keeps its margins, and nothing shrinks. Pages shown one at a
// time are fitted although hidden, controls side by side that grow move what follows by the most
// one of them needs, and a box takes a line of its font's height before anything is typed.

#include "common/widgets/FormFit.h"
#include "support/WholeText.h"

#include <QDialog>
#include <QFont>
#include <QFrame>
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


QLabel *label(QWidget *parent, const QString &text, int x, int y, int w) {
    auto *l = new QLabel(text, parent);
    l->setGeometry(x, y, w, 12);
    return l;
}

class FormFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        form.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
        form.setFixedSize(300, 200);
    }
    QDialog form;
};

TEST_F(FormFitTest, HiddenPagesAreFittedAndTakeTheRoomOfTheLargest) {
    QFrame *pages[2];
    for (QFrame *&page : pages) {
        page = new QFrame(&form);
        page->setGeometry(10, 10, 200, 60);
    }
    label(pages[0], QStringLiteral("Short"), 5, 5, 60);
    QLabel *wide = label(pages[1], QStringLiteral("A caption much wider than its designed room"), 5, 5, 60);
    auto *below = new QLabel(QStringLiteral("OK"), &form);
    below->setGeometry(10, 80, 40, 20);
    pages[1]->hide();
    FormFit::fit(&form);

    EXPECT_GE(wide->width(), wide->minimumSizeHint().width());
    EXPECT_EQ(pages[1]->geometry(), pages[0]->geometry());
    EXPECT_GE(pages[0]->width(), wide->x() + wide->width());
    pages[0]->hide();
    pages[1]->show();
    form.show();
    EXPECT_TRUE(WholeText::cuts(&form).isEmpty()) << WholeText::cuts(&form).join('\n').toStdString();
    EXPECT_GE(below->y(), pages[1]->y() + pages[1]->height());
}

TEST_F(FormFitTest, ControlsSideBySideMoveWhatFollowsByTheLargestGrowth) {
    // Two rows of captions in one column, each too narrow; a box right of them.
    QLabel *first = label(&form, QStringLiteral("Molecular"), 5, 5, 30);
    QLabel *second = label(&form, QStringLiteral("Weight"), 5, 25, 30);
    first->resize(30, 20);
    second->resize(30, 20);
    auto *box = new QLineEdit(&form);
    box->setGeometry(40, 5, 80, 40);
    // Three captions in one row; a caption below them.
    QLabel *row[3];
    for (int i = 0; i < 3; ++i)
        row[i] = label(&form, QStringLiteral("n"), 5 + 40 * i, 60, 30);
    QLabel *under = label(&form, QStringLiteral("cal/mol"), 5, 74, 120);
    FormFit::fit(&form);

    const int growth = std::max(first->width() - 30, second->width() - 30);
    EXPECT_EQ(box->x(), 40 + growth);
    const int taller = row[0]->height() - 12;
    EXPECT_GT(taller, 0);
    EXPECT_EQ(under->y(), 74 + taller);
    form.show();
    EXPECT_TRUE(WholeText::cuts(&form).isEmpty()) << WholeText::cuts(&form).join('\n').toStdString();
}

TEST_F(FormFitTest, AnEmptyBoxTakesALineOfItsFont) {
    auto *empty = new QLineEdit(&form);
    empty->setGeometry(5, 5, 80, 16);
    auto *next = new QLineEdit(&form);
    next->setGeometry(5, 25, 80, 16);
    FormFit::fit(&form);

    empty->setText(QStringLiteral("H2O"));
    next->setText(QStringLiteral("OH"));
    form.show();
    EXPECT_TRUE(WholeText::cuts(&form).isEmpty()) << WholeText::cuts(&form).join('\n').toStdString();
    EXPECT_EQ(empty->height(), next->height());
    EXPECT_GE(next->y(), empty->y() + empty->height());
}

} // namespace
