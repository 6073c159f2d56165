/*
 * Tests ReactionValidation::CheckRow, which checks one reaction row against a thermo species cache
 * and returns a ReactionCheck. Each test builds ReactionRecords with reaction() and griFallOff(),
 * changes copies of them through with(), and compares every field of the result against an
 * Expected through expectCheck. The cache reads the thermo file when loadCache runs, so any test
 * that edits the THERMO table does so before it calls loadCache. The fixture's SetUp only records
 * the thermo path, and TearDown closes the cache.
 */
#include "ReactionsFixture.h"

#include "common/storage/Connection.h"
#include "common/storage/Tables.h"
#include "reactions/ReactionValidation.h"

#include <functional>

namespace {

// The GRI-Mech 3.0 third bodies of "2O+M<=>O2+M" and of its fall-off reactions.
const QStringList GriThirdBodies = {"H2", "H2O", "CH4", "CO", "CO2", "C2H6", "AR"};

// A reaction of slots as the grid holds them: the species of each side in slot order, the rest Null.
ReactionRecord reaction(const QStringList &reactants, const QStringList &products,
                        const QStringList &thirdBodies = {}) {
    // Reactants fill SpeciesSlots from 0 and products from 3; the other slots stay Null, as the
    // grid leaves them.
    ReactionRecord r;
    for (qsizetype i = 0; i < reactants.size(); ++i)
        r.SpeciesSlots[std::size_t(i)] = reactants[i];
    for (qsizetype i = 0; i < products.size(); ++i)
        r.SpeciesSlots[std::size_t(3 + i)] = products[i];
    for (qsizetype i = 0; i < thirdBodies.size(); ++i) {
        r.ThirdBodies[std::size_t(i)] = thirdBodies[i];
        // Each third body gets efficiency 2.0, so the efficiency checks pass unless a case
        // replaces it.
        r.Efficiencies[std::size_t(i)] = 2.0;
    }
    return r;
}

// "H+CH2(+M)<=>CH3(+M)" of GRI-Mech 3.0 with its LOW and TROE lines.
ReactionRecord griFallOff(const QString &type) {
    // The M$ collider stands on both sides with the seven third bodies. A is positive, and AL and
    // the Troe numbers are all set, so a case can clear or spoil one field at a time.
    ReactionRecord r = reaction({"H", "CH2", "M$"}, {"CH3", "M$"}, GriThirdBodies);
    r.A = 6.0e14;
    r.Type = type;
    r.AL = 1.040e26;
    r.Ta = 0.5620;
    r.Tb = 91.00;
    r.Tc = 5836.00;
    r.Td = 8552.00;
    return r;
}

// Takes the record by value, so the base record passed in stays unchanged, and returns the changed
// copy.
ReactionRecord with(ReactionRecord r, const std::function<void(ReactionRecord &)> &change) {
    change(r);
    return r;
}

// The defaults describe a valid, reversible reaction with no message and no focus. "New Type" is
// the type text CheckRow gives when no type applies. Designated initializers must list fields in
// this declaration order.
struct Expected {
    bool Valid = true;
    QString Msg{};
    QString Reaction{};
    QString Composition{};
    QString TypeText = QStringLiteral("New Type");
    QString Note{};
    bool Reversible = true;
    int focusPage = 0;
    int focusBox = -1;
    bool selectText = false;
};

struct Case {
    const char *what;
    ReactionRecord record;
    Expected expected;
};

// Texts are compared as std::string, so a failure prints both values readably; SCOPED_TRACE names
// the case.
void expectCheck(const ThermoSpeciesCache &cache, const Case &c) {
    SCOPED_TRACE(c.what);
    const ReactionCheck got = ReactionValidation::CheckRow(cache, c.record);
    const Expected &e = c.expected;
    EXPECT_EQ(got.Valid, e.Valid);
    EXPECT_EQ(got.Msg.toStdString(), e.Msg.toStdString());
    EXPECT_EQ(got.Reaction.toStdString(), e.Reaction.toStdString());
    EXPECT_EQ(got.Composition.toStdString(), e.Composition.toStdString());
    EXPECT_EQ(got.TypeText.toStdString(), e.TypeText.toStdString());
    EXPECT_EQ(got.Note.toStdString(), e.Note.toStdString());
    EXPECT_EQ(got.Reversible, e.Reversible);
    EXPECT_EQ(got.focusPage, e.focusPage);
    EXPECT_EQ(got.focusBox, e.focusBox);
    EXPECT_EQ(got.selectText, e.selectText);
}

class ReactionValidationTest : public ReactionsFixture {
protected:
    void loadCache() { ASSERT_EQ(cache.load(db), ThermoSpeciesCache::LoadResult::Loaded); }
    void SetUp() override {
        ReactionsFixture::SetUp();
        // Only the path is kept here. loadCache runs later in each test, after any edits to the
        // THERMO table.
        db = gri30Thermo();
    }
    void TearDown() override {
        cache.close();
        ReactionsFixture::TearDown();
    }
    QString db;
    ThermoSpeciesCache cache;
};

} // namespace

