#include "textio/ReactionTextReader.h"

#include "common/state/Globals.h"
#include "common/storage/Tables.h"
#include "common/text/LineEnds.h"
#include "common/text/LocaleNumbers.h"
#include "common/text/QuotedText.h"
#include "textio/ChemkinBlocks.h"
#include "textio/PasteProgress.h"
#include "textio/ReactionWriter.h"
#include "thermo/SpeciesValidation.h"

#include <algorithm>
#include <cmath>
#include <utility>

const QString ReactionTextReader::NotFoundMessage =
    QStringLiteral("In the clipboard, reaction data were not found.");

const QString ReactionTextReader::LowCountMessage =
    QStringLiteral("The number of lines with the keyword LOW more than one.");
const QString ReactionTextReader::TroeCountMessage =
    QStringLiteral("The number of lines with the keywords TROE or SRI more than one.");
const QString ReactionTextReader::RevCountMessage =
    QStringLiteral("The number of lines with the keyword REV more than one.");
const QString ReactionTextReader::DupCountMessage =
    QStringLiteral("The number of lines with the keywords DUPLICATE or DUP more than one.");
const QString ReactionTextReader::LowAndRevMessage =
    QStringLiteral("The keywords LOW and REV cannot be specified in one and the same reaction.");
const QString ReactionTextReader::IncompleteMessage = QStringLiteral(
    "The Arrhenius coefficients are incomplete. Make sure that the number of the coefficients is 3.");
const QString ReactionTextReader::NoReactantsMessage =
    QStringLiteral("Reactants in the reaction string aren't specified.");
const QString ReactionTextReader::NoProductsMessage =
    QStringLiteral("Products in the reaction string aren't specified.");
const QString ReactionTextReader::ReactantPlusMessage =
    QStringLiteral("The first symbol in the reactant string cannot be '+'.");
const QString ReactionTextReader::ProductPlusMessage =
    QStringLiteral("The first symbol in the product string cannot be '+'.");
const QString ReactionTextReader::ReactantOpenMessage =
    QStringLiteral("In the reactant names, expected '('.");
const QString ReactionTextReader::ReactantCloseMessage =
    QStringLiteral("In the reactant names, expected ')'.");
const QString ReactionTextReader::ProductOpenMessage = QStringLiteral("In the product names, expected '('.");
const QString ReactionTextReader::ProductCloseMessage = QStringLiteral("In the product names, expected ')'.");
const QString ReactionTextReader::ReactantCountMessage =
    QStringLiteral("The number of reactants exceeds the maximum allowable value (3).");
const QString ReactionTextReader::ProductCountMessage =
    QStringLiteral("The number of products exceeds the maximum allowable value (6).");
const QString ReactionTextReader::TypeMessage = QStringLiteral("The reaction type isn't recognized.");
const QString ReactionTextReader::MAndFallOffMessage =
    QStringLiteral("The reaction type isn't recognized. Check 'M' and '(+M)' symbols.");
const QString ReactionTextReader::NeedsLowMessage =
    QStringLiteral("The pressure dependent reaction must contain a line with the LOW keyword.");
const QString ReactionTextReader::NumbersMessage =
    QStringLiteral("Arrhenius coefficients, numbers are required.");
const QString ReactionTextReader::RevIncompleteMessage =
    QStringLiteral("The Arrhenius coefficients for the reverse reaction are incomplete. "
                   "Make sure that the number of the coefficients is 3.");
const QString ReactionTextReader::RevNumbersMessage =
    QStringLiteral("Arrhenius coefficients for the reverse reaction, numbers are required.");
const QString ReactionTextReader::LowNotAllowedMessage =
    QStringLiteral("Reaction of this type must not contain line with the LOW keyword.");
const QString ReactionTextReader::LowIncompleteMessage =
    QStringLiteral("The Arrhenius coefficients for the LOW pressure limit are incomplete. "
                   "Make sure that the number of the coefficients is 3.");
const QString ReactionTextReader::LowNumbersMessage =
    QStringLiteral("Arrhenius coefficients for low pressure limit, numbers are required.");
const QString ReactionTextReader::TroeNotAllowedMessage =
    QStringLiteral("The reaction of this type must not contain any TROE or SRI parameters.");
const QString ReactionTextReader::TroeNumbersMessage =
    QStringLiteral("TROE or SRI coefficients, numbers are required.");
const QString ReactionTextReader::ThirdBodyNotAllowedMessage =
    QStringLiteral("Reaction type was not recognized. "
                   "The line without keywords is interpreted as a list of third bodies. ");
const QString ReactionTextReader::EfficiencyMessage =
    QStringLiteral("Third-body efficiencies, numbers are required.");

const QStringList ReactionTextReader::UnsupportedKeywords = {
    QStringLiteral("PLOG"),    QStringLiteral("CHEB"),    QStringLiteral("TCHEB"),  QStringLiteral("PCHEB"),
    QStringLiteral("FORD"),    QStringLiteral("RORD"),    QStringLiteral("HIGH"),   QStringLiteral("UNITS"),
    QStringLiteral("LT"),      QStringLiteral("RLT"),     QStringLiteral("JAN"),    QStringLiteral("FIT1"),
    QStringLiteral("EXCI"),    QStringLiteral("MOME"),    QStringLiteral("XSMI"),   QStringLiteral("TDEP"),
    QStringLiteral("USRPROG"), QStringLiteral("COLLEFF"), QStringLiteral("NONCON"), QStringLiteral("MWON"),
    QStringLiteral("MWOFF")};

QString ReactionTextReader::keywordMessage(const QString &keyword) {
    return QStringLiteral("The keyword %1 is not supported: the reaction table has no place for its data.")
        .arg(keyword);
}

namespace {

// A line as a message quotes it: its first 60 characters.
QString quotedLine(const QString &line) { return QLatin1Char('\'') + QuotedText::clipped(line) + QLatin1Char('\''); }

// "A", "A and B", "A, B and C".
QString namesJoined(const QStringList &names) {
    if (names.size() < 2)
        return names.value(0);
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + names.last();
}

} // namespace

QString ReactionTextReader::noEqualsMessage(const QString &line) {
    return QStringLiteral(
               "In the clipboard, reaction data aren't identified, the symbol '=' not found in the "
               "first line. The input is terminated.\r\n\r\n") +
           quotedLine(line);
}

