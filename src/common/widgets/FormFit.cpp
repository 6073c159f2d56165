#include "common/widgets/FormFit.h"
#include "common/widgets/ScreenFit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QBoxLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QHash>
#include <algorithm>

namespace {

bool fitted(const QWidget *control) {
    return !control->isWindow() && !qobject_cast<const QAbstractItemView *>(control->parentWidget());
}

using Geometries = QHash<QWidget *, QRect>;

QList<QWidget *> placedChildren(QWidget *holder) {
    QList<QWidget *> controls;
    for (QObject *child : holder->children()) {
        auto *control = qobject_cast<QWidget *>(child);
        if (control && fitted(control) && !control->isHidden())
            controls << control;
    }
    return controls;
}

// The size that keeps the holder's right and bottom margins around what it now holds.
QSize keepingMargins(QWidget *holder, const Geometries &before) {
    int right = -1, bottom = -1, rightBefore = -1, bottomBefore = -1;
    for (QWidget *control : placedChildren(holder)) {
        const QRect was = before.value(control, control->geometry());
        right = std::max(right, control->geometry().right());
        bottom = std::max(bottom, control->geometry().bottom());
        rightBefore = std::max(rightBefore, was.right());
        bottomBefore = std::max(bottomBefore, was.bottom());
    }
    const QSize was = before.value(holder, holder->geometry()).size();
    if (right < 0)
        return holder->size();
    return holder->size().expandedTo(QSize(right + 1 + std::max(0, was.width() - 1 - rightBefore),
                                           bottom + 1 + std::max(0, was.height() - 1 - bottomBefore)));
}

// Grows each control along one axis to what it wants, in the order of their near edges; what lies
// beyond a control's far edge moves on by as much. Room already added within a control's span (by
// a neighbour beside it that grew) moved what lies beyond it too: controls side by side that grow
// move what follows by the most one of them needs, not by the sum.
void growAlong(QList<QWidget *> order, const QHash<QWidget *, QSize> &wants, Qt::Orientation axis) {
    const bool across = axis == Qt::Horizontal;
    const auto start = [across](const QWidget *w) { return across ? w->x() : w->y(); };
    const auto length = [across](const QWidget *w) { return across ? w->width() : w->height(); };
    std::sort(order.begin(), order.end(), [&](QWidget *a, QWidget *b) { return start(a) < start(b); });
    struct Added {
        int at;
        int amount;
    };
    QList<Added> added;
    for (QWidget *control : order) {
        const QSize want = wants.value(control);
        const int more = (across ? want.width() : want.height()) - length(control);
        if (more <= 0)
            continue;
        const int near = start(control);
        const int edge = near + length(control);
        int shift = more;
        for (const Added &room : added)
            if (room.at - 2 > near && room.at <= edge + 2)
                shift -= room.amount;
        control->resize(control->size() + (across ? QSize(more, 0) : QSize(0, more)));
        if (shift <= 0)
            continue;
        for (QWidget *other : order)
            if (other != control && start(other) >= edge - 2)
                other->move(other->pos() + (across ? QPoint(shift, 0) : QPoint(0, shift)));
        for (Added &room : added)
            if (room.at >= edge)
                room.at += shift;
        added.append({edge, shift});
    }
}

// Grows the controls of holder (what they hold first) and moves their neighbours on.
void fitChildren(QWidget *holder, const Geometries &before) {
    const QList<QWidget *> controls = placedChildren(holder);
    // Pages shown one at a time in one place (the frames under a tab strip): the hidden ones are
    // fitted too, and all of them take the room the largest needs.
    QHash<QWidget *, QList<QWidget *>> stacked;
    for (QObject *child : holder->children()) {
        auto *page = qobject_cast<QWidget *>(child);
        if (!page || !fitted(page) || !page->isHidden() || placedChildren(page).isEmpty())
            continue;
        for (QWidget *shown : controls)
            if (shown->geometry() == page->geometry() && !shown->layout()) {
                stacked[shown] << page;
                break;
            }
    }
    QHash<QWidget *, QSize> wants;
    for (QWidget *control : controls) {
        QSize want = FormFit::textRoom(control);
        for (QWidget *page : stacked.value(control)) {
            fitChildren(page, before);
            want = want.expandedTo(keepingMargins(page, before));
        }
        if (control->layout()) {
            // Pages placed by a layout (a tab's pages) may hold controls placed by position: each
            // such page keeps at least the room they ask, and its holder grows by as much.
            QList<QWidget *> pages = control->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
            for (QWidget *inner : control->findChildren<QStackedWidget *>(Qt::FindDirectChildrenOnly))
                pages += inner->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
            QSize growth(0, 0);
            for (QWidget *page : pages) {
                if (page->isWindow() || page->layout() || placedChildren(page).isEmpty())
                    continue;
                fitChildren(page, before);
                const QSize least = keepingMargins(page, before);
                page->setMinimumSize(least);
                growth = growth.expandedTo(least - page->size());
            }
            want = want.expandedTo(control->minimumSizeHint()).expandedTo(control->size() + growth);
        }
        else if (!qobject_cast<QAbstractItemView *>(control) && !placedChildren(control).isEmpty()) {
            fitChildren(control, before);
            want = want.expandedTo(keepingMargins(control, before));
        }
        wants.insert(control, want);
    }
    growAlong(controls, wants, Qt::Horizontal);
    growAlong(controls, wants, Qt::Vertical);
    for (auto page = stacked.cbegin(); page != stacked.cend(); ++page)
        for (QWidget *hidden : page.value())
            hidden->setGeometry(page.key()->geometry());
}

// The area of FormFit::scrolling. Its least size is the one the content needs, followed as the
// content changes, until the screen took room from it: it then keeps what it was left, and the
// content scrolls.
class ContentScroller : public QScrollArea {
public:
    explicit ContentScroller(QWidget *content) {
        setObjectName(QStringLiteral("ContentScroller"));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setWidget(content);
        askForContent();
    }