// GRI-Mech reactions as they stand in the mechanism, and the same with the parameters their forms need.
TEST_F(ReactionValidationTest, ValidReactions) {
    loadCache();
    // The cases show the Reaction text as typed but trimmed, "<=>" for reversible and "=>" for
    // irreversible reactions. Composition gives each species' element counts as the cache holds
    // them. "low sri troe" comes back as "Low Troe SRI". A photon or unspecified products make the
    // reaction irreversible and set Note; Type "Rev" restores "<=>" but leaves Reversible false.
    const Case cases[] = {
        {"three-body 2O+M<=>O2+M", reaction({"O", "O", "M"}, {"O2", "M"}, GriThirdBodies),
         {.Reaction = "O + O + M <=> O2 + M", .Composition = "O1 + O1 = O2"}},
        {"O+H2<=>H+OH", reaction({"O", "H2"}, {"H", "OH"}),
         {.Reaction = "O + H2 <=> H + OH", .Composition = "O1 + H2 = H1 + O1H1"}},
        {"explicit reverse parameters", with(reaction({"O", "H2"}, {"H", "OH"}), [](auto &r) { r.Type = "Rev"; }),
         {.Reaction = "O + H2 <=> H + OH", .Composition = "O1 + H2 = H1 + O1H1", .TypeText = "Rev"}},
        {"lower-case m stands for M", reaction({"O", "O", "m"}, {"O2", "m"}, GriThirdBodies),
         {.Reaction = "O + O + m <=> O2 + m", .Composition = "O1 + O1 = O2"}},
        {"blanks around names", reaction({" H ", "O2 "}, {" HO2"}),
         {.Reaction = "H + O2 <=> HO2", .Composition = "H1 + O2 = O2H1"}},
        {"species in later slots", with(reaction({}, {}), [](auto &r) {
             // Set out of slot order, yet the text follows slot index: slot 2 is a reactant, slots
             // 5 then 8 are products.
             r.SpeciesSlots[2] = "HCO";
             r.SpeciesSlots[8] = "H";
             r.SpeciesSlots[5] = "CO";
         }),
         {.Reaction = "HCO <=> CO + H", .Composition = "O1H1C1 = O1C1 + H1"}},
        {"fall-off Troe H+CH2(+M)<=>CH3(+M)", griFallOff("Low Troe"),
         {.Reaction = "H + CH2 + M$ <=> CH3 + M$", .Composition = "H1 + H2C1 = H3C1", .TypeText = "Low Troe"}},
        {"fall-off SRI", with(griFallOff("Low SRI"), [](auto &r) { r.Tb = QVariant(); }),
         {.Reaction = "H + CH2 + M$ <=> CH3 + M$", .Composition = "H1 + H2C1 = H3C1", .TypeText = "Low SRI"}},
        {"fall-off naming both forms", griFallOff("low sri troe"),
         {.Reaction = "H + CH2 + M$ <=> CH3 + M$", .Composition = "H1 + H2C1 = H3C1",
          .TypeText = "Low Troe SRI"}},
        {"Lindemann fall-off without a type: Ao only", with(griFallOff(""), [](auto &r) {
             // With b and c cleared the Troe form no longer applies, and the type text becomes
             // "Low" from AL alone.
             r.Tb = QVariant();
             r.Tc = QVariant();
         }),
         {.Reaction = "H + CH2 + M$ <=> CH3 + M$", .Composition = "H1 + H2C1 = H3C1", .TypeText = "Low"}},
        {"Ao as a text", with(griFallOff("Low"), [](auto &r) { r.AL = " 1.04E+26 "; }),
         {.Reaction = "H + CH2 + M$ <=> CH3 + M$", .Composition = "H1 + H2C1 = H3C1", .TypeText = "Low"}},
        // A named collider is a species of both sides; the third bodies are not looked at.
        {"collider AR$", with(reaction({"H", "O2", "AR$"}, {"HO2", "AR$"}, {"XX"}), [](auto &r) {
             // The undeclared third body "XX" does not fail this reaction, because a named
             // collider replaces the third-body list.
             r.Type = "Low";
             r.AL = 3.5e16;
         }),
         {.Reaction = "H + O2 + AR$ <=> HO2 + AR$", .Composition = "H1 + O2 + AR1 = O2H1 + AR1", .TypeText = "Low"}},
        {"photon", reaction({"O2", "HV"}, {"O", "O"}),
         {.Reaction = "O2 + HV => O + O", .Composition = "O2 = O1 + O1", .Note = "HV", .Reversible = false}},
        {"photon with reverse parameters", with(reaction({"O2", "hv"}, {"O", "O"}), [](auto &r) { r.Type = "Rev"; }),
         {.Reaction = "O2 + hv <=> O + O", .Composition = "O2 = O1 + O1", .TypeText = "Rev", .Note = "HV",
          .Reversible = false}},
        {"unspecified products are not balanced", reaction({"CH4", "O2"}, {"PROD"}),
         {.Reaction = "CH4 + O2 => PROD", .Composition = "H4C1 + O2 = ", .Note = "Products", .Reversible = false}},
        {"Products win over HV", reaction({"CH4", "HV"}, {"Products"}),
         {.Reaction = "CH4 + HV => Products", .Composition = "H4C1 = ", .Note = "Products", .Reversible = false}},
        {"a cation balanced by a cation", reaction({"HCO+", "H2"}, {"HCO+", "H2"}),
         {.Reaction = "HCO+ + H2 <=> HCO+ + H2", .Composition = "E-1O1H1C1 + H2 = E-1O1H1C1 + H2"}},
    };
    for (const Case &c : cases)
        expectCheck(cache, c);
}

