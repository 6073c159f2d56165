// The species input window's boxes without the window: filled from a row, checked by the OK,
// the formula and weight, and the fields an OK writes back.

#include "thermo/SpeciesInput.h"
#include "Gri30Thermo.h"
#include "common/storage/TrmRecord.h"
#include "thermo/ElementSlots.h"

#include <QMap>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Texts = SpeciesInput::Texts;
using Fault = SpeciesInput::Fault;
using Write = SpeciesInput::FieldWrite;

TrmRecord storedRow() {
    TrmRecord r;
    r.Num = 5;
    r.Species = QStringLiteral("OH");
    r.MolFormula = QStringLiteral("O1H1");
    for (int k = 1; k <= 15; ++k)
        r.coefficient(k) = 0.5 * k;
    r.A1 = 1.23456789012E-05;
    r.A2 = -2.5;
    r.A3.reset();
    r.MW = 17.0073414;
    r.St = QStringLiteral("G");
    r.N1 = 1.0;
    r.N2 = 1.0;
    r.Tmin = 300.0;
    r.Tmax = 5000.0;
    r.Tbound = 1000.0;
    r.Info = -5;
    r.Reference = QStringLiteral("REF ");
    r.Comment = QStringLiteral("a comment");
    return r;
}

TEST(SpeciesInput, BoxesShowTheRowThroughTheirMasks) {
    const TrmRecord row = storedRow();
    const Texts texts = SpeciesInput::fromRecord(row);
    EXPECT_EQ(texts.name, "OH");
    EXPECT_EQ(texts.formula, "O1H1");
    EXPECT_EQ(texts.coefficients[0], "1.23456789E-05");
    EXPECT_EQ(texts.coefficients[1], "-2.50000000E+00");
    EXPECT_EQ(texts.coefficients[2], "");
    EXPECT_EQ(texts.coefficients[14], "7.50000000E+00");
    EXPECT_EQ(texts.weight, "17.00734");
    EXPECT_EQ(texts.phase, "G");
    EXPECT_EQ(texts.charge, "");
    EXPECT_EQ(texts.counts[0], "1");
    EXPECT_EQ(texts.counts[2], "");
    EXPECT_EQ(texts.temperatures, (std::array<QString, 3>{"300.", "5000.", "1000."}));
    EXPECT_EQ(texts.reference, "REF ");
    EXPECT_EQ(texts.comment, "a comment");
    EXPECT_EQ(SpeciesInput::numberCaption(row), "No 5");
    EXPECT_EQ(SpeciesInput::upperRangeCaption(texts.temperatures), "1000. < T < 5000.");
    EXPECT_EQ(SpeciesInput::lowerRangeCaption(texts.temperatures), "300. < T < 1000.");

    TrmRecord decimals = row;
    decimals.Tbound = 500.5;
    const Texts shown = SpeciesInput::fromRecord(decimals);
    EXPECT_EQ(shown.temperatures[2], "500.5");
    EXPECT_EQ(SpeciesInput::upperRangeCaption(shown.temperatures), "500.5 < T < 5000.");
    EXPECT_EQ(SpeciesInput::lowerRangeCaption(shown.temperatures), "300. < T < 500.5");

    // A typed temperature with more decimals shows two in the captions.
    EXPECT_EQ(SpeciesInput::lowerRangeCaption({"300.456", "5000", "1000abc"}), "300.46 < T < 1000.");
}

TEST(SpeciesInput, ChargeAndIncompleteLabelFromTheRow) {
    const struct {
        std::optional<double> charge;
        QString text;
    } charges[] = {{std::nullopt, ""}, {0.0, "0"}, {-1.0, "-1"}, {2.0, "2"}};
    for (const auto &c : charges) {
        TrmRecord row = storedRow();
        row.Ch = c.charge;
        EXPECT_EQ(SpeciesInput::fromRecord(row).charge, c.text);
    }
    const struct {
        std::optional<int> info;
        bool incomplete;
    } infos[] = {
        {std::nullopt, false}, {0, false}, {3, false}, {-1, true}, {-2, true}, {-5, true}, {-8, true}};
    for (const auto &c : infos) {
        TrmRecord row = storedRow();
        row.Info = c.info;
        EXPECT_EQ(SpeciesInput::isIncomplete(row), c.incomplete) << c.info.value_or(99);
    }
}

