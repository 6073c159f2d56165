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

#include <algorithm>
#include <optional>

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

void limitText(QPlainTextEdit *box, QString &last, bool filling) {
    const QString text = box->toPlainText();
    if (!filling && text.size() > TextLimit && text.size() > last.size()) {
        const int position = std::max(0, int(box->textCursor().position() - (text.size() - last.size())));
        const QSignalBlocker blocker(box);
        box->setPlainText(last);
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(std::min(position, int(last.size())));
        box->setTextCursor(cursor);
        return;
    }
    last = text;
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
