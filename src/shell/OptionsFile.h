#pragma once
// "OPTIONS.txt": 17 values, one per line; lines after the 17th are not read (users keep notes
// there). The file is read one way for the start-up and the options dialog (read): the start-up
// sets the program-wide settings in line order and stops at the first line it cannot read; the
// dialog takes every line on its own, as the start-up reads it, and puts the standard value in
// place of a line it cannot read, so that it always opens; the dialog's writer writes the whole
// file or leaves it as it was.

#include "shell/FieldReader.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>

class OptionsFile {
public:
    static constexpr int LineCount = 17;

    // The one field of each of lines 1 to 17. A line is missing, damaged (a text not closed, words
    // after its closing quote) or holds more than one value: it has none, and the first such line
    // is faultLine, with fault naming it. A file that cannot be opened has no lines; fault gives
    // the reason.
    struct Reading {
        std::array<std::optional<FieldReader::Field>, LineCount> lines;
        int faultLine = 0;
        QString fault;
        const FieldReader::Field *line(int number) const;
        // The value of a line as the start-up takes it, quoted or not; nothing when the line
        // holds no value of the kind.
        std::optional<long> whole(int number) const;
        std::optional<double> decimal(int number) const;
        std::optional<long> colour(int number) const;
    };
    static Reading read(const QString &path);

    // Reads the file at path. applyBackColor receives the value of line 17 and returns false
    // when the main window refuses it. Returns false on a read failure (missing or unreadable
    // file, missing line, a field of the wrong kind, an overflow, a refused colour); the
    // variables of the lines read before the failure keep their new values. A constant that
    // usableConstant refuses is not taken: its standard value is, and note (when given) receives
    // the message that says so, naming the line and what it held; else note is emptied. A line
    // of more than one value and a damaged line are read failures too. On a read failure fault
    // (when given) receives the sentence that names the line and what it holds (quoted to 60
    // characters), else it is emptied. Lines after the 17th are not read.
    static bool readStartUp(const QString &path, const std::function<bool(long)> &applyBackColor,
                            QString *note = nullptr, QString *fault = nullptr);

    // The five physical constants of lines 12 to 16 (index 0 to 4): R in J/(K mol), R in
    // cal/(K mol), Avogadro in 1/mol, Boltzmann in J/K, the atmosphere in kPa. A constant is
    // usable when it lies within UsableBand of its standard value: more than the revisions of the
    // constants or another calorie ever moved them, far less than a unit or a line mixed up.
    static constexpr double UsableBand = 0.02;
    static bool usableConstant(int index, double value);
    static QString constantName(int index);

    // A Windows colour value (red in the lowest byte) that a window accepts.
    static bool isColour(long value);

    // What the options dialog reads and writes. The member values are the standard ones: the
    // physical constants in the file's units and the colours of a fresh program folder.
    struct DialogValues {
        long line1 = 0; // reserved, carried
        long line2 = 0; // reserved, carried
        long InvalidColor = 255;
        long SelSubsetColor = 33023; // orange: no curve of a new chart has it
        long OpenThermoAtStart = 1;
        long line11 = 0; // reserved, carried
        // R in J/(K mol), R in cal/(K mol), Avogadro in 1/mol, Boltzmann in J/K, atmosphere in kPa
        std::array<double, 5> constants{8.314462618, 1.987204, 6.02214076E+23, 1.380649E-23, 101.325};
        long MainBackColor = 0x8F8F8F;
        QList<int> standardLines; // the lines (1..17) that could not be read and took the standard value
    };
    // Reads the file at path for the dialog: each line's value as the start-up reads it (a quoted
    // number is a number), the standard value where a line holds none it can use. A missing or
    // unreadable file gives the standard values.
    static DialogValues readForDialog(const QString &path);

    // The decimal form of a constant on its line: "." as separator, the exponent as "E" and a
    // signed exponent, as few digits as read back to the same double.
    static QString numberText(double value);

    // The 17 lines as the dialog saves them: lines 1, 2 and 11 carried, line 5 always 1, lines 6
    // to 10 the empty text, the constants, the colours; CR LF after every line.
    static QByteArray dialogFileBytes(const DialogValues &values);
    // Replaces the file at path by dialogFileBytes through a temporary file, so the file is
    // written whole or not at all. Raises QuorvelError.
    static void writeForDialog(const QString &path, const DialogValues &values);
};