    // Asks for the room the whole content needs, even after the screen took some: wrapped texts
    // take the height they need at the width the content gets. Content that scrolls up and down
    // has the scroll bar beside it: the bar's width is asked for too, so that the content keeps
    // the width it needs.
    void askForContent() {
        QSize least = widget()->minimumSizeHint();
        if (widget()->hasHeightForWidth()) {
            least.setHeight(std::max(least.height(), widget()->heightForWidth(std::max(least.width(), width()))));
            // The area gives such content its height for the width only where its size policy
            // says it has one (a content without a layout of its own, a tab widget, says not).
            if (QSizePolicy policy = widget()->sizePolicy(); !policy.hasHeightForWidth()) {
                policy.setHeightForWidth(true);
                widget()->setSizePolicy(policy);
            }
        }
        if (scrollsDown)
            least.rwidth() += verticalScrollBar()->sizeHint().width();
        asked = need(least);
        setMinimumSize(asked);
    }

    // The screen took height from the area: its content scrolls up and down.
    bool heightTaken() const { return minimumHeight() < asked.height(); }

    bool scrollsDown = false;

    QSize sizeHint() const override { return need(widget()->sizeHint()).expandedTo(minimumSize()); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        const bool handled = QScrollArea::eventFilter(watched, event);
        if (watched == widget() && event->type() == QEvent::LayoutRequest && minimumSize() == asked)
            askForContent();
        return handled;
    }

private:
    QSize need(QSize content) const {
        const QMargins frame = contentsMargins();
        return content + QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    }

    QSize asked;
};

class FitOnShow : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show)
            FormFit::fit(static_cast<QWidget *>(watched));
        return false;
    }
};

} // namespace