QString ReactionTextReader::skippedBlocksNote(const QStringList &blocks, qsizetype headerFirst,
                                              qsizetype headerLast) {
    QString header;
    if (headerFirst > 0)
        header = headerLast > headerFirst
                     ? QStringLiteral("header (lines %1 to %2)").arg(headerFirst).arg(headerLast)
                     : QStringLiteral("header (line %1)").arg(headerFirst);
    if (blocks.isEmpty())
        return QStringLiteral("The text's %1 was skipped and the reactions of its REACTIONS block read.")
            .arg(header);
    const QString skipped = namesJoined(blocks) + (blocks.size() == 1 ? QStringLiteral(" block")
                                                                      : QStringLiteral(" blocks"));
    const bool several = blocks.size() > 1 || !header.isEmpty();
    return QStringLiteral("The text is a whole mechanism: its %1%2 %3 skipped and the reactions of its "
                          "REACTIONS block read.")
        .arg(header.isEmpty() ? QString() : header + QStringLiteral(" and its "), skipped,
             several ? QStringLiteral("were") : QStringLiteral("was"));
}

QString ReactionTextReader::parameterCountMessage(const QString &keyword, qsizetype count) {
    const bool troe = keyword == QLatin1String("TROE");
    return QStringLiteral("The %1 line holds %2 %3; it takes %4.")
        .arg(keyword)
        .arg(count)
        .arg(count == 1 ? QStringLiteral("number") : QStringLiteral("numbers"),
             troe ? QStringLiteral("3 or 4: a, T***, T* and optionally T**")
                  : QStringLiteral("3 or 5: a, b, c and optionally d and e"));
}

QString ReactionTextReader::missingEfficiencyMessage(const QString &name) {
    return QStringLiteral("The third body '%1' is given no efficiency: a third-body line holds pairs of a name "
                          "and its efficiency between '/'.")
        .arg(QuotedText::clipped(name));
}

QString ReactionTextReader::headlessNote(qsizetype endLine, const QStringList &blocks, qsizetype first,
                                         qsizetype last) {
    const bool one = blocks.size() == 1;
    return QStringLiteral(
               "The reactions were read up to the END on line %1; the %2 %3 after it (%4) %5 not read.")
        .arg(QString::number(endLine), namesJoined(blocks),
             one ? QStringLiteral("block") : QStringLiteral("blocks"),
             last > first ? QStringLiteral("lines %1 to %2").arg(first).arg(last)
                          : QStringLiteral("line %1").arg(first),
             one ? QStringLiteral("was") : QStringLiteral("were"));
}

QString ReactionTextReader::ClipText::note() const {
    QStringList said;
    if (headlessEnd > 0) {
        if (!skippedBlocks.isEmpty())
            said.append(headlessNote(headlessEnd, skippedBlocks, skippedFirst, skippedLast));
    } else if (!skippedBlocks.isEmpty() || headerFirst > 0) {
        said.append(skippedBlocksNote(skippedBlocks, headerFirst, headerLast));
    }
    // A text of many stray lines must not give a message box taller than the screen.
    constexpr qsizetype Listed = 10;
    said.append(remarks.mid(0, Listed));
    if (remarks.size() > Listed)
        said.append(QStringLiteral("%1 more such places are not listed.").arg(remarks.size() - Listed));
    return said.join(QStringLiteral("\r\n"));
}

QString ReactionTextReader::noReactionsBlockMessage(const QStringList &blocks, qsizetype headerFirst,
                                                    qsizetype headerLast, qsizetype headerEquals) {
    QString said =
        QStringLiteral("In the clipboard, reaction data were not found: the text holds the %1 %2 of a "
                       "mechanism but no REACTIONS block.")
            .arg(namesJoined(blocks),
                 blocks.size() == 1 ? QStringLiteral("block") : QStringLiteral("blocks"));
    // Reactions above the first keyword line are the file's header, as CHEMKIN reads it.
    if (headerEquals > 0)
        said += (headerLast > headerFirst
                     ? QStringLiteral(
                           " Lines %1-%2, before its first keyword line, are its header; %3 of them %4 '='.")
                           .arg(headerFirst)
                           .arg(headerLast)
                           .arg(headerEquals)
                           .arg(headerEquals == 1 ? QStringLiteral("holds") : QStringLiteral("hold"))
                     : QStringLiteral(" Line %1, before its first keyword line, is its header; it holds '='.")
                           .arg(headerFirst));
    return said;
}

QString ReactionTextReader::thirdBodyCountMessage(qsizetype named) {
    return QStringLiteral("The reaction names %1 third bodies with an efficiency other than 1; the reaction "
                          "table holds ten.")
        .arg(named);
}

QString ReactionTextReader::noArrowMessage(const QString &line) {
    for (const char *arrow : {"<->", "<-", "->"})
        if (line.contains(QLatin1String(arrow)))
            return QStringLiteral("The reaction line holds '%1', which is no arrow: the sides are separated "
                                  "by '=', '=>' or '<=>'.")
                .arg(QLatin1String(arrow));
    return QStringLiteral("The line ends in three numbers like a reaction line, but holds no '=' between "
                          "the sides.");
}

QString ReactionTextReader::colliderMismatchMessage(const QString &reactants, const QString &products) {
    return QStringLiteral("The reactants fall off with '(+%1)', the products with '(+%2)': both sides must "
                          "name the same collider.")
        .arg(QuotedText::clipped(reactants), QuotedText::clipped(products));
}

QString ReactionTextReader::coefficientMessage(const QString &coefficient, const QString &name) {
    return QStringLiteral("The coefficient '%1' of '%2' is not a whole number of molecules: the reaction "
                          "table holds each molecule in a species field of its own.")
        .arg(QuotedText::clipped(coefficient), QuotedText::clipped(name));
}

QString ReactionTextReader::notInThermoMessage(const QString &name) {
    return QStringLiteral("The species '%1' is not in the THERMO table.").arg(QuotedText::clipped(name));
}

QString ReactionTextReader::longNameMessage(const QString &name) {
    return QStringLiteral("The species name '%1' is longer than %2 characters. A species name can have at most "
                          "%2 characters.")
        .arg(QuotedText::clipped(name))
        .arg(Module1::MaxSpeciesNameLength);
}

QString ReactionTextReader::longColliderMessage(const QString &name) {
    return QStringLiteral("The collider name '%1' is longer than %2 characters: the reaction table holds a "
                          "collider in parentheses with '$' after it in a field of %3 characters.")
        .arg(QuotedText::clipped(name))
        .arg(Module1::MaxSpeciesNameLength - 1)
        .arg(Module1::MaxSpeciesNameLength);
}

QString ReactionTextReader::nameBlankMessage(const QString &item) {
    return QStringLiteral("In the reaction string, '%1' is no species name: a name holds no blank.")
        .arg(QuotedText::clipped(item));
}

QString ReactionTextReader::lineLengthMessage(qsizetype length) {
    return QStringLiteral("A line of the reaction holds %1 characters; lines of more than %2 characters are "
                          "not read.")
        .arg(length)
        .arg(MaxLineLength);
}

QString ReactionTextReader::headingWordMessage(const QString &word, const QString &line) {
    return QStringLiteral("The word '%1' of the REACTIONS line is no unit the paste reads (MOLES, MOLECULES, "
                          "CAL/MOLE, KCAL/MOLE, JOULES/MOLE, KJOULES/MOLE, KELVINS, EVOLTS). The input is "
                          "terminated.\r\n\r\n")
               .arg(QuotedText::clipped(word)) +
           quotedLine(line);
}

