#pragma once
// The blocks of CHEMKIN mechanism text, found as CHEMKIN readers find them: which line is a
// keyword line, where a block ends, what is header, which unit words a REACTIONS line may carry.
// The reaction paste reads the reactions of what this gives (ReactionTextReader); this file says
// nothing about a reaction itself.
//
// - A block opens at its keyword line: ELEMENTS, SPECIES, THERMO, REACTIONS or TRANSPORT, each
//   cut to no fewer than four letters, as the first word of a line. A keyword is taken only on a
//   keyword line: a line that holds "=" is a reaction, a line that holds "/" efficiencies
//   ("REAC /0.5/ H2 /2/") is a third-body line, and inside a THERMO or TRANSPORT block a line that
//   holds a number is a record of a species (named ELEM, REACT, ...), never a keyword.
// - An END line ends its block, also with words after it ("END of the reactions"); so does
//   ENDOFDATA. The ELEMENTS and SPECIES lists may end on any of their lines ("ELEM O H END").
// - Lines before the first keyword line are the header, whatever they hold; a text with no keyword
//   line at all is the inside of a REACTIONS block. So is a text that begins with a reaction line
//   and has an END before its first keyword line (reactions selected from a file down to its end):
//   the END closes the reactions, as it closes a text without keyword lines, and the blocks after
//   it are skipped and named.
// - A line whose first word begins with END but is neither END nor ENDOFDATA ("ENDOFREACTIONS")
//   is no END line and no reaction data: it is not read, and the scan names it.
// - What follows an END and opens no block is not read; the scan names it with its lines and says
//   how many of them look like reactions.

#include <QString>
#include <QStringList>
#include <optional>

namespace ChemkinBlocks {

enum class Section { None, Elements, Species, Thermo, Reactions, Transport };

// The part of a line before its "!" comment, and its words (tabs as blanks).
QString beforeComment(const QString &line);
QStringList wordsOf(const QString &line);
bool isComment(const QString &line);
// A line that holds "=" before its comment: a reaction line, never a keyword or END line.
bool isReactionLine(const QString &line);
// A line that holds a name's efficiency between "/" ("H2/2/", "AR / .7 /").
bool holdsEfficiencies(const QString &line);

// The block a line opens, read inside the block `open` (None between blocks and in the header).
Section keywordOf(const QString &line, Section open);
// A block by its full keyword, whatever abbreviation the text gives.
QString sectionName(Section section);
// The marker word that ends a block (END or ENDOFDATA, as written) when the line is one; empty
// otherwise.
QString endWordOf(const QString &line);

// What the unit words of a REACTIONS line set; the first word that is no unit is `unknown`.
struct Units {
    std::optional<bool> perMolecule;
    QString eUnits; // "cal/mol", "kcal/mol", "J/mol", "kJ/mol", "K", "eV"; empty when not given
    QString unknown;
};
Units unitsOf(const QString &line);

// The lines that follow an END and open no block, as the paste's note names them (1-based).
QString unreadNote(qsizetype first, qsizetype last, const QString &endWord, qsizetype endLine,
                   qsizetype withEquals, const QString &firstLine);
// A line among the reactions that begins with END and is no END line (1-based).
QString noEndLineNote(qsizetype line, const QString &text);

struct Scan {
    bool keywords = false;                     // the text has a keyword line: it is a mechanism file
    QStringList skipped;                       // the blocks other than REACTIONS met, each named once
    bool hasReactions = false;                 // a REACTIONS block was met, or the text is the inside of one
    QStringList reactionLines;                 // the lines of the REACTIONS blocks, their keyword lines kept
    qsizetype headerFirst = 0, headerLast = 0; // 1-based; 0 when there is no header
    qsizetype headerEquals = 0;                // header lines that hold "="
    // The text begins with reactions, without a REACTIONS line, and the END on this line (1-based)
    // closes them before the first keyword line; 0 otherwise.
    qsizetype headlessEnd = 0;
    qsizetype skippedFirst = 0, skippedLast = 0; // 1-based: the lines of the skipped blocks, 0 when none
    QStringList remarks;                       // what was not read, each naming its lines
};
Scan scan(const QStringList &lines);

} // namespace ChemkinBlocks
