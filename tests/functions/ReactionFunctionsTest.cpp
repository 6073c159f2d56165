#include "GriSpecies.h"

#include "common/state/ErrorTrap.h"
#include "common/storage/Tables.h"
#include "functions/RateConstants.h"
#include "functions/ReactionFunctions.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace ReactionFunctions;
constexpr double Null = FunctionGrid::PlotNullValue;

ReactionRateRow reaction(const QStringList &reactants, const QStringList &products, double A = 1e13,
                         double n = 0, double E = 0, const QString &type = {}, double AL = 0, double nL = 0,
                         double EL = 0) {
    ReactionRateRow r;
    for (qsizetype i = 0; i < reactants.size(); ++i)
        r.SpeciesSlots[std::size_t(i)] = reactants[i];
    for (qsizetype i = 0; i < products.size(); ++i)
        r.SpeciesSlots[std::size_t(3 + i)] = products[i];
    r.A = A;
    r.n = n;
    r.E = E;
    r.Type = type;
    r.AL = AL;
    r.nL = nL;
    r.EL = EL;
    return r;
}

QList<TrmRecord> griRecords() {
    QList<TrmRecord> rows;
    for (const char *name : {"H", "O", "O2", "OH", "HO2", "H2O", "CH3", "CH4"})
        rows << GriSpecies::record(name);
    return rows;
}

// The GRI-Mech 3.0 reactions "H+O2<=>O+OH" and "2O+M<=>O2+M", and "H+CH3(+M)<=>CH4(+M)" with its
// LOW line, as the grid stores them.
ReactionRateRow hO2() { return reaction({"H", "O2"}, {"O", "OH"}, 2.65e16, -0.6707, 17041); }
ReactionRateRow oRecombination() { return reaction({"O", "O", "M"}, {"O2", "M"}, 1.2e17, -1, 0); }
ReactionRateRow hCh3FallOff() {
    return reaction({"H", "CH3", "M$"}, {"CH4", "M$"}, 13.90e15, -0.534, 536, "Low Troe", 2.62e33, -4.76,
                    2440);
}

// What the functions read of a row: species, colliders, photons, the fall-off flag, dn, and
// whether the type carries its own reverse rate.
TEST(ReactionFunctions, SidesOfARow) {
    struct Case {
        ReactionRateRow row;
        int reactantSlots, productSlots;
        QStringList reactants, products;
        int dn;
        bool fallOff, photon;
    } cases[] = {
        {reaction({"H", "O2", "M"}, {"HO2", "M"}), 3, 2, {"H", "O2"}, {"HO2"}, -1, false, false},
        {reaction({"H", "O2", "M$"}, {"HO2", "M$"}), 3, 2, {"H", "O2"}, {"HO2"}, -1, true, false},
        {reaction({"H", "O2", "AR$"}, {"HO2", "AR$"}), 3, 2, {"H", "O2"}, {"HO2"}, -1, true, false},
        {reaction({"O", "O", "m"}, {"O2", "m"}), 3, 2, {"O", "O"}, {"O2"}, -1, false, false},
        {reaction({"NO2", "hv"}, {"NO", "O"}), 2, 2, {"NO2", "hv"}, {"NO", "O"}, 0, false, true},
    };
    for (const Case &c : cases) {
        const ReactionSides s = ReactionSides::of(c.row);
        SCOPED_TRACE((c.reactants.join('+') + " " + c.row.SpeciesSlots[2]).toStdString());
        EXPECT_EQ(s.reactantSlots, c.reactantSlots);
        EXPECT_EQ(s.productSlots, c.productSlots);
        EXPECT_EQ(s.reactants, c.reactants);
        EXPECT_EQ(s.products, c.products);
        EXPECT_EQ(s.dn, c.dn);
        EXPECT_EQ(s.fallOff, c.fallOff);
        EXPECT_EQ(s.photon, c.photon);
    }

    struct TypeCase {
        const char *type;
        bool explicitReverse;
    } types[] = {{"Rev", true},    {"Irrev Rev", true}, {"irrev rev", true},   {"Irrev ", false},
                 {"Irrev", false}, {"Low Troe", false}, {"Low TroeRev", true}, {"", false}};
    for (const TypeCase &t : types)
        EXPECT_EQ(ReactionSides::of(reaction({"H"}, {"O"}, 1, 0, 0, t.type)).explicitReverse,
                  t.explicitReverse)
            << t.type;

    // A stored row: Null slots are empty, a rate value that is not a number counts as 0.
    QVariantList values(Tables::ReactionsColumns.size());
    auto set = [&](const char *field, const QVariant &v) {
        values[Tables::ReactionsColumns.indexOf(field)] = v;
    };
    set("R1", "H");
    set("R2", "O2");
    set("P1", "HO2");
    set("A", 2.8e18);
    set("n", "abc");
    set("E", "1.5E3");
    set("Type", "Rev");
    set("AL", 3.0e12);
    const ReactionRateRow row = ReactionRateRow::fromValues(values);
    EXPECT_EQ(row.SpeciesSlots[2], QString());
    EXPECT_EQ(row.SpeciesSlots[3], "HO2");
    EXPECT_EQ(row.A, 2.8e18);
    EXPECT_EQ(row.n, 0);
    EXPECT_EQ(row.E, 1500);
    EXPECT_EQ(row.Type, "Rev");
    EXPECT_EQ(row.AL, 3.0e12);
}

