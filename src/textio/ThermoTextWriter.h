#pragma once
// Species out of a THERMO database as NASA thermo text: four 80-column records per species, read
// back by ThermoTextReader into the same species. Clipboard mode carries A15 in record 4; document
// mode leaves those columns blank. Lines end with CR LF. On the clipboard the program's own
// copy carries, beside the text, every field of each species written (the records' fixed fields
// cut a long reference, drop the comment and round every coefficient to nine digits), so that a
// paste of that text, unchanged, gives the species back whole.

#include "common/storage/TrmRecord.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class ElementSlots;

class ThermoTextWriter {
public:
    enum class Mode { Clipboard, Document };

    // The records of one species (and its comment line when comments is set). Empty, with the
    // message for the user in refusal, when the species has five or more element fields.
    static QStringList thermoRecord(const TrmRecord &species, const ElementSlots &elementSlots, Mode mode,
                                    bool comments, QString *refusal = nullptr);

    // The mark that begins the "!" line written before a record whose columns cannot hold every
    // field of its species (a long reference, the comment, digits beyond the columns' formats, A15
    // in a document, a count of 0): the line names each such field with its value whole.
    // CHEMKIN readers pass over "!" lines; the program's own paste reads it (ThermoTextReader).
    static const QString ExactMark;
    // That line for a species written as thermoRecord writes it, as one logical line (ExactLine
    // wraps it to 80 columns): the species' name first, then each field the columns cannot hold,
    // then the Check of the columns and of the fields. Empty when a paste of the record reads
    // every field back as the species holds it (texts as shown: blanks around a reference or a
    // comment, and an empty one against none, make no difference).
    static QString exactLine(const TrmRecord &species, const ElementSlots &elementSlots, Mode mode,
                             bool comments);
    // The field names of an exact line, in its order ("Reference, Comment, A1"); empty when the
    // line holds none.
    static QStringList exactFields(const QString &line);
    // The fields of an exact line in its order: a text (QString), a number (double) or none (a
    // null QVariant); false when line is no exact line or not wholly of its form.
    static bool readExactLine(const QString &line, QList<std::pair<QString, QVariant>> &fields);

    // The message for a species the NASA record cannot carry: more than 3 elements for an ion,
    // more than 4 for a neutral species.
    static QString tooManyElementsMessage(const TrmRecord &species);

    struct Output {
        QString text;                     // the records, CR LF after every line
        QStringList refusals;             // messages for the species left out
        int written = 0;                  // species written
        bool Large = false;               // clipboard mode with more than 500 species
        std::array<long, 11> useCounts{}; // per element slot: sum of the non-zero counts
        QString speciesList;              // two blanks and the whole name of every species written
        QList<qint64> refusedRows;        // row ids of the species left out
        QList<QVariantList> carried;      // clipboard mode: carriedRecord of every species written
    };
    // The rows marked TDB = 1 (clipboard mode in Num order, document mode in Species order).
    // exact: each record whose columns cannot hold its species whole follows its exactLine,
    // wrapped to 80 columns.
    static Output writeMarked(const QString &thermoPath, Mode mode, bool comments, bool exact = false);

    // The kind of the records the clipboard carries beside the thermo text (ClipboardRecords).
    static const QString ClipboardKind;
    // One species as the clipboard carries it: its fields in stored column order, then the
    // symbols of its database's element slots 0 to 10, so that a paste into a database whose
    // slots differ finds the element of every count.
    static QVariantList carriedRecord(const TrmRecord &species, const ElementSlots &elementSlots);
    // The species and slot symbols of a carried record; false when values is no such record.
    static bool readCarried(const QVariantList &values, TrmRecord &species,
                            std::array<QString, 11> &symbols);

    // Copy: the marked rows as thermo text on the clipboard, through "QVRM01.TMP" in AssistFiles,
    // with the species whole beside the text.
    // Each species left out is named in a box; failures are reported ("Mod4#005. "). Large is set
    // for more than 500 species. Returns false after a failure; refusedRows receives the row ids
    // of the species left out, so that a cut keeps them.
    static bool WriteThermoClipboard(const QString &thermoPath, bool &Large,
                                     QList<qint64> *refusedRows = nullptr);

    // The file of the current view (TDB.ExpotrToFile): up to two "!" title lines, "THERMO", the
    // records, "END" and "!Species Count= " with the number of species written. A cation carries
    // its charge as the element "E" with a negative count, an empty phase is written "G", and a
    // species the record cannot carry is named in refusals.
    static QStringList exportLines(const std::vector<TrmRecord> &species, const ElementSlots &elementSlots,
                                   bool FormulaMode, long WithCoefficients, long WithRecordNumbers,
                                   long WithTbound, const QString &title1, const QString &title2,
                                   QStringList &refusals);
    // Writes exportLines to FileName (replaced) and names the refused species in boxes; failures
    // are reported ("TDB#088. ").
    static void ExpotrToFile(const QString &thermoPath, const std::vector<TrmRecord> &species,
                             const QString &FileName, bool FormulaMode, long WithCoefficients,
                             long WithRecordNumbers, long WithTbound, const QString &title1 = QString(),
                             const QString &title2 = QString());
};
