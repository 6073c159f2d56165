#pragma once
// A plain-text line too long for the editor to lay out as one (its time to lay out a paragraph
// grows with the square of the paragraph's length) is shown as several paragraphs, its pieces. The
// paragraph break between two pieces is marked as one that continues the line, apart from a real
// line end, so that whatever the window gives out of the text (a copy, a save, a print, a search)
// takes the line whole.

#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>

#include <vector>

class QTextBlock;
class QTextDocument;

namespace LinePieces {

// The longest piece the window shows.
constexpr qsizetype Longest = 2048;

// Of the character format of a paragraph break (the block's own format, QTextBlock::charFormat):
// the break continues the line of the paragraph before. Deleting the break takes the mark along.
constexpr int ContinuesLine = QTextFormat::UserProperty + 0x5300;

// The block continues the line of the block before it.
bool continues(const QTextBlock &block);

// The positions of the paragraph breaks between from and to that continue a line, in order.
std::vector<int> breaks(const QTextDocument *document, int from, int to);

// The characters of text (one for each position of the document from its position from on) without
// those at the positions given, which are in order.
QString without(QStringView text, int from, const std::vector<int> &positions);

// The plain text of the document between from and to, every line shown in pieces whole: as the
// document gives it (QTextDocumentFragment::toPlainText), without the breaks between pieces.
QString plainText(const QTextDocument *document, int from, int to);
QString plainText(const QTextDocument *document);

// The characters between from and to replaced with text, the breaks between pieces there kept
// (after the text): a replacement never makes a piece longer than the two it spans. Returns where
// the replaced stretch now ends.
int replace(QTextCursor &cursor, int from, int to, const QString &text);

// Before the selection is removed: where it starts a piece and takes a real line end along, the
// break before it becomes a line end, so the line after, which moves up to the piece's row, stays
// a line of its own (the line ends where the window shows it end).
void keepLineApart(const QTextCursor &selection);

// Text with LF line ends put in at a cursor, each line longer than Longest shown in pieces. The
// characters take the format given; the lines after the first, the paragraph format of the one the
// cursor is in.
class Writer {
public:
    Writer(const QTextCursor &cursor, const QTextCharFormat &format);
    void add(QStringView text);
    QTextCursor cursor() const { return at; }

private:
    QTextCursor at;
    QTextCharFormat format;
    QTextCharFormat pieceFormat;
    qsizetype lineLength; // the characters of the line before the cursor, since its last piece break
};

} // namespace LinePieces
