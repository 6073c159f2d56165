#pragma once
// The rules of the reaction input window that need no window: what the species slots switch on
// (pages and the unit captions of the rate factors), the texts a Reactions row shows in the boxes,
// the order the OK puts the slots in, the Type text, and the fields an OK writes back.
//
// Stored rate data stay as read: the boxes show them through masks ("0.00E+00" for A, "0" for E),
// and an OK writes a number back only when the user edited its box or its text was changed, so an
// OK that changed the comment alone leaves A, n and E exactly as they were. An edited box is
// stored as typed, in full precision, even when it reads as the box showed the stored value.
//
// Fields are the ordinals of Reactions in stored order (Tables::ReactionsColumns).

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <array>
#include <optional>

namespace ReactionInput {

// The pages of the window, numbered as its tabs.
enum Page { GeneralPage = 1, ThirdBodyPage = 2, PressurePage = 3, ReferencePage = 4, TipsPage = 5 };
// The entries of the fall-off list, in their order; NoForm is the empty entry.
enum Form { TroeForm = 0, SriForm = 1, NoForm = 2 };
QString formText(int form);

// A species slot or third-body box holds one name of at most this many characters.
inline constexpr int MaxNameLength = 16;
// The refusal of a longer name (the THERMO window's words for the same limit).
QString longNameMessage();

inline const QString EnergyUnits = QStringLiteral("cal/mol");

// What the nine species slots (R1..R3, P1..P6) switch on. Blank slots count as empty; the
// orders count the molecules of the rate: every filled slot, "M", "M$" and a collider ending in "$"
// included, "HV" not. The collider of a fall-off reaction is a molecule of the low-pressure limit
// only.
struct SlotAnalysis {
    int reactants = 0;
    int products = 0;
    bool thirdBodies = false;             // a slot is "M" or "M$" (any letter case): the third-body page
    bool fallOff = false;                 // a slot holds "$" anywhere: the pressure page; no reverse boxes
    QString forwardAUnits;                // Label21
    QString lowAUnits;                    // Label19; empty without fall-off
    bool lowEnergyUnits = false;          // Label23 shows the energy unit (else empty)
    std::optional<QString> reverseAUnits; // Label32; none: it keeps its caption
};
SlotAnalysis analyseSlots(const std::array<QString, 9> &speciesSlots);

// The texts of the number boxes: the number text rule of n, nL, the fall-off parameters and the
// efficiencies (empty for an empty or non-numeric value), the mask "0.00E+00" of A and AL, and
// "0" of E and EL (both empty for an empty value).
QString VarOut(const QVariant &value);
QString aText(const QVariant &value);
QString eText(const QVariant &value);

// Everything the boxes, check boxes and the fall-off list of the window hold.
struct Texts {
    std::array<QString, 9> speciesSlots;  // Text1(0..8)
    QString A, n, E;                      // Text3, Text4, Text5
    bool irreversible = false;            // Check2
    bool reverse = false;                 // Check3
    QString reverseA, reverseN, reverseE; // Text12, Text8, Text2
    int form = NoForm;                    // Combo1
    std::array<QString, 8> pressure;      // Text7(0..7): Ao, no, Eo, a..e
    std::array<QString, 10> thirdBodies;  // Text9(0..9)
    std::array<QString, 10> efficiencies; // Text10(0..9)
    QString reference, comment;           // Text6, Text11
    bool operator==(const Texts &) const = default;
};

// A Reactions row as the window shows it.
struct RowView {
    Texts texts;
    QString numberCaption;          // Label20: "No " and Num
    std::optional<bool> incomplete; // Label24 shown; none when Info is empty (left as it is)
    bool reverseUnits = false;      // Label31 and Label32 enabled
};
// values: the row's fields in stored order.
RowView fromRow(const QVariantList &values);

// The flags the OK takes over the reactant slots.
struct ReactantFlags {
    bool hasM = false;       // a reactant is "M" (any letter case)
    bool hasMDollar = false; // a reactant is "M$"
    bool hasDollar = false;  // a reactant ends in "$" ("M$" counts)
};
ReactantFlags reactantFlags(const std::array<QString, 9> &speciesSlots);

// The slots as the OK leaves them: trimmed; a reactant ending in "$" moved to R3 and the reactants
// closed up in their order (so the collider stands last among them); the same for the products
// with P6.
void arrangeSlots(std::array<QString, 9> &speciesSlots);
// Only complete pairs remain: a pair without its name or its efficiency is emptied.
void keepCompletePairs(std::array<QString, 10> &names, std::array<QString, 10> &efficiencies);

// The type text the validation of the OK is given: "Rev" with the reverse box ticked, else "Low "
// and the fall-off entry.
QString checkedType(const Texts &texts);
// Type as the OK stores it: "Irrev", "Low" with the fall-off entry, "Rev" appended without a blank.
QString typeText(bool irreversible, bool hasDollar, const QString &form, bool reverse);

// The number boxes the user typed into since the row filled them.
struct Edited {
    bool A = false, n = false, E = false;
    bool reverseA = false, reverseN = false, reverseE = false;
    std::array<bool, 8> pressure{};
    std::array<bool, 10> efficiencies{};
    bool operator==(const Edited &) const = default;
};

// One field of the row and the value it receives (an invalid QVariant stores Null).
struct FieldWrite {
    int field;
    QVariant value;
    bool operator==(const FieldWrite &) const = default;
};

// The fields an OK writes into a row that holds stored, the boxes having been filled as filled and
// holding now; reaction and composition are the texts the validation built. Every field the
// window shows or owns is written once, in field order; a number box the user left alone whose
// text is the one it was filled with gives the stored value back unchanged. Names are stored as
// the validation reads them, without blanks around them.
QList<FieldWrite> rowWrites(const QVariantList &stored, const Texts &filled, const Texts &now,
                            const ReactantFlags &flags, const QString &reaction, const QString &composition,
                            const Edited &edited = {});

} // namespace ReactionInput