TEST(SpeciesInput, WholeNumberBoxesAndLeadingNumbers) {
    const struct {
        QString typed;
        std::optional<QString> becomes;
    } typing[] = {{"2.6", "3"},           {"2.", "2"},         {"2.5", "2"},          {"3.5", "4"},
                  {" 7 ", "7"},           {"-1", "-1"},        {"-0.4", "0"},         {"-32768", "-32768"},
                  {"", std::nullopt},     {"-", std::nullopt}, {"abc", std::nullopt}, {"2a", std::nullopt},
                  {"40000", std::nullopt}};
    for (const auto &c : typing)
        EXPECT_EQ(SpeciesInput::integerText(c.typed), c.becomes) << c.typed.toStdString();

    const struct {
        QString text;
        double value;
    } leading[] = {{"300.456", 300.456}, {"12abc", 12}, {"abc", 0}, {"", 0}, {" 1e3K", 1000}, {"-5.", -5}};
    for (const auto &c : leading)
        EXPECT_DOUBLE_EQ(SpeciesInput::leadingNumber(c.text), c.value) << c.text.toStdString();
}

// --- OK checks ---------------------------------------------------------------------------------------

const QString ChargeMessage = "Electronic charge, please enter an integer or clear the text box.";
const QString CountMessage = "Elemental content, please enter a positive integer or clear the text box.";
const QString DuplicateMessage = "The species name has a duplicate, change the name.";
const QString CoefficientMessage = "Polynomial coefficients, please enter decimal numbers.";

// OH as the window shows it, in a table where OH occurs once and HO2 once.
Texts validTexts() {
    Texts texts = SpeciesInput::fromRecord(storedRow());
    texts.coefficients[2] = "1.0";
    return texts;
}

int namesakes(const QString &name) {
    static const QMap<QString, int> table = {{"OH", 1}, {"HO2", 1}, {"CO", 2}};
    return table.value(name);
}

struct CheckCase {
    const char *label;
    std::function<void(Texts &)> edit;
    QString inputName;
    std::optional<Fault> fault;
};

