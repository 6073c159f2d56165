#pragma once

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QTextFormat>

class QTextCursor;
class QTextDocument;
class QTextDocumentFragment;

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
    // Of a character format: the run's own font (its name, and its number in the file's font table)
    // and size in half points. The window shows every text in its own font and size; these are what
    // the file gives and what Save writes.
    FontName,
    FontNumber,
    HalfPoints,
    // Of a character format: the underline's control word where it is not the single line (uldb ...).
    UnderlineWord,
    // Of a character format: the character style (\cs); of a block format, the paragraph style (\s).
    Style,
    // Of a character or block format: the control words of the run or paragraph the window keeps as
    // the file gives them (language, kerning, keep with next, tab stops, indents ...).
    KeptWords,
    // Of a block format: the list (\ls) and its level (\ilvl) of the file's list tables.
    ListOverride,
    ListLevel,
    // Of a block format: the break in front of the paragraph, "page" or "sect".
    BreakBefore,
    // Of the root frame's format: what the file holds for the whole document. The font table as the
    // file numbers it (numbers, names, the entries as written), the colour table (a colour of alpha 0
    // is the automatic one), the code page (\ansicpg), the default font (\deff), and the groups and
    // words the window keeps as they are (styles, lists, the document's information, page size and
    // margins).
    FontNumbers,
    FontNames,
    FontEntries,
    Colors,
    CodePage,
    DefaultFont,
    DocumentWords,
    // Of a table format: each row's definition as the file gives it (the words after \trowd: its
    // borders, their colours, the cells' edges ...), one entry a row.
    RowWords,
    // Of a block format: the paragraph's bullet or number of the older form, its \pn group as the
    // file gives it.
    Numbering,
};
} // namespace RtfProperty

enum class PictureKind { Png = 1, Jpeg = 2 };

// Reads rich text (RTF) into a QTextDocument: the text with its fonts, sizes, bold, italic, underline,
// strike-out, small capitals, superscript and subscript (also raised or lowered by an offset), colours,
// highlight, paragraphs with their alignment, indents, spacing, tab stops, lists and page breaks,
// tables and PNG and JPEG pictures; letters in the file's code pages and the Symbol font. The fonts
// and sizes are kept in properties (RtfProperty) and left off the look, which is the document's
// default font; what the window does not show but keeps (styles, the document's information, page
// size and margins) stays in properties as the file gives it. Groups it does not know are skipped; what the file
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

    // The text from..to of doc takes the font family and size it shows as the font and size it keeps
    // (FontName, HalfPoints), and shows in the document's default font: what a paste brings in.
    static void keepFontsApart(QTextDocument *doc, int from, int to);

    // Inserts part at the cursor with the pictures it shows, each as the source document holds it
    // under its name.
    static void insertWithPictures(QTextCursor &cursor, const QTextDocumentFragment &part,
                                   const QTextDocument *source);
};
