#include "common/widgets/MSGFORM.h"

#include "common/state/ErrorTrap.h"
#include "common/widgets/FormFit.h"
#include "common/state/Globals.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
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
    // The block is shown whole where the screen has room for it, and scrolls where it has not.
    block = new QScrollArea(this);
    block->setObjectName(QStringLiteral("Frame2"));
    block->setFrameShape(QFrame::NoFrame);
    block->setGeometry(Label2->geometry());
    Label2->move(0, 0);
    block->setWidget(Label2);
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
    const int frame = px(450);
    const QSize wanted = Label2->sizeHint().expandedTo(QSize(px(8412), px(1212)));
    Label2->resize(wanted);
    // The block takes the screen's width at most, and the height the rest of the window leaves it;
    // a scroll bar it needs takes its room beside or below the block.
    const int bar = block->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, block);
    const int widest = screen.width() - 2 * left - frame;
    bool across = wanted.width() > widest;
    QSize view(std::min(wanted.width(), widest), wanted.height() + (across ? bar : 0));
    // The message above the block takes every line it wraps to; the block starts below it.
    const auto placeMessage = [&] {
        Label1->setGeometry(left, px(120), view.width(), std::max(px(372), Label1->heightForWidth(view.width())));
        return std::max(px(480), Label1->y() + Label1->height());
    };
    int blockTop = placeMessage();
    // Label3, the bottom row and the margins below the block.
    const QSize check = FormFit::textRoom(Check1);
    int rowHeight = std::max({Check1->height(), check.height(), px(372)});
    for (QPushButton *button : {Command1, Command2, Command3})
        rowHeight = std::max(rowHeight, FormFit::textRoom(button).height());
    Label3->resize(view.width() - px(480), px(252));
    const int below = px(1920 - 480 - 1212) + FormFit::textRoom(Label3).height() + px(600 - 252) + rowHeight +
                      px(3240 - 2520 - 372);
    const int tallest = std::max(3 * Label2->fontMetrics().lineSpacing(), screen.height() - blockTop - below - frame);
    if (view.height() > tallest) {
        view.setHeight(tallest);
        if (!across) {
            view.setWidth(std::min(wanted.width() + bar, widest));
            across = wanted.width() + bar > widest;
            blockTop = placeMessage();
        }
    }
    block->setGeometry(left, blockTop, view.width(), view.height());

    const int label3Top = blockTop + view.height() + px(1920 - 480 - 1212);
    Label3->setGeometry(left, label3Top, view.width() - px(480), px(252));
    Label3->resize(Label3->width(), FormFit::textRoom(Label3).height());
    const int rowTop = label3Top + Label3->height() + px(600 - 252);
    // The check box and the buttons take their texts' room in the user's font; the buttons keep
    // their spacing beyond the check box and one another.
    Check1->setGeometry(px(360), rowTop, check.width(), std::max(px(372), check.height()));
    int next = Check1->x() + Check1->width() + px(120);
    for (auto [button, designLeft] : {std::pair{Command1, 3720}, {Command2, 5160}, {Command3, 6600}}) {
        const QSize room = FormFit::textRoom(button);
        const int x = std::max(px(designLeft), next);
        button->setGeometry(x, rowTop, std::max(px(1212), room.width()), std::max(px(372), room.height()));
        next = x + button->width() + px(1440 - 1212);
    }
    setFixedSize(std::max({px(8892), 2 * left + view.width(), Command3->x() + Command3->width() + px(240)}),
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