TEST(SpeciesInput, OkRefusesEachBadBoxOnItsPageAndBox) {
    using P = SpeciesInput::Page;
    using B = SpeciesInput::Box;
    const std::vector<CheckCase> cases = {
        {"valid, name kept", [](Texts &) {}, "OH", std::nullopt},
        {"valid, renamed to a free name", [](Texts &t) { t.name = "HO"; }, "OH", std::nullopt},
        {"cleared element box", [](Texts &t) { t.counts[3] = ""; }, "OH", std::nullopt},
        {"letters in the charge", [](Texts &t) { t.charge = "abc"; }, "OH",
         Fault{ChargeMessage, {P::GeneralPage, B::ChargeBox, 0}}},
        {"charge out of range", [](Texts &t) { t.charge = "1e9"; }, "OH",
         Fault{ChargeMessage, {P::GeneralPage, B::ChargeBox, 0}}},
        {"element box holding 0", [](Texts &t) { t.counts[1] = "0"; }, "OH",
         Fault{CountMessage, {P::ElementsPage, B::CountBox, 1}}},
        {"negative element count", [](Texts &t) { t.counts[0] = "-2"; }, "OH",
         Fault{CountMessage, {P::ElementsPage, B::CountBox, 0}}},
        {"letters in an element box", [](Texts &t) { t.counts[4] = "x"; }, "OH",
         Fault{CountMessage, {P::ElementsPage, B::CountBox, 4}}},
        {"element count out of range", [](Texts &t) { t.counts[2] = "99999"; }, "OH",
         Fault{CountMessage, {P::ElementsPage, B::CountBox, 2}}},
        {"empty name", [](Texts &t) { t.name = ""; }, "OH",
         Fault{"The species name is empty, enter a name.", {P::GeneralPage, B::NameBox, 0}}},
        {"new-row name", [](Texts &t) { t.name = "new<"; }, "OH",
         Fault{"New species, enter a name.", {P::GeneralPage, B::NameBox, 0}}},
        {"blank in the name", [](Texts &t) { t.name = "H2 O"; }, "OH",
         Fault{"The species name contains forbidden symbol(s)  ' ' (blank space); delete the symbol(s).",
               {P::GeneralPage, B::NameBox, 0}}},
        {"plus inside the name", [](Texts &t) { t.name = "A+B"; }, "OH",
         Fault{"Incorrect use of symbol '+'. This symbol may be placed only at the end of the name.",
               {P::GeneralPage, B::NameBox, 0}}},
        {"the keyword END as the name", [](Texts &t) { t.name = "eNd"; }, "OH",
         Fault{"The species name 'eNd' cannot be used: CHEMKIN text reads it as the end of a block, so no "
               "mechanism document or solver file could carry it.",
               {P::GeneralPage, B::NameBox, 0}}},
        {"name too long", [](Texts &t) { t.name = "ABCDEFGHIJKLMNOPQ"; }, "OH",
         Fault{"A species name can have at most 16 characters.", {P::GeneralPage, B::NameBox, 0}}},
        {"no elements", [](Texts &t) { t.counts = {}; }, "OH",
         Fault{"Chemical elements aren't specified, please enter positive integers.",
               {P::ElementsPage, B::NoBox, 0}}},
        {"ion of four elements",
         [](Texts &t) {
             t.charge = "-1";
             t.counts = {"1", "1", "1", "1"};
         },
         "OH",
         Fault{"The NASA format allows an ion to be composed of 3 elements. You are attempting to enter 4 "
               "elements.",
               {P::ElementsPage, B::NoBox, 0}}},
        {"letters in Tmin", [](Texts &t) { t.temperatures[0] = "abc"; }, "OH",
         Fault{"The low temperature Tmin, please enter a positive number.",
               {P::PolynomialsPage, B::TemperatureBox, 0}}},
        {"empty Tmax", [](Texts &t) { t.temperatures[1] = ""; }, "OH",
         Fault{"The high temperature Tmax, please enter a positive number.",
               {P::PolynomialsPage, B::TemperatureBox, 1}}},
        {"Tcom of 0", [](Texts &t) { t.temperatures[2] = "0"; }, "OH",
         Fault{"The common temperature Tcom, please enter a positive number.",
               {P::PolynomialsPage, B::TemperatureBox, 2}}},
        {"Tmin above Tmax",
         [](Texts &t) {
             t.temperatures = {"5000", "300", "1000"};
         },
         "OH",
         Fault{"Incorrect setting of temperature interval, Tmin is equal to or greater than Tmax.",
               {P::PolynomialsPage, B::NoBox, 0}}},
        {"Tcom outside", [](Texts &t) { t.temperatures[2] = "6000"; }, "OH",
         Fault{"Incorrect setting of temperature intervals, Tcom is outside of the interval (Tmin, Tmax).",
               {P::PolynomialsPage, B::NoBox, 0}}},
        {"renamed to a name another row carries", [](Texts &t) { t.name = "HO2"; }, "OH",
         Fault{DuplicateMessage, {P::GeneralPage, B::NameBox, 0}}},
        {"kept name that another row carries too", [](Texts &t) { t.name = "CO"; }, "CO",
         Fault{DuplicateMessage, {P::GeneralPage, B::NameBox, 0}}},
        {"coefficient 1.2.3 of the upper range", [](Texts &t) { t.coefficients[3] = "1.2.3"; }, "OH",
         Fault{CoefficientMessage, {P::PolynomialsPage, B::CoefficientBox, 3}}},
        {"letters in a coefficient of the lower range", [](Texts &t) { t.coefficients[9] = "x"; }, "OH",
         Fault{CoefficientMessage, {P::PolynomialsPage, B::CoefficientBox, 9}}},
        {"coefficient out of range", [](Texts &t) { t.coefficients[14] = "1e400"; }, "OH",
         Fault{CoefficientMessage, {P::PolynomialsPage, B::CoefficientBox, 14}}},
    };
    for (const CheckCase &c : cases) {
        Texts texts = validTexts();
        c.edit(texts);
        EXPECT_EQ(SpeciesInput::check(texts, c.inputName, namesakes), c.fault) << c.label;
    }
}

TEST(SpeciesInput, OkTrimsAndZeroFillsTheBoxesEvenWhenItRefuses) {
    Texts texts = validTexts();
    texts.charge = " -1 ";
    texts.counts[0] = " 1 ";
    texts.coefficients[0] = "";
    texts.coefficients[5] = "x";
    const std::optional<Fault> fault = SpeciesInput::check(texts, "OH", namesakes);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->at.index, 5);
    EXPECT_EQ(texts.charge, "-1");
    EXPECT_EQ(texts.counts[0], "1");
    EXPECT_EQ(texts.coefficients[0], "0");
}

TEST(SpeciesInput, FormulaAndWeightFromTheChargeAndElementBoxes) {
    const ElementSlots elementSlots =
        ElementSlots::fromElementsRows(Gri30Thermo::elementsRows()); // O, H, C, N, AR
    const struct {
        const char *label;
        QString charge;
        std::array<QString, 10> counts;
        QString formula;
        QString weight;
    } cases[] = {
        {"cation OH+", "-1", {"1", "1"}, "E-1O1H1", "17.00679"},
        {"neutral, no charge", "", {"", "2"}, "H2", "2.01588"},
        {"charge 0", "0", {"1", "2"}, "O1H2", "18.01528"},
        {"count in an unusable slot", "", {"", "2", "", "", "", "3"}, "H2", "2.01588"},
        {"electron", "1", {}, "E1", "0.00055"},
        {"nothing", "", {}, "", "0."},
    };
    for (const auto &c : cases) {
        Texts texts = validTexts();
        texts.charge = c.charge;
        texts.counts = c.counts;
        SpeciesInput::calculateMW(texts, elementSlots);
        EXPECT_EQ(texts.formula, c.formula) << c.label;
        EXPECT_EQ(texts.weight, c.weight) << c.label;
    }
}