// Each failing check gives its message, the reaction keeps the plain " = ", and the input window is
// pointed at the field to mend.
TEST_F(ReactionValidationTest, InvalidReactions) {
    loadCache();
    const QString notDeclared = QStringLiteral("' isn't declared in the THERMO table.");
    // A failed reaction keeps the plain " = " joiner. Empty sides give "=", " = HO2" or "H + O2 =
    // ". focusPage 1 points at the species slots and 2 at the third bodies. focusBox is the slot
    // index, and an undeclared collider is reported without its "$".
    const Case cases[] = {
        {"nothing entered", reaction({}, {}),
         {.Valid = false, .Msg = "Enter reactants.", .Reaction = "=", .focusPage = 1, .focusBox = 0}},
        {"no reactants", reaction({}, {"HO2"}),
         {.Valid = false, .Msg = "Enter reactants.", .Reaction = " = HO2", .focusPage = 1, .focusBox = 0}},
        {"no products", reaction({"H", "O2"}, {"", "  "}),
         {.Valid = false, .Msg = "Enter products.", .Reaction = "H + O2 = ", .focusPage = 1, .focusBox = 3}},
        {"M on one side, M$ on the other", reaction({"H", "O2", "M"}, {"HO2", "M$"}),
         {.Valid = false,
          .Msg = "The reaction type isn't recognized. Check the species names with '$'.",
          .Reaction = "H + O2 + M = HO2 + M$"}},
        {"two colliders on each side", reaction({"H$", "O2$"}, {"HO2$", "AR$"}),
         {.Valid = false,
          .Msg = "The reaction type isn't recognized. Check the species names with '$'.",
          .Reaction = "H$ + O2$ = HO2$ + AR$"}},
        {"M on one side only", reaction({"H", "O2", "M"}, {"HO2"}),
         {.Valid = false, .Msg = "The reaction type isn't recognized. Check the 'M' symbols.",
          .Reaction = "H + O2 + M = HO2"}},
        {"letter case counts", reaction({"O", "h2"}, {"H", "OH"}),
         {.Valid = false, .Msg = "The species 'h2" + notDeclared, .Reaction = "O + h2 = H + OH", .focusPage = 1,
          .focusBox = 1, .selectText = true}},
        {"undeclared product", reaction({"O", "H2"}, {"H", "XOH"}),
         {.Valid = false, .Msg = "The species 'XOH" + notDeclared, .Reaction = "O + H2 = H + XOH", .focusPage = 1,
          .focusBox = 4, .selectText = true}},
        {"undeclared collider, named without its $", reaction({"H", "O2", "XY$"}, {"HO2", "XY$"}),
         {.Valid = false, .Msg = "The species 'XY" + notDeclared, .Reaction = "H + O2 + XY$ = HO2 + XY$",
          .focusPage = 1, .focusBox = 2, .selectText = true}},
        {"element does not balance", reaction({"O", "H2"}, {"OH"}),
         {.Valid = false, .Msg = "The element 'H' does not balance.", .Reaction = "O + H2 = OH", .focusPage = 1}},
        {"first unbalanced slot is named", reaction({"CH4"}, {"H2", "H2"}),
         {.Valid = false, .Msg = "The element 'C' does not balance.", .Reaction = "CH4 = H2 + H2",
          .focusPage = 1}},
        {"charge does not balance", reaction({"HCO+"}, {"H", "CO"}),
         {.Valid = false, .Msg = "The electronic charge does not balance.", .Reaction = "HCO+ = H + CO",
          .focusPage = 1}},
        {"undeclared third body", reaction({"O", "O", "M"}, {"O2", "M"}, {"H2", "XX", "YY"}),
         {.Valid = false, .Msg = "The third-body 'XX" + notDeclared, .Reaction = "O + O + M = O2 + M",
          .focusPage = 2, .focusBox = 1, .selectText = true}},
        {"third bodies are taken as written", with(reaction({"O", "O", "M"}, {"O2", "M"}), [](auto &r) {
             // The fourth third body gets a trailing blank; unlike species names, third bodies are
             // not trimmed, so "AR " is not found.
             r.ThirdBodies[3] = "AR ";
         }),
         {.Valid = false, .Msg = "The third-body 'AR " + notDeclared, .Reaction = "O + O + M = O2 + M",
          .focusPage = 2, .focusBox = 3, .selectText = true}},
        {"fall-off third bodies are looked up", with(griFallOff("Low Troe"), [](auto &r) {
             // The tenth slot holds the declared species N, so the fall-off reaction stays valid.
             r.ThirdBodies[9] = "N";
             r.Efficiencies[9] = 0.7;
         }),
         {.Valid = true, .Reaction = "H + CH2 + M$ <=> CH3 + M$", .Composition = "H1 + H2C1 = H3C1",
          .TypeText = "Low Troe"}},
        {"fall-off with an undeclared third body",
         with(griFallOff("Low Troe"), [](auto &r) { r.ThirdBodies[9] = "H2O2$"; }),
         {.Valid = false, .Msg = "The third-body 'H2O2$" + notDeclared, .Reaction = "H + CH2 + M$ = CH3 + M$",
          .TypeText = "New Type", .focusPage = 2, .focusBox = 9, .selectText = true}},
    };
    for (const Case &c : cases)
        expectCheck(cache, c);
}

