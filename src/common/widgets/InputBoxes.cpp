#include "common/widgets/InputBoxes.h"

#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/widgets/GridEX.h"
#include "common/widgets/Prompt.h"
#include "common/storage/TrmRecord.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <optional>

namespace {

// Where a box's text last changed, as its document reports it. A pasted piece may begin or end
// with what the text it replaced began or ended with: only the document can tell how much was put
// in. Made on a box's first change; up to then the box held no text, where the texts alone tell.
class ChangeWatch : public QObject {
public:
    static ChangeWatch *of(QPlainTextEdit *box) {
        if (auto *watch = box->findChild<QObject *>(Name, Qt::FindDirectChildrenOnly))
            return static_cast<ChangeWatch *>(watch);
        return new ChangeWatch(box);
    }

    // The change from last to text as one piece put in: before and after are the characters
    // around it that stayed. False when the document reported no such change since forget().
    bool placeOfChange(const QString &last, const QString &text, qsizetype &before, qsizetype &after) const {
        if (!seen || position < 0 || position > text.size() || position > last.size())
            return false;
        // A change that reaches the end of the text counts the document's closing paragraph too.
        const qsizetype put = std::min<qsizetype>(added, text.size() - position);
        const qsizetype kept = text.size() - put;
        const qsizetype taken = last.size() - kept;
        if (put < 0 || taken < 0 || position + taken > last.size())
            return false;
        const qsizetype tail = last.size() - position - taken;
        if (QStringView(last).left(position) != QStringView(text).left(position) ||
            QStringView(last).right(tail) != QStringView(text).right(tail))
            return false;
        before = position;
        after = tail;
        return true;
    }

    void forget() { seen = false; }

private:
    static constexpr const char *Name = "InputBoxesChangeWatch";

    explicit ChangeWatch(QPlainTextEdit *box) : QObject(box) {
        setObjectName(QLatin1String(Name));
        connect(box->document(), &QTextDocument::contentsChange, this, [this](int at, int, int put) {
            position = at;
            added = put;
            seen = true;
        });
    }

    qsizetype position = 0;
    qsizetype added = 0;
    bool seen = false;
};

} // namespace

namespace InputBoxes {

void setBoxText(QLineEdit *box, const QString &text) {
    if (box->text() != text)
        box->setText(text);
}

void setBoxText(QPlainTextEdit *box, const QString &text) {
    if (box->toPlainText() != text)
        box->setPlainText(text);
}

void showIncomplete(QLabel *caption, bool incomplete) {
    caption->setVisible(incomplete);
    if (const std::optional<double> colour = TrmRecord::numeric(Globals::InvalidColor)) {
        QPalette colours = caption->palette();
        colours.setColor(QPalette::WindowText, GridEX::windowsColor(long(*colour)));
        caption->setPalette(colours);
    }
}

void selectWhole(QWidget *box) {
    box->setFocus();
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->selectAll();
    else if (auto *text = qobject_cast<QPlainTextEdit *>(box))
        text->selectAll();
}

QString cutInsertionMessage(qsizetype taken, qsizetype inserted) {
    return MaximalLength +
           QStringLiteral(" The box holds %1 characters: of the %2 characters put in, %3 were taken.")
               .arg(TextLimit)
               .arg(inserted)
               .arg(taken);
}

void limitText(QPlainTextEdit *box, QString &last, bool filling) {
    const QString text = box->toPlainText();
    ChangeWatch *watch = ChangeWatch::of(box);
    if (!filling && text.size() > TextLimit && text.size() > last.size()) {
        // The change as one piece put in place of another: what both texts share before and
        // after it stays, and of the piece put in, as much as the limit leaves room for.
        qsizetype before = 0;
        qsizetype after = 0;
        if (!watch->placeOfChange(last, text, before, after)) {
            // Without the document's word, the piece is what the texts do not share.
            while (before < last.size() && last[before] == text[before])
                ++before;
            while (after < last.size() - before && last[last.size() - 1 - after] == text[text.size() - 1 - after])
                ++after;
        }
        const QString inserted = text.mid(before, text.size() - before - after);
        const qsizetype room = std::max<qsizetype>(0, TextLimit - before - after);
        const QString kept = last.left(before) + inserted.left(room) + last.right(after);
        // A text that was longer than the limit before (as stored) only ever loses characters.
        const QString result = kept.size() <= std::max<qsizetype>(TextLimit, last.size()) ? kept : last;
        {
            const QSignalBlocker blocker(box);
            box->setPlainText(result);
            QTextCursor cursor = box->textCursor();
            cursor.setPosition(int(std::min(before + std::min(room, inserted.size()), result.size())));
            box->setTextCursor(cursor);
        }
        last = result;
        watch->forget();
        // A key typed into a full box has had its word from the key press; a paste or a drop is
        // told what was taken of it.
        if (inserted.size() > 1)
            ErrorTrap::skip([&] {
                Prompt::msgBox(cutInsertionMessage(std::min(room, inserted.size()), inserted.size()),
                               Prompt::OKOnly, Prompt::Exclamation);
            });
        return;
    }
    last = text;
    watch->forget();
}

void warnWhenFull(QPlainTextEdit *box, QEvent *keyPress) {
    ErrorTrap::skip([&] {
        const QString typed = static_cast<QKeyEvent *>(keyPress)->text();
        if (typed.isEmpty())
            return;
        // Backspace, the point and Delete never bring the box beyond its limit.
        const char16_t code = typed.front().unicode();
        const qsizetype length = box->toPlainText().size();
        const QTextCursor cursor = box->textCursor();
        const bool wholeSelected = cursor.selectionStart() == 0 && cursor.selectionEnd() == length;
        if (length >= TextLimit && code != 8 && code != 46 && code != 127 && !wholeSelected)
            Prompt::msgBox(MaximalLength, Prompt::OKOnly, Prompt::Exclamation);
    });
}

} // namespace InputBoxes