QString ReactionTextReader::partnerNote(const QString &partnerLine) {
    return QStringLiteral("Its DUPLICATE partner was stored alone: ") + QuotedText::clipped(partnerLine);
}

namespace {

constexpr qsizetype LargeTextSize = 10000;
constexpr qsizetype TextLength = 255; // Reference and Comment
constexpr int MaxThirdBodyTokens = 20;
constexpr int MaxThirdBodies = MaxThirdBodyTokens / 2;

QStringList tokens(const QString &text) { return text.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

std::optional<double> number(const QString &token) { return LocaleNumbers::decimal(token, true); }

bool isBlank(QChar c) { return c == QLatin1Char(' '); }

// The word END standing alone, the marker that closes a block, or a comment "!END": a reaction or
// third-body line that merely begins with END, and a comment that begins with "! END", are data.
bool isEndLine(const QString &trimmed) {
    QString t = trimmed;
    const bool commented = t.startsWith(QLatin1Char('!'));
    if (commented)
        t = t.mid(1);
    const qsizetype comment = t.indexOf(QLatin1Char('!'));
    if (comment >= 0)
        t.truncate(comment);
    t.replace(QLatin1Char('\t'), QLatin1Char(' '));
    const QStringList words = tokens(t);
    if (words.isEmpty() || words.first().toUpper() != QLatin1String("END"))
        return false;
    if (commented)
        return trimmed.size() > 1 && !trimmed[1].isSpace();
    return words.size() == 1;
}

// The REACTIONS heading of a cleaned line: a keyword line whose first word is REAC, REACTIONS or
// a length between.
bool isHeading(const QString &line) {
    return ChemkinBlocks::keywordOf(line, ChemkinBlocks::Section::Reactions) ==
           ChemkinBlocks::Section::Reactions;
}

enum class Kind { Comment, Reaction, Low, TroeSri, Dup, Rev, ThirdBody };

Kind kindOf(const QString &line) {
    if (line.startsWith(QLatin1Char('!')))
        return Kind::Comment;
    if (line.contains(QLatin1Char('=')))
        return Kind::Reaction;
    const QString head = line.left(4).toUpper();
    if (head.startsWith(QLatin1String("LOW")))
        return Kind::Low;
    if (head == QLatin1String("TROE") || head.startsWith(QLatin1String("SRI")))
        return Kind::TroeSri;
    if (head.startsWith(QLatin1String("DUP")))
        return Kind::Dup;
    if (head.startsWith(QLatin1String("REV")))
        return Kind::Rev;
    return Kind::ThirdBody;
}

// The keyword the row cannot hold that a detail line names, upper-cased; empty when there is
// none. Every word is looked at, as a third-body line holds only names and numbers.
QString unsupportedKeyword(QString line) {
    line.replace(QLatin1Char('/'), QLatin1Char(' '));
    for (const QString &word : tokens(line)) {
        const QString upper = word.toUpper();
        if (ReactionTextReader::UnsupportedKeywords.contains(upper))
            return upper;
    }
    return {};
}

// A line that reads like a reaction but has no "=": an arrow of another program ("<->", "->"),
// or a line ending in three numbers with no "/" that no keyword starts. It starts a block of its
// own, so that it takes no reaction above it down with it.
bool isReactionWithoutEquals(const QString &line) {
    if (line.startsWith(QLatin1Char('!')) || line.contains(QLatin1Char('=')) ||
        kindOf(line) != Kind::ThirdBody)
        return false;
    if (line.contains(QLatin1String("->")) || line.contains(QLatin1String("<-")))
        return true;
    if (line.contains(QLatin1Char('/')))
        return false;
    const QStringList words = tokens(line);
    if (words.size() < 4 || !unsupportedKeyword(line).isEmpty())
        return false;
    for (qsizetype i = words.size() - 3; i < words.size(); ++i)
        if (!number(words[i]))
            return false;
    return true;
}

bool startsBlock(const QString &line) {
    return (!line.startsWith(QLatin1Char('!')) && line.contains(QLatin1Char('='))) ||
           isReactionWithoutEquals(line);
}

// Blanks from the line's start to the end of the first keyword (any letter case); false when the
// line does not hold it.
bool blankThrough(QString &line, QLatin1String keyword) {
    const qsizetype at = line.toUpper().indexOf(keyword);
    if (at < 0)
        return false;
    for (qsizetype k = 0; k < at + keyword.size(); ++k)
        line[k] = QLatin1Char(' ');
    return true;
}

// A keyword line cut after the "/" that closes its data: the line with its keyword and data, and
// what follows on the line (further keywords or third bodies), trimmed. A line with fewer than
// two "/" is all data.
std::pair<QString, QString> keywordAndRest(const QString &line) {
    const qsizetype open = line.indexOf(QLatin1Char('/'));
    const qsizetype close = open < 0 ? -1 : line.indexOf(QLatin1Char('/'), open + 1);
    if (close < 0)
        return {line, QString()};
    return {line.left(close + 1), line.mid(close + 1).trimmed()};
}

// The numbers of a keyword line: the keyword blanked, "/" as blanks.
QStringList keywordTokens(QString line, QLatin1String keyword) {
    blankThrough(line, keyword);
    line.replace(QLatin1Char('/'), QLatin1Char(' '));
    return tokens(line);
}

// One side of an equation as the grammar reads it, in one pass: no blanks touching a "+", none
// before "(" or ")", and "(+M)" written "+M$" (the M in the letter case it was written in).
QString normaliseSide(const QString &side) {
    QString out;
    out.reserve(side.size());
    const qsizetype n = side.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = side[i];
        if (isBlank(c)) {
            qsizetype j = i;
            while (j < n && isBlank(side[j]))
                ++j;
            const bool beforeSign = j < n && (side[j] == QLatin1Char('+') || side[j] == QLatin1Char('(') ||
                                              side[j] == QLatin1Char(')'));
            const bool afterPlus = !out.isEmpty() && out.back() == QLatin1Char('+');
            if (!beforeSign && !afterPlus && !out.isEmpty() && j < n)
                out += QLatin1Char(' ');
            i = j;
            continue;
        }
        if (c == QLatin1Char('(') && i + 3 < n && side[i + 1] == QLatin1Char('+') &&
            side[i + 2].toUpper() == QLatin1Char('M') && side[i + 3] == QLatin1Char(')')) {
            out += QLatin1Char('+');
            out += side[i + 2];
            out += QLatin1Char('$');
            i += 4;
            continue;
        }
        // The blanks inside "( + M )" go with the blanks before "+" and ")".
        if (c == QLatin1Char('(') || c == QLatin1Char('+')) {
            out += c;
            ++i;
            qsizetype j = i;
            while (j < n && isBlank(side[j]))
                ++j;
            if (c == QLatin1Char('+') || (j < n && side[j] == QLatin1Char('+')))
                i = j;
            // "( + M )" may now read "(+M)": look again from the "(".
            if (c == QLatin1Char('(') && i == j && out.size() >= 1) {
                qsizetype k = i;
                QString rest;
                while (k < n && rest.size() < 4) {
                    if (!isBlank(side[k]))
                        rest += side[k];
                    if (side[k++] == QLatin1Char(')'))
                        break;
                }
                if (rest.size() == 3 && rest[0] == QLatin1Char('+') &&
                    rest[1].toUpper() == QLatin1Char('M') && rest[2] == QLatin1Char(')')) {
                    out.chop(1);
                    out += QLatin1Char('+');
                    out += rest[1];
                    out += QLatin1Char('$');
                    i = k;
                }
            }
            continue;
        }
        out += c;
        ++i;
    }
    return out;
}

// The names of one side of an equation: "+" separates names, except a "+" that ends a name (the
// ion H3O+ in H3O++E, HCO+ at the end of a side).
QStringList splitSide(const QString &side) {
    QStringList names;
    qsizetype end = side.size();
    for (qsizetype p = side.size() - 1; p >= 1; --p) {
        if (side[p] != QLatin1Char('+') && side[p - 1] == QLatin1Char('+')) {
            names.append(side.mid(p, end - p));
            end = p - 1;
        }
    }
    names.append(side.left(end));
    std::reverse(names.begin(), names.end());
    return names;
}

// Digits with at most one point: a coefficient's text.
bool isCoefficientText(const QString &text) {
    if (text.isEmpty())
        return false;
    int points = 0, digits = 0;
    for (QChar c : text) {
        if (c == QLatin1Char('.'))
            ++points;
        else if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ++digits;
        else
            return false;
    }
    return points <= 1 && digits > 0;
}

using Options = ReactionTextReader::Options;
using Reaction = ReactionTextReader::Reaction;
using R = ReactionTextReader;

// The reading of one block into its reaction; every step returns the block's error or "".
class BlockReader {
public:
    BlockReader(const Options &options, Reaction &reaction) : options(options), r(reaction) {}