// What the solver program would refuse or the solver file could not carry: a negative collider
// efficiency, a third body without an efficiency (text "AR/"), a fall-off reaction with a negative A.
TEST_F(ReactionValidationTest, EfficienciesAndFallOffFactorsTheSolverRefuses) {
    loadCache();
    const QString threeBody = QStringLiteral("O + O + M = O2 + M");
    const QString fallOff = QStringLiteral("H + CH2 + M$ = CH3 + M$");
    // The third bodies are H2, O2 and AR; only O2's efficiency (slot 1) is replaced, by a number
    // or a text.
    const auto threeBodyWith = [](const QVariant &efficiency) {
        return with(reaction({"O", "O", "M"}, {"O2", "M"}, {"H2", "O2", "AR"}),
                    [&](auto &r) { r.Efficiencies[1] = efficiency; });
    };
    // Negative efficiencies are rejected whether stored as a number or typed as text. Null and
    // empty efficiencies are rejected, zero is accepted, and a negative A is refused only for a
    // fall-off reaction.
    const Case cases[] = {
        {"O2/-1.0/", threeBodyWith(-1.0),
         {.Valid = false, .Msg = "A collider efficiency is negative: 'O2'.", .Reaction = threeBody, .focusPage = 2,
          .focusBox = 1, .selectText = true}},
        {"negative efficiency typed", threeBodyWith("-0.5"),
         {.Valid = false, .Msg = "A collider efficiency is negative: 'O2'.", .Reaction = threeBody, .focusPage = 2,
          .focusBox = 1, .selectText = true}},
        {"O2/ without a number", threeBodyWith(QVariant()),
         {.Valid = false, .Msg = "The third-body 'O2' has no efficiency; enter a number.", .Reaction = threeBody,
          .focusPage = 2, .focusBox = 1, .selectText = true}},
        {"empty efficiency text", threeBodyWith(""),
         {.Valid = false, .Msg = "The third-body 'O2' has no efficiency; enter a number.", .Reaction = threeBody,
          .focusPage = 2, .focusBox = 1, .selectText = true}},
        {"zero efficiency", threeBodyWith(0.0),
         {.Reaction = "O + O + M <=> O2 + M", .Composition = "O1 + O1 = O2"}},
        {"fall-off AR/ without a number",
         with(griFallOff("Low Troe"), [](auto &r) { r.Efficiencies[6] = QVariant(); }),
         {.Valid = false, .Msg = "The third-body 'AR' has no efficiency; enter a number.", .Reaction = fallOff,
          .focusPage = 2, .focusBox = 6, .selectText = true}},
        {"fall-off with a negative A", with(griFallOff("Low Troe"), [](auto &r) { r.A = -6.0e14; }),
         {.Valid = false, .Msg = "The fall-off reaction has a negative A.", .Reaction = fallOff,
          .TypeText = "Low Troe"}},
        {"negative A typed", with(griFallOff("Low"), [](auto &r) { r.A = "-1E10"; }),
         {.Valid = false, .Msg = "The fall-off reaction has a negative A.", .Reaction = fallOff, .TypeText = "Low"}},
        {"a negative A of a reaction without fall-off is the user's",
         with(reaction({"O", "H2"}, {"H", "OH"}), [](auto &r) { r.A = -1.0; }),
         {.Reaction = "O + H2 <=> H + OH", .Composition = "O1 + H2 = H1 + O1H1"}},
    };
    for (const Case &c : cases)
        expectCheck(cache, c);
}