namespace FormFit {

QSize textRoom(QWidget *control) {
    const QSize own = control->size();
    if (auto *label = qobject_cast<QLabel *>(control)) {
        if (label->text().isEmpty() || !label->pixmap().isNull())
            return own;
        if (label->wordWrap())
            return {own.width(), std::max(own.height(), label->heightForWidth(own.width()))};
        return own.expandedTo(label->minimumSizeHint());
    }
    if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        if (button->text().isEmpty())
            return own;
        QSize hint = button->sizeHint();
        if (qobject_cast<QPushButton *>(button)) {
            // The style's least button width is no need of the text.
            QStyleOptionButton option;
            option.initFrom(button);
            const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            QString text = button->text();
            text.remove(QLatin1Char('&'));
            const int words = button->fontMetrics().horizontalAdvance(text) +
                              (button->icon().isNull() ? 0 : button->iconSize().width() + 4);
            hint = QSize(words + own.width() - contents.width() + 2,
                         button->fontMetrics().height() + own.height() - contents.height());
        }
        return own.expandedTo(hint);
    }
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        // An empty box is there to be typed into: it takes a line of its font's height all the same.
        QStyleOptionFrame panel;
        panel.initFrom(edit);
        panel.rect = edit->contentsRect();
        panel.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, edit) : 0;
        const QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &panel, edit);
        const int line = edit->fontMetrics().height() + own.height() - room.height() +
                         edit->textMargins().top() + edit->textMargins().bottom();
        if (edit->text().isEmpty())
            return own.expandedTo(QSize(0, line));
        const int frame = edit->sizeHint().width() - 17 * edit->fontMetrics().horizontalAdvance(QLatin1Char('x'));
        return own.expandedTo(QSize(edit->fontMetrics().horizontalAdvance(edit->text()) + frame + 1, line));
    }
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return own.expandedTo(combo->sizeHint());
    if (auto *tabs = qobject_cast<QTabBar *>(control))
        return own.expandedTo(QSize(tabs->sizeHint().width(), 0));
    if (auto *group = qobject_cast<QGroupBox *>(control)) {
        if (group->title().isEmpty())
            return own;
        return own.expandedTo(QSize(group->fontMetrics().horizontalAdvance(group->title()) + 32, 0));
    }
    return own;
}


void fit(QWidget *form) {
    if (QLayout *layout = form->layout()) {
        // The layout sizes the form from its size hint, but a window kept narrower than that (by
        // the screen) wraps its texts onto more lines, which need the height of the narrower width.
        if (layout->hasHeightForWidth()) {
            const int height = layout->totalHeightForWidth(form->width());
            if (height > form->height())
                form->resize(form->width(), height);
        }
        return;
    }
    Geometries before;
    for (QWidget *control : form->findChildren<QWidget *>())
        before.insert(control, control->geometry());
    before.insert(form, QRect(QPoint(), form->size()));
    fitChildren(form, before);
    const QSize size = keepingMargins(form, before);
    if (size == form->size())
        return;
    if (form->minimumSize() == form->maximumSize())
        form->setFixedSize(size);
    else
        form->resize(size);
}

void fitOnShow(QWidget *form) { form->installEventFilter(new FitOnShow(form)); }

QScrollArea *scrolling(QWidget *content) { return new ContentScroller(content); }

void flowInRows(QBoxLayout *rows, const QList<QWidget *> &controls, int width) {
    while (QLayoutItem *row = rows->takeAt(0)) {
        if (QLayout *inner = row->layout())
            while (QLayoutItem *item = inner->takeAt(0))
                delete item;
        delete row;
    }
    QHBoxLayout *row = nullptr;
    for (QWidget *control : controls) {
        if (row) {
            // Measured by the row itself, with the spacing the style puts between such controls.
            row->addWidget(control);
            if (row->minimumSize().width() <= width)
                continue;
            row->removeWidget(control);
        }
        row = new QHBoxLayout;
        rows->addLayout(row);
        row->addWidget(control);
    }
}

