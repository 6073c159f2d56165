#pragma once
// The file behind a text window: its bytes read, plain text decoded, the document written back as
// rich text or plain text, and the program's own temporary files recognised. The window keeps the
// fonts, the cursor and the messages.

#include "common/text/LineEnds.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QTextDocument;

class TextFile {
public:
    // A run-time error of loading: its number and description.
    struct LoadError {
        long number;
        QString description;
    };

    // How a plain text file was written: its encoding and the end of each of its lines. A save
    // writes the text back in the same form, so that what was not edited keeps its bytes.
    struct PlainForm {
        bool windows1252 = false;
        bool byteOrderMark = false; // a UTF-8 or UTF-16 file that begins with one
        bool utf16 = false;         // UTF-16, little endian unless bigEndian
        bool bigEndian = false;
        // The end of each line as the file has it; none: every line ends in CR LF.
        std::shared_ptr<const LineEnds::Record> lines;
        // The characters that stand in the document for the paragraph separator U+2029 and the
        // noncharacters U+FDD0 and U+FDD1 of the file, which the document itself takes for the ends
        // of its paragraphs and frames; empty when the file holds none of them. They are
        // noncharacters the file does not hold, and go back to the file as the characters they stand for.
        QString standIns;
        // What the reading of the file could not take as the file has it, naming its line; empty
        // when there is none.
        QString note;
    };

    // The characters of a file that the document cannot hold as characters, in the order of
    // PlainForm::standIns.
    static QString heldApart();

    explicit TextFile(const QString &path);

    // The bytes of the file. Throws LoadError 53 "File not found" for a missing file and 75
    // "Path/File access error" for a folder or a file that cannot be read.
    QByteArray read() const;

    // The file as plain text, handed to take piece by piece from its start (a long file then never
    // lies in memory as bytes and as text at once). Plain text files are UTF-8 when they read as
    // such, else Windows-1252; line ends CR LF, LF and a lone CR all become LF, and the form records
    // each line's own. When bytes that are
    // not UTF-8 turn up (pieces may have gone out before them), restart is called and the pieces
    // come again from the start, as Windows-1252. A file that begins with a UTF-16 byte order mark
    // is UTF-16 in the mark's byte order (as Windows-1252 when it ends inside a character); one
    // without a mark is UTF-16 where its first bytes hold a NUL in every other byte and its length
    // is even (an odd one is read byte for byte, with a note).
    // pieceBytes: the bytes read at a time. Throws LoadError as read().
    // U+2029, U+FDD0 and U+FDD1 come as the stand-ins of the form.
    // Returns the file's form: its encoding, its line ends and its stand-ins.
    PlainForm readPlainText(const std::function<void(const QString &)> &take, const std::function<void()> &restart,
                            qsizetype pieceBytes = 1 << 18) const;

    // Writes the document as rich text, or as plain text in the given form, every character as it
    // stands in the document, every line with its own end where the form's file had the line (new
    // lines end as most lines of that file do, CR LF in a file without line ends). written
    // receives the line ends of the plain text written, for the next save of the same file. A text with a character Windows-1252 has no byte for is written as
    // UTF-8 whatever the form says; the result is false then. A UTF-16 form writes its mark and byte
    // order. A read-only file stays as it is, even where the folder would let it be replaced. Raises
    // QuorvelError "Path/File access error: the file '...' cannot be written: " followed by the
    // system's reason ("No space left on device", "Permission denied") and a full stop.
    bool write(const QTextDocument *document, bool rich, const PlainForm &form,
               std::shared_ptr<const LineEnds::Record> *written = nullptr) const;

    // What plain text cannot hold of the document, as a list to name before it is written so:
    // "2 superscripts or subscripts (written on the line ...), 1 picture (left out) and 1 table
    // (each cell on a line of its own)"; empty when plain text holds all of it.
    static QString plainLeavesOut(const QTextDocument *document);

    // The document's characters as plain text holds them: each list item begins with its number or
    // bullet and a tab, a picture's mark is left out (a U+FFFC the text holds as a character stays).
    // Paragraphs and the edges of tables keep the document's own separators.
    static QString plainCharacters(const QTextDocument *document);

    // The solver file of a run in the program folder ("SOLTMP.txt"), in any letter case.
    static bool isSolverTmp(const QString &path);
    // One of the program's own scratch files in the assist folder, in any letter case: the
    // numeric-data table "TmpPlot.txt", the mechanism document "QVRM04.TMP" and the other
    // temporary files, which are deleted once shown or at the exit. A window shows their text
    // without being bound to them.
    static bool isScratch(const QString &path);
    // The file name alone is one of those scratch names.
    static bool isScratchName(const QString &name);

private:
    static constexpr const char *ScratchNames[] = {"TmpPlot.txt", "QVRM04.TMP", "QVRM01.TMP",
                                                   "QVRA02.TMP",  "QVRA03.TMP", "CLIP.TMP"};
    QString path;
};