// A name held in two THERMO rows (both invalid for it) is named as such, not as undeclared.
TEST_F(ReactionValidationTest, SpeciesHeldTwiceInTheThermoTable) {
    {
        Connection thermo(db);
        // Renames HO2 to OH, so two THERMO rows hold OH and HO2 no longer exists.
        thermo.execute(QStringLiteral("UPDATE [Trm] SET Species = 'OH' WHERE Species = 'HO2';"));
        // Hits both OH rows.
        thermo.execute(QStringLiteral("UPDATE [Trm] SET Info = -5 WHERE Species = 'OH';"));
    }
    loadCache();
    const QString twice = QStringLiteral("' is held more than once in the THERMO table; keep one of its entries.");
    const Case cases[] = {
        {"species", reaction({"O", "H2"}, {"H", "OH"}),
         {.Valid = false, .Msg = "The species 'OH" + twice, .Reaction = "O + H2 = H + OH", .focusPage = 1,
          .focusBox = 4, .selectText = true}},
        {"third body", reaction({"O", "O", "M"}, {"O2", "M"}, {"H2", "OH"}),
         {.Valid = false, .Msg = "The third-body 'OH" + twice, .Reaction = "O + O + M = O2 + M", .focusPage = 2,
          .focusBox = 1, .selectText = true}},
        {"a name held once is still undeclared when absent", reaction({"H", "O2"}, {"HO2"}),
         {.Valid = false, .Msg = "The species 'HO2' isn't declared in the THERMO table.", .Reaction = "H + O2 = HO2",
          .focusPage = 1, .focusBox = 3, .selectText = true}},
    };
    for (const Case &c : cases)
        expectCheck(cache, c);
}

