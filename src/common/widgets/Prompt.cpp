#include "common/widgets/Prompt.h"

#include "common/widgets/FileDialogWindow.h"
#include "common/widgets/NameOnlyIconProvider.h"
#include "common/widgets/ScreenFit.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <memory>

namespace {

struct ScriptState {
    bool enabled = false;
    std::deque<int> answers;
    std::deque<std::optional<QString>> inputs;
    std::deque<std::pair<std::optional<QString>, int>> files;
    std::deque<std::optional<QColor>> colours;
    std::deque<std::optional<Prompt::FontAnswer>> fonts;
    std::deque<std::function<void(QDialog *)>> modals;
    QList<Prompt::Shown> shown;
    QList<Prompt::FileRequest> fileRequests;
    int unanswered = 0;
};

ScriptState &state() {
    static ScriptState s;
    return s;
}

void record(const QString &kind, const QString &title, int icon, const QString &text, int buttons) {
    state().shown.append(Prompt::Shown{kind, title, icon, text, buttons});
}

QMessageBox::Icon messageIcon(int icon) {
    switch (icon) {
    case Prompt::Critical:
        return QMessageBox::Critical;
    case Prompt::Question:
        return QMessageBox::Question;
    case Prompt::Exclamation:
        return QMessageBox::Warning;
    case Prompt::Information:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

struct ButtonChoice {
    QMessageBox::StandardButton button;
    int answer;
};

QList<ButtonChoice> buttonChoices(int buttons) {
    switch (buttons) {
    case Prompt::OKCancel:
        return {{QMessageBox::Ok, Prompt::OK}, {QMessageBox::Cancel, Prompt::Cancel}};
    case Prompt::AbortRetryIgnore:
        return {{QMessageBox::Abort, Prompt::Abort},
                {QMessageBox::Retry, Prompt::Retry},
                {QMessageBox::Ignore, Prompt::Ignore}};
    case Prompt::YesNoCancel:
        return {{QMessageBox::Yes, Prompt::Yes},
                {QMessageBox::No, Prompt::No},
                {QMessageBox::Cancel, Prompt::Cancel}};
    case Prompt::YesNo:
        return {{QMessageBox::Yes, Prompt::Yes}, {QMessageBox::No, Prompt::No}};
    case Prompt::RetryCancel:
        return {{QMessageBox::Retry, Prompt::Retry}, {QMessageBox::Cancel, Prompt::Cancel}};
    default:
        return {{QMessageBox::Ok, Prompt::OK}};
    }
}

// "Text (*.txt)|*.txt|All Files (*.*)|*.*" -> Qt name filters. The description is kept as the
// visible text; the pattern is appended for Qt to match with, "*.*" becoming "*" so that names
// without a point are offered as the callers expect.
QStringList nameFilters(const QString &filter) {
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString &p : patterns) {
            p = p.trimmed();
            if (p == QLatin1String("*.*"))
                p = QStringLiteral("*");
        }
        result << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    if (result.isEmpty())
        result << QStringLiteral("(*)");
    return result;
}

// Window managers draw a title in a bold face between the window's icon and up to three
// buttons, each about as wide as two lines of text are high; a box narrower than that shows
// its title cut ("QUO...MO").
int titleWidth(const QString &title) {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(title) + 8 * metrics.height();
}

// The boxes fix their size from their layouts when shown: a row of the title's width in the
// layout sets the least width they may take.
void holdTitle(QDialog *box, const QString &title) {
    // Some dialogs make their layout only when first asked for their size.
    box->sizeHint();
    QLayout *layout = box->layout();
    if (!layout) {
        box->setMinimumWidth(titleWidth(title));
        return;
    }
    const QMargins margins = layout->contentsMargins();
    auto *room = new QSpacerItem(titleWidth(title) - margins.left() - margins.right(), 0,
                                 QSizePolicy::Minimum, QSizePolicy::Minimum);
    if (auto *grid = qobject_cast<QGridLayout *>(layout))
        grid->addItem(room, grid->rowCount(), 0, 1, grid->columnCount());
    else
        layout->addItem(room);
}

// The button a box takes by default: the one DefaultButton2 or DefaultButton3 names, else (or
// when the box has no such button) its first.
int defaultIndex(int buttons, qsizetype count) {
    const int index = (buttons >> 8) & 3;
    return index < count ? index : 0;
}

int defaultAnswer(int buttons) {
    const QList<ButtonChoice> choices = buttonChoices(buttons & 0xF);
    return choices[defaultIndex(buttons, choices.size())].answer;
}

// Closing a box without a button is a refusal: Cancel where the box has one, else No, else its
// only or first button.
int closeIndex(const QList<ButtonChoice> &choices) {
    for (const int refusal : {Prompt::Cancel, Prompt::No})
        for (qsizetype i = 0; i < choices.size(); ++i)
            if (choices[i].answer == refusal)
                return int(i);
    return 0;
}

// A queued answer standing for the close button rather than a button of the box.
constexpr int ClosedAnswer = -1;

// A box takes the keyboard from the window the user was in. Once that window is active again it
// gives the keyboard back to the control that had it; but where the box outlived that control (a
// cell editor closed behind a refused value, a document window that failed to load), it gave it
// to the first control of its focus chain instead, and the document window holding that control
// came to the front. Until the window is next active, the document window that was active when
// the box came up is the one that takes the keyboard back.
class ActiveChildKeeper : public QObject {
public:
    static void keep(QWidget *owner, QMdiSubWindow *child) {
        // One window at a time holds the document windows: the main window.
        static QPointer<ActiveChildKeeper> keeper;
        if (!keeper || keeper->parent() != owner)
            keeper = new ActiveChildKeeper(owner);
        keeper->child = child;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched == parent() && event->type() == QEvent::WindowActivate) {
            // The window activates its controls right after this event: the focus is set first.
            giveBack();
            setParent(nullptr);
            deleteLater();
        }
        return false;
    }

private:
    explicit ActiveChildKeeper(QWidget *owner) : QObject(owner) { owner->installEventFilter(this); }

    void giveBack() {
        auto *owner = static_cast<QWidget *>(parent());
        owner->removeEventFilter(this);
        QMdiArea *area = child ? child->mdiArea() : nullptr;
        if (!area || !child->isVisible() || !child->widget())
            return;
        QWidget *focus = owner->focusWidget();
        if (focus && focus->isVisible())
            return;
        if (area->activeSubWindow() != child)
            area->setActiveSubWindow(child);
        QWidget *document = child->widget();
        // The control the keyboard goes to: the first one of the document window that takes it
        // from the Tab key, as when the window is first shown.
        QWidget *target = document;
        for (QWidget *w = document->nextInFocusChain(); w && w != document; w = w->nextInFocusChain()) {
            if (document->isAncestorOf(w) && w->isVisible() && w->isEnabled() &&
                (w->focusPolicy() & Qt::TabFocus)) {
                target = w;
                break;
            }
        }
        target->setFocus(Qt::ActiveWindowFocusReason);
    }

    QPointer<QMdiSubWindow> child;
};

// The program's message box. Qt sizes a box to its text each time it lays it out: up to the width
// of the screen, but to any height, so that a long text in a large font put the buttons below the
// screen. A box too large for the room its screen gives windows first takes the width of that
// room, its text wrapping onto fewer lines; where the text is still too tall (or holds a word wider
// than the room), it scrolls, and the buttons stay below it on the screen. The text keeps Qt's own
// label, so the box reads as any message box does.
class MessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    bool event(QEvent *event) override {
        const bool handled = QMessageBox::event(event);
        // Qt sizes the box when it is shown and each time its layout asks: the room it may take is
        // known from the first on.
        if (event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest)
            fitRoom();
        return handled;
    }

private:
    void fitRoom() {
        auto *label = findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
        auto *grid = qobject_cast<QGridLayout *>(layout());
        const QSize room = FormFit::roomInside(this);
        if (!isVisible() || !label || !grid || (width() <= room.width() && height() <= room.height()))
            return;
        grid->activate();
        // The icon, the buttons and the margins around the text.
        const QWidget *text = scroller ? static_cast<QWidget *>(scroller) : label;
        const QSize around = size() - text->size();
        // Qt makes a box at most as wide as a screen up to 1024 pixels, and 1000 on a wider one.
        const int screenWidth = screen() ? screen()->availableGeometry().width() : room.width();
        const int widest = screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
        const int textWidth = std::max(1, std::min(room.width(), widest) - around.width());
        label->setWordWrap(true);
        if (!scroller && label->minimumSizeHint().width() <= textWidth &&
            around.height() + label->heightForWidth(textWidth) <= room.height()) {
            // Wider, the label asks for that width, and Qt sizes the box to the lines it wraps to.
            label->setMinimumWidth(textWidth);
        } else {
            if (!scroller) {
                int row = 0, column = 0, rows = 1, columns = 1;
                grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
                grid->removeWidget(label);
                scroller = new QScrollArea;
                scroller->setObjectName(QStringLiteral("MessageScroller"));
                scroller->setFrameShape(QFrame::NoFrame);
                scroller->setWidgetResizable(true);
                scroller->setWidget(label);
                grid->addWidget(scroller, row, column, rows, columns);
                // Made in a box already shown, it shows only when told to.
                scroller->show();
            }
            // The area asks for the room left beside the buttons, and Qt sizes the box from it.
            label->setMinimumWidth(0);
            scroller->setMinimumSize(textWidth, std::max(1, room.height() - around.height()));
        }
        // Qt lays the box out anew for its text; the larger box is kept within the screen.
        setText(this->text());
        FormFit::withinScreen(this);
    }