// Units of the rate constants follow the true molecularity: a plain third body "M" is a molecule,
// the fall-off collider is one only of the low-pressure limits, a photon is none.
TEST(ReactionFunctions, UnitTexts) {
    struct Case {
        ReactionRateRow row;
        Function function;
        bool SI;
        const char *text;
    } cases[] = {
        {reaction({"H", "O2", "M"}, {"HO2", "M"}), Function::Kfor, true, "Kfor (cm^6/mol^2 sec)"},
        {reaction({"H", "O2", "M"}, {"HO2", "M"}), Function::Krev, true, "Krev (cm^3/mol sec)"},
        {reaction({"H", "O2", "M"}, {"HO2", "M"}), Function::Kp, true, "Kp (1/atm)"},
        {reaction({"H", "O2", "M$"}, {"HO2", "M$"}), Function::Kfor, true, "Kfor (cm^3/mol sec)"},
        {reaction({"H", "O2", "M$"}, {"HO2", "M$"}), Function::Krev, true, "Krev (1/sec)"},
        {reaction({"H", "O2", "M$"}, {"HO2", "M$"}), Function::KforLow, true, "Kfor,low (cm^6/mol^2 sec)"},
        {reaction({"H", "O2", "M$"}, {"HO2", "M$"}), Function::KrevLow, true, "Krev,low (cm^3/mol sec)"},
        {reaction({"H", "O2", "M$"}, {"HO2", "M$"}), Function::Kc, true, "Kc (cm^3/mol)"},
        {reaction({"NO2", "HV"}, {"NO", "O"}), Function::Kfor, true, "Kfor (1/sec)"},
        {reaction({"H", "O2"}, {"O", "OH"}), Function::Kc, true, "Kc"},
        {reaction({"H", "O2"}, {"O", "OH"}), Function::DeltaH, true, "Delta H (kJ/mol)"},
        {reaction({"H", "O2"}, {"O", "OH"}), Function::DeltaH, false, "Delta H (kcal/mol)"},
        {reaction({"H", "O2"}, {"O", "OH"}), Function::DeltaS, true, "Delta S (J/K mol)"},
        {reaction({"H", "O2"}, {"O", "OH"}), Function::DeltaS, false, "Delta S (cal/K mol)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(columnText(c.function, ReactionSides::of(c.row), c.SI), c.text);

    struct Name {
        bool Kc;
        int dn;
        const char *text;
    } names[] = {
        {true, 0, "Log10 Kc"},
        {true, -1, "Log10 Kc (cm^3/mol)"},
        {true, 1, "Log10 Kc (mol/cm^3)"},
        {true, -2, "Log10 Kc (cm^6/mol^2)"},
        {true, 2, "Log10 Kc (cm^-6/mol^-2)"},
        {false, 0, "Log10 Kp"},
        {false, -1, "Log10 Kp (1/atm)"},
        {false, 1, "Log10 Kp (atm)"},
        {false, 2, "Log10 Kp (atm^2)"},
        {false, -3, "Log10 Kp (atm^-3)"},
    };
    for (const Name &n : names)
        EXPECT_EQ(equilibriumName(n.Kc, n.dn), n.text);

    EXPECT_EQ(rateUnit(0), "");
    EXPECT_EQ(rateUnit(6), "(cm^15/mol^5 sec)");
    EXPECT_EQ(rateUnit(7), "");

    // Per molecule to per mole: k (cm^3/molecule s) * Avogadro = k (cm^3/mol s), and so on by order.
    const double avogadro = 6.02214076e23;
    EXPECT_EQ(perMoleculeFactor(1, avogadro), 1);
    EXPECT_DOUBLE_EQ(1e-10 * perMoleculeFactor(2, avogadro), 6.02214076e13);
    EXPECT_DOUBLE_EQ(1e-32 * perMoleculeFactor(3, avogadro), 1e-32 * 6.02214076e23 * 6.02214076e23);
}

// Kp and Kc of two GRI-Mech reactions against their standard Gibbs energies:
//   ln Kp = -(sum over products of G/RT - sum over reactants of G/RT),  G/RT = H/RT - S/R,
//   Kc = Kp (P0 / (R T))^dn with P0 = 101325 Pa, R = 8.314462618 J/(K mol), m^3 -> 1e6 cm^3,
// with G/RT from GriSpecies::gibbsRT, and against values worked out with 40-digit arithmetic.
TEST(ReactionFunctions, EquilibriumConstantsFromGibbsEnergies) {
    const ThermoLookup lookup = lookupIn(griRecords());
    const std::vector<double> T = {300, 1000, 2500};
    struct Case {
        ReactionRateRow row;
        QStringList reactants, products;
        std::vector<double> log10Kp, log10Kc;
    } cases[] = {
        {hO2(),
         {"H", "O2"},
         {"O", "OH"},
         {-10.976640801292888, -2.4001864542602372, -0.29783624336171357},
         {-10.976640801292888, -2.4001864542602372, -0.29783624336171357}},
        {oRecombination(),
         {"O", "O"},
         {"O2"},
         {80.658454261469828, 19.606966276081414, 3.6785012128983073},
         {85.049693088839109, 24.521083848731032, 8.9905587942199631}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.products.join('+').toStdString());
        const Values v(c.row, T, true, lookup, FunctionConstants{});
        EXPECT_EQ(v.thermoMessage(), QString());
        EXPECT_EQ(v.thermoPointCount(), 3);
        const int dn = int(c.products.size() - c.reactants.size());
        const Values::Curve Kp = v.curve(Function::Kp, true);
        const Values::Curve Kc = v.curve(Function::Kc, true);
        for (std::size_t i = 0; i < T.size(); ++i) {
            double dG = 0;
            for (const QString &s : c.products)
                dG += GriSpecies::gibbsRT(s, T[i]);
            for (const QString &s : c.reactants)
                dG -= GriSpecies::gibbsRT(s, T[i]);
            const double log10Kp = -dG / std::log(10.0);
            const double log10Kc = log10Kp + dn * std::log10(101325 / (8.314462618 * T[i]) * 1e-6);
            EXPECT_EQ(Kp.x[i], T[i]);
            EXPECT_NEAR(Kp.y[i], log10Kp, 1e-9);
            EXPECT_NEAR(Kc.y[i], log10Kc, 1e-9);
            EXPECT_NEAR(Kp.y[i], c.log10Kp[i], 1e-9);
            EXPECT_NEAR(Kc.y[i], c.log10Kc[i], 1e-9);
        }
    }
}

// The reverse rate constant is Kfor / Kc; the curve the window shows and the rate the solver program
// integrates with (RateConstants on the same polynomials) are one number. Delta H and Delta S are
// the sums of the species' H and S in either unit system.
TEST(ReactionFunctions, ReverseRateEnthalpyAndEntropyAgreeWithTheSolversNumbers) {
    const FunctionConstants constants;
    const std::vector<double> T = {300, 1000, 2500};
    const Values v(hO2(), T, true, lookupIn(griRecords()), constants);
    const Values::Curve Kfor = v.curve(Function::Kfor, true);
    const Values::Curve Krev = v.curve(Function::Krev, true);
    const double log10Krev[] = {13.324368847068795, 13.087098547410918, 12.952390241167735};

    const NasaPolynomial H = GriSpecies::polynomial("H"), O2 = GriSpecies::polynomial("O2");
    const NasaPolynomial O = GriSpecies::polynomial("O"), OH = GriSpecies::polynomial("OH");
    const NasaPolynomial *reactants[] = {&H, &O2};
    const NasaPolynomial *products[] = {&O, &OH};
    for (std::size_t i = 0; i < T.size(); ++i) {
        SCOPED_TRACE(T[i]);
        const double kf = 2.65e16 * std::pow(T[i], -0.6707) * std::exp(-17041 / (1.987204 * T[i]));
        EXPECT_NEAR(Kfor.y[i], std::log10(kf), 1e-12);
        EXPECT_NEAR(Krev.y[i], log10Krev[i], 1e-9);

        // The solver: no floor, its own Rc and R', the same routines.
        const RateConstants::ReactionChange change =
            RateConstants::reactionChange(reactants, products, T[i], 0);
        ASSERT_TRUE(change.ok);
        const double kr = RateConstants::reverseRate(
            RateConstants::arrhenius(2.65e16, -0.6707, 17041, T[i], constants.RGasCal),
            RateConstants::equilibrium(change.dHRT, change.dSR, 0, T[i], constants.RPrime));
        EXPECT_NEAR(Krev.y[i], std::log10(kr), 1e-12);
    }

    // At 298.15 K: Delta H = sum of nu H/RT times R T; Delta S/R = Delta H/RT - Delta G/RT.
    const Values standard(hO2(), {298.15, 300}, true, lookupIn(griRecords()), constants);
    const double t = 298.15;
    const double dHRT = GriSpecies::enthalpyRT("O", t) + GriSpecies::enthalpyRT("OH", t) -
                        GriSpecies::enthalpyRT("H", t) - GriSpecies::enthalpyRT("O2", t);
    const double dGRT = GriSpecies::gibbsRT("O", t) + GriSpecies::gibbsRT("OH", t) -
                        GriSpecies::gibbsRT("H", t) - GriSpecies::gibbsRT("O2", t);
    EXPECT_NEAR(standard.curve(Function::DeltaH, true).y[0], dHRT * t * 8.314462618 / 1000, 1e-9);
    EXPECT_NEAR(standard.curve(Function::DeltaH, false).y[0], dHRT * t * 1.987204 / 1000, 1e-9);
    EXPECT_NEAR(standard.curve(Function::DeltaS, true).y[0], (dHRT - dGRT) * 8.314462618, 1e-9);
    EXPECT_NEAR(standard.curve(Function::DeltaS, false).y[0], (dHRT - dGRT) * 1.987204, 1e-9);
    // The tables' values: 249.17 + 39.35 - 218.00 kJ/mol, 161.06 + 183.74 - 114.72 - 205.15 J/(K mol).
    EXPECT_NEAR(standard.curve(Function::DeltaH, true).y[0], 70.52, 0.01);
    EXPECT_NEAR(standard.curve(Function::DeltaS, true).y[0], 24.93, 0.01);
}

// A fall-off reaction: k-infinity from the rate line, k-zero from the LOW line, each reverse by Kc
// with dn = -1; both low-pressure functions exist only for fall-off reactions.
TEST(ReactionFunctions, FallOffLimits) {
    const std::vector<double> T = {300, 1000, 2500};
    const Values v(hCh3FallOff(), T, true, lookupIn(griRecords()), FunctionConstants{});
    for (Function f : {Function::Kfor, Function::Krev, Function::KforLow, Function::KrevLow, Function::Kc})
        EXPECT_TRUE(v.available(f));
    const Values::Curve low = v.curve(Function::KforLow, true);
    const Values::Curve revLow = v.curve(Function::KrevLow, true);
    const Values::Curve rev = v.curve(Function::Krev, true);
    for (std::size_t i = 0; i < T.size(); ++i) {
        SCOPED_TRACE(T[i]);
        const double log10Kc = -(GriSpecies::gibbsRT("CH4", T[i]) - GriSpecies::gibbsRT("H", T[i]) -
                                 GriSpecies::gibbsRT("CH3", T[i])) /
                                   std::log(10.0) -
                               std::log10(101325 / (8.314462618 * T[i]) * 1e-6);
        const double k0 = 2.62e33 * std::pow(T[i], -4.76) * std::exp(-2440 / (1.987204 * T[i]));
        const double kInf = 13.90e15 * std::pow(T[i], -0.534) * std::exp(-536 / (1.987204 * T[i]));
        EXPECT_NEAR(low.y[i], std::log10(k0), 1e-12);
        EXPECT_NEAR(revLow.y[i], std::log10(k0) - log10Kc, 1e-9);
        EXPECT_NEAR(rev.y[i], std::log10(kInf) - log10Kc, 1e-9);
    }
    const Values plain(hO2(), T, true, lookupIn(griRecords()), FunctionConstants{});
    EXPECT_FALSE(plain.available(Function::KforLow));
    EXPECT_FALSE(plain.available(Function::KrevLow));
}

// What the thermodynamic part says when it cannot give Kp and Kc, and which functions remain.
TEST(ReactionFunctions, MissingThermodynamicData) {
    QList<TrmRecord> rows = griRecords();
    TrmRecord zero;
    zero.Species = "Z";
    zero.Info = 0;
    for (int k = 1; k <= 14; ++k)
        zero.coefficient(k) = 0.0;
    zero.Tbound = 1000;
    rows << zero;
    const ThermoLookup lookup = lookupIn(rows);
    const QString undeclared =
        "In the current reaction, not all species are declared in the THERMO table, the functions Kp, Kc, "
        "Krev, Krevlow cannot be created.";
    const QString undeclaredRev =
        "In the current reaction, not all species are declared in the THERMO table, the functions Kp, Kc "
        "cannot be created.";

    struct Case {
        const char *what;
        ReactionRateRow row;
        std::vector<double> T;
        bool withThermo;
        QString message;
        int points;
        bool krev;
    } cases[] = {
        {"photon",
         reaction({"O2", "HV"}, {"O", "O"}),
         {300, 1000},
         true,
         "Reaction with photon 'hv'; the functions Kp, Kc, Krev, Krev,low cannot be created.",
         0,
         false},
        {"undeclared species", reaction({"H", "XY"}, {"HXY"}), {300, 1000}, true, undeclared, 0, false},
        {"undeclared with its own reverse",
         reaction({"H", "XY"}, {"HXY"}, 1e13, 0, 0, "Rev", 2e12, 0.5, 300),
         {300, 1000},
         true,
         undeclaredRev,
         0,
         true},
        {"no polynomials",
         reaction({"H", "Z"}, {"O", "OH"}),
         {300, 1000},
         true,
         "In the current reaction, the polynomial coefficients for 'Z' aren't specified. The functions Kp, "
         "Kc, "
         "Krev, Krevlow cannot be created.",
         0,
         false},
        {"below the lowest temperature", hO2(), {50, 80, 99}, true, undeclared, 0, false},
        {"one point with data", hO2(), {50, 300}, true, undeclared, 1, false},
        {"thermodynamics not asked for", hO2(), {300, 1000}, false, "", 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Values v(c.row, c.T, c.withThermo, lookup, FunctionConstants{});
        EXPECT_EQ(v.thermoMessage(), c.message);
        EXPECT_EQ(v.thermoPointCount(), c.points);
        EXPECT_TRUE(v.available(Function::Kfor));
        EXPECT_EQ(v.available(Function::Krev), c.krev);
        EXPECT_FALSE(v.available(Function::Kc));
        EXPECT_FALSE(v.available(Function::DeltaH));
    }

    // An explicit reverse rate needs no THERMO data: log10(AL T^nL exp(-EL / (Rc T))) at every point.
    const Values rev(reaction({"H", "XY"}, {"HXY"}, 1e13, 0, 0, "Rev", 2e12, 0.5, 300), {300, 1000}, true,
                     lookup, FunctionConstants{});
    const Values::Curve Krev = rev.curve(Function::Krev, true);
    EXPECT_EQ(Krev.x, (std::vector<double>{300, 1000}));
    EXPECT_NEAR(Krev.y[1], std::log10(2e12 * std::sqrt(1000.0) * std::exp(-300 / (1.987204 * 1000))), 1e-12);

    // A point without data is missing in X and Y of every function that needs THERMO data.
    const Values partial(hO2(), {50, 300, 1000}, true, lookup, FunctionConstants{});
    for (Function f : {Function::Krev, Function::Kp, Function::Kc, Function::DeltaH, Function::DeltaS}) {
        const Values::Curve c = partial.curve(f, true);
        EXPECT_EQ(c.x[0], Null);
        EXPECT_EQ(c.y[0], Null);
        EXPECT_EQ(c.x[1], 300);
        EXPECT_NE(c.y[1], Null);
    }
    EXPECT_EQ(partial.curve(Function::Kfor, true).x[0], 50);
}

// The species come from the rows the reaction check uses: valid rows only, the first of a name.
TEST(ReactionFunctions, LookupTakesTheFirstValidRow) {
    TrmRecord invalid = GriSpecies::record("O2");
    invalid.Info = -1;
    invalid.A6 = *invalid.A6 + 1000; // would move H/RT of O2 by 1 at 1000 K
    invalid.A13 = *invalid.A13 + 1000;
    TrmRecord later = invalid;
    later.Info = 0;
    QList<TrmRecord> rows = {invalid};
    rows << griRecords() << later;
    const Values v(hO2(), {1000}, true, lookupIn(rows), FunctionConstants{});
    const Values reference(hO2(), {1000}, true, lookupIn(griRecords()), FunctionConstants{});
    EXPECT_EQ(v.dHRT, reference.dHRT);
    EXPECT_EQ(v.log10Kc, reference.log10Kc);
}

TEST(ReactionFunctions, RateParameterWithoutLogarithmIsARunTimeError) {
    const Values v(reaction({"H", "O2"}, {"O", "OH"}, 0, 0, 0), {300, 1000}, true, lookupIn(griRecords()),
                   FunctionConstants{});
    try {
        v.curve(Function::Kfor, true);
        ADD_FAILURE() << "no error";
    } catch (const QuorvelError &e) {
        EXPECT_EQ(e.description(), "Invalid procedure call or argument");
    }
    EXPECT_THROW(v.curve(Function::Krev, true), QuorvelError);
    EXPECT_NO_THROW(v.curve(Function::Kc, true)); // the equilibrium constant needs no rate
}

// Cells of the numeric table, 12 characters each; an overflowing power of ten prints "Error".
TEST(ReactionFunctions, TableCells) {
    EXPECT_EQ(PrintNumbPrep(13.2), "    1.58E+13");
    EXPECT_EQ(PrintNumbPrep(-2.4001864542602372), "    3.98E-03");
    EXPECT_EQ(PrintNumbPrep(Null), "            ");
    EXPECT_EQ(PrintNumbPrep(400), "       Error");
    EXPECT_EQ(PrintNumbPrepHS(-241.8), "    -241.800");
    EXPECT_EQ(PrintNumbPrepHS(Null), "            ");
    EXPECT_EQ(PrintNumbPrepHS(123456789012.5), "123456789012.500"); // longer than its field, not cut
    EXPECT_EQ(PrintNumbPrepHS(HUGE_VAL), "       Error");
    EXPECT_EQ(PrintNumbPrep10(1234.5), "    1.23E+03");
    EXPECT_EQ(PrintNumbPrep10(Null), "            ");
}

} // namespace
