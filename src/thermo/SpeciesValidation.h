#pragma once
// Validation of one species record against the name rules and the NASA format limits as the
// program enforces them. Out parameters are references, as the callers pass their variables.
// Nothing here reads a database or raises an error: values that cannot be evaluated count as
// absent.

#include <QString>
#include <QVariant>
#include <array>

class TrmRecord;

namespace Module1 {

// Characters a species name may not contain: slot 0 is never used, the checks walk slots
// 1..ForbiddenSymbolCount. The table starts filled, so a validation that runs before the main
// start (a test, a tool) never lets a forbidden symbol through; InitForbiddenSymbols rebuilds it.
inline std::array<QString, 11> ForbiddenSymbols = {
    QString(),           QStringLiteral(" "), QStringLiteral("="), QStringLiteral("<"),
    QStringLiteral(">"), QStringLiteral("!"), QStringLiteral("$")};
inline int ForbiddenSymbolCount = 6;

// A species name has at most this many characters: the limit of the input window's name box and
// of the Species column. The validation itself sets no length limit.
inline constexpr int MaxSpeciesNameLength = 16;
// The refusal of a longer name, wherever one is entered.
inline const QString LongNameMessage =
    QStringLiteral("A species name can have at most %1 characters.").arg(MaxSpeciesNameLength);

// The placeholder name of a newly created row; compared in upper case.
inline const QString NewRowName = QStringLiteral("NEW<");

// Validation codes: the number of the first rule that failed, 0 when every rule holds.
enum ThermoCode : long {
    CodeValid = 0,
    CodeNameEmpty = 1,
    CodeNewRow = 2,
    CodeDuplicate = 3,
    CodeForbiddenSymbol = 4,
    CodePlusMisplaced = 5,
    CodeNoElements = 6,
    CodeIonElements = 7,
    CodeNeutralElements = 8,
    CodeNoPolynomials = 10,
    CodeTmin = 11,
    CodeTmax = 12,
    CodeTcom = 13,
    CodeTminNotBelowTmax = 14,
    CodeTcomOutside = 15,
    // A name CHEMKIN text reads as a keyword: checked with the other name rules, numbered after
    // the rules that were there before it.
    CodeKeywordName = 16
};

// The refusal of a name that CHEMKIN text reads as the keyword END or ENDOFDATA: a mechanism
// document or a solver file holding it would end its block there. The name is quoted as the
// readers see it, trimmed.
QString keywordNameMessage(const QString &name);

// The result of ValidateThermoRecord in one value.
struct ThermoValidation {
    long code = CodeValid;
    QString message;
    int severity = 0;
};

// Fills ForbiddenSymbols slots 1..6 with " ", "=", "<", ">", "!", "$" and sets the count to 6.
void InitForbiddenSymbols();

// forbidden: the name is Null or empty (list stays empty) or holds symbols of the table (listed
// in table order) or white space other than the blank (listed after them by its code, as
// "U+0009 (tab)"), which the readers trim or split at; plusMisplaced: a "+" is followed by another character than "+".
void CheckSpeciesName(const QVariant &name, bool &forbidden, QString &list, bool &plusMisplaced);

// code 4 with the forbidden-symbol message, or code 5 for a misplaced "+", else code 0.
void ForbiddenSymbolMessage(const QVariant &name, QString &message, long &code);

// Tmin < Tmax else code 14; Tmin <= Tcom <= Tmax else code 15. Leaves code alone when sound.
void CheckTemperatureInterval(bool &failed, QString &message, double Tmin, double Tcom, double Tmax,
                              long &code);

// composition: 0 the charge (Ch), 1..10 the counts N1..N10; coefficients: 1..14 used (A1..A14),
// consulted only with checkCoefficients; temperatures: 1 Tmin, 2 Tmax, 3 Tcom.
void ValidateThermoRecord(const QVariant &name, const std::array<QVariant, 11> &composition,
                          const std::array<QVariant, 16> &coefficients,
                          const std::array<QVariant, 4> &temperatures, QString &message, long &code,
                          bool checkCoefficients, int &severity);

// The same rules on a stored row.
ThermoValidation ValidateThermoRecord(const TrmRecord &record, bool checkCoefficients);

// The contribution of a validation code to Trm.Info: -1 name, -2 composition or temperature,
// -5 duplicate, 0 otherwise.
int severityOfCode(long code);

// text as one line: every line break (CR LF, LF or CR) a blank, so that the words on either side
// stay apart; then trailing blanks removed.
QString RemoveLineBreaks(const QString &text);

} // namespace Module1
