#include "common/widgets/MSGFORM.h"

#include "common/state/ErrorTrap.h"
#include "common/widgets/FormFit.h"
#include "common/state/Globals.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

namespace {
int px(int twips) { return twips / 15; }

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
    Label2 = makeLabel("Label2", courier, 480, 8412, 1212);
    Label3 = makeLabel("Label3", arial, 1920, 7932, 252);
    Label3->setWordWrap(true);

    Check1 = new QCheckBox(QStringLiteral("Do not show this window again"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(px(360), px(2520), px(3240), px(372));

    auto makeButton = [this](const char *name, const QString &caption, int left) {
        auto *button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoDefault(false);
        button->setGeometry(px(left), px(2520), px(1212), px(372));
        return button;
    };
    Command1 = makeButton("Command1", QStringLiteral("Yes"), 3720);
    Command2 = makeButton("Command2", QStringLiteral("No"), 5160);
    Command3 = makeButton("Command3", QStringLiteral("Cancel"), 6600);

    connect(Command1, &QPushButton::clicked, this, [this] { answer(1); });
    connect(Command2, &QPushButton::clicked, this, [this] { answer(7); });
    connect(Command3, &QPushButton::clicked, this, [this] { answer(2); });
    connect(Check1, &QCheckBox::toggled, this, [](bool on) { Globals::MsgFormNoShow = on; });

    // Load: errors skipped statement by statement.
    ErrorTrap::skip([this] {
        while (const QCursor *cursor = QApplication::overrideCursor()) {
            savedPointer.prepend(*cursor);
            QApplication::restoreOverrideCursor();
        }
    });
    Globals::MsgFormAnswer = 2;
    Globals::MsgFormNoShow = false;
    ErrorTrap::skip([this] {
        if (QWidget *main = mainWindow())
            move(main->geometry().left() + px(2000), main->geometry().top() + px(1500));
    });
}

MSGFORM::~MSGFORM() { restorePointer(); }

void MSGFORM::setOption(long option) {
    Label2->setFrameStyle(option != 0 ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
}

void MSGFORM::fitTexts() {
    QScreen *where = QGuiApplication::screenAt(pos());
    if (!where)
        where = QGuiApplication::primaryScreen();
    const QRect screen = where ? where->availableGeometry() : QRect(0, 0, 1024, 768);
    // Room taken by everything but the block: the texts above and below it, the bottom row and
    // the margins; a title bar's worth kept free for the window frame.
    const int left = px(240);
    const int below = px(1920 - 480 - 1212) + px(600) + px(372) + px(3240 - 2520 - 372);
    const int frame = px(450);
    const QSize wanted = Label2->sizeHint().expandedTo(QSize(px(8412), px(1212)));
    const int blockWidth = std::min(wanted.width(), screen.width() - 2 * left - frame);
    // The message above the block takes every line it wraps to; the block starts below it.
    Label1->setGeometry(left, px(120), blockWidth, std::max(px(372), Label1->heightForWidth(blockWidth)));
    const int blockTop = std::max(px(480), Label1->y() + Label1->height());
    const QSize block(blockWidth, std::min(wanted.height(), screen.height() - blockTop - below - frame));

    Label2->setGeometry(left, blockTop, block.width(), block.height());
    const int label3Top = blockTop + block.height() + px(1920 - 480 - 1212);
    Label3->setGeometry(left, label3Top, block.width() - px(480), px(252));
    Label3->resize(Label3->width(), FormFit::textRoom(Label3).height());
    const int rowTop = label3Top + Label3->height() + px(600 - 252);
    // The check box takes its text's room in the user's font; the buttons keep their spacing
    // beyond it.
    const QSize check = FormFit::textRoom(Check1);
    Check1->setGeometry(px(360), rowTop, check.width(), std::max(px(372), check.height()));
    const int shift = std::max(0, Check1->x() + Check1->width() + px(120) - px(3720));
    int rowHeight = std::max(Check1->height(), px(372));
    int buttonsRight = 0;
    for (auto [button, designLeft] : {std::pair{Command1, 3720}, {Command2, 5160}, {Command3, 6600}}) {
        const QSize room = FormFit::textRoom(button);
        button->setGeometry(px(designLeft) + shift, rowTop, px(1212), std::max(px(372), room.height()));
        rowHeight = std::max(rowHeight, button->height());
        buttonsRight = button->x() + button->width();
    }
    setFixedSize(std::max({px(8892), 2 * left + block.width(), buttonsRight + px(240)}),
                 rowTop + rowHeight + px(3240 - 2520 - 372));

    // Kept on the screen when the larger window would run over its edge.
    const int lastX = std::max(screen.left(), screen.left() + screen.width() - width());
    const int lastY = std::max(screen.top(), screen.top() + screen.height() - height() - frame);
    move(std::clamp(x(), screen.left(), lastX), std::clamp(y(), screen.top(), lastY));
}

void MSGFORM::answer(long value) {
    Globals::MsgFormAnswer = value;
    done(value == 1 ? QDialog::Accepted : QDialog::Rejected);
}

void MSGFORM::done(int result) {
    restorePointer();
    QDialog::done(result);
}

void MSGFORM::restorePointer() {
    if (pointerRestored)
        return;
    pointerRestored = true;
    for (const QCursor &cursor : savedPointer)
        QApplication::setOverrideCursor(cursor);
}