    QString read(const QStringList &lines) {
        for (const QString &line : lines)
            if (!line.startsWith(QLatin1Char('!')) && line.size() > R::MaxLineLength)
                return R::lineLengthMessage(line.size());
        if (!lines.isEmpty() && isReactionWithoutEquals(lines.first()))
            return R::noArrowMessage(lines.first());
        // A keyword the row cannot hold makes the rest of the block meaningless, so it is named
        // before anything else is said about the block.
        for (qsizetype i = 1; i < lines.size(); ++i) {
            if (kindOf(lines[i]) == Kind::Comment)
                continue;
            const QString keyword = unsupportedKeyword(lines[i]);
            if (!keyword.isEmpty())
                return R::keywordMessage(keyword);
        }
        // The keyword lines, also those that go on after another keyword's data on one line.
        std::vector<QString> details;
        for (qsizetype i = 1; i < lines.size(); ++i)
            splitDetail(lines[i], details);
        int low = 0, troe = 0, rev = 0, dup = 0;
        for (const QString &line : details) {
            switch (kindOf(line)) {
            case Kind::Low:
                ++low;
                break;
            case Kind::TroeSri:
                ++troe;
                break;
            case Kind::Rev:
                ++rev;
                break;
            case Kind::Dup:
                ++dup;
                break;
            default:
                break;
            }
        }
        if (low > 1)
            return R::LowCountMessage;
        if (troe > 1)
            return R::TroeCountMessage;
        if (rev > 1)
            return R::RevCountMessage;
        if (dup >= 2)
            return R::DupCountMessage;
        if (rev > 0 && low > 0)
            return R::LowAndRevMessage;

        QString error = reactionLine(lines.value(0), low > 0);
        for (std::size_t i = 0; error.isEmpty() && i < details.size(); ++i) {
            const QString &line = details[i];
            switch (kindOf(line)) {
            case Kind::Comment:
                addComment(line);
                break;
            case Kind::Dup:
                break;
            case Kind::Rev:
                error = revLine(line);
                break;
            case Kind::Low:
                error = lowLine(line);
                break;
            case Kind::TroeSri:
                error = troeLine(line);
                break;
            default:
                error = thirdBodyLine(line);
                break;
            }
        }
        // The table knows a duplicate by its comment's first word. A comment that begins with its
        // own duplicate word (the program's copy writes it so) is kept as it is; any other gets
        // the word in front of it.
        if (dup > 0 && !ReactionWriter::marksDuplicate(r.Comment))
            r.Comment = QStringLiteral("Duplicate ") + r.Comment;
        // A name left without its efficiency is a damaged line, not a third body of efficiency 0.
        if (error.isEmpty() && r.ThirdBodies.size() % 2 == 1)
            error = R::missingEfficiencyMessage(r.ThirdBodies.last());
        if (error.isEmpty())
            error = fitThirdBodies();
        if (error.isEmpty())
            error = longName();
        // A photon or unnamed products make a reaction irreversible by themselves: the table says
        // so without the word, and the copy writes "=>" for them.
        if (error.isEmpty() && irreversible && !irreversibleByItself())
            r.Type = r.Type.isEmpty() ? QStringLiteral("Irrev") : QStringLiteral("Irrev ") + r.Type;
        return error;
    }

    bool irreversibleByItself() const {
        for (int k = 0; k < 9; ++k) {
            const QString upper = r.Slots[std::size_t(k)].toUpper();
            if (upper == QLatin1String("HV") ||
                (k >= 3 && (upper == QLatin1String("PRODUCTS") || upper == QLatin1String("PROD"))))
                return true;
        }
        return false;
    }

    // The text of a comment line: what follows "!" and the one blank the writer puts after it, so
    // that a comment copied with leading blanks keeps them. Further comment lines join the first,
    // trimmed, after one blank; a line with nothing on it adds nothing.
    void addComment(const QString &line) {
        // The writer's own note beside a lone duplicate is no comment of the user's.
        if (line.trimmed() == ReactionWriter::DuplicateLeftOut)
            return;
        QString text = line.mid(1);
        if (text.startsWith(QLatin1Char(' ')))
            text.remove(0, 1);
        if (text.trimmed().isEmpty())
            return;
        r.Comment = r.Comment.isEmpty() ? text : r.Comment + QLatin1Char(' ') + text.trimmed();
    }