namespace {

// Takes up to `excess` pixels along one axis from the least sizes the scrolling parts of window
// were given, down to what they need to show a scroll bar; returns what is still missing. The
// parts are the areas around a window's content (contentAreas) or the others.
int takeFromScrollingParts(QWidget *window, int excess, Qt::Orientation axis, bool contentAreas) {
    const bool across = axis == Qt::Horizontal;
    for (QAbstractScrollArea *part : window->findChildren<QAbstractScrollArea *>()) {
        if ((dynamic_cast<ContentScroller *>(part) != nullptr) != contentAreas)
            continue;
        if (excess <= 0)
            break;
        if (part->isHidden() || part->window() != window)
            continue;
        const QSize least = part->minimumSize();
        const QSize floor = part->minimumSizeHint();
        const int spare = across ? least.width() - floor.width() : least.height() - floor.height();
        if (spare <= 0)
            continue;
        const int cut = std::min(spare, excess);
        if (across)
            part->setMinimumWidth(least.width() - cut);
        else
            part->setMinimumHeight(least.height() - cut);
        excess -= cut;
    }
    return excess;
}

} // namespace

QSize roomInside(const QWidget *window) {
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return QSize(1, 1);
    // The window system's frame around the window (known once it has been shown) takes room too.
    const QSize frameExtra = window->frameGeometry().size() - window->geometry().size();
    return (screen->availableGeometry().size() - frameExtra).expandedTo(QSize(1, 1));
}

void withinScreen(QWidget *window) {
    if (!window || !window->isWindow())
        return;
    // Menus, tool tips and lists that drop down place themselves next to what opened them.
    const Qt::WindowType type = window->windowType();
    if (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool && type != Qt::SplashScreen)
        return;
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    const QSize frameExtra = frame.size() - window->geometry().size();
    const QSize roomInside = FormFit::roomInside(window);

    if (QLayout *layout = window->layout()) {
        QList<ContentScroller *> scrollers;
        for (QScrollArea *area : window->findChildren<QScrollArea *>())
            if (auto *scroller = dynamic_cast<ContentScroller *>(area); scroller && scroller->window() == window)
                scrollers << scroller;
        // Content that scrolls asks anew for all the room it needs, as its parts now ask theirs:
        // each layout is brought up to date before the one that holds it, so that a page's least
        // size is not one its grid no longer asks for.
        const auto askForContent = [window, &scrollers] {
            const QList<QWidget *> parts = window->findChildren<QWidget *>();
            for (auto part = parts.crbegin(); part != parts.crend(); ++part)
                if (QLayout *inner = (*part)->layout(); inner && (*part)->window() == window)
                    inner->activate();
            for (ContentScroller *scroller : scrollers)
                scroller->askForContent();
        };
        // Grids, lists and texts first, as before; then the areas around a window's content, which
        // ask first for what the parts inside them still need.
        const auto takeRoom = [&] {
            for (const bool contentAreas : {false, true}) {
                const QSize least = window->minimumSize();
                const int moreW = least.width() - roomInside.width(), moreH = least.height() - roomInside.height();
                const bool takenW = takeFromScrollingParts(window, moreW, Qt::Horizontal, contentAreas) != moreW;
                const bool takenH = takeFromScrollingParts(window, moreH, Qt::Vertical, contentAreas) != moreH;
                if (takenW || takenH) {
                    if (!contentAreas)
                        askForContent();
                    layout->invalidate();
                    layout->activate();
                }
            }
        };
        for (ContentScroller *scroller : scrollers)
            scroller->scrollsDown = false;
        askForContent();
        layout->activate();
        takeRoom();
        // Content that lost height scrolls up and down, its bar beside it: the room for the bar
        // is taken in turn.
        bool bars = false;
        for (ContentScroller *scroller : scrollers)
            if (scroller->heightTaken()) {
                scroller->scrollsDown = true;
                bars = true;
            }
        if (bars) {
            askForContent();
            layout->activate();
            takeRoom();
        }
    }
    const bool fixed = window->minimumSize() == window->maximumSize();
    const QSize size = window->size().boundedTo(roomInside).expandedTo(window->minimumSize());
    if (!fixed && size != window->size())
        window->resize(size);

    const QSize outer = window->size() + frameExtra;
    const int x = std::clamp(frame.left(), room.left(), std::max(room.left(), room.right() + 1 - outer.width()));
    const int y = std::clamp(frame.top(), room.top(), std::max(room.top(), room.bottom() + 1 - outer.height()));
    if (x != frame.left() || y != frame.top())
        window->move(x, y);
}

} // namespace FormFit
