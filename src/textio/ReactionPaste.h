#pragma once
// The paste of CHEMKIN reaction text into a reaction database: the text is read block by block
// (ReactionTextReader), each reaction that reads is checked by the caller's validation and
// entered, valid or not; after each faulty block the user is asked whether to go on ("No" stops
// the reading and enters what was read, "Cancel" enters nothing and writes no file); the faulty
// blocks are reported in "ErrorMsg.txt" in the program folder; the new rows go after the grid's
// current row in one transaction (PasteRewrite), so a failure leaves the table as it was.
//
// The reaction window calls it with the clipboard text, its view and its check of one reaction; it
// shows the rows with SelT > 0 afterwards and opens the error file when the user asked for it.

#include "textio/PasteProgress.h"
#include "textio/PasteRewrite.h"
#include "textio/ReactionTextReader.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <functional>

class ReactionPaste {
public:
    static const QString Title;        // title of the paste's message boxes
    static const QString QuestionText; // third text of the question window
    // The tail of the view shown after a paste: the former view with the new rows in it.
    static const QString PastedSelectStr;

    // Completes a row read from the text with the result of the check of one reaction: Enabled,
    // Reaction, Composition and Info (0 valid, -1 invalid).
    using Validation = std::function<void(QVariantList &row)>;

    struct Target : PastePlace {
        QString dbPath; // the reaction database of the pasting window
        Validation validate;
    };
    struct Options {
        ReactionTextReader::Options read; // units, letter case, leading coefficients
        bool Quiet = false;               // no progress display (Insert New Row)
        // The status text and progress bar of a long paste; not used when Quiet.
        PasteFeedback feedback;
    };
    struct Result {
        bool InputOk = true; // False when the text was refused or the paste failed
        bool LargeText = false;
        int PastedCount = 0;
        long OpenErrorFile = 0; // 6 Yes, 7 No to "Open the file?"; 0 when not asked
        QString ErrorFilePath;  // set when the error file was written
    };

    // The whole paste of text. Reads Globals::ReactionPasteNoAsk and keeps the answers.
    static Result paste(const QString &text, const Target &target, const Options &options);

    // --- the error report ------------------------------------------------------------------------
    struct Report {
        QString errors; // per faulty block: its message, its lines, an empty line
        int errorCount = 0;
        int stoppedAt = 0; // block at which a remembered answer stopped the reading
        int blockCount = 0;
        QString note; // the blocks and lines skipped or read past, each naming its line
        // The question after the reading: the note, what was found, where it was written, "Open
        // the file?".
        QString summary(const QString &errorFilePath) const;
    };
    // The file's content: heading with date and time, an empty line, the reports, CR LF.
    static QByteArray errorFileBytes(const Report &report, const QDateTime &when);

    // The remembered answer of the question window for the reaction paste (its "Do not show"
    // flag is Globals::ReactionPasteNoAsk).
    static inline long RememberedAnswer = -9999;
};
