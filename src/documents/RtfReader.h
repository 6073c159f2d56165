#pragma once

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QTextFormat>

class QTextDocument;

// Properties the reader puts on the document for what the writer must give back as the file had it.
namespace RtfProperty {
enum : int {
    // Of a character format: the text raised (positive) or lowered by so many half points (\up, \dn).
    Raise = QTextFormat::UserProperty + 0x5200,
    // Of an image format: the picture's bytes as the file holds them, and their kind (PictureKind).
    PictureBytes,
    PictureKind,
    // Of a table format: the right edge of each cell in twips (\cellx), as the file gives them.
    CellEdges,
    // Of a block format: the empty paragraph the document needs in front of a table at its start;
    // the file has none there.
    TableLead,
};
} // namespace RtfProperty

enum class PictureKind { Png = 1, Jpeg = 2 };

// Reads rich text (RTF) into a QTextDocument: the text with its fonts, sizes, bold, italic, underline,
// strike-out, superscript and subscript (also raised or lowered by an offset), colours, alignment,
// paragraphs, tables and PNG and JPEG pictures. Groups it does not know are skipped; what the file
// holds that the document cannot show (footnotes, headers, hidden text ...) is counted by kind.
// Malformed input still gives readable text and never crashes or hangs. The work is linear in the
// input size.
class RtfReader {
public:
    // One kind of content the document cannot show, and how often the file holds it.
    struct Unshown {
        QString kind;   // singular: "footnote"
        QString plural; // "footnotes"
        int count = 0;
        bool operator==(const Unshown &) const = default;
    };
    // "2 footnotes, 1 header or footer and 3 pieces of hidden text".
    static QString describe(const QList<Unshown> &unshown);

    // Replaces the contents of doc with the rich text. Input that does not begin with "{\rtf" is not
    // rich text: doc stays unchanged, error gets the reason and the result is false. Text after the
    // end of the document's group is read on; white space, NUL bytes and the end-of-file mark Ctrl-Z
    // of older editors there are none. Damage that hides where the rest of the text is (a
    // group that is not text and never closes, a \bin longer than what follows) leaves doc empty,
    // and error names its line; the result is false. A text that is read may still hold what the
    // format puts nowhere (raw control codes, an escape that names no character), or end before its
    // closing brace: note then names the line of each, and says what was not read; else it is empty.
    // unshown gets, in the order first met, the kinds of content the file holds and doc cannot show;
    // they are not in doc.
    static bool read(const QByteArray &rtf, QTextDocument *doc, QString *error = nullptr, QString *note = nullptr,
                     QList<Unshown> *unshown = nullptr);

    // True when data begins (after white space or a UTF-8 byte order mark) with "{\rtf".
    static bool looksLikeRtf(const QByteArray &data);

    // The character of a byte in the Windows-1252 code page, the code page of the \'hh escapes.
    static QChar fromWindows1252(unsigned char byte);
    // The byte of a character in that code page (the inverse of fromWindows1252), -1 when it has none.
    static int toWindows1252(QChar c);

    static QString notRtfMessage();
};