    // Reads the reaction line alone, for the match of DUPLICATE partners.
    QString readReactionLine(const QString &line) { return reactionLine(line, true); }

private:
    // A detail line as one or more lines of one kind each: a keyword's data ends at its second
    // "/", a DUP word at its blank; what follows is read as a line of its own.
    static void splitDetail(const QString &line, std::vector<QString> &out) {
        QString rest = line;
        while (!rest.isEmpty()) {
            const Kind kind = kindOf(rest);
            if (kind == Kind::Comment || kind == Kind::ThirdBody) {
                out.push_back(rest);
                return;
            }
            if (kind == Kind::Dup) {
                const qsizetype blank = rest.indexOf(QLatin1Char(' '));
                out.push_back(blank < 0 ? rest : rest.left(blank));
                rest = blank < 0 ? QString() : rest.mid(blank + 1).trimmed();
                continue;
            }
            auto [own, after] = keywordAndRest(rest);
            out.push_back(own);
            rest = after;
        }
    }

    // A per-molecule A times Avogadro's number to the power index.
    double aFactor(int index) const {
        double factor = 1;
        if (options.APerMolecule)
            for (int k = 0; k < index; ++k)
                factor = options.AvogadroNumber * factor;
        return factor;
    }

    double eFactor() const {
        const QString &u = options.EUnits;
        if (u == QLatin1String("kcal/mol"))
            return 1000;
        if (u == QLatin1String("J/mol"))
            return options.RGasCal / options.RGasJ;
        if (u == QLatin1String("kJ/mol"))
            return 1000 * options.RGasCal / options.RGasJ;
        if (u == QLatin1String("K"))
            return options.RGasCal;
        if (u == QLatin1String("eV"))
            return options.ElementaryCharge * options.AvogadroNumber * options.RGasCal / options.RGasJ;
        return 1;
    }

    // Species names as the options want them: upper case (1), lower case (-1) or as written.
    QString inLetterCase(const QString &text) const {
        return options.LetterCase == 1 ? text.toUpper() : options.LetterCase == -1 ? text.toLower() : text;
    }

    bool isSpecies(const QString &name) const { return options.isSpecies && options.isSpecies(name); }

    // One side's names into slots [first, first + count): coefficients read, copies in the first
    // empty slots of the side. `molecules` gets the number of filled slots.
    QString fillSide(const QStringList &names, int first, int count, bool reactants, int &molecules) {
        const QString &countMessage = reactants ? R::ReactantCountMessage : R::ProductCountMessage;
        if (names.size() > count)
            return countMessage;
        std::array<QString, 9> items;
        for (qsizetype k = 0; k < names.size(); ++k)
            items[std::size_t(k)] = names[k];
        for (qsizetype k = 0; k + 1 < names.size(); ++k)
            R::JoinSpecificThirdBody(items[std::size_t(k)], items[std::size_t(k + 1)]);
        std::vector<std::pair<QString, long>> species; // name, copies
        for (qsizetype k = 0; k < names.size(); ++k) {
            const QString item = items[std::size_t(k)];
            QString name = item, coefficient;
            const qsizetype blank = item.indexOf(QLatin1Char(' '));
            if (blank >= 0) {
                const QStringList parts = tokens(item);
                if (parts.size() != 2 || !isCoefficientText(parts[0]))
                    return R::nameBlankMessage(item);
                coefficient = parts[0];
                name = parts[1];
            } else if (options.StoichCoef && !item.endsWith(QLatin1Char('$')) && !isSpecies(item)) {
                // A coefficient may begin with its point (".5C3H4-A"), so that a fraction is named
                // as one rather than taken for a species name.
                const bool leadingPoint =
                    item.size() > 1 && item[0] == QLatin1Char('.') && item[1].isDigit();
                qsizetype digits = leadingPoint ? 1 : 0;
                while (digits < item.size() &&
                       (item[digits].isDigit() || (digits > 0 && item[digits] == QLatin1Char('.'))))
                    ++digits;
                // "1-C4H8" outside the THERMO table stays one name, so that the check names it.
                if (digits > 0 && digits < item.size() && item[digits].isLetter()) {
                    coefficient = item.left(digits);
                    name = item.mid(digits);
                }
            }
            long copies = 1;
            if (!coefficient.isEmpty()) {
                const auto value = number(coefficient);
                if (!value || *value < 1 || *value != std::floor(*value))
                    return R::coefficientMessage(coefficient, name);
                if (*value > count) {
                    // A name not in the THERMO table whose digits were taken for a coefficient.
                    if (options.isSpecies && blank < 0 && !isSpecies(name))
                        return R::notInThermoMessage(item);
                    return countMessage;
                }
                copies = long(*value);
            }
            species.emplace_back(name, copies);
        }
        long total = 0;
        for (const auto &[name, copies] : species)
            total += copies;
        if (total > count) {
            for (qsizetype k = 0; k < names.size(); ++k) {
                const QString &item = items[std::size_t(k)];
                if (options.isSpecies && !item.isEmpty() && item[0].isDigit() &&
                    !isSpecies(species[std::size_t(k)].first) && !item.contains(QLatin1Char(' ')))
                    return R::notInThermoMessage(item);
            }
            return countMessage;
        }
        for (std::size_t k = 0; k < species.size(); ++k)
            r.Slots[std::size_t(first) + k] = species[k].first;
        for (const auto &[name, copies] : species) {
            for (long c = 1; c < copies; ++c) {
                for (int k = first; k < first + count; ++k) {
                    if (r.Slots[std::size_t(k)].isEmpty()) {
                        r.Slots[std::size_t(k)] = name;
                        break;
                    }
                }
            }
        }
        molecules = int(total);
        return {};
    }