// A name the species window stores is looked up by the very same text, whatever its letters: the
// reactions that use it are valid, as species and as third bodies.
TEST_F(ReactionValidationTest, NamesWithLettersBeyondLatin1AreDeclaredAsStored) {
    // One name with a letter outside Latin-1, one with an accented Latin-1 letter, and one with a
    // character outside the Basic Multilingual Plane, which QString holds as a surrogate pair.
    const QString alpha = QString::fromUtf8("H2O2\u03b1");
    const QString accent = QString::fromUtf8("H\u00e9O2");
    const QString beyondTheBmp = QString::fromUtf8("O\U0001D6FC");
    {
        Connection thermo(db);
        // Bound as parameters, so each name reaches the table with exactly the text used in the
        // reactions.
        thermo.execute(QStringLiteral("UPDATE [Trm] SET Species = ? WHERE Species = 'H2O2';"), {alpha});
        thermo.execute(QStringLiteral("UPDATE [Trm] SET Species = ? WHERE Species = 'HO2';"), {accent});
        thermo.execute(QStringLiteral("UPDATE [Trm] SET Species = ? WHERE Species = 'O';"), {beyondTheBmp});
    }
    loadCache();
    const struct {
        ReactionRecord reaction;
        QString text;
    } cases[] = {
        {reaction({alpha}, {"OH", "OH"}), alpha + " <=> OH + OH"},
        {reaction({"H", "O2"}, {accent}), "H + O2 <=> " + accent},
        {reaction({beyondTheBmp, "H2"}, {"H", "OH"}), beyondTheBmp + " + H2 <=> H + OH"},
        {reaction({"H", "O2", "M"}, {accent, "M"}, {alpha, accent}), "H + O2 + M <=> " + accent + " + M"},
    };
    for (const auto &c : cases) {
        const ReactionCheck check = ReactionValidation::CheckRow(cache, c.reaction);
        // On failure, the check's message is printed after the reaction text.
        EXPECT_TRUE(check.Valid) << c.text.toStdString() << ": " << check.Msg.toStdString();
        EXPECT_EQ(check.Reaction, c.text);
    }
}

// The low-pressure factor and the parameters the Troe and SRI forms divide by; the type text keeps
// "Low" and its forms after a failure.
TEST_F(ReactionValidationTest, FallOffParameters) {
    loadCache();
    // Ao must be a positive number, whether stored as a number or as text.
    const QString ao =
        QStringLiteral("Pressure-dependent reactions, please enter a positive decimal number for the Ao value.");
    const QString troe = QStringLiteral("Enter nonzero 'b' and 'c' values for the Troe form.");
    const QString sri = QStringLiteral("Enter a nonzero 'c' value for the SRI form.");
    const QString text = QStringLiteral("H + CH2 + M$ = CH3 + M$");
    // The Troe form fails only when b is unusable or when b and c are both zero. SRI needs a
    // nonzero c. With both forms named, Troe is checked first, so a Troe failure wins. The forms
    // are not checked when there is no collider.
    const Case cases[] = {
        {"Ao missing", with(griFallOff("Low Troe"), [](auto &r) { r.AL = QVariant(); }),
         {.Valid = false, .Msg = ao, .Reaction = text, .TypeText = "Low Troe"}},
        {"Ao empty", with(griFallOff("Low"), [](auto &r) { r.AL = ""; }),
         {.Valid = false, .Msg = ao, .Reaction = text, .TypeText = "Low"}},
        {"Ao letters", with(griFallOff("Low"), [](auto &r) { r.AL = "abc"; }),
         {.Valid = false, .Msg = ao, .Reaction = text, .TypeText = "Low"}},
        {"Ao zero", with(griFallOff("Low"), [](auto &r) { r.AL = 0.0; }),
         {.Valid = false, .Msg = ao, .Reaction = text, .TypeText = "Low"}},
        {"Ao negative", with(griFallOff("Low SRI"), [](auto &r) { r.AL = "-1"; }),
         {.Valid = false, .Msg = ao, .Reaction = text, .TypeText = "Low SRI"}},
        {"Troe b empty text", with(griFallOff("Low Troe"), [](auto &r) { r.Tb = ""; }),
         {.Valid = false, .Msg = troe, .Reaction = text, .TypeText = "Low Troe"}},
        // A zero T* or T*** drops its term of F_cent; with both zero none is left.
        {"Troe c zero", with(griFallOff("Low Troe"), [](auto &r) { r.Tc = 0.0; }),
         {.Reaction = "H + CH2 + M$ <=> CH3 + M$", .Composition = "H1 + H2C1 = H3C1", .TypeText = "Low Troe"}},
        {"Troe b zero", with(griFallOff("Low Troe"), [](auto &r) { r.Tb = "0"; }),
         {.Reaction = "H + CH2 + M$ <=> CH3 + M$", .Composition = "H1 + H2C1 = H3C1", .TypeText = "Low Troe"}},
        {"Troe b and c zero", with(griFallOff("Low Troe"), [](auto &r) {
             r.Tb = 0.0;
             r.Tc = "0";
         }),
         {.Valid = false, .Msg = troe, .Reaction = text, .TypeText = "Low Troe"}},
        {"Troe b not a number", with(griFallOff("Low Troe"), [](auto &r) { r.Tb = "b"; }),
         {.Valid = false, .Msg = troe, .Reaction = text, .TypeText = "Low Troe"}},
        {"SRI c missing", with(griFallOff("Low SRI"), [](auto &r) { r.Tc = QVariant(); }),
         {.Valid = false, .Msg = sri, .Reaction = text, .TypeText = "Low SRI"}},
        {"both forms: Troe first", with(griFallOff("Low Troe SRI"), [](auto &r) { r.Tb = "x"; }),
         {.Valid = false, .Msg = troe, .Reaction = text, .TypeText = "Low Troe SRI"}},
        {"both forms: a zero c passes Troe, not SRI", with(griFallOff("Low Troe SRI"), [](auto &r) { r.Tc = "0"; }),
         {.Valid = false, .Msg = sri, .Reaction = text, .TypeText = "Low Troe SRI"}},
        {"both forms: SRI c missing", with(griFallOff("Low Troe SRI"), [](auto &r) { r.Tc = QVariant(); }),
         {.Valid = false, .Msg = troe, .Reaction = text, .TypeText = "Low Troe SRI"}},
        {"Troe b zero is fine for SRI", with(griFallOff("Low SRI"), [](auto &r) { r.Tb = 0.0; }),
         {.Reaction = "H + CH2 + M$ <=> CH3 + M$", .Composition = "H1 + H2C1 = H3C1", .TypeText = "Low SRI"}},
        {"forms of a reaction without a collider are not checked", with(reaction({"O", "H2"}, {"H", "OH"}),
                                                                        [](auto &r) { r.Type = "Low Troe"; }),
         {.Reaction = "O + H2 <=> H + OH", .Composition = "O1 + H2 = H1 + O1H1"}},
    };
    for (const Case &c : cases)
        expectCheck(cache, c);
}

