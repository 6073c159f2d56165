// A form placed by fixed positions grows to the texts of its controls in a large font: pages shown
// one at a time are fitted although hidden, controls side by side that grow move what follows by
// the most one of them needs, and a box takes a line of its font's height before anything is typed.

#include "common/widgets/FormFit.h"
#include "support/WholeText.h"

#include <QDialog>
#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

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