    QScrollArea *scroller = nullptr;
};

// For the time a box is up: remembers the document window that was active behind it.
class ReturnFocus {
public:
    ReturnFocus() : owner(QApplication::activeWindow()) {
        if (!owner)
            return;
        for (QMdiArea *area : owner->findChildren<QMdiArea *>()) {
            if (QMdiSubWindow *active = area->activeSubWindow()) {
                child = active;
                break;
            }
        }
    }
    ~ReturnFocus() {
        if (owner && child)
            ActiveChildKeeper::keep(owner, child);
    }
    ReturnFocus(const ReturnFocus &) = delete;
    ReturnFocus &operator=(const ReturnFocus &) = delete;

private:
    QPointer<QWidget> owner;
    QPointer<QMdiSubWindow> child;
};

} // namespace

namespace Prompt {

int msgBox(const QString &text, int buttons, int icon, const QString &title) {
    if (state().enabled) {
        record(QStringLiteral("msgbox"), title, icon, text, buttons);
        if (state().answers.empty()) {
            ++state().unanswered;
            return defaultAnswer(buttons);
        }
        const int answer = state().answers.front();
        state().answers.pop_front();
        if (answer == ClosedAnswer) {
            const QList<ButtonChoice> choices = buttonChoices(buttons & 0xF);
            return choices[closeIndex(choices)].answer;
        }
        return answer;
    }
    const ReturnFocus returnFocus;
    MessageBox box(messageIcon(icon), title, text, QMessageBox::NoButton, QApplication::activeWindow());
    // Texts may quote file contents: never read as markup.
    box.setTextFormat(Qt::PlainText);
    const QList<ButtonChoice> choices = buttonChoices(buttons & 0xF);
    QList<QAbstractButton *> made;
    for (const ButtonChoice &choice : choices)
        made << box.addButton(choice.button);
    box.setDefaultButton(qobject_cast<QPushButton *>(made[defaultIndex(buttons, made.size())]));
    // The close box and Esc press the refusing button.
    QAbstractButton *escape = made[closeIndex(choices)];
    box.setEscapeButton(escape);
    holdTitle(&box, title);
    box.exec();
    const QAbstractButton *clicked = box.clickedButton();
    for (qsizetype i = 0; i < choices.size(); ++i)
        if (made[i] == clicked)
            return choices[i].answer;
    for (qsizetype i = 0; i < choices.size(); ++i)
        if (made[i] == escape)
            return choices[i].answer;
    return choices.first().answer;
}

std::optional<QString> inputBox(const QString &text, const QString &title, const QString &initial) {
    if (state().enabled) {
        record(QStringLiteral("input"), title, NoIcon, text, OKCancel);
        if (state().inputs.empty()) {
            ++state().unanswered;
            return std::nullopt;
        }
        auto answer = state().inputs.front();
        state().inputs.pop_front();
        return answer;
    }
    const ReturnFocus returnFocus;
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(title);
    dialog.setLabelText(text);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextValue(initial);
    holdTitle(&dialog, title);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

// What a file dialog does, as its title says.
static QString fileDialogTitle(const FileRequest &request) {
    return !request.title.isEmpty() ? request.title
           : request.save           ? QStringLiteral("Save As")
                                    : QStringLiteral("Open");
}

std::unique_ptr<QFileDialog> fileDialogWindow(const FileRequest &request) {
    auto window = std::make_unique<QFileDialog>(QApplication::activeWindow(), fileDialogTitle(request));
    QFileDialog &dialog = *window;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // Icons and types from the names alone: the dialog reads no file to guess what it holds.
    dialog.setIconProvider(&NameOnlyIconProvider::shared());
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // The open dialog of the program also takes names of files yet to be made.
    dialog.setFileMode(QFileDialog::AnyFile);
    if (request.save && !request.confirmOverwrite)
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = nameFilters(request.filter);
    dialog.setNameFilters(filters);
    const int index = std::clamp(request.filterIndex, 1, static_cast<int>(filters.size()));
    dialog.selectNameFilter(filters[index - 1]);
    if (!request.fileName.isEmpty()) {
        const QFileInfo info(request.fileName);
        if (info.isAbsolute())
            dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
    return window;
}

std::optional<FileAnswer> fileDialog(const FileRequest &request) {
    const QString title = fileDialogTitle(request);
    if (state().enabled) {
        record(QStringLiteral("file"), title, NoIcon, request.fileName, request.filterIndex);
        state().fileRequests.append(request);
        if (state().files.empty()) {
            ++state().unanswered;
            return std::nullopt;
        }
        auto answer = state().files.front();
        state().files.pop_front();
        if (!answer.first)
            return std::nullopt;
        return FileAnswer{*answer.first, answer.second};
    }
    const ReturnFocus returnFocus;
    const std::unique_ptr<QFileDialog> window = fileDialogWindow(request);
    QFileDialog &dialog = *window;
    const QStringList filters = nameFilters(request.filter);
    const int index = std::clamp(request.filterIndex, 1, static_cast<int>(filters.size()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // With the details hidden the dialog names its filter without the appended pattern.
    static const QRegularExpression details(QStringLiteral("\\s*\\([^()]*\\)$"));
    int chosen = index;
    for (qsizetype i = 0; i < filters.size(); ++i)
        if (filters[i] == dialog.selectedNameFilter() ||
            QString(filters[i]).remove(details) == dialog.selectedNameFilter())
            chosen = static_cast<int>(i) + 1;
    return FileAnswer{dialog.selectedFiles().first(), chosen};
}

std::optional<QColor> colourDialog(const QColor &initial) {
    if (state().enabled) {
        record(QStringLiteral("colour"), QString(), NoIcon, initial.name(), 0);
        if (state().colours.empty()) {
            ++state().unanswered;
            return std::nullopt;
        }
        auto answer = state().colours.front();
        state().colours.pop_front();
        return answer;
    }
    const ReturnFocus returnFocus;
    const QColor chosen = QColorDialog::getColor(initial, QApplication::activeWindow());
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

std::optional<FontAnswer> fontDialog(const FontRequest &request) {
    std::optional<FontAnswer> answer;
    if (state().enabled) {
        record(QStringLiteral("font"), QString(), NoIcon, request.family, 0);
        if (state().fonts.empty()) {
            ++state().unanswered;
            return std::nullopt;
        }
        answer = state().fonts.front();
        state().fonts.pop_front();
    } else {
        QFont initial(request.family);
        if (request.size > 0)
            initial.setPointSizeF(request.size);
        initial.setBold(request.bold);
        initial.setItalic(request.italic);
        bool ok = false;
        const ReturnFocus returnFocus;
        const QFont font = QFontDialog::getFont(&ok, initial, QApplication::activeWindow());
        if (ok)
            answer = FontAnswer{font.family(), font.pointSizeF(), font.bold(), font.italic()};
    }
    // The dialog offers no size outside its limits.
    if (answer && request.maxSize > 0)
        answer->size = std::clamp(answer->size, request.minSize, request.maxSize);
    return answer;
}

int exec(QDialog *dialog) {
    if (!state().enabled) {
        const ReturnFocus returnFocus;
        return dialog->exec();
    }
    record(QStringLiteral("modal"), dialog->windowTitle(), NoIcon, dialog->objectName(), 0);
    std::function<void(QDialog *)> handler;
    if (!state().modals.empty()) {
        handler = std::move(state().modals.front());
        state().modals.pop_front();
    } else {
        ++state().unanswered;
    }
    // The zero timer fires only once the modal loop below is running and the window is shown.
    QPointer<QDialog> guard(dialog);
    QTimer::singleShot(0, dialog, [guard, handler]() {
        if (!guard)
            return;
        if (handler)
            handler(guard.data());
        else
            guard->reject();
    });
    return dialog->exec();
}

namespace Script {

void enable() { state().enabled = true; }
void disable() { state().enabled = false; }
bool enabled() { return state().enabled; }

void reset() {
    const bool wasEnabled = state().enabled;
    state() = ScriptState();
    state().enabled = wasEnabled;
}

void answer(int value) { state().answers.push_back(value); }
void close() { state().answers.push_back(ClosedAnswer); }
void input(std::optional<QString> text) { state().inputs.push_back(std::move(text)); }
void file(std::optional<QString> path, int filterIndex) {
    state().files.emplace_back(std::move(path), filterIndex);
}
void colour(std::optional<QColor> value) { state().colours.push_back(value); }
void font(std::optional<FontAnswer> value) { state().fonts.push_back(std::move(value)); }
void modal(std::function<void(QDialog *)> handler) { state().modals.push_back(std::move(handler)); }

const QList<Shown> &shown() { return state().shown; }

QStringList texts() {
    QStringList result;
    for (const Shown &s : state().shown)
        if (s.kind == QLatin1String("msgbox"))
            result << s.text;
    return result;
}

int unanswered() { return state().unanswered; }

QList<FileRequest> fileRequests() { return state().fileRequests; }

} // namespace Script

} // namespace Prompt