// A species without polynomial data makes its reactions irreversible unless they carry their own
// reverse rate; "Irrev" before the type hides a "Rev" that only it holds.
TEST_F(ReactionValidationTest, SpeciesWithoutPolynomialData) {
    // Zeroing every polynomial coefficient of AR and HCO leaves them without polynomial data.
    Connection(db).execute(QStringLiteral("UPDATE [Trm] SET A1 = 0, A2 = 0, A3 = 0, A4 = 0, A5 = 0, A6 = 0, "
                                          "A7 = 0, A8 = 0, A9 = 0, A10 = 0, A11 = 0, A12 = 0, A13 = 0, A14 = 0 "
                                          "WHERE Species = 'AR' OR Species = 'HCO';"));
    loadCache();
    const ReactionRecord base = reaction({"HCO", "AR"}, {"H", "CO", "AR"});
    // A copy of base with only Type changed.
    const auto typed = [&](const char *type) { return with(base, [&](auto &r) { r.Type = type; }); };
    const QString composition = QStringLiteral("O1H1C1 + AR1 = H1 + O1C1 + AR1");
    // Note lists each looked-up species without data, each between blanks, and AR twice because it
    // stands on both sides. "Irrev Rev" keeps "<=>" and its type text. "Irrev" and "IRREV Low"
    // give "=>" and drop the type text to "New Type".
    const Case cases[] = {
        {"no type", base,
         {.Reaction = "HCO + AR => H + CO + AR", .Composition = composition, .Note = " HCO  AR  AR ",
          .Reversible = false}},
        {"Rev", typed("Rev"),
         {.Reaction = "HCO + AR <=> H + CO + AR", .Composition = composition, .TypeText = "Rev",
          .Note = " HCO  AR  AR ", .Reversible = false}},
        {"Irrev Rev", typed("Irrev Rev"),
         {.Reaction = "HCO + AR <=> H + CO + AR", .Composition = composition, .TypeText = "Irrev Rev",
          .Note = " HCO  AR  AR ", .Reversible = false}},
        {"Irrev alone", typed("Irrev"),
         {.Reaction = "HCO + AR => H + CO + AR", .Composition = composition, .Note = " HCO  AR  AR ",
          .Reversible = false}},
        {"IRREV Low", typed("IRREV Low"),
         {.Reaction = "HCO + AR => H + CO + AR", .Composition = composition, .Note = " HCO  AR  AR ",
          .Reversible = false}},
        // Only the species looked up before the failure are noted.
        {"failure after a noted species", reaction({"HCO", "AR"}, {"H", "XCO", "AR"}),
         {.Valid = false, .Msg = "The species 'XCO' isn't declared in the THERMO table.",
          .Reaction = "HCO + AR = H + XCO + AR", .Note = " HCO  AR ", .Reversible = false, .focusPage = 1,
          .focusBox = 4, .selectText = true}},
    };
    for (const Case &c : cases)
        expectCheck(cache, c);
}

