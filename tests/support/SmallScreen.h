#pragma once
// A test that must see the program on a small screen, 800 x 600 pixels, runs itself again in a
// process of its own whose offscreen platform takes that screen from a configuration file (the
// platform's own screen is larger); and what of a window the user sees there, whole or cut.

#include "support/TempProgram.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <limits>

namespace SmallScreen {

inline const QSize Size(800, 600);

// True on the small screen: the test goes on there. False in the test as the runner started it,
// once its run on the small screen, in a process of its own, has ended; that run's failures are
// this test's failures. configFile: a file the screen's configuration may be written to.
inline bool here(const QString &configFile) {
    QScreen *screen = QGuiApplication::primaryScreen();
    if (screen->availableGeometry().size() == Size)
        return true;
    EXPECT_EQ(screen->geometry().topLeft(), QPoint(0, 0));
    TempProgram::writeAll(configFile, R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 800, "height": 600,
                                          "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + configFile);
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    const ::testing::TestInfo *self = ::testing::UnitTest::GetInstance()->current_test_info();
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=%1.%2").arg(self->test_suite_name(), self->name())});
    const bool ended = run.waitForFinished(100000);
    EXPECT_TRUE(ended) << "the run on the small screen did not end";
    const QByteArray output = run.readAll();
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output.toStdString();
    return false;
}

// The part of control that the user sees, in the control's own coordinates: its rectangle as every
// widget holding it leaves it (the view of a scrolling area among them) and as its window lies on
// the screen's room for windows. Across only: as far as sideways cuts go, whatever scrolls it up
// or down.
inline QRect seen(const QWidget *control, Qt::Orientations along = Qt::Horizontal | Qt::Vertical) {
    const auto clipAlong = [along](QRect clip) {
        constexpr int far = std::numeric_limits<int>::max() / 4;
        if (!(along & Qt::Vertical))
            clip = QRect(clip.left(), -far, clip.width(), 2 * far);
        if (!(along & Qt::Horizontal))
            clip = QRect(-far, clip.top(), 2 * far, clip.height());
        return clip;
    };
    QRect part = control->rect();
    QPoint origin(0, 0); // of control, in the coordinates of the widget holding it
    const QWidget *holder = control;
    while (!holder->isWindow()) {
        origin += holder->pos();
        holder = holder->parentWidget();
        part = part.intersected(clipAlong(holder->rect()).translated(-origin));
    }
    const QScreen *screen = holder->screen() ? holder->screen() : QGuiApplication::primaryScreen();
    const QPoint onScreen = holder->mapToGlobal(QPoint(0, 0)) + origin;
    return part.intersected(clipAlong(screen->availableGeometry()).translated(-onScreen));
}

// Whether the user sees the whole of control (across only: as far as sideways cuts go).
inline bool seenWhole(const QWidget *control, Qt::Orientations along = Qt::Horizontal | Qt::Vertical) {
    const QRect part = seen(control, along);
    const QRect whole = control->rect();
    return control->isVisible() &&
           (along & Qt::Horizontal ? part.left() == whole.left() && part.right() == whole.right() : true) &&
           (along & Qt::Vertical ? part.top() == whole.top() && part.bottom() == whole.bottom() : true);
}

// The area a message box's text scrolls in, or null when the text shows as Qt lays it out.
inline QScrollArea *textArea(QMessageBox *box) {
    auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    QWidget *view = label ? label->parentWidget() : nullptr;
    return view ? qobject_cast<QScrollArea *>(view->parentWidget()) : nullptr;
}

// What of a message box the user does not see whole: the box outside the screen's room, a button
// cut, its text cut sideways or cut short; a text that does not show whole must scroll (into
// view through the area around it). Empty when all of it is in reach.
inline QStringList notWhole(QMessageBox *box) {
    QStringList found;
    QTest::qWait(5);
    const QRect room = box->screen()->availableGeometry();
    if (!room.contains(box->frameGeometry()))
        found << QStringLiteral("the box at %1,%2 %3x%4")
                     .arg(box->frameGeometry().x())
                     .arg(box->frameGeometry().y())
                     .arg(box->frameGeometry().width())
                     .arg(box->frameGeometry().height());
    for (QAbstractButton *button : box->buttons())
        if (!seenWhole(button))
            found << QStringLiteral("the button \"%1\"").arg(button->text());
    auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (!label)
        return found << QStringLiteral("no text");
    QScrollArea *area = textArea(box);
    if (!seenWhole(label, Qt::Horizontal) && !(area && area->horizontalScrollBar()->isVisible()))
        found << QStringLiteral("the text, cut sideways");
    else if (label->height() < label->heightForWidth(label->width()))
        found << QStringLiteral("the text's last lines");
    else if (!seenWhole(label, Qt::Vertical) && !(area && area->verticalScrollBar()->isVisible()))
        found << QStringLiteral("the text, cut off");
    return found;
}

} // namespace SmallScreen