    QString reactionLine(QString s, bool hasLow) {
        const qsizetype bang = s.indexOf(QLatin1Char('!'));
        if (bang >= 1) {
            r.Reference = s.mid(bang + 1).trimmed();
            s = s.left(bang).trimmed();
        }
        // The sides split at the arrow, the numbers from the right.
        const qsizetype eq = s.indexOf(QLatin1Char('='));
        qsizetype arrowStart = eq, arrowEnd = eq + 1;
        if (eq > 0 && s[eq - 1] == QLatin1Char('<'))
            --arrowStart;
        if (eq >= 0 && eq + 1 < s.size() && s[eq + 1] == QLatin1Char('>'))
            ++arrowEnd;
        irreversible = eq >= 0 && arrowEnd > eq + 1 && arrowStart == eq;
        const QString left = eq < 0 ? s : s.left(arrowStart);
        const QString right = eq < 0 ? QString() : s.mid(arrowEnd);

        QStringList rate;
        qsizetype end = right.size();
        for (int k = 0; k < 3; ++k) {
            while (end > 0 && isBlank(right[end - 1]))
                --end;
            qsizetype start = end;
            while (start > 0 && !isBlank(right[start - 1]))
                --start;
            if (start == end)
                break;
            rate.prepend(right.mid(start, end - start));
            end = start;
        }
        const QString productText = right.left(end).trimmed();
        if (rate.size() < 3 || productText.isEmpty() || productText == QLatin1String("+") ||
            productText.endsWith(QLatin1String(" +")))
            return eq < 0 && rate.size() == 3 && !productText.isEmpty() ? R::NoProductsMessage
                                                                        : R::IncompleteMessage;
        // A fourth number before the three: the number fields hold more than A, n and E.
        const qsizetype lastBlank = productText.lastIndexOf(QLatin1Char(' '));
        if (lastBlank >= 0 && number(productText.mid(lastBlank + 1)))
            return R::NumbersMessage;

        const QString reactants = inLetterCase(normaliseSide(left.trimmed()));
        const QString products = inLetterCase(normaliseSide(productText));
        if (reactants.isEmpty())
            return R::NoReactantsMessage;
        if (products.isEmpty())
            return R::NoProductsMessage;
        if (reactants.startsWith(QLatin1Char('+')))
            return R::ReactantPlusMessage;
        if (products.startsWith(QLatin1Char('+')))
            return R::ProductPlusMessage;
        if (reactants.count(QLatin1Char('(')) < reactants.count(QLatin1Char(')')))
            return R::ReactantOpenMessage;
        if (reactants.count(QLatin1Char('(')) > reactants.count(QLatin1Char(')')))
            return R::ReactantCloseMessage;
        if (products.count(QLatin1Char('(')) < products.count(QLatin1Char(')')))
            return R::ProductOpenMessage;
        if (products.count(QLatin1Char('(')) > products.count(QLatin1Char(')')))
            return R::ProductCloseMessage;
        r.Type.clear();
        r.Slots.fill(QString());

        int reactantMolecules = 0, productMolecules = 0;
        QString error = fillSide(splitSide(reactants), 0, 3, true, reactantMolecules);
        if (!error.isEmpty())
            return error;
        error = fillSide(splitSide(products), 3, 6, false, productMolecules);
        if (!error.isEmpty())
            return error;

        // Third bodies and fall-off.
        int dollars[2] = {0, 0}, photons[2] = {0, 0};
        QString colliders[2];
        for (int k = 0; k < 9; ++k) {
            const QString upper = r.Slots[std::size_t(k)].toUpper();
            if (upper.endsWith(QLatin1Char('$'))) {
                ++dollars[k < 3 ? 0 : 1];
                colliders[k < 3 ? 0 : 1] = r.Slots[std::size_t(k)].chopped(1);
            }
            if (upper == QLatin1String("HV"))
                ++photons[k < 3 ? 0 : 1];
            if (upper == QLatin1String("M$"))
                fallOff = true;
            if (upper == QLatin1String("M"))
                mPresent = true;
        }
        if (dollars[0] != dollars[1] || dollars[0] >= 2)
            return R::TypeMessage;
        if (dollars[0] == 1 && colliders[0].toUpper() != colliders[1].toUpper())
            return R::colliderMismatchMessage(colliders[0], colliders[1]);
        if (fallOff && mPresent)
            return R::MAndFallOffMessage;
        specific = dollars[0] > 0 && !fallOff;
        // The order of the rate constant: a collider in parentheses is no molecule of the
        // high-pressure limit, a photon none at all.
        forwardIndex = std::max(0, reactantMolecules - 1 - dollars[0] - photons[0]);
        reverseIndex = std::max(0, productMolecules - 1 - dollars[1] - photons[1]);
        for (const auto &[first, last] : {std::pair{0, 2}, std::pair{3, 8}}) {
            if (mPresent)
                R::OrderSpeciesSlots(0, first, last, r.Slots);
            if (fallOff)
                R::OrderSpeciesSlots(1, first, last, r.Slots);
            R::OrderSpeciesSlots(2, first, last, r.Slots);
        }
        if ((fallOff || specific) && !hasLow)
            return R::NeedsLowMessage;

        return rateNumbers(rate, forwardIndex, R::NumbersMessage, r.A, r.n, r.E);
    }

    // Exactly three numbers, A converted for a rate constant of order index + 1 and E to cal/mol.
    QString rateNumbers(const QStringList &t, int index, const QString &notNumbers, double &A, double &n,
                        double &E) {
        const auto a = number(t[0]);
        if (!a)
            return notNumbers;
        const auto nRead = number(t[1]);
        if (!nRead)
            return notNumbers;
        const auto e = t.size() == 3 ? number(t[2]) : std::nullopt;
        if (!e)
            return notNumbers;
        // A number near the end of the range may leave it once converted.
        if (!std::isfinite(*a * aFactor(index)) || !std::isfinite(*e * eFactor()))
            return notNumbers;
        A = *a * aFactor(index);
        n = *nRead;
        E = *e * eFactor();
        return {};
    }

    // The three numbers of a REV or LOW line into AL, nL, EL.
    QString arrhenius(const QStringList &t, int index, const QString &incomplete, const QString &notNumbers) {
        if (t.isEmpty())
            return {};
        if (t.size() < 3)
            return incomplete;
        return rateNumbers(t, index, notNumbers, r.AL, r.nL, r.EL);
    }

    QString revLine(const QString &line) {
        r.LowOrRev = true;
        r.AL = r.nL = r.EL = 0;
        r.Type = QStringLiteral("Rev");
        return arrhenius(keywordTokens(line, QLatin1String("REV")), reverseIndex, R::RevIncompleteMessage,
                         R::RevNumbersMessage);
    }

    QString lowLine(const QString &line) {
        if (!fallOff && !specific)
            return R::LowNotAllowedMessage;
        r.LowOrRev = true;
        r.AL = r.nL = r.EL = 0;
        r.Type = QStringLiteral("Low");
        // The collider is a molecule of the low-pressure limit.
        return arrhenius(keywordTokens(line, QLatin1String("LOW")), forwardIndex + 1, R::LowIncompleteMessage,
                         R::LowNumbersMessage);
    }

    QString troeLine(QString line) {
        if (!fallOff && !specific)
            return R::TroeNotAllowedMessage;
        r.TroeOrSri = true;
        if (blankThrough(line, QLatin1String("TROE")))
            r.Type += QStringLiteral(" Troe");
        if (blankThrough(line, QLatin1String("SRI")))
            r.Type += QStringLiteral(" SRI");
        r.T = {0.0, 0.0, 0.0, std::nullopt, std::nullopt};
        line.replace(QLatin1Char('/'), QLatin1Char(' '));
        const QStringList t = tokens(line);
        if (t.size() > 5)
            return R::TroeNumbersMessage;
        for (qsizetype k = 0; k < t.size(); ++k) {
            const auto value = number(t[k]);
            if (!value)
                return R::TroeNumbersMessage;
            r.T[std::size_t(k)] = *value;
        }
        // Other counts leave a parameter to a guess (a missing T* is no zero): CHEMKIN readers
        // refuse them, or read three and drop the rest.
        const bool troe = r.Type.endsWith(QLatin1String("Troe"));
        if (troe ? t.size() != 3 && t.size() != 4 : t.size() != 3 && t.size() != 5)
            return R::parameterCountMessage(troe ? QStringLiteral("TROE") : QStringLiteral("SRI"), t.size());
        return {};
    }

