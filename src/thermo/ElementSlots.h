#pragma once
// The eleven element slots of a THERMO database: slot 0 is the electron "E" (its count is the
// charge Ch), slots 1..10 are the rows of table Elements in stored order and stand for the count
// columns N1..N10. Built from the rows as read; the window, the text reader and writer and the
// molecular weight all use the same slots.

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <array>
#include <utility>

class TrmRecord;

class ElementSlots {
public:
    static constexpr int SlotCount = 11;

    // The electron mass in atomic mass units, used wherever a charge enters a molecular weight.
    static constexpr double DefaultElectronMass = 0.00054858;

    std::array<QString, SlotCount> ElemSymbols;
    std::array<double, SlotCount> ElemWeights{};
    long ValidElementCount = 0;

    // rows: the Elements rows in stored order, each Num, Element, AW, Info. Only the first ten are
    // read; a slot without a row, or whose row is unusable, holds "" and 0.
    static ElementSlots fromElementsRows(const QList<QVariantList> &rows);

    // A row fills its slot only when its Element text is not empty (blanks alone are empty) and
    // its AW is a number above 0.
    static bool isUsable(const QVariant &element, const QVariant &atomicWeight);

    // Globals::ElectronMass once the settings have set it, else DefaultElectronMass.
    static double electronMass();

    // The formula of the record: every slot with a nonzero count and a symbol, in slot order,
    // contributes its symbol and the count ("E-1O1H1" for OH+).
    QString molecularFormula(const TrmRecord &record) const;
    // The sum of count x weight over the same slots; a cation's missing electrons reduce it.
    double molecularWeight(const TrmRecord &record) const;
    // The weight as a species row keeps it: rounded to six decimals, as thermo text read into
    // the table stores it, so that every writer of MW gives a species the same number.
    double storedMolecularWeight(const TrmRecord &record) const;

    // What a species row derives from this table, set from its charge and counts: MolFormula and
    // MW as they are stored. Every door that changes a species' charge or counts, or brings a
    // species into a database, stores these; true when either changed.
    bool derive(TrmRecord &record) const;
    // Whether a Trm field is one that derive() reads (Ch, N1..N10), letter case ignored.
    static bool isCompositionField(const QString &field);

    // The slot of an element symbol ("E" is slot 0), -1 when this table has none. A symbol
    // matches as written first, then in any letter case, as the element editor matches them:
    // GRI's "AR" is the "Ar" of a table that spells it so.
    int slotOf(const QString &symbol) const;

    // The charge and counts of a species written by element symbol ("E" the charge), placed in
    // the slots of this table's symbols (slotOf) in place of those record holds. False, with record as it was, when a count other than 0 has no slot here or two
    // counts fall into one slot; a count of 0 whose symbol this table lacks is passed over.
    bool placeCounts(TrmRecord &record, const QList<std::pair<QString, double>> &counts) const;
};
