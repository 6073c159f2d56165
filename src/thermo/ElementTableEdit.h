#pragma once
// The edit of a THERMO database's element table, without its window: the built-in table of atomic
// weights that fills in the weight of a typed symbol, the checks of the ten slots, and the rewrite
// of table Elements with the remaining elements packed to the front.
//
// The counts N1..N10 of every species belong to slot positions, so the rewrite moves each species'
// counts to the new slots of their elements and removes the species that count an element the new
// table no longer holds (a symbol written in other letters is the same element). A species that
// counts an element whose weight, slot or symbol's letters changed gets the molecular formula and
// weight the table now gives it, as thermo text read into the table would. Nothing else of a kept
// species changes, except that Info and Pol follow the validation of the table that remains (a
// duplicate whose namesake went becomes valid). Elements, the species and their validation are
// written in one transaction: a failure leaves both tables as they were. No windows and no messages
// here; every failure raises QuorvelError with a readable description.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class ElementTableEdit {
public:
    static constexpr int SlotCount = 10;

    // One element slot. Filled when it has a symbol and a weight above 0; any other slot is
    // empty and is written as "" and 0.
    struct Slot {
        QString symbol;
        double weight = 0;
        bool filled() const { return !symbol.isEmpty() && weight > 0; }
        bool operator==(const Slot &) const = default;
    };
    // Slot 1 is at index 0.
    using Table = std::array<Slot, SlotCount>;

    // --- the built-in element table -------------------------------------------------------------
    struct Element {
        const char *symbol;
        double weight;
    };
    // The 109 elements in order of atomic number; aluminium is stored as "AL".
    static const std::array<Element, 109> &PeriodTb();
    // The weight of the first element whose symbol equals symbol with letter case ignored, the
    // text as given (" C" is no symbol); 0 when there is none.
    static double AtomWeight(const QString &symbol);
    // The weight a typed symbol fills in: 0 for a text of blanks, else its AtomWeight as the
    // weight cell shows it.
    static double typedSymbolWeight(const QString &text);
    // A weight as the grid shows it: "0.#####" (12.0107 "12.0107", 0 "0").
    static QString weightText(double weight);
    // A grid row handed back: the symbol without surrounding blanks, the weight when the text
    // is a number, else 0.
    static Slot slotFromCells(const QString &symbolText, const QString &weightText);

    // --- reading and checks --------------------------------------------------------------------
    // The first ten rows of Elements in stored order; a row that does not fill its slot (no
    // symbol, Null or no weight above 0) gives an empty slot. Raises when the table has fewer
    // than ten rows. unread, when given, receives one text for each row that names an element but
    // gives it no weight above 0: such a row shows as an empty slot, and a write removes it.
    static Table read(const QString &thermoPath, QStringList *unread = nullptr);

    // The first slot that cannot be stored (slot 1..10) with its message; slot 0 when every slot
    // can. Per slot: a symbol of more than two characters, a digit first or last, a character
    // that is not a letter, the electron's "E", a symbol without a weight above 0; then the first
    // of two filled slots with the same symbol (letter case counts). A weight without a symbol
    // is no fault: the slot is empty.
    struct Refusal {
        int slot = 0;
        QString message;
    };
    static Refusal check(const Table &edited);

    // The symbols of the filled slots of loaded that no filled slot of edited carries, in slot
    // order. A symbol in other letters is the same element (AL changed to Al stays), unless
    // another slot of loaded is written alike.
    static QStringList removedElements(const Table &loaded, const Table &edited);
    // The names of the species a write of edited would remove (those counting an element that
    // goes, see write()), in the order of their numbers.
    static QStringList speciesThatGo(const QString &thermoPath, const Table &edited);
    // The question asked before removing elements and the species that count them; species names
    // the species that would go (the first 40, then how many more).
    static QString removalQuestion(const QStringList &removed, const QStringList &species = {});

    // The filled slots of edited in their order, closed up to the front; the rest empty.
    static Table packed(const Table &edited);

    // --- the rewrite ------------------------------------------------------------------------------
    struct Result {
        int keptSpecies = 0;
        int removedSpecies = 0;
        // Kept species whose molecular formula or weight the new table changed.
        int changedSpecies = 0;
        // The names of the removed species, in the order of their numbers.
        QStringList removedNames;
    };
    // Writes packed(edited) to Elements and moves the species' counts as described above. A
    // species counts an element that goes when its count in a slot is a number other than 0 and
    // that slot's element has no slot in the new table (also a slot that held no element). Raises
    // with the refusal's message when check(edited) refuses, and when Elements has fewer than ten
    // rows; nothing is written then.
    static Result write(const QString &thermoPath, const Table &edited);
    // What the editor tells the user after a rewrite: how many species got a new formula or
    // weight, how many were removed and which; empty when neither happened.
    static QString resultMessage(const Result &result);

    // --- tests ------------------------------------------------------------------------------------
    // Points inside the transaction at which a test may make the rewrite fail (its hook throws).
    enum class Step { ElementsWritten, SpeciesWritten };
    static void setStepHook(std::function<void(Step)> hook);
};
