#include "common/widgets/FormFit.h"

#include <QAbstractButton>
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

// Grows the controls of holder (what they hold first) and moves their neighbours on.
void fitChildren(QWidget *holder, const Geometries &before) {
    const QList<QWidget *> controls = placedChildren(holder);
    QHash<QWidget *, QSize> wants;
    for (QWidget *control : controls) {
        QSize want = FormFit::textRoom(control);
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
    QList<QWidget *> order = controls;
    // Left to right: each widening moves what stands to the right of the control's old edge.
    std::sort(order.begin(), order.end(), [](QWidget *a, QWidget *b) { return a->x() < b->x(); });
    for (QWidget *control : order) {
        const int more = wants.value(control).width() - control->width();
        if (more <= 0)
            continue;
        const int edge = control->x() + control->width();
        for (QWidget *other : order)
            if (other != control && other->x() >= edge - 2)
                other->move(other->x() + more, other->y());
        control->resize(control->width() + more, control->height());
    }
    // Top to bottom likewise.
    std::sort(order.begin(), order.end(), [](QWidget *a, QWidget *b) { return a->y() < b->y(); });
    for (QWidget *control : order) {
        const int more = wants.value(control).height() - control->height();
        if (more <= 0)
            continue;
        const int edge = control->y() + control->height();
        for (QWidget *other : order)
            if (other != control && other->y() >= edge - 2)
                other->move(other->x(), other->y() + more);
        control->resize(control->width(), control->height() + more);
    }
}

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
        if (edit->text().isEmpty())
            return own;
        const int frame = edit->sizeHint().width() - 17 * edit->fontMetrics().horizontalAdvance(QLatin1Char('x'));
        return own.expandedTo(QSize(edit->fontMetrics().horizontalAdvance(edit->text()) + frame + 1,
                                    edit->minimumSizeHint().height()));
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

} // namespace FormFit