TEST(SpeciesInput, GridColumnsOpenThePageAndBoxOfTheirField) {
    using L = SpeciesInput::Location;
    using P = SpeciesInput::Page;
    using B = SpeciesInput::Box;
    const struct {
        int column;
        std::optional<L> at;
    } cases[] = {{3, L{P::GeneralPage, B::NameBox, 0}},
                 {5, L{P::GeneralPage, B::FormulaBox, 0}},
                 {6, L{P::PolynomialsPage, B::CoefficientBox, 0}},
                 {12, L{P::PolynomialsPage, B::CoefficientBox, 6}},
                 {13, L{P::PolynomialsPage, B::CoefficientBox, 7}},
                 {20, L{P::PolynomialsPage, B::CoefficientBox, 14}},
                 {21, L{P::GeneralPage, B::WeightBox, 0}},
                 {22, L{P::GeneralPage, B::PhaseBox, 0}},
                 {23, L{P::GeneralPage, B::ChargeBox, 0}},
                 {24, L{P::ElementsPage, B::CountBox, 0}},
                 {33, L{P::ElementsPage, B::CountBox, 9}},
                 {34, L{P::PolynomialsPage, B::TemperatureBox, 0}},
                 {36, L{P::PolynomialsPage, B::TemperatureBox, 2}},
                 {40, L{P::ReferencePage, B::ReferenceBox, 0}},
                 {41, L{P::ReferencePage, B::CommentBox, 0}},
                 {4, std::nullopt},
                 {37, std::nullopt},
                 {38, std::nullopt},
                 {42, std::nullopt}};
    for (const auto &c : cases)
        EXPECT_EQ(SpeciesInput::locationOfColumn(c.column), c.at) << c.column;
}

// --- Writing back ------------------------------------------------------------------------------------

const Write InfoValid{"Info", 0};

TEST(SpeciesInput, OkWritesOnlyTheFieldsWhoseBoxChanged) {
    const Texts filled = SpeciesInput::fromRecord(storedRow());
    EXPECT_EQ(SpeciesInput::rowWrites(filled, filled), QList<Write>({InfoValid}));

    const struct {
        const char *label;
        std::function<void(Texts &)> edit;
        QList<Write> writes;
        SpeciesInput::Edited edited = {};
    } cases[] = {
        {"comment only", [](Texts &t) { t.comment = "new"; }, {{"Comment", "new"}}},
        // A box typed into takes what was typed, even the text it showed; one left alone keeps
        // the stored value behind its mask.
        {"the shown coefficient typed again", [](Texts &) {}, {{"A1", 1.23456789E-05}}, {"A1"}},
        {"the shown Tmin typed again", [](Texts &) {}, {{"Tmin", 300.0}}, {"Tmin"}},
        {"comment on two lines, blanks around",
         [](Texts &t) { t.comment = "  one\r\ntwo  "; },
         {{"Comment", "one two"}}},
        {"comment cleared", [](Texts &t) { t.comment = "   "; }, {{"Comment", QVariant()}}},
        {"reference keeps its leading blanks",
         [](Texts &t) { t.reference = "  ab  "; },
         {{"Reference", "  ab"}}},
        {"reference of blanks only", [](Texts &t) { t.reference = "   "; }, {{"Reference", QVariant()}}},
        {"renamed", [](Texts &t) { t.name = "HO"; }, {{"Species", "HO"}}},
        {"typed coefficient", [](Texts &t) { t.coefficients[2] = "1.5"; }, {{"A3", 1.5}}},
        {"temperature rounded to two decimals",
         [](Texts &t) { t.temperatures[0] = "300.456"; },
         {{"Tmin", 300.46}}},
        {"charge typed", [](Texts &t) { t.charge = "0"; }, {{"Ch", 0.0}}},
        {"element count cleared", [](Texts &t) { t.counts[1] = ""; }, {{"N2", QVariant()}}},
        {"phase cleared", [](Texts &t) { t.phase = ""; }, {{"St", QVariant()}}},
        {"formula and weight computed",
         [](Texts &t) {
             t.formula = "E-1O1H1";
             t.weight = "17.00679";
         },
         {{"MolFormula", "E-1O1H1"}, {"MW", 17.00679}}},
    };
    for (const auto &c : cases) {
        Texts now = filled;
        c.edit(now);
        QList<Write> expected = c.writes;
        expected.append(InfoValid);
        EXPECT_EQ(SpeciesInput::rowWrites(filled, now, c.edited), expected) << c.label;
    }
}

} // namespace
