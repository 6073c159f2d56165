#include "support/WholeText.h"

#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

QString describe(const QWidget *control, const QString &text) {
    QString name = QString::fromLatin1(control->metaObject()->className());
    if (!control->objectName().isEmpty() && !control->objectName().startsWith(QLatin1String("qt_")))
        name += QLatin1Char(' ') + control->objectName();
    if (!text.isEmpty())
        name += QStringLiteral(" \"") + text.left(60) + QLatin1Char('"');
    return name;
}

QString tooSmall(const QWidget *control, const QString &text, QSize needs, QSize has) {
    return QStringLiteral("%1 needs %2x%3 px, has %4x%5")
        .arg(describe(control, text))
        .arg(needs.width())
        .arg(needs.height())
        .arg(has.width())
        .arg(has.height());
}

// The lines of a plain text as the font draws them.
QSize textSize(const QFontMetrics &metrics, const QString &text) {
    int width = 0;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    return {width, int(lines.size()) * metrics.height()};
}

bool fits(QSize needs, QSize has) { return needs.width() <= has.width() && needs.height() <= has.height(); }

// The controls of a scrolled view (its cells' editors, the document area's windows) move with
// the view: they may lie beyond what it shows.
bool scrolled(const QWidget *control, const QWidget *window) {
    for (const QWidget *w = control->parentWidget(); w && w != window; w = w->parentWidget()) {
        const auto *area = qobject_cast<const QAbstractScrollArea *>(w->parentWidget());
        if (area && area->viewport() == w)
            return true;
    }
    return false;
}

void checkLabel(const QLabel *label, QStringList &found) {
    if (label->text().isEmpty() || !label->pixmap().isNull())
        return;
    if (label->wordWrap()) {
        const int needs = label->heightForWidth(label->width());
        if (needs > label->height())
            found << tooSmall(label, label->text(), {label->width(), needs}, label->size());
        return;
    }
    const QSize needs = label->minimumSizeHint();
    if (!fits(needs, label->size()))
        found << tooSmall(label, label->text(), needs, label->size());
}

QSize iconRoom(const QAbstractButton *button) {
    if (button->icon().isNull())
        return {};
    return {button->iconSize().width() + 4, button->iconSize().height()};
}

void checkButton(QAbstractButton *button, QStringList &found) {
    const QString text = WholeText::shownText(button->text());
    if (text.isEmpty())
        return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement contents;
    if (auto *push = qobject_cast<QPushButton *>(button)) {
        contents = QStyle::SE_PushButtonContents;
        if (push->autoDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
        if (push->isDefault())
            option.features |= QStyleOptionButton::DefaultButton;
    } else if (qobject_cast<QCheckBox *>(button)) {
        contents = QStyle::SE_CheckBoxContents;
    } else if (qobject_cast<QRadioButton *>(button)) {
        contents = QStyle::SE_RadioButtonContents;
    } else if (auto *tool = qobject_cast<QToolButton *>(button)) {
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return;
        if (!fits(tool->sizeHint(), tool->size()))
            found << tooSmall(tool, text, tool->sizeHint(), tool->size());
        return;
    } else {
        return;
    }
    const QRect room = button->style()->subElementRect(contents, &option, button);
    const QSize words = textSize(button->fontMetrics(), text);
    const QSize icon = iconRoom(button);
    const QSize needs(words.width() + icon.width(), std::max(words.height(), icon.height()));
    if (!fits(needs, room.size()))
        found << tooSmall(button, text, needs, room.size());
}

void checkGroup(QGroupBox *group, QStringList &found) {
    if (group->title().isEmpty())
        return;
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = Qt::Alignment(group->alignment());
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (group->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    option.features = group->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    // The style sizes a title's room from its ink: a trailing blank draws nothing, so it needs none.
    const QString text = WholeText::shownText(group->title());
    const int words = group->fontMetrics().horizontalAdvance(QStringView(text).trimmed().toString());
    const QRect shown = label.intersected(group->rect());
    if (shown.width() < words || shown != label)
        found << tooSmall(group, text, {std::max(words, label.right() + 1), label.height()},
                          {shown.width(), shown.height()});
}

void checkTabs(QTabBar *bar, QStringList &found) {
    const int space = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i))
            continue;
        const QString text = WholeText::shownText(bar->tabText(i));
        const QRect tab = bar->tabRect(i);
        const QRect shown = tab.intersected(bar->rect());
        const QSize needs(bar->fontMetrics().horizontalAdvance(text) + space, bar->fontMetrics().height());
        if (!fits(needs, shown.size()))
            found << QStringLiteral("tab of ") + tooSmall(bar, text, needs, shown.size());
    }
}

