#pragma once
// The mechanism as the solver file carries it, loaded from the two databases just before the file
// is written: the species with their THERMO data, and the reactions already encoded as the text
// lines of the file's Reactions block. The encoding is the one place where reaction records turn
// into the numeric codes the solver program reads. A species' number in the file is its row
// number in SolverSpeciesTable (1..SolverSpeciesCount).
//
// Reactions block, per reaction (columns count from 1; "left" = left-aligned, blank-filled):
//   equation line  " " + position (left, 4 columns) + " " + Reaction text ("<=>" reads "=>" for an
//                  irreversible reaction);
//   code line      6 blanks, then 16 fields of 4 columns, numbers left: 3 reactant species numbers,
//                  6 product species numbers (0 in the unused fields), the counts of reactant and
//                  product species, third-body kind (0 none, 1 "M", 2 "M" with efficiencies),
//                  collider count, extra-parameter kind (0, 1 LOW, 2 REV), fall-off kind (0 none,
//                  1 Troe with T**, 2 SRI, 3 Troe without T**), reversible flag;
//   rate line      6 blanks, A "0.000E+00#", n "0.000", E "0.000E+00#", each left in 15 columns;
//   " Low  " / " Rev  " + AL "0.000E+00#", nL "0.000#", EL "0.000E+00#" (extra kind 1 / 2);
//   " Troe " / " SRI  " + the parameters, each "0.#####E+00#" (an empty one "0") left in 15
//                  columns: SRI five fields, Troe three, four or five (fall-off kind not 0);
//   names, numbers, efficiencies lines (collider count not 0): 6 blanks, then the collider names
//                  in 8-column fields (the specific collider of a fall-off reaction unpadded),
//                  ten species numbers and ten efficiencies ("0.###", "0." unused) in 8 columns.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <optional>
#include <vector>

namespace SOL_Module {

struct SolverSpecies {
    QString Species;
    QString MolFormula;
    double MoleFraction = 0; // always 0 when loaded
    double MW = 0;
    std::array<double, 14> A{}; // A1..A14
    int Phase = 0;              // 0 "G", 1 "L", 2 "S"
    double Tmin = 0;
    double Tmax = 0;
    double Tbound = 0;
};

// Row 0 holds nothing; rows 1..SolverSpeciesCount in the order of the species names.
inline std::vector<SolverSpecies> SolverSpeciesTable;
inline long SolverSpeciesCount = 0;
// Line 0 is the count line (" " + number of reactions + " !Reactions"), lines 1..
// SolverReactionLineCount the Reactions block. Empty until the first load.
inline QStringList SolverReactionLines;
inline long SolverReactionLineCount = 0;

// --- The loads of the reaction window's solver-file command --------------------------------------
// Calls Sol_PrepTHERMO on the main window's active child (which marks the mechanism), loads the
// marked species of the THERMO database at ThermoPath, then LoadSolverReactions. Any failure
// shows "SOLMod#018. " and the description and sets failed; failed is not cleared otherwise (the
// reaction load clears it on entry).
void LoadSolverThermo(bool &failed);
// Clears failed, then loads the marked reactions of the active window's database; a failure
// shows "SOLMod#019 " and the description and sets failed.
void LoadSolverReactions(bool &failed);

// --- Windowless parts; each raises QuorvelError ------------------------------------------------------
// Both tables start empty (no species, the count line of 0 reactions), so nothing of an earlier
// mechanism reaches a new file.
void clearSolverTables();
// The rows of Trm marked TDB = 1, ordered by Species, into SolverSpeciesTable. Phase letters
// other than G, L, S take the code of the species before (0 for the first).
void loadSolverSpecies(const QString &thermoPath);
// The valid Trm row (Info >= 0) named name, letter case counting, as the file carries a species.
std::optional<SolverSpecies> validThermoSpecies(const QString &thermoPath, const QString &name);
// The rows of Reactions marked Red = 1, ordered by Num, encoded into SolverReactionLines.
void loadSolverReactions(const QString &reactionPath);
// The lines of one reaction, values in the stored column order of Reactions, position its number
// in the selection (1, 2, ...). Species are looked up in SolverSpeciesTable by exact name.
QStringList encodeReaction(const QVariantList &values, long position);

} // namespace SOL_Module
