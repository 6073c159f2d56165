#pragma once
// The paste of NASA thermo text into a THERMO database: the reading of the text, the question to
// the user after each faulty record, the storing of the good records after the grid's current row,
// the re-validation of the whole table, and the error report "ErrorMsg.txt" in the program folder.
// The THERMO window calls it with the clipboard text and its grid's view; it re-opens its view on
// the rows with SelT > 0 afterwards and opens the error file when the user asked for it.

#include "textio/ThermoPasteLoader.h"
#include "textio/ThermoTextReader.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

class ThermoPaste {
public:
    static const QString QuestionText; // third line of the question window
    static const QString ReadTitle;    // title of the reading's not-found box
    static const QString PasteTitle;   // title of the other boxes

    struct Options {
        long LetterCase = 0;
        bool Quiet = false; // no progress display
        bool UseCommonT = false;
        QString CommonT; // already formatted "0.0"
        // The status text and progress bar of a long paste (a text of more than 10000
        // characters, a table of 502 rows or more); not used when Quiet.
        PasteFeedback feedback;
        // The species the program's own copy carried beside the text (ThermoTextWriter::
        // carriedRecord), in the order of its records; empty when the text is read as it stands.
        // A record of the text that is the one written for its carried species, line for line,
        // is stored as that species, every field whole; the element counts go to the slots of
        // their symbols in this database, and the formula and weight are this database's own.
        QList<QVariantList> carried;
    };
    struct Result {
        bool NotFound = false;
        bool LargeText = false;
        int PastedCount = 0;
        long OpenErrorFile = 0; // 6 Yes, 7 No to "Open the file?"; 0 when not asked
        QString ErrorFilePath;
    };

    // The whole paste of text (the clipboard's content). Reads Globals::PasteNameBy16.
    static Result paste(const QString &text, const ThermoPasteLoader::Target &target, const Options &options);

    // The part after the reading of the text: records, questions, report, insertion and
    // validation (one transaction). Failures are reported ("TDB#067. ...") and end it.
    static void ADDTEXTSPECIES_Cont(const ThermoTextReader::ClipText &clip,
                                    const ThermoPasteLoader::Target &target, const Options &options,
                                    Result &result);

    // --- the error report ----------------------------------------------------------------------
    struct Report {
        QString faults; // each fault: message, the record lines, an empty line
        int errorCount = 0;
        QStringList omitted; // names left out for elements missing from Elements
        int stoppedAt = 0;   // record at which a remembered answer stopped the reading
        int recordCount = 0;
        QStringList notes; // lines of the text passed over or not read, named by their numbers
        QString text() const; // the report text of the file
        QString summaryHead() const;
    };
    // The file's content: heading with date and time, a line with one blank, the report, CR LF.
    static QByteArray errorFileBytes(const Report &report, const QDateTime &when);

    // The remembered answer of the question window for the thermo paste (its "Do not show"
    // flag is Globals::ThermoPasteNoAsk).
    static inline long RememberedAnswer = -9999;
};
