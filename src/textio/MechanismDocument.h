#pragma once
// The head of a CHEMKIN mechanism document: the "!" header lines, ELEMENTS ... END,
// SPECIES ... END and THERMO ... END of the species marked TDB = 1 in a THERMO database. The
// reaction writer appends REACTIONS ... END to the same file (ReactionWriter::WriteReactionsSection).
//
// The document is read as it stands by CHEMKIN readers, the program's own pastes included: the
// element lines carry the atomic weight between slashes, the SPECIES lines stay within 80
// columns, and THERMO is followed by the line of default temperatures (lowest, common, highest)
// before the 80-column records. Lines end with CR LF.

#include "textio/ThermoTextWriter.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

class ElementSlots;

class MechanismDocument {
public:
    struct Header {
        QDateTime written;    // line 1
        QString reactionPath; // the reaction database the mechanism comes from
        QString thermoPath;   // named only when the THERMO section is written
        bool withThermo = true;
        // What the document leaves out of the view, one "!" line each, before the "!" that ends
        // the header.
        QStringList leftOut;
    };

    // Line 1: "!QUORVEL", blanks up to column 14, the date "mmm d yyyy", two blanks, the time,
    // two blanks.
    static QString firstLine(const QDateTime &written);

    // The species list (two blanks before every name) as SPECIES lines of at most 80 characters:
    // a line is cut at the last blank within its first 80 characters, and a rest of exactly 80
    // characters counts as too long. Each line is trimmed.
    static QStringList speciesLines(const QString &speciesList);

    // The default temperatures after THERMO, three fields of ten columns ("   300.000  1000.000
    // 5000.000"): the lowest Tmin, the most frequent Tbound (the lower one on a tie) and the highest
    // Tmax of the species, each only over values above 0; 300, 1000 and 5000 where none is.
    static QString temperatureLine(const std::vector<TrmRecord> &species);

    // The lines before REACTIONS. records is the thermo writer's document-mode output over the
    // marked rows, written the species it wrote; elementSlots the database's slots.
    static QStringList headLines(const Header &header, const ThermoTextWriter::Output &records,
                                 const std::vector<TrmRecord> &written, const ElementSlots &elementSlots);

    // WriteThermoDocument in document mode: replaces the file at path by the head of the document
    // of the species marked in the THERMO database at Globals::ThermoPath, with the layout settings
    // (ChemkinThermoCreate, ThermoTextComments). Nothing is written when no species is marked or
    // the element table is empty. A species the record cannot carry is named in a box and left
    // out. Failures are reported ("Mod4#005. "); returns false after one.
    // leftOut: the text naming the rows of the view the document leaves out, written as comments.
    static bool WriteThermoDocument(const QString &path, const QString &DBstring,
                                    const QString &leftOut = QString());
};
