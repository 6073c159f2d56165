#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>

class QTextDocument;

// Reads rich text (RTF) into a QTextDocument: the text with its fonts, sizes, bold, italic, underline,
// colours, alignment and paragraphs. Groups it does not know are skipped; malformed input still gives
// readable text and never crashes or hangs. The work is linear in the input size.
class RtfReader {
public:
    // Replaces the contents of doc with the rich text. Input that does not begin with "{\rtf" is not
    // rich text: doc stays unchanged, error gets the reason and the result is false. Text after the
    // end of the document's group is read on; white space, NUL bytes and the end-of-file mark Ctrl-Z
    // of older editors there are none. Damage that hides where the rest of the text is (a
    // group that is not text and never closes, a \bin longer than what follows) leaves doc empty,
    // and error names its line; the result is false. A text that is read may still hold what the
    // format puts nowhere (raw control codes, an escape that names no character), or end before its
    // closing brace: note then names the line of each, and says what was not read; else it is empty.
    static bool read(const QByteArray &rtf, QTextDocument *doc, QString *error = nullptr, QString *note = nullptr);

    // True when data begins (after white space or a UTF-8 byte order mark) with "{\rtf".
    static bool looksLikeRtf(const QByteArray &data);

    // The character of a byte in the Windows-1252 code page, the code page of the \'hh escapes.
    static QChar fromWindows1252(unsigned char byte);
    // The byte of a character in that code page (the inverse of fromWindows1252), -1 when it has none.
    static int toWindows1252(QChar c);

    static QString notRtfMessage();
};
