/*
 * Splits long plain-text lines into paragraph pieces whose separating breaks carry the
 * ContinuesLine mark, and joins them again whenever text is taken out. Writer inserts text and
 * adds a marked break every Longest characters; breaks finds the marked breaks in a range and
 * without drops them from extracted text, so plainText gives each line whole; replace and
 * keepLineApart keep the marks right when text is edited.
 */
#include "documents/LinePieces.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextDocumentFragment>

bool LinePieces::continues(const QTextBlock &block) {
    return block.isValid() && block.charFormat().boolProperty(ContinuesLine);
}

std::vector<int> LinePieces::breaks(const QTextDocument *document, int from, int to) {
    std::vector<int> result;
    // A break at position p starts the block at p + 1.
    for (QTextBlock block = document->findBlock(from + 1); block.isValid() && block.position() - 1 < to;
         block = block.next())
        if (block.position() - 1 >= from && continues(block))
            result.push_back(block.position() - 1);
    return result;
}

QString LinePieces::without(QStringView text, int from, const std::vector<int> &positions) {
    if (positions.empty())
        return text.toString();
    QString result;
    result.reserve(text.size());
    qsizetype done = 0;
    for (const int position : positions) {
        // The index in text of a document position; positions already passed or beyond the text
        // are skipped. Text "abcXdef" from 10 with {13} gives "abcdef".
        const qsizetype at = position - from;
        if (at < done || at >= text.size())
            continue;
        result += text.sliced(done, at - done);
        done = at + 1;
    }
    result += text.sliced(done);
    return result;
}

QString LinePieces::plainText(const QTextDocument *document, int from, int to) {
    QTextCursor range(const_cast<QTextDocument *>(document));
    range.setPosition(from);
    range.setPosition(to, QTextCursor::KeepAnchor);
    // toPlainText gives one character per position, each break as a newline, so the break
    // positions map onto indexes of the selection's text.
    return without(range.selection().toPlainText(), from, breaks(document, from, to));
}

QString LinePieces::plainText(const QTextDocument *document) {
    // One less than characterCount leaves out the final paragraph separator every document keeps.
    return plainText(document, 0, document->characterCount() - 1);
}

int LinePieces::replace(QTextCursor &cursor, int from, int to, const QString &text) {
    const std::vector<int> kept = breaks(cursor.document(), from, to);
    int end = to;
    // Removes the stretches between kept breaks from the last back, so the earlier break positions
    // stay valid; the breaks themselves remain.
    for (auto at = kept.rbegin(); at != kept.rend(); ++at) {
        cursor.setPosition(*at + 1);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        end = *at;
    }
    cursor.setPosition(from);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.insertText(text);
    // For 0..5000 with breaks at 2048 and 4097 and text "xy", the breaks end up at 2 and 3, and 4
    // is returned.
    return from + int(text.size() + kept.size());
}

void LinePieces::keepLineApart(const QTextCursor &selection) {
    QTextDocument *document = selection.document();
    const int from = selection.selectionStart();
    const int to = selection.selectionEnd();
    const QTextBlock first = document ? document->findBlock(from) : QTextBlock();
    // Acts only when a non-empty selection starts exactly at a marked piece and reaches a block
    // that starts a real line.
    if (from == to || first.position() != from || !continues(first))
        return;
    for (QTextBlock block = first.next(); block.isValid() && block.position() <= to; block = block.next())
        if (!continues(block)) {
            QTextCharFormat format = first.charFormat();
            format.clearProperty(ContinuesLine);
            QTextCursor(first).setBlockCharFormat(format);
            return;
        }
}

// lineLength starts at the cursor's column, so the piece in progress counts what already stands
// before the cursor.
LinePieces::Writer::Writer(const QTextCursor &cursor, const QTextCharFormat &format)
    : at(cursor), format(format), lineLength(cursor.positionInBlock()) {
    // Characters never carry the mark; only the breaks inserted between pieces take pieceFormat.
    this->format.clearProperty(ContinuesLine);
    pieceFormat = this->format;
    pieceFormat.setProperty(ContinuesLine, true);
}

void LinePieces::Writer::add(QStringView text) {
    const char16_t *data = text.utf16();
    const qsizetype size = text.size();
    qsizetype from = 0; // the start of the text not yet put in
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = data[i];
        // A newline stays in the text, where insertText turns it into a real line end, and the
        // count restarts.
        if (c == u'\n') {
            lineLength = 0;
            continue;
        }
        // Never between the two halves of a character beyond U+FFFF.
        if (lineLength >= Longest && !QChar::isLowSurrogate(c)) {
            // Real line ends inside the text take the characters' format, never the mark.
            at.insertText(text.sliced(from, i - from).toString(), format);
            at.insertBlock(at.blockFormat(), pieceFormat);
            from = i;
            lineLength = 0;
        }
        ++lineLength;
    }
    if (from < size)
        at.insertText(text.sliced(from).toString(), format);
}
