#pragma once

#include <QByteArray>
#include <QString>

class QTextBlock;
class QTextDocument;

// Writes a QTextDocument as rich text (RTF): font and colour tables, paragraphs with their alignment,
// tables, PNG and JPEG pictures, and runs with font, size, bold, italic, underline, strike-out,
// superscript, subscript, raised or lowered text and colour. The output is plain ASCII with CR LF line ends,
// and the same document always gives the same bytes.
class RtfWriter {
public:
    // Each character of standIns in the text is written as the character of originals at its place.
    static QByteArray write(const QTextDocument *doc, const QString &standIns = QString(),
                            const QString &originals = QString());

    // The number or bullet a list item shows, as text ("1.", "b.", "\u2022"); empty for a paragraph
    // of no list. What plain text and readers that know no lists take for the mark.
    static QString listMark(const QTextBlock &block);
};
