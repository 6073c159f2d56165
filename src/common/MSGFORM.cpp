/*
 * A modal message window with three texts, a "Do not show this window again" check box and Yes, NO
 * and Cancel buttons. Each button stores its own number in Globals::MsgFormAnswer before the
 * dialog closes, and the check box writes Globals::MsgFormNoShow as it toggles. The constructor
 * resets both globals and takes the application's whole override-cursor stack down while the
 * window is up. restorePointer puts that stack back exactly once, from done or from the
 * destructor, whichever comes first.
 */
#include "common/MSGFORM.h"

#include "common/ErrorTrap.h"
#include "common/Globals.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

namespace {
// Sizes are given in twips, 15 to a pixel by integer division: 8892 gives 592.
int px(int twips) { return twips / 15; }

// Found by object name among the top-level widgets; null when no such window exists, and then the
// dialog is not moved.
QWidget *mainWindow() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("MDIForm1"))
            return w;
    return nullptr;
}
} // namespace

MSGFORM::MSGFORM(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("MSGFORM"));
    setWindowTitle(QStringLiteral("QUORVEL"));
    // Fixed at 592 by 216 pixels; the labels and buttons below are laid out absolutely inside that
    // size.
    setFixedSize(px(8892), px(3240));

    QFont arial(QStringLiteral("Arial"));
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);
    courier.setFixedPitch(true);

    // The texts come from the files being read: shown as they stand, never as markup.
    auto makeLabel = [this](const char *name, const QFont &font, int top, int width, int height) {
        auto *label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setFont(font);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setGeometry(px(240), px(top), px(width), px(height));
        return label;
    };
    Label1 = makeLabel("Label1", arial, 120, 8412, 372);
    Label1->setWordWrap(true);
    // Label2 uses a fixed-pitch font so that text laid out in columns stays aligned.
    Label2 = makeLabel("Label2", courier, 480, 8412, 1212);
    Label3 = makeLabel("Label3", arial, 1920, 7932, 252);
    Label3->setWordWrap(true);

    Check1 = new QCheckBox(QStringLiteral("Do not show this window again"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(px(360), px(2520), px(3240), px(372));

    auto makeButton = [this](const char *name, const QString &caption, int left) {
        auto *button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        // No button becomes the default when it takes focus.
        button->setAutoDefault(false);
        button->setGeometry(px(left), px(2520), px(1212), px(372));
        return button;
    };
    Command1 = makeButton("Command1", QStringLiteral("Yes"), 3720);
    Command2 = makeButton("Command2", QStringLiteral("NO"), 5160);
    Command3 = makeButton("Command3", QStringLiteral("Cancel"), 6600);

    // Only Yes accepts the dialog; NO and Cancel both reject it and differ only in the stored
    // answer.
    connect(Command1, &QPushButton::clicked, this, [this] { answer(1); });
    connect(Command2, &QPushButton::clicked, this, [this] { answer(7); });
    connect(Command3, &QPushButton::clicked, this, [this] { answer(2); });
    connect(Check1, &QCheckBox::toggled, this, [](bool on) { Globals::MsgFormNoShow = on; });

    // Load: errors skipped statement by statement.
    ErrorTrap::skip([this] {
        // Each popped cursor is prepended, so the list runs from the bottom of the stack to the
        // top. For a stack of Wait under Cross, popping gives [Cross] and then [Wait, Cross].
        // restorePointer pushes Wait and then Cross, which rebuilds the original order.
        while (const QCursor *cursor = QApplication::overrideCursor()) {
            savedPointer.prepend(*cursor);
            QApplication::restoreOverrideCursor();
        }
    });
    // The default is 2, the Cancel value, so closing the window any other way reads as Cancel.
    Globals::MsgFormAnswer = 2;
    Globals::MsgFormNoShow = false;
    ErrorTrap::skip([this] {
        // Placed 133 pixels right of and 100 pixels below the main window's top left corner.
        if (QWidget *main = mainWindow())
            move(main->geometry().left() + px(2000), main->geometry().top() + px(1500));
    });
}

MSGFORM::~MSGFORM() { restorePointer(); }

void MSGFORM::setOption(long option) {
    // Any nonzero option draws a plain box around Label2.
    Label2->setFrameStyle(option != 0 ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
}

void MSGFORM::answer(long value) {
    Globals::MsgFormAnswer = value;
    done(value == 1 ? QDialog::Accepted : QDialog::Rejected);
}

// Every way of closing the dialog passes through done, so the pointer comes back as soon as the
// window closes and not only when the object is destroyed.
void MSGFORM::done(int result) {
    restorePointer();
    QDialog::done(result);
}

void MSGFORM::restorePointer() {
    // The guard stops the destructor, which runs after done, from pushing the saved cursors a
    // second time.
    if (pointerRestored)
        return;
    pointerRestored = true;
    for (const QCursor &cursor : savedPointer)
        QApplication::setOverrideCursor(cursor);
}