void checkHeader(const QHeaderView *header, bool toTheEdge, QStringList &found) {
    const QAbstractItemModel *model = header->model();
    if (!model)
        return;
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int section = 0; section < header->count(); ++section) {
        const int size = header->sectionSize(section);
        if (header->isSectionHidden(section) || size == 0)
            continue;
        const QString text = model->headerData(section, header->orientation(), Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        QFont font = header->font();
        const QVariant own = model->headerData(section, header->orientation(), Qt::FontRole);
        if (own.canConvert<QFont>())
            font = own.value<QFont>();
        const QSize words = textSize(QFontMetrics(font), text);
        const QSize needs(words.width() + 2 * margin, words.height());
        QSize has = header->orientation() == Qt::Horizontal ? QSize(size, header->height())
                                                             : QSize(header->width(), size);
        // A grid that is not meant to scroll sideways shows a heading only as far as its edge.
        if (toTheEdge && header->orientation() == Qt::Horizontal)
            has.setWidth(std::min(size, header->viewport()->width() - header->sectionViewportPosition(section)));
        if (!fits(needs, has))
            found << QStringLiteral("column %1 of ").arg(section) + tooSmall(header, text, needs, has);
    }
}

// The cells a view shows: each text, its advance rounded up to whole pixels, with the view's text
// margin each side, against the room its column gives less the grid line. A number cut at its end
// reads as another number.
void checkCells(const QAbstractItemView *view, bool toTheEdge, QStringList &found) {
    const QAbstractItemModel *model = view->model();
    const auto *table = qobject_cast<const QTableView *>(view);
    if (!model || !table)
        return;
    const int grid = table->showGrid() ? 1 : 0;
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const QRect shown = view->viewport()->rect();
    for (int row = 0; row < model->rowCount(); ++row) {
        const int top = table->rowViewportPosition(row);
        if (table->isRowHidden(row) || top >= shown.bottom() || top + table->rowHeight(row) <= 0)
            continue;
        for (int column = 0; column < model->columnCount(); ++column) {
            const int left = table->columnViewportPosition(column);
            if (table->isColumnHidden(column) || (left >= shown.right() && !toTheEdge) ||
                left + table->columnWidth(column) <= 0)
                continue;
            const QModelIndex index = model->index(row, column);
            const QString text = index.data(Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            QFont font = view->font();
            const QVariant own = index.data(Qt::FontRole);
            if (own.canConvert<QFont>())
                font = own.value<QFont>();
            const int words = int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
            const QSize needs(words + 2 * margin, QFontMetrics(font).height());
            QSize has(table->columnWidth(column) - grid, table->rowHeight(row) - grid);
            // A grid that is not meant to scroll sideways shows a value only as far as its edge.
            if (toTheEdge)
                has.setWidth(std::min(has.width(), shown.right() + 1 - left));
            if (needs.width() > has.width())
                found << QStringLiteral("cell %1,%2 of ").arg(row + 1).arg(column + 1) +
                             tooSmall(view, text, {needs.width(), has.height()}, has);
        }
    }
}

void checkLineEdit(const QLineEdit *edit, const QStringList &wholeBoxes, QStringList &found) {
    const QString text = edit->displayText();
    // A box of free text scrolls it; a value (a number, a name, a count) shows whole.
    const bool freeText = !edit->isReadOnly() && text.contains(QLatin1Char(' '));
    if (text.isEmpty() || edit->echoMode() != QLineEdit::Normal ||
        (freeText && !wholeBoxes.contains(edit->objectName())))
        return;
    QStyleOptionFrame panel;
    panel.initFrom(edit);
    panel.rect = edit->contentsRect();
    panel.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, edit) : 0;
    panel.midLineWidth = 0;
    panel.state |= QStyle::State_Sunken;
    panel.features = QStyleOptionFrame::None;
    QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &panel, edit);
    room = room.marginsRemoved(edit->textMargins());
    // The box keeps two pixels each side of its text and one for the cursor.
    const QSize has(room.width() - 4, room.height());
    const QSize needs(edit->fontMetrics().horizontalAdvance(text) + 1, edit->fontMetrics().height());
    if (!fits(needs, has))
        found << tooSmall(edit, text, needs, has);
}

