#pragma once
// The one check of a reaction against the THERMO species of its window (ThermoSpeciesCache):
// every species declared there (exact spelling), charge and elements balanced, third bodies
// declared with an efficiency that is not negative, a fall-off reaction with positive factors and
// the Troe or SRI parameters its form divides by. Besides the verdict it builds the two texts the Reactions table keeps for
// every row: the equation with its arrow and the equation in molecular formulas.
//
// The checks run in a fixed order and the first that fails gives the message; the reaction text,
// the reversibility, the note and the arrow are built in every case. Nothing here writes a table or
// shows a window: the window stores the results, and the input window brings the field named by
// the result's focus into view.

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <array>

class ThermoSpeciesCache;

// The Reactions columns the check reads. Values come as stored (Null, numbers) or as the input
// window's box texts; an empty text counts like Null.
struct ReactionRecord {
    std::array<QVariant, 9> SpeciesSlots; // 0..2 R1..R3, 3..8 P1..P6
    QVariant A;                           // examined for fall-off reactions only
    std::array<QVariant, 10> ThirdBodies; // S1..S10
    std::array<QVariant, 10> Efficiencies; // E1..E10, the efficiency of each third body
    QVariant AL;
    QVariant Ta, Tb, Tc, Td, Te;
    QVariant Type;

    // From the 59 values of a Reactions row in stored column order (Tables::ReactionsColumns).
    static ReactionRecord fromValues(const QVariantList &values);
};

struct ReactionCheck {
    bool Valid = true;
    QString Msg;           // the first failed check's message; empty when valid
    bool Reversible = false;
    QString Note;          // "HV", "Products", or the species without polynomial data, each " X "
    QString Composition;   // formulas: reactants " = " products; empty unless valid
    QString TypeText;      // "New Type", "Low" [" Troe"] [" SRI"], or Type itself
    QString Reaction;      // the equation with " = ", " => " or " <=> "

    // Where the input window shows a failure: page 1 (species boxes Text1) or 2 (third-body boxes
    // Text9); 0 for a failure it does not point at. box: the box to focus with its whole text
    // selected, -1 for none (the page only). For "Enter reactants." and "Enter products." the box
    // is focused without selecting.
    int focusPage = 0;
    int focusBox = -1;
    bool selectText = false;
};

namespace ReactionValidation {

inline const QString EnterReactants = QStringLiteral("Enter reactants.");
inline const QString EnterProducts = QStringLiteral("Enter products.");
inline const QString DollarMismatch =
    QStringLiteral("The reaction type isn't recognized. Check the species names with '$'.");
inline const QString MMismatch = QStringLiteral("The reaction type isn't recognized. Check the 'M' symbols.");
inline const QString ChargeImbalance = QStringLiteral("The electronic charge does not balance.");
inline const QString AoMessage =
    QStringLiteral("Pressure-dependent reactions, please enter a positive decimal number for the Ao value.");
inline const QString TroeMessage = QStringLiteral("Enter nonzero 'b' and 'c' values for the Troe form.");
inline const QString SriMessage = QStringLiteral("Enter a nonzero 'c' value for the SRI form.");
// The solver program refuses these in the same words.
inline const QString NegativeFallOffA = QStringLiteral("The fall-off reaction has a negative A.");

QString undeclaredSpecies(const QString &name);   // "The species '...' isn't declared in the THERMO table."
QString undeclaredThirdBody(const QString &name); // "The third-body '...' isn't declared in the THERMO table."
QString elementImbalance(const QString &element); // "The element '...' does not balance."
// A name the THERMO table holds in more than one row, so that none of them is valid.
QString repeatedSpecies(const QString &name);
QString repeatedThirdBody(const QString &name);
// A third body named without a number for its efficiency (the solver file could not carry it).
QString missingEfficiency(const QString &name);
QString negativeEfficiency(const QString &name);

// True when Type (after a leading "Irrev" in any letter case) holds "REV": the reaction carries
// its own reverse rate and may run in reverse without THERMO data.
bool hasExplicitReverse(const QVariant &Type);

// The check. The cache must be loaded. A stored count that is not a number fails the balance of
// its slot with that slot's message; a Troe or SRI parameter that is not a number fails its form's
// check like a missing one; a THERMO row that cannot be read at all leaves the reaction invalid
// with "RDB#107 " and the cause as its message. Never raises.
ReactionCheck CheckRow(const ThermoSpeciesCache &cache, const ReactionRecord &reaction);

// The Enabled flag a row stores after its check. No window lets the user switch a reaction off:
// Enabled off is what the check wrote on an invalid row, so it goes with the verdict. An invalid
// row is off; a row that was stored invalid (storedInfo below 0) and is valid now is on again; a
// row stored valid keeps what it holds, an empty value too.
QVariant enabledAfterCheck(bool valid, const QVariant &storedInfo, const QVariant &storedEnabled);

} // namespace ReactionValidation