// THERMO counts out of the ordinary: one that is not a number leaves its slot unbalanced instead of
// stopping the check, a count in a slot without an element is balanced like any other.
TEST_F(ReactionValidationTest, UnusualThermoCounts) {
    {
        Connection connection(db);
        // A count that is not a number leaves the C slot unbalanced instead of stopping the check.
        connection.execute(QStringLiteral("UPDATE [Trm] SET N3 = 'x' WHERE Species = 'CH4';"));
        // A charge that is not a number makes the charge fail to balance.
        connection.execute(QStringLiteral("UPDATE [Trm] SET Ch = 'one' WHERE Species = 'HO2';"));
        // Slot 7 has no element, so the unbalanced element is named by an empty text.
        connection.execute(QStringLiteral("UPDATE [Trm] SET N7 = 1 WHERE Species = 'H2O2';"));
        // 2.5 hydrogens sum to 2 (halves to even), which H2 balances.
        connection.execute(QStringLiteral("UPDATE [Trm] SET N2 = 2.5 WHERE Species = 'CH2O';"));
    }
    loadCache();
    const Case cases[] = {
        {"element count", reaction({"CH4", "O"}, {"CH3", "OH"}),
         {.Valid = false, .Msg = "The element 'C' does not balance.", .Reaction = "CH4 + O = CH3 + OH",
          .focusPage = 1}},
        {"charge", reaction({"H", "O2"}, {"HO2"}),
         {.Valid = false, .Msg = "The electronic charge does not balance.", .Reaction = "H + O2 = HO2",
          .focusPage = 1}},
        {"a count in a slot without an element", reaction({"H2O2"}, {"OH", "OH"}),
         {.Valid = false, .Msg = "The element '' does not balance.", .Reaction = "H2O2 = OH + OH", .focusPage = 1}},
        {"a half count rounded to even", reaction({"CH2O"}, {"H2", "CO"}),
         {.Reaction = "CH2O <=> H2 + CO", .Composition = "O1H2C1 = H2 + O1C1"}},
    };
    for (const Case &c : cases)
        expectCheck(cache, c);
}

// Every GRI-Mech 3.0 species pair reacting to itself balances: the whole cache is reachable and
// counted, and a row read from the Reactions column order gives the same result.
TEST_F(ReactionValidationTest, EverySpeciesOfTheCacheIsReachable) {
    // Each species is put in R1 and P6, with M in R2 and P1, so both sides balance. Only the
    // undeclared tenth third body fails, which shows that all species checks passed first. The
    // products come out in slot order, M before the name.
    loadCache();
    for (int i = 0; i < cache.ThermoSpCount; ++i) {
        const QString name = cache.ThermoSpNames[i];
        QVariantList values(Tables::ReactionsColumns.size());
        values[Tables::ReactionsColumns.indexOf("R1")] = name;
        values[Tables::ReactionsColumns.indexOf("R2")] = QStringLiteral("M");
        values[Tables::ReactionsColumns.indexOf("P6")] = name;
        values[Tables::ReactionsColumns.indexOf("P1")] = QStringLiteral("M");
        values[Tables::ReactionsColumns.indexOf("S10")] = QStringLiteral("NOPE");
        // fromValues reads the slots by their place in the Reactions column order.
        const ReactionCheck check = ReactionValidation::CheckRow(cache, ReactionRecord::fromValues(values));
        EXPECT_EQ(check.Msg, QStringLiteral("The third-body 'NOPE' isn't declared in the THERMO table."))
            << name.toStdString();
        EXPECT_EQ(check.focusBox, 9);
        EXPECT_EQ(check.Reaction, name + QStringLiteral(" + M = M + ") + name);
    }
}
