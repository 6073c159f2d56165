#pragma once
// Reactions out of a reaction database as CHEMKIN reaction text: one block per reaction, the
// reaction line (equation, A n E, reference) and its REV, LOW, TROE or SRI, third-body, DUPLICATE and
// comment lines. The text is what the program's own reaction paste and other CHEMKIN readers read
// back: A in mol-cm-sec, E in cal/mol, the units the table stores. Lines end with CR LF.
//
// A row is the values of one Reactions row in stored column order (Tables::ReactionsColumns), as
// a copy hands them over: numbers, texts holding numbers, or Null. Missing trailing fields count
// as Null.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class ReactionWriter {
public:
    // Clipboard mode writes the reference and the comment whatever the layout says.
    enum class Mode { Clipboard, Document };

    // The layout options of the "Reaction Mechanism" dialog.
    struct Layout {
        long ReacReference = 1;   // " ! " and the reference after the reaction line (document mode)
        long ReacComments = 0;    // "! " and the comment after the block (document mode)
        long NoAngleBrackets = 0; // the arrow written "="
        long NoBlanks = 0;        // the equation without blanks
        bool CoefAtColumn = true; // A n E after an equation field of CoefColumn characters
        long CoefColumn = 50;
        static Layout fromSettings(); // the Chemkin* program-wide settings
    };

    // The equation as written: a fall-off reaction rebuilt from its slots with "(+M)" or "(+X)",
    // any other from its stored Reaction text. The arrow is "=>" for an irreversible type and for
    // a stored " => " (a valid row that runs one way by itself), "<=>" otherwise, also for the
    // bare " = " of an invalid row, so that the text pastes back in the row's own direction.
    static QString equation(const QVariantList &row, const Layout &layout);

    // Whether a Comment marks its reaction a duplicate: its first word (the letters after any
    // leading blanks, up to a digit, a mark, a blank or the end) is DUP or DUPLICATE in any letter
    // case. "Duplicate ..." as the paste stores it for a DUPLICATE line counts, and so do "Dup1",
    // "dup2 pair", "DUP." and "Duplicate-"; "Duplex flow reactor" and "duplicated entry" do not.
    static bool marksDuplicate(const QString &comment);

    // Written in place of the DUPLICATE line of a reaction whose partner is not in the document.
    static inline const QString DuplicateLeftOut =
        QStringLiteral("! DUPLICATE left out: its duplicate reaction is not in this mechanism");

    // The block of one row. The clipboard's comment line carries the Comment as stored, its
    // leading blanks and its duplicate word too, so that the paste gives it back as it was; the
    // document's carries it trimmed, as typed beside the DUPLICATE line. A value that is not a number where one is needed raises QuorvelError;
    // n, nL and the fall-off parameters go through FormatCoefficient, which reports its own fault.
    // duplicateWritten false: a duplicate's partner is not written with it, and the DUPLICATE line
    // gives way to the DuplicateLeftOut comment.
    static QStringList reactionLines(const QVariantList &row, const Layout &layout, Mode mode,
                                     bool duplicateWritten = true);

    // The blocks of the rows in their order, CR LF after every line: the clipboard text.
    static QString clipText(const QList<QVariantList> &rows, const Layout &layout);

    // The REACTIONS section of a mechanism document: "! ", the "!Reactions" count line, the
    // "REACTIONS  MOLES  CAL/MOLE" keyword line, the blocks in document mode, "END". A duplicate
    // whose partner (the same species on its sides, in either direction) is not among the rows
    // is written without its DUPLICATE line.
    static QStringList sectionLines(const QList<QVariantList> &rows, const Layout &layout);

    // The rows of "SELECT" + queryTail in a reaction database, every field; the tail is the
    // program's own ("... WHERE Red = 1 ORDER BY Num;"), never user text. Raises QuorvelError.
    static inline const QString MarkedRowsTail =
        QStringLiteral(" * FROM [Reactions] WHERE Red = 1 ORDER BY Num;");
    static QList<QVariantList> readRows(const QString &DBstring, const QString &queryTail = MarkedRowsTail);

    // The target "ClipBoard" writes the first ReacOutCount rows of ReacOutRows to "QVRM01.TMP" in
    // AssistFiles and puts the same text on the clipboard; large is then set for more than 500
    // rows, and the status area goes back to its idle form. Any other target is the path of a
    // mechanism document, to which the REACTIONS section of the rows marked Red = 1 in DBstring
    // is appended; with no marked row nothing is written. Options from the Chemkin* settings.
    // Failures are reported ("Mod4#006. "); returns false after one.
    static bool WriteReactionsSection(const QString &target, const QString &DBstring, bool &large);
};