void checkCombo(const QComboBox *combo, QStringList &found) {
    const QString text = combo->currentText();
    if (combo->isEditable() || text.isEmpty())
        return;
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = false;
    option.frame = combo->hasFrame();
    option.currentText = text;
    option.subControls = QStyle::SC_All;
    const QRect field =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    const QSize has(field.width() - 2, field.height());
    int icon = 0;
    if (!combo->itemIcon(combo->currentIndex()).isNull())
        icon = combo->iconSize().width() + 4;
    const QSize needs(combo->fontMetrics().horizontalAdvance(text) + icon, combo->fontMetrics().height());
    if (!fits(needs, has))
        found << tooSmall(combo, text, needs, has);
}

void checkPlace(const QWidget *control, const QWidget *window, QStringList &found) {
    if (control->size().isEmpty() || scrolled(control, window))
        return;
    const QRect inWindow(control->mapTo(window, QPoint(0, 0)), control->size());
    if (!window->rect().contains(inWindow)) {
        found << QStringLiteral("%1 lies outside its window at %2,%3 %4x%5 (window %6x%7)")
                     .arg(describe(control, QString()))
                     .arg(inWindow.x())
                     .arg(inWindow.y())
                     .arg(inWindow.width())
                     .arg(inWindow.height())
                     .arg(window->width())
                     .arg(window->height());
        return;
    }
    const QWidget *holder = control->parentWidget();
    if (holder && holder != window && !holder->rect().contains(control->geometry()))
        found << QStringLiteral("%1 lies outside %2")
                     .arg(describe(control, QString()), describe(holder, QString()));
}

void checkAll(QWidget *window, const QStringList &wholeBoxes, const QStringList &wholeGrids,
              const QStringList &unscrolledGrids, QStringList &found) {
    for (QWidget *control : window->findChildren<QWidget *>()) {
        if (control->isWindow() || !control->isVisibleTo(window))
            continue;
        checkPlace(control, window, found);
        if (auto *label = qobject_cast<QLabel *>(control))
            checkLabel(label, found);
        else if (auto *button = qobject_cast<QAbstractButton *>(control))
            checkButton(button, found);
        else if (auto *group = qobject_cast<QGroupBox *>(control))
            checkGroup(group, found);
        else if (auto *bar = qobject_cast<QTabBar *>(control))
            checkTabs(bar, found);
        else if (auto *header = qobject_cast<QHeaderView *>(control))
            checkHeader(header, header->parentWidget() && unscrolledGrids.contains(header->parentWidget()->objectName()),
                        found);
        else if (auto *view = qobject_cast<QAbstractItemView *>(control); view && wholeGrids.contains(view->objectName()))
            checkCells(view, unscrolledGrids.contains(view->objectName()), found);
        else if (auto *edit = qobject_cast<QLineEdit *>(control))
            checkLineEdit(edit, wholeBoxes, found);
        else if (auto *combo = qobject_cast<QComboBox *>(control))
            checkCombo(combo, found);
    }
}

void settle(QWidget *window) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (window->layout())
        window->layout()->activate();
    QCoreApplication::processEvents();
}

} // namespace

