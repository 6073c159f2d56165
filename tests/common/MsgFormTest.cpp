/*
 * Tests the three-text message form opened by Module1::ShowMessageForm: its labels, fonts and
 * buttons, its layout for record blocks and long messages, and the answer and check-box state it
 * leaves in Globals. Each test queues a handler with Prompt::Script::modal that receives the open
 * dialog, reads or clicks its named children and closes it. The checks run after ShowMessageForm
 * returns. SetUp puts values into both globals that the form has to overwrite, so a test can tell
 * whether the form wrote them.
 */
#include "common/state/Globals.h"
#include "common/widgets/MSGFORM.h"
#include "common/widgets/Prompt.h"
#include "common/widgets/StandardDialogs.h"
#include "support/SmallScreen.h"
#include "support/TempProgram.h"
#include "support/WholeText.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

class MsgFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        Prompt::Script::reset();
        Prompt::Script::enable();
        Globals::MsgFormAnswer = -9999;
        Globals::MsgFormNoShow = true;
    }
    void TearDown() override {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
};

// Finds a child of the dialog by object name. When it is missing, this records a failure naming it
// and returns null.
template <class T> T *child(QDialog *d, const char *name) {
    T *w = d->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

TEST_F(MsgFormTest, ShowsTheThreeTextsAndTheButtons) {
    QString caption, t1, t2, t3, check, yes, no, cancel;
    bool fixedPitch = false;
    QString family2;
    Qt::TextFormat format = Qt::AutoText;
    Prompt::Script::modal([&](QDialog *d) {
        caption = d->windowTitle();
        t1 = child<QLabel>(d, "Label1")->text();
        t2 = child<QLabel>(d, "Label2")->text();
        t3 = child<QLabel>(d, "Label3")->text();
        // The record text must show exactly as typed, so the label must not read the bold tags as
        // rich text.
        format = child<QLabel>(d, "Label2")->textFormat();
        family2 = child<QLabel>(d, "Label2")->font().family();
        // Record lines must line up in their columns: narrow and wide letters take one width.
        const QFontMetrics metrics(child<QLabel>(d, "Label2")->font());
        fixedPitch = metrics.horizontalAdvance(QStringLiteral("iiii")) ==
                     metrics.horizontalAdvance(QStringLiteral("MMMM"));
        check = child<QCheckBox>(d, "Check1")->text();
        yes = child<QPushButton>(d, "Command1")->text();
        no = child<QPushButton>(d, "Command2")->text();
        cancel = child<QPushButton>(d, "Command3")->text();
        QTest::mouseClick(child<QPushButton>(d, "Command1"), Qt::LeftButton);
    });
    Module1::ShowMessageForm("Species rejected:", "<b>H2O  G 300 5000</b>", "Continue data input?", 1);
    EXPECT_EQ(caption, "QUORVEL");
    EXPECT_EQ(t1, "Species rejected:");
    EXPECT_EQ(t2, "<b>H2O  G 300 5000</b>");
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(family2, "Courier New");
    EXPECT_TRUE(fixedPitch);
    EXPECT_EQ(t3, "Continue data input?");
    EXPECT_EQ(check, "Do not show this window again");
    EXPECT_EQ(yes, "Yes");
    EXPECT_EQ(no, "No");
    EXPECT_EQ(cancel, "Cancel");
    EXPECT_EQ(Globals::MsgFormAnswer, 1);
    EXPECT_FALSE(Globals::MsgFormNoShow);
}

// The block of a rejected record as the paste shows it: a blank line, the four 80-column lines
// of the record, each closed by CR LF. Every line must be visible to its last column, and the
// question below the block must not cover it.
TEST_F(MsgFormTest, RecordBlockShowsEveryLineAtFullWidth) {
    // Reads the published thermo data and drops every CR, so the lines split on LF alone. The
    // first line of exactly 80 columns whose last column is '1' is taken, together with the three
    // lines after it, as one record.
    const QStringList file =
        QString::fromLatin1(TempProgram::readAll(TempProgram::publishedData("gri30/thermo30.dat")))
            .remove('\r')
            .split('\n');
    QStringList record;
    for (qsizetype i = 0; i + 3 < file.size() && record.isEmpty(); ++i)
        if (file[i].size() == 80 && file[i][79] == '1')
            record = file.mid(i, 4);
    ASSERT_EQ(record.size(), 4);
    // Rebuilds the block as the paste holds it: a leading CR LF, which gives the blank line, then
    // the four lines, each closed by CR LF.
    const QString block = "\r\n" + record.join("\r\n") + "\r\n";

    // The last argument is tried with both values, because the layout must hold either way.
    for (long option : {1L, 0L}) {
        SCOPED_TRACE(option);
        QRect textArea, labelRect, windowRect, belowRect;
        int lineSpacing = 0, widest = 0;
        bool seenWhole = false;
        Prompt::Script::modal([&](QDialog *d) {
            QLabel *label = child<QLabel>(d, "Label2");
            const QFontMetrics metrics(label->font());
            lineSpacing = metrics.lineSpacing();
            for (const QString &line : record)
                widest = std::max(widest, metrics.horizontalAdvance(line));
            textArea = label->contentsRect();
            labelRect = QRect(label->mapTo(d, QPoint(0, 0)), label->size());
            // Nothing of it scrolled out of view: the screen has room for the whole block.
            seenWhole = SmallScreen::seenWhole(label);
            windowRect = d->rect();
            belowRect =
                child<QLabel>(d, "Label3")->geometry().united(child<QPushButton>(d, "Command1")->geometry());
            d->close();
        });
        Module1::ShowMessageForm("Error in the record of the species:", block, "Continue data input?",
                                 option);
        // The blank line and the four record lines, each at its full width.
        EXPECT_GE(textArea.height(), 5 * lineSpacing);
        EXPECT_GE(textArea.width(), widest);
        EXPECT_TRUE(windowRect.contains(labelRect)) << labelRect.right() << " " << windowRect.right();
        EXPECT_TRUE(seenWhole);
        // The question and the Yes button must start below the block's bottom edge, so they cannot
        // cover it.
        EXPECT_GE(belowRect.top(), labelRect.bottom());
    }
}

// A message of two lines and more above the block (a refused name, said whole) shows every line:
// its label is as tall as its wrapped text, and the block starts below it.
TEST_F(MsgFormTest, MessageOfSeveralLinesShowsAboveTheBlock) {
    const QString name = QStringLiteral("ABCDEFGHIJKLMNOPQ");
    const QString message =
        QStringLiteral("The species name '%1' of the record below is refused because it is longer than the "
                       "THERMO table holds: a species name has at most 16 characters.")
            .arg(name);
    // Two font families at three sizes are tried. The application font is set before the form is
    // built so that its layout follows these metrics, and the saved font is put back after each
    // form.
    for (const char *family : {"DejaVu Sans", "Arial"})
        for (int points : {8, 10, 12}) {
            SCOPED_TRACE(std::string(family) + " " + std::to_string(points));
            const QFont saved = QApplication::font();
            QApplication::setFont(QFont(QString::fromLatin1(family), points));
            QRect message1, block;
            int needed = 0, line = 0;
            QStringList cuts;
            Prompt::Script::modal([&](QDialog *d) {
                QLabel *label = child<QLabel>(d, "Label1");
                message1 = label->geometry();
                // heightForWidth gives the height the wrapped message needs at the label's real
                // width; the label must be at least that tall.
                needed = label->heightForWidth(label->width());
                line = label->fontMetrics().lineSpacing();
                QLabel *block2 = child<QLabel>(d, "Label2");
                block = QRect(block2->mapTo(d, QPoint(0, 0)), block2->size());
                // WholeText::cuts lists texts in the dialog that are shown cut off; the test
                // expects the list to be empty.
                cuts = WholeText::cuts(d);
                d->close();
            });
            // The name has 17 characters, one more than the message says the table holds, and the
            // message is long enough to wrap.
            Module1::ShowMessageForm(message, "\r\n" + name + "      G 300 5000\r\n", "Continue data input?", 1);
            QApplication::setFont(saved);
            EXPECT_GE(message1.height(), needed);
            // Needing more than one line spacing proves the message really wraps at this font;
            // without that, the layout checks would prove nothing.
            EXPECT_GT(needed, line + 1) << "the message should take two lines";
            EXPECT_LE(message1.bottom(), block.top()) << "the block covers the message";
            EXPECT_TRUE(cuts.isEmpty()) << cuts.join('\n').toStdString();
        }
}

TEST_F(MsgFormTest, AnswersByButtonAndCloseBox) {
    struct Case {
        const char *button; // nullptr: the close box
        long answer;
    };
    // Yes answers 1, No 7 and Cancel 2, and closing the window by its close box counts as Cancel.
    const Case cases[] = {{"Command1", 1}, {"Command2", 7}, {"Command3", 2}, {nullptr, 2}};
    for (const Case &c : cases) {
        Globals::MsgFormAnswer = -9999;
        Prompt::Script::modal([&](QDialog *d) {
            if (c.button)
                QTest::mouseClick(child<QPushButton>(d, c.button), Qt::LeftButton);
            else
                d->close();
        });
        Module1::ShowMessageForm("a", "b", "c", 1);
        EXPECT_EQ(Globals::MsgFormAnswer, c.answer) << (c.button ? c.button : "close box");
    }
}

TEST_F(MsgFormTest, CheckBoxThenNoAndTheNextQuestionStartsCleared) {
    Prompt::Script::modal([](QDialog *d) {
        QTest::mouseClick(child<QCheckBox>(d, "Check1"), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(d, "Command2"), Qt::LeftButton);
    });
    Module1::ShowMessageForm("a", "b", "c", 1);
    EXPECT_EQ(Globals::MsgFormAnswer, 7);
    EXPECT_TRUE(Globals::MsgFormNoShow);

    // The second form must open with the box unchecked, MsgFormAnswer already 2 and MsgFormNoShow
    // false, whatever the first form left. Closing it keeps those values.
    bool checkedAtStart = true;
    long answerAtStart = 0;
    bool noShowAtStart = true;
    Prompt::Script::modal([&](QDialog *d) {
        checkedAtStart = child<QCheckBox>(d, "Check1")->isChecked();
        answerAtStart = Globals::MsgFormAnswer;
        noShowAtStart = Globals::MsgFormNoShow;
        d->close();
    });
    Module1::ShowMessageForm("a", "b", "c", 1);
    EXPECT_FALSE(checkedAtStart);
    EXPECT_EQ(answerAtStart, 2);
    EXPECT_FALSE(noShowAtStart);
    EXPECT_EQ(Globals::MsgFormAnswer, 2);
    EXPECT_FALSE(Globals::MsgFormNoShow);
}

TEST_F(MsgFormTest, DefaultPointerInsideHourglassAgainAfter) {
    // The wait cursor is pushed before the form: while the form is open the default pointer must
    // show, and afterwards the wait cursor must be back.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool defaultInside = false;
    Prompt::Script::modal([&](QDialog *d) {
        defaultInside = QApplication::overrideCursor() == nullptr;
        QTest::mouseClick(child<QPushButton>(d, "Command3"), Qt::LeftButton);
    });
    Module1::ShowMessageForm("a", "b", "c", 1);
    EXPECT_TRUE(defaultInside);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

} // namespace