    QString thirdBodyLine(QString line) {
        if (!mPresent && !fallOff)
            return R::ThirdBodyNotAllowedMessage;
        line = inLetterCase(line.replace(QLatin1Char('/'), QLatin1Char(' ')));
        // Names and efficiencies run on over all third-body lines of the block.
        for (const QString &token : tokens(line)) {
            if (r.ThirdBodies.size() % 2 == 1 && !number(token))
                return R::EfficiencyMessage;
            r.ThirdBodies.append(token);
        }
        return {};
    }

    // A name longer than its field is refused: cut, it would be another species or none at all.
    QString longName() const {
        for (const QString &slot : r.Slots) {
            if (slot.endsWith(QLatin1Char('$'))) {
                if (slot.size() > Module1::MaxSpeciesNameLength)
                    return R::longColliderMessage(slot.chopped(1));
            } else if (slot.size() > Module1::MaxSpeciesNameLength) {
                return R::longNameMessage(slot);
            }
        }
        for (qsizetype k = 0; k < r.ThirdBodies.size(); k += 2)
            if (r.ThirdBodies[k].size() > Module1::MaxSpeciesNameLength)
                return R::longNameMessage(r.ThirdBodies[k]);
        return {};
    }

    // An efficiency of 1 is what a collider has without a place, so such pairs give way when the
    // row has too few places.
    QString fitThirdBodies() {
        if (r.ThirdBodies.size() <= MaxThirdBodyTokens)
            return {};
        QStringList kept;
        for (qsizetype k = 0; k < r.ThirdBodies.size(); k += 2) {
            if (k + 1 < r.ThirdBodies.size() && number(r.ThirdBodies[k + 1]) == 1.0)
                continue;
            kept.append(r.ThirdBodies[k]);
            if (k + 1 < r.ThirdBodies.size())
                kept.append(r.ThirdBodies[k + 1]);
        }
        if (kept.size() > MaxThirdBodyTokens)
            return R::thirdBodyCountMessage((kept.size() + 1) / 2);
        r.ThirdBodies = kept;
        return {};
    }

    const Options &options;
    Reaction &r;
    bool fallOff = false;      // a "M$" slot: (+M)
    bool mPresent = false;     // a "M" slot
    bool specific = false;     // a named collider, (+AR)
    bool irreversible = false; // the arrow "=>"
    int forwardIndex = 0;      // order of the forward rate constant less one
    int reverseIndex = 0;      // order of the reverse rate constant less one
};

// The species of a reaction line, both sides sorted, for the match of DUPLICATE partners; empty
// when the line does not read.
QString duplicateKey(const QString &line, const Options &options) {
    Reaction reaction;
    BlockReader reader(options, reaction);
    if (!reader.readReactionLine(line).isEmpty())
        return {};
    QStringList sides[2];
    for (int k = 0; k < 9; ++k)
        if (!reaction.Slots[std::size_t(k)].isEmpty())
            sides[k < 3 ? 0 : 1].append(reaction.Slots[std::size_t(k)].toUpper());
    sides[0].sort();
    sides[1].sort();
    return sides[0].join(QLatin1Char('+')) + QLatin1Char('=') + sides[1].join(QLatin1Char('+'));
}

bool hasDuplicateLine(const QStringList &lines) {
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (kindOf(lines[i]) == Kind::Dup)
            return true;
    return false;
}

// A comment line as it stands after its leading blanks: what follows its "!" is the user's text,
// blanks and tabs too.
QString leftTrimmed(const QString &line) {
    qsizetype start = 0;
    while (start < line.size() && line[start].isSpace())
        ++start;
    return line.mid(start);
}

// A kept line as parse reads it: trimmed, tabs as blanks, and the comment after a keyword or
// third-body line cut; a reaction line keeps its reference, a comment line its text.
QString cleanedLine(const QString &line) {
    if (leftTrimmed(line).startsWith(QLatin1Char('!')))
        return leftTrimmed(line);
    QString t = line;
    t.replace(QLatin1Char('\t'), QLatin1Char(' '));
    t = t.trimmed();
    const qsizetype bang = t.indexOf(QLatin1Char('!'));
    if (bang >= 1 && !t.left(bang).contains(QLatin1Char('=')))
        t = t.left(bang).trimmed();
    return t;
}

} // namespace

ReactionTextReader::Options ReactionTextReader::Options::fromGlobals() {
    Options options;
    options.StoichCoef = Globals::TxtStoichCoef == 1;
    options.AvogadroNumber = Globals::AvogadroNumber;
    options.RGasCal = Globals::RGasCal;
    options.RGasJ = Globals::RGasJ;
    return options;
}

ReactionTextReader::ClipText ReactionTextReader::readText(const QString &text) {
    ClipText clip;
    clip.LargeText = text.size() > LargeTextSize;
    const ChemkinBlocks::Scan blocks = ChemkinBlocks::scan(LineEnds::lines(text));
    if (!blocks.hasReactions) {
        clip.status = ClipText::Status::NoReactionsBlock;
        clip.message = noReactionsBlockMessage(blocks.skipped, blocks.headerFirst, blocks.headerLast,
                                               blocks.headerEquals);
        return clip;
    }
    clip.skippedBlocks = blocks.skipped;
    clip.headerFirst = blocks.headerFirst;
    clip.headerLast = blocks.headerLast;
    clip.headlessEnd = blocks.headlessEnd;
    clip.skippedFirst = blocks.skippedFirst;
    clip.skippedLast = blocks.skippedLast;
    clip.remarks = blocks.remarks;
    QStringList kept;
    bool started = false;
    for (const QString &line : blocks.reactionLines) {
        const QString s = line.trimmed();
        if (s.isEmpty() || isEndLine(s))
            continue;
        // Comments before the first reaction belong to no reaction; later ones to the one above.
        if (s.startsWith(QLatin1Char('!')) && !started)
            continue;
        // A heading before the first reaction does not start the data: comments after it still go.
        started = started || !isHeading(cleanedLine(s));
        kept.append(s.startsWith(QLatin1Char('!')) ? leftTrimmed(line) : s);
    }
    if (kept.isEmpty()) {
        clip.status = ClipText::Status::NotFound;
        clip.message = NotFoundMessage;
        return clip;
    }
    for (const QString &s : std::as_const(kept))
        clip.lines.append(cleanedLine(s));
    qsizetype first = 0;
    for (; first < clip.lines.size() && isHeading(clip.lines[first]); ++first) {
    }
    for (qsizetype i = 0; i < clip.lines.size(); ++i) {
        if (!isHeading(clip.lines[i]))
            continue;
        const QString unknown = ChemkinBlocks::unitsOf(clip.lines[i]).unknown;
        if (!unknown.isEmpty()) {
            clip.status = ClipText::Status::BadHeading;
            clip.message = headingWordMessage(unknown, clip.lines[i]);
            clip.lines.clear();
            return clip;
        }
    }
    if (first == clip.lines.size()) {
        clip.status = ClipText::Status::NotFound;
        clip.message = NotFoundMessage;
        clip.lines.clear();
    } else if (!startsBlock(clip.lines[first])) {
        clip.status = ClipText::Status::NoEquals;
        clip.message = noEqualsMessage(kept[first]);
        clip.lines.clear();
    }
    return clip;
}

