#pragma once
// The species input window without its widgets: the texts its boxes get from a Trm row, the
// checks its OK runs on them, the molecular formula and weight it computes, and the fields the OK
// writes back into the row.
//
// A field is written back only when the user edited its box or its text was changed since the row
// filled it: the boxes show numbers through masks ("0.00000000E+00", "0.###"), and an OK that did
// not touch a number must not store the rounded text in place of the stored value; a box the user
// typed into takes what was typed, even the text it showed.

#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <optional>

class ElementSlots;
class TrmRecord;

class SpeciesInput {
public:
    // The texts of the window's boxes.
    struct Texts {
        QString name;                         // Text1, Species
        QString formula;                      // Text11, MolFormula
        std::array<QString, 15> coefficients; // Text8(0..14), A1..A15
        QString weight;                       // Text3, MW
        QString phase;                        // Text4, St
        QString charge;                       // Text5, Ch
        std::array<QString, 10> counts;       // Text9(0..9), N1..N10
        std::array<QString, 3> temperatures;  // Text10(0..2), Tmin, Tmax, Tbound
        QString reference;                    // Text6
        QString comment;                      // Text7

        bool operator==(const Texts &other) const = default;
    };

    // The pages of the window, in tab order.
    enum Page { GeneralPage = 0, ElementsPage = 1, PolynomialsPage = 2, ReferencePage = 3, TipsPage = 4 };
    // The boxes; index is the slot of a box array (elements, coefficients, temperatures).
    enum Box {
        NoBox,
        NameBox,
        FormulaBox,
        WeightBox,
        PhaseBox,
        ChargeBox,
        CountBox,
        CoefficientBox,
        TemperatureBox,
        ReferenceBox,
        CommentBox
    };
    // A page and the box on it to focus (NoBox: the page alone).
    struct Location {
        Page page = GeneralPage;
        Box box = NoBox;
        int index = 0;

        bool operator==(const Location &other) const = default;
    };

    // A refused OK: the message and where the window shows it.
    struct Fault {
        QString message;
        Location at;

        bool operator==(const Fault &other) const = default;
    };

    // One field of the row and the value the OK stores in it (a null QVariant stores Null).
    struct FieldWrite {
        QString field;
        QVariant value;

        bool operator==(const FieldWrite &other) const = default;
    };

    // --- Row to window ---------------------------------------------------------------------
    // Every box from its field, an empty box for a Null field.
    static Texts fromRecord(const TrmRecord &record);
    // "No " and the row number.
    static QString numberCaption(const TrmRecord &record);
    // The row is marked invalid (Info below 0): the window shows "Incomplete".
    static bool isIncomplete(const TrmRecord &record);
    // The captions of the two range buttons from the temperature boxes (Tmin, Tmax, Tcom):
    // "Tcom < T < Tmax" for the upper range, "Tmin < T < Tcom" for the lower one.
    static QString upperRangeCaption(const std::array<QString, 3> &temperatures);
    static QString lowerRangeCaption(const std::array<QString, 3> &temperatures);

    // --- Typing --------------------------------------------------------------------------------
    // The text a charge or element box takes at once when its text converts to a 16-bit whole
    // number (rounded half to even): "2.6" -> "3", "2." -> "2"; nothing for an empty text, a lone
    // sign, letters or a number out of range.
    static std::optional<QString> integerText(const QString &text);
    // The number a text begins with; 0 when it begins with none.
    static double leadingNumber(const QString &text);

    // --- OK --------------------------------------------------------------------------------------
    // The checks of the OK in their order, on the boxes as they stand: the name, phase, charge and
    // element boxes are trimmed and empty coefficient boxes get "0" on the way, and stay so after a
    // fault.
    // inputName is the name the row had when the window was filled (the species may keep it);
    // namesakes counts the rows of the table carrying a name, stopping at 2.
    static std::optional<Fault> check(Texts &texts, const QString &inputName,
                                      const std::function<int(const QString &)> &namesakes);
    // The formula and weight boxes from the charge and element boxes.
    static void calculateMW(Texts &texts, const ElementSlots &elementSlots);
    // The fields whose boxes the user edited since the row filled them, by field name ("A3",
    // "Ch", "Tmin").
    using Edited = QSet<QString>;
    // The field of a box of the window; empty for a box that holds no field of its own.
    static QString fieldOfBox(Box box, int index = 0);
    // The fields the OK writes: those of the boxes edited or whose text differs from filled, then
    // Info 0.
    static QList<FieldWrite> rowWrites(const Texts &filled, const Texts &now, const Edited &edited = {});
    // The writes into the row stored as they must go into the file: where they change its charge
    // or a count (or name its formula or weight), the formula and weight are the ones elementSlots
    // derives from the row as written, in place of any others, and only where they differ from
    // what stored holds. The grid's charge and count cells store through this too.
    static QList<FieldWrite> withDerivedFields(const TrmRecord &stored, QList<FieldWrite> writes,
                                               const ElementSlots &elementSlots);

    // Where the window shows the field of a grid column (field position + 1); nothing for a
    // column without a box.
    static std::optional<Location> locationOfColumn(int column);
};
