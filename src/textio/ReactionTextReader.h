#pragma once
// Reading CHEMKIN reaction text into rows of the Reactions table. Pure logic: no database, no
// windows, no validation. The reaction paste takes the clipboard text through readText, reads the
// blocks with parse, asks the user about the blocks that failed, validates the others against the
// THERMO species of its window and stores them.
//
// The text is the reaction part of a mechanism as the program writes it for the clipboard, or as
// any other CHEMKIN source gives it: per reaction one line with the equation (its sides split at
// the arrow "=", "=>" or "<=>"), then A, n and E (the last three words, signs allowed), optionally
// "!" and a reference; after it its detail lines: "LOW /A n E/", "TROE /a b c [d]/",
// "SRI /a b c [d e]/", "REV /A n E/", third-body lines of name/efficiency/ pairs, "DUP" or
// "DUPLICATE", and "!" comment lines. A detail line may go on with further keywords or third bodies
// after its own data ("DUPLICATE H2/2/"). A block is one reaction line with every line up to the
// next one; a block either reads completely or is refused with one message that names what it
// found. "=>" makes the reaction irreversible: its Type begins with "Irrev", as the input window
// writes it.
//
// A keyword line whose first word is REACTIONS (or REAC) is a section heading: its unit words set
// the units of the reactions up to the next heading, over the paste's own choice; a heading without
// unit words brings back the paste's own choice.
//
// A detail line naming a keyword the row cannot hold (PLOG, CHEB, FORD, HIGH, LT, ...) refuses its
// block, so that its numbers never become third-body efficiencies.
//
// Species names: a name of the window's THERMO species is that species even when it begins with
// digits ("2-C4H8"); otherwise leading digits are a coefficient ("2O" is O twice), which may also
// stand apart ("2 O"). Ions keep a final "+" or "-" ("HCO+").
//
// Units: A, n, E are stored in mol-cm-sec and cal/mol. A given per molecule (cm-sec) is multiplied
// by Avogadro's number to the power of the reaction's order less one, where the order counts the
// molecules of the rate constant: a fall-off collider ("(+M)" or "(+AR)") counts for the
// low-pressure limit and not for the high-pressure one, a third body "M" counts, a photon "HV"
// does not, and the reverse order counts the product molecules after "2X" became X + X. Numbers
// are kept as read, in full double precision.
//
// Every step is linear in the length of a line; a data line longer than MaxLineLength characters
// refuses its block.

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class ReactionTextReader {
public:
    // --- messages, as the user sees them -------------------------------------------------------
    static const QString NotFoundMessage;
    // The refusal of a text whose first data line holds no "=", quoting that line.
    static QString noEqualsMessage(const QString &line);

    static const QString LowCountMessage;
    static const QString TroeCountMessage;
    static const QString RevCountMessage;
    static const QString DupCountMessage;
    static const QString LowAndRevMessage;
    static const QString IncompleteMessage;
    static const QString NoReactantsMessage;
    static const QString NoProductsMessage;
    static const QString ReactantPlusMessage;
    static const QString ProductPlusMessage;
    static const QString ReactantOpenMessage;  // more ")" than "(" among the reactants
    static const QString ReactantCloseMessage; // more "(" than ")"
    static const QString ProductOpenMessage;
    static const QString ProductCloseMessage;
    static const QString ReactantCountMessage;
    static const QString ProductCountMessage;
    static const QString TypeMessage;
    static const QString MAndFallOffMessage;
    static const QString NeedsLowMessage;
    static const QString NumbersMessage;
    static const QString RevIncompleteMessage;
    static const QString RevNumbersMessage;
    static const QString LowNotAllowedMessage;
    static const QString LowIncompleteMessage;
    static const QString LowNumbersMessage;
    static const QString TroeNotAllowedMessage;
    static const QString TroeNumbersMessage;
    // A TROE line without 3 or 4 numbers, an SRI line without 3 or 5.
    static QString parameterCountMessage(const QString &keyword, qsizetype count);
    static const QString ThirdBodyNotAllowedMessage;
    static const QString EfficiencyMessage;
    // More efficiencies other than 1 than the row has places for.
    static QString thirdBodyCountMessage(qsizetype named);
    // A reaction line without "=", such as one written with "<->" or "->".
    static QString noArrowMessage(const QString &line);
    static QString colliderMismatchMessage(const QString &reactants, const QString &products);
    // A coefficient that is not a whole number of molecules.
    static QString coefficientMessage(const QString &coefficient, const QString &name);
    static QString notInThermoMessage(const QString &name);
    static QString nameBlankMessage(const QString &item);
    // A species or third-body name longer than the table's field, named whole (a huge one clipped).
    static QString longNameMessage(const QString &name);
    // A collider in parentheses too long to be held with its "$" mark.
    static QString longColliderMessage(const QString &name);
    static constexpr qsizetype MaxLineLength = 2000;
    static QString lineLengthMessage(qsizetype length);
    // The REACTIONS heading with a word that is no unit.
    static QString headingWordMessage(const QString &word, const QString &line);
    // The note of a refused reaction whose DUPLICATE partner was read.
    static QString partnerNote(const QString &partnerLine);
    // CHEMKIN keywords whose data a Reactions row has no fields for (pressure tables, Chebyshev
    // fits, reaction orders, Landau-Teller and the like). A detail line that names one is refused
    // with keywordMessage, whatever else the block holds, and never read as third bodies.
    static const QStringList UnsupportedKeywords;
    static QString keywordMessage(const QString &keyword);

    // The paste's word on a whole mechanism file, naming the blocks it skipped and the header lines
    // before its first block (1-based; none when headerFirst is 0).
    static QString skippedBlocksNote(const QStringList &blocks, qsizetype headerFirst = 0,
                                     qsizetype headerLast = 0);
    // The paste's word on reactions selected without their REACTIONS line down to the END on line
    // endLine and the blocks after that END, which stand on the lines first to last (1-based).
    static QString headlessNote(qsizetype endLine, const QStringList &blocks, qsizetype first,
                                qsizetype last);
    // A third body named on a detail line without its efficiency.
    static QString missingEfficiencyMessage(const QString &name);
    // The refusal of a mechanism file without a REACTIONS block, naming the blocks it holds and,
    // when lines of its header hold "=", the header (1-based lines).
    static QString noReactionsBlockMessage(const QStringList &blocks, qsizetype headerFirst = 0,
                                           qsizetype headerLast = 0, qsizetype headerEquals = 0);

    // --- the text ------------------------------------------------------------------------------
    struct ClipText {
        enum class Status { Read, NotFound, NoEquals, BadHeading, NoReactionsBlock };
        Status status = Status::Read;
        QString message; // every status but Read: the refusal the user sees
        // Read: the data lines, cleaned for parse: trimmed, tabs as blanks, and the "!" comment cut
        // from every line that holds no "=" before its "!" (a reaction line keeps its reference).
        QStringList lines;
        bool LargeText = false; // more than 10000 characters
        // A whole mechanism file: the ELEMENTS, SPECIES, THERMO and TRANSPORT blocks it held, in
        // the order met, and the header lines before its first block (1-based; 0 when none).
        QStringList skippedBlocks;
        qsizetype headerFirst = 0, headerLast = 0;
        // Reactions without their REACTIONS line, closed by the END on this line (1-based) before
        // the first keyword line; 0 otherwise. The skipped blocks after it stand on these lines.
        qsizetype headlessEnd = 0, skippedFirst = 0, skippedLast = 0;
        // What the reading passed over or went on past, each naming its line.
        QStringList remarks;
        // The paste's word on the text: the skipped blocks and header, then the remarks, one a
        // line; empty when there is nothing to say.
        QString note() const;
    };
    // Line ends may be CR LF, LF or a lone CR. Empty lines and "!END" are dropped, "!" lines before
    // the first reaction too; REACTIONS heading lines are kept for parse, and each must hold only
    // unit words. The first other line kept must be a reaction line.
    //
    // The blocks are found as CHEMKIN readers find them (ChemkinBlocks): the lines of the REACTIONS
    // blocks are read, the other blocks are skipped and named in skippedBlocks, the lines before
    // the first keyword line as the header; an END ends its block, and what follows it and opens
    // no block is not read but named in remarks. A text with no keyword line is the inside of a
    // REACTIONS block, and so is a text that begins with reactions closed by an END before its
    // first keyword line. A text that has block keywords but no REACTIONS block is refused
    // (NoReactionsBlock).
    static ClipText readText(const QString &text);

    // --- the blocks ----------------------------------------------------------------------------
    struct Options {
        bool APerMolecule = false;                  // A in cm-sec (per molecule), converted to mol-cm-sec
        QString EUnits = QStringLiteral("cal/mol"); // "cal/mol", "kcal/mol", "J/mol", "kJ/mol", "K", "eV"
        long LetterCase = 0;                        // 1 upper, -1 lower case of equations and third bodies
        bool StoichCoef = true;                     // a leading digit 2..9 of a name is a coefficient
        double AvogadroNumber = 6.02214076E+23;
        double RGasCal = 1.987204;                 // cal/(K mol)
        double RGasJ = 8.314462618;                // J/(K mol)
        double ElementaryCharge = 1.602176634E-19; // C: an electronvolt per molecule in joules
        // Whether a name is a species of the window's THERMO table; none when not given.
        std::function<bool(const QString &)> isSpecies;

        // The program's constants and its coefficient choice (TxtStoichCoef); units and letter
        // case as given here.
        static Options fromGlobals();
    };

    // What one block says, by the fields of a Reactions row.
    struct Reaction {
        std::array<QString, 9> Slots; // 0..2 R1..R3, 3..8 P1..P6; "M", "M$", "X$", "HV" as written
        double A = 0, n = 0, E = 0;
        QString Type;          // "", "Rev", "Low", "Low Troe", "Low SRI"
        bool LowOrRev = false; // a LOW or REV line was read: AL, nL, EL hold its numbers
        double AL = 0, nL = 0, EL = 0;
        bool TroeOrSri = false;                 // a TROE or SRI line was read: Ta..Te hold its numbers
        std::array<std::optional<double>, 5> T; // Ta..Te
        QStringList ThirdBodies;                // name, efficiency, name, efficiency ... as written
        QString Reference;
        QString Comment;

        // The 59 values of the row in stored column order (Tables::ReactionsColumns): slots, A, n,
        // E, Type, AL/nL/EL and Ta..Te when their line was read, the third bodies (efficiencies as
        // numbers), Reference and Comment cut to 255 characters; a block with a name longer than its
        // field is refused, never cut. Empty fields are Null; Num, Enabled, Reaction, Composition,
        // Info, SelT and UPaste are the storing side's.
        QVariantList values() const;
    };

    struct Block {
        QStringList lines; // the reaction line and the lines after it, as given
        QString error;     // the first failed check; empty when the block was read
        Reaction reaction; // when read
        // A refused block marked DUPLICATE: the index of a block of the same reaction, also marked,
        // that was read; -1 when there is none.
        int partner = -1;
        // For the error report: the reaction line with every run of four or more blanks shortened,
        // then each further line, each followed by CR LF.
        QString reportText() const;
    };

    // Cuts the lines into blocks (a comment or keyword line belongs to the reaction above it) and
    // reads each; a REACTIONS heading ends the block above it and sets the units of the blocks
    // after it. A set progress shows the share of the lines read in tenths.
    static std::vector<Block> parse(const QStringList &lines, const Options &options,
                                    const std::function<void(long, long)> &progress = {});
    // Reads one block; its first line is the reaction line.
    static Block readBlock(const QStringList &lines, const Options &options);

    // --- slot helpers --------------------------------------------------------------------------
    // Two neighbouring names of a side: when First ends in "(" and Second in ")", the two are one
    // species with a collider, "X(" "Y)" -> "X" "Y$". Otherwise nothing changes.
    static void JoinSpecificThirdBody(QString &First, QString &Second);
    // Moves one kind of entry of Slots[FirstSlot..LastSlot] behind the others, both groups in their
    // order: Mode 0 "M" (any letter case), 1 names ending in "$", 2 empty entries.
    static void OrderSpeciesSlots(int Mode, int FirstSlot, int LastSlot, std::array<QString, 9> &Slots);
};