std::vector<ReactionTextReader::Block>
ReactionTextReader::parse(const QStringList &lines, const Options &options,
                          const std::function<void(long, long)> &progress) {
    std::vector<Block> blocks;
    TenthsProgress tenths(progress, bool(progress));
    tenths.start();
    Options units = options;
    std::vector<QString> keys; // of the blocks marked DUPLICATE; empty for the others
    const qsizetype count = lines.size();
    qsizetype start = 0;
    while (start < count) {
        if (isHeading(lines[start])) {
            // Each heading sets the units of its own block; what it does not name is the paste's.
            const ChemkinBlocks::Units heading = ChemkinBlocks::unitsOf(lines[start]);
            units = options;
            if (heading.perMolecule)
                units.APerMolecule = *heading.perMolecule;
            if (!heading.eUnits.isEmpty())
                units.EUnits = heading.eUnits;
            ++start;
            continue;
        }
        // Comments after a heading before the next reaction belong to no reaction.
        if (lines[start].startsWith(QLatin1Char('!'))) {
            ++start;
            continue;
        }
        // A comment line is taken whatever it holds; the next reaction line or heading starts the
        // next block.
        qsizetype end = start + 1;
        while (end < count && !startsBlock(lines[end]) && !isHeading(lines[end]))
            ++end;
        blocks.push_back(readBlock(lines.mid(start, end - start), units));
        keys.push_back(hasDuplicateLine(blocks.back().lines) ? duplicateKey(lines[start], units) : QString());
        tenths.step(long(end), long(count));
        start = end;
    }
    // A refused duplicate whose partner was read leaves that partner alone in the table.
    QHash<QString, int> readDuplicates;
    for (std::size_t b = 0; b < blocks.size(); ++b)
        if (!keys[b].isEmpty() && blocks[b].error.isEmpty() && !readDuplicates.contains(keys[b]))
            readDuplicates.insert(keys[b], int(b));
    for (std::size_t b = 0; b < blocks.size(); ++b)
        if (!keys[b].isEmpty() && !blocks[b].error.isEmpty())
            blocks[b].partner = readDuplicates.value(keys[b], -1);
    return blocks;
}

ReactionTextReader::Block ReactionTextReader::readBlock(const QStringList &lines, const Options &options) {
    Block block;
    block.lines = lines;
    BlockReader reader(options, block.reaction);
    block.error = reader.read(lines);
    if (!block.error.isEmpty())
        block.reaction = Reaction();
    return block;
}

QString ReactionTextReader::Block::reportText() const {
    // A line too long to read is shown by its beginning.
    const auto shown = [](const QString &line) {
        return line.size() > MaxLineLength ? line.left(MaxLineLength) + QStringLiteral("...") : line;
    };
    // Each run of four or more blanks of the reaction line is halved until shorter than four: a
    // run of n ends as 2 blanks, or 3 when n is odd.
    const QString first = shown(lines.value(0).trimmed());
    QString text;
    text.reserve(first.size() + 2);
    for (qsizetype i = 0; i < first.size();) {
        if (first[i] != QLatin1Char(' ')) {
            text += first[i++];
            continue;
        }
        qsizetype j = i;
        while (j < first.size() && first[j] == QLatin1Char(' '))
            ++j;
        const qsizetype run = j - i;
        text += QString(run < 4 ? run : 2 + run % 2, QLatin1Char(' '));
        i = j;
    }
    text += QStringLiteral("\r\n");
    for (qsizetype i = 1; i < lines.size(); ++i)
        text += shown(lines[i]) + QStringLiteral("\r\n");
    return text;
}

QVariantList ReactionTextReader::Reaction::values() const {
    const auto column = [](const char *name) {
        return int(Tables::ReactionsColumns.indexOf(QLatin1String(name)));
    };
    const auto text = [](const QString &value, qsizetype length) {
        return value.isEmpty() ? QVariant() : QVariant(value.left(length));
    };
    const auto name = [](const QString &value) { return value.isEmpty() ? QVariant() : QVariant(value); };
    QVariantList v(Tables::ReactionsColumns.size());
    for (int k = 0; k < 9; ++k)
        v[column("R1") + k] = name(Slots[std::size_t(k)]);
    v[column("A")] = A;
    v[column("n")] = n;
    v[column("E")] = E;
    v[column("Type")] = text(Type, TextLength);
    if (LowOrRev) {
        v[column("AL")] = AL;
        v[column("nL")] = nL;
        v[column("EL")] = EL;
    }
    if (TroeOrSri)
        for (int k = 0; k < 5; ++k)
            v[column("Ta") + k] = T[std::size_t(k)] ? QVariant(*T[std::size_t(k)]) : QVariant();
    // S1, E1, S2, E2 ... stand side by side.
    for (qsizetype k = 0; k < ThirdBodies.size() && k < MaxThirdBodyTokens; ++k)
        v[column("S1") + int(k)] =
            k % 2 == 0 ? name(ThirdBodies[k]) : QVariant(number(ThirdBodies[k]).value_or(0));
    v[column("Reference")] = text(Reference, TextLength);
    v[column("Comment")] = text(Comment, TextLength);
    return v;
}

void ReactionTextReader::JoinSpecificThirdBody(QString &First, QString &Second) {
    if (!First.endsWith(QLatin1Char('(')) || !Second.endsWith(QLatin1Char(')')))
        return;
    First.chop(1);
    Second.chop(1);
    Second += QLatin1Char('$');
}

void ReactionTextReader::OrderSpeciesSlots(int Mode, int FirstSlot, int LastSlot,
                                           std::array<QString, 9> &Slots) {
    const auto goesBehind = [Mode](const QString &slot) {
        switch (Mode) {
        case 0:
            return slot.toUpper() == QLatin1String("M");
        case 1:
            return slot.endsWith(QLatin1Char('$'));
        case 2:
            return slot.isEmpty();
        default:
            return false;
        }
    };
    FirstSlot = std::max(FirstSlot, 0);
    LastSlot = std::min(LastSlot, int(Slots.size()) - 1);
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int i = FirstSlot; i < LastSlot; ++i) {
            if (goesBehind(Slots[std::size_t(i)]) && !goesBehind(Slots[std::size_t(i + 1)])) {
                std::swap(Slots[std::size_t(i)], Slots[std::size_t(i + 1)]);
                swapped = true;
                break;
            }
        }
    }
}