namespace WholeText {

QString shownText(const QString &text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

// The controls of the pages behind a tab widget's front page are shown as the user brings each
// forward: each such page is brought forward and settled for the visit, then the front page is
// brought back.
static void forEachPageBehind(QWidget *window, const std::function<void(QTabWidget *, int)> &visit) {
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
        if (!tabs->isVisibleTo(window))
            continue;
        const int front = tabs->currentIndex();
        for (int page = 0; page < tabs->count(); ++page) {
            if (page == front)
                continue;
            tabs->setCurrentIndex(page);
            settle(window);
            visit(tabs, page);
        }
        tabs->setCurrentIndex(front);
        settle(window);
    }
}

QStringList shownWords(QWidget *window, const QStringList &textBoxes) {
    settle(window);
    QStringList words{QStringLiteral("title \"") + window->windowTitle() + QLatin1Char('"')};
    for (QWidget *control : window->findChildren<QWidget *>()) {
        if (control->isWindow() || !control->isVisibleTo(window))
            continue;
        QStringList texts;
        // In a font of fixed pitch blanks line up columns: they are part of the layout.
        if (QFontInfo(control->font()).fixedPitch())
            continue;
        if (auto *label = qobject_cast<QLabel *>(control)) {
            if (label->textFormat() != Qt::RichText && !Qt::mightBeRichText(label->text()))
                texts << label->text();
        } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
            texts << shownText(button->text());
        } else if (auto *group = qobject_cast<QGroupBox *>(control)) {
            texts << shownText(group->title());
        } else if (auto *bar = qobject_cast<QTabBar *>(control)) {
            for (int i = 0; i < bar->count(); ++i)
                texts << shownText(bar->tabText(i));
        } else if (auto *header = qobject_cast<QHeaderView *>(control)) {
            if (const QAbstractItemModel *model = header->model())
                for (int section = 0; section < header->count(); ++section)
                    texts << model->headerData(section, header->orientation(), Qt::DisplayRole).toString();
        } else if (auto *box = qobject_cast<QTextEdit *>(control); box && textBoxes.contains(box->objectName())) {
            texts << box->toPlainText().split(QLatin1Char('\n'));
        }
        for (const QString &text : texts)
            if (!text.trimmed().isEmpty())
                words << describe(control, QString()) + QStringLiteral(" \"") + text + QLatin1Char('"');
    }
    forEachPageBehind(window, [&](QTabWidget *tabs, int page) {
        words += shownWords(tabs->widget(page), textBoxes).mid(1); // without the page's own title
    });
    words.removeDuplicates();
    return words;
}

QStringList shownCaptions(QWidget *window, const QStringList &boxes) {
    settle(window);
    QStringList captions{QStringLiteral("title \"") + window->windowTitle() + QLatin1Char('"')};
    for (const QMenu *menu : window->findChildren<QMenu *>()) {
        captions << QStringLiteral("menu \"") + shownText(menu->title()) + QLatin1Char('"');
        for (const QAction *action : menu->actions()) {
            if (action->isSeparator() || !action->isVisible() || action->text().isEmpty())
                continue;
            const QString shown = shownText(action->text()).section(QLatin1Char('\t'), 0, 0);
            captions << QStringLiteral("menu item \"") + shown + QLatin1Char('"');
        }
    }
    for (const QLineEdit *box : window->findChildren<QLineEdit *>())
        if (boxes.contains(box->objectName()))
            captions << describe(box, QString()) + QStringLiteral(" \"") + box->text() + QLatin1Char('"');
    captions.removeDuplicates();
    return captions;
}

QStringList cuts(QWidget *window, const QStringList &wholeBoxes, const QStringList &wholeGrids,
                 const QStringList &unscrolledGrids) {
    settle(window);
    QStringList found;
    checkAll(window, wholeBoxes, wholeGrids, unscrolledGrids, found);
    forEachPageBehind(window, [&](QTabWidget *tabs, int page) {
        QStringList onPage;
        checkAll(tabs->widget(page), wholeBoxes, wholeGrids, unscrolledGrids, onPage);
        for (const QString &cut : onPage)
            found << QStringLiteral("page \"%1\": ").arg(shownText(tabs->tabText(page))) + cut;
    });
    found.removeDuplicates();
    return found;
}

} // namespace WholeText
