#pragma once
// The reading and writing of the solver run dialog: lines of the solver file and of the settings
// file, the value of a solver-file line, whole numbers, truth values and initial mole fractions
// as the dialog holds them. Numbers in the C locale. Failures raise QuorvelError.

#include "common/state/ErrorTrap.h"
#include "common/text/CheckedWrite.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QVariant>

namespace SolverRunFiles {

// A line of a file as its bytes: its text and its own line end ("\r\n", "\n", "\r", or nothing
// for a last line without one). The run dialog writes the solver file back from these, so that a
// line it does not own keeps its bytes, its encoding and its line end.
struct ByteLine {
    QByteArray text;
    QByteArray end;
};
// The lines of a file as bytes (cut at CR LF, LF or a lone CR); raises when it cannot be opened.
QList<ByteLine> readByteLines(const QString &path);
// The text of a line as the dialog reads it (UTF-8).
QString decoded(const ByteLine &line);
// The text of every line as the dialog reads it.
QStringList decodedLines(const QList<ByteLine> &lines);
// Writes each line's text and its own line end, replacing the file through a temporary file and a
// rename.
void writeByteLines(const QString &path, const QList<ByteLine> &lines);

// The lines of a text file (CR LF, LF or a lone CR); raises when it cannot be opened.
QStringList readLines(const QString &path);
// Writes each line followed by CR LF, replacing the file through a temporary file and a rename.
void writeLines(const QString &path, const QStringList &lines);

// The value of a solver-file line: the text before its first "!", trimmed. A line without "!"
// raises, naming the line number.
QString lineValue(const QString &line, long number);

// Where the blocks of a solver file stand, found by the counts of lines 10 and 11 and by the
// structure of each reaction (its code line gives its optional lines), never by the first line
// that looks like a block's end: a reaction's line may read "END" (a collider of that name).
struct Blocks {
    long firstSpeciesLine = 0; // the line after " THERMO"
    long endLine = 0;          // the " End" that closes the Reactions block
};
// lines: the file's lines, line 1 first. Raises, naming the line, when the blocks do not hold
// the species and reactions the counts give, in either direction.
Blocks blocks(const QStringList &lines, long speciesCount, long reactionCount);


// The name and the formula on the first line of a species of the THERMO block (after its number).
struct SpeciesWords {
    QString name;
    QString formula;
};
SpeciesWords speciesWords(const QString &line);

// The solver file as the run dialog reads it, in the order it reads it: a reading that a fault
// stops keeps what it read before the fault, and problem names the fault.
struct SolverFileRead {
    CheckedWrite::Stamp stamp; // taken before the read: a change made while it reads counts too
    QList<ByteLine> file; // every line of the file, empty when it could not be opened
    QStringList lines{QString()}; // the lines read, by line number; index 0 unused
    QList<ByteLine> bytes{ByteLine{}}; // the same lines as the file's bytes
    long reactions = -1; // line 11, once read
    long mode = -1;      // line 15, once read
    // The text a settings line gives the box that shows it, by line number. The step and line
    // limits show at least the least a run takes: 3 steps, 3 output lines, every 1 step.
    QMap<long, QString> settings;
    // Only when the whole file reads.
    long firstSpeciesLine = 0;
    struct Species {
        QString name;
        QString formula;
        QString fraction;
    };
    QList<Species> species;
    QString problem; // empty when the whole file reads
};
SolverFileRead readSolverFile(const QString &path);

// The whole number a line of the solver file gives for a setting (a count, the mode, a number of
// steps or lines). A text that is no number, or a number with a fraction ("14.5"), raises, naming
// the line and the setting: the solver program refuses it, so it is never rounded.
long wholeSetting(const QString &text, long number, const QString &setting);

// A number (blanks around it allowed); raises for any other text.
double number(const QString &text);
// The nearest whole number (halves to even) of a 32-bit signed range; a text that is no number
// and a number outside that range raise: a large value is refused, never cut.
long wholeNumber(const QString &text);
long wholeNumber(double value);
// A whole number as its text gives it: a text that is no number, or a number with a fraction
// ("14.5"), raises; a count is never rounded.
long exactWholeNumber(const QString &text);
// "True" or "False" in any letter case, or a number (0 is False).
bool truthValue(const QString &text);

// An initial mole fraction as the dialog holds it (a text or a number; its number is
// Masks::toNumber). The fraction as stored: the text as typed, or the plain text of the number.
QString fractionText(const QVariant &fraction);

} // namespace SolverRunFiles
