#include "textio/ReactionTextReader.h"

#include "common/Globals.h"
#include "common/LineEnds.h"
#include "common/LocaleNumbers.h"
#include "common/Tables.h"
#include "textio/PasteProgress.h"

#include <algorithm>
#include <cmath>
#include <utility>

const QString ReactionTextReader::NotFoundMessage =
    QStringLiteral("In the clipboard, reaction data were not found.");

const QString ReactionTextReader::LowCountMessage =
    QStringLiteral("The number of lines with the keyword LOW more then one.");
const QString ReactionTextReader::TroeCountMessage =
    QStringLiteral("The number of lines with the keywords TROE or SRI more then one.");
const QString ReactionTextReader::RevCountMessage =
    QStringLiteral("The number of lines with the keyword REV more then one.");
const QString ReactionTextReader::DupCountMessage =
    QStringLiteral("The number of lines with the keywords DUPLICARE or DUP more then one.");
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
    QStringLiteral("The number of reactants exceedes the maximum allowable value (3).");
const QString ReactionTextReader::ProductCountMessage =
    QStringLiteral("The number of products exceedes the maximum allowable value (6).");
const QString ReactionTextReader::TypeMessage = QStringLiteral("The reaction type isn't recognized.");
const QString ReactionTextReader::MAndFallOffMessage =
    QStringLiteral("The reaction type isn't recognized. Chech up 'M' and '(+M)' symbols.");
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
const QString ReactionTextReader::ThirdBodyCountMessage =
    QStringLiteral("In the reaction with M or (+M), there are more then 10 third bodies.");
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

QString ReactionTextReader::noEqualsMessage(const QString &line) {
    const QString quoted = line.size() > 58 ? line.left(58) + QStringLiteral("...") : line;
    return QStringLiteral(
               "In the clipboard, reaction data aren't identified, the symbol '=' not found in the "
               "first line. The input is terminated.\r\n\r\n'") +
           quoted + QLatin1Char('\'');
}

namespace {

constexpr qsizetype LargeTextSize = 10000;
constexpr qsizetype NameLength = 16;  // a species name, as the table holds it
constexpr qsizetype TextLength = 255; // Reference and Comment
constexpr int MaxThirdBodyTokens = 20;

QStringList tokens(const QString &text) { return text.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

std::optional<double> number(const QString &token) { return LocaleNumbers::decimal(token, true); }

QString rightTrimmed(const QString &text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.left(end);
}

QString leftTrimmed(const QString &text) {
    qsizetype start = 0;
    while (start < text.size() && text[start] == QLatin1Char(' '))
        ++start;
    return text.mid(start);
}

// The keyword END that closes a section, also written "!END": only the word itself, so a species
// or a comment that merely begins with these letters is data.
bool isEndLine(const QString &trimmed) {
    QString t = trimmed;
    if (t.startsWith(QLatin1Char('!')))
        t = t.mid(1);
    const qsizetype comment = t.indexOf(QLatin1Char('!'));
    if (comment >= 0)
        t.truncate(comment);
    t.replace(QLatin1Char('\t'), QLatin1Char(' '));
    const QStringList words = tokens(t);
    return !words.isEmpty() && words.first().toUpper() == QLatin1String("END") &&
           !(trimmed.startsWith(QLatin1Char('!')) && trimmed.size() > 1 && trimmed[1].isSpace());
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

// The numbers of a keyword line: the keyword blanked, "/" as blanks.
QStringList keywordTokens(QString line, QLatin1String keyword) {
    blankThrough(line, keyword);
    line.replace(QLatin1Char('/'), QLatin1Char(' '));
    return tokens(line);
}

// The names of one side of an equation: "+" separates names, except a "+" that ends a name (the
// ion H3O+ in H3O++E).
QStringList splitSide(const QString &side) {
    QStringList names;
    qsizetype end = side.size();
    for (qsizetype p = side.size() - 1; p >= 1; --p) {
        if (side[p] != QLatin1Char('+') && side[p - 1] == QLatin1Char('+')) {
            names.prepend(side.mid(p, end - p));
            end = p - 1;
        }
    }
    names.prepend(side.left(end));
    return names;
}

bool isCoefficientDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') && c != QLatin1Char('1');
}

using Options = ReactionTextReader::Options;
using Reaction = ReactionTextReader::Reaction;
using R = ReactionTextReader;

// The reading of one block into its reaction; every step returns the block's error or "".
class BlockReader {
public:
    BlockReader(const Options &options, Reaction &reaction) : options(options), r(reaction) {}

    QString read(const QStringList &lines) {
        // A keyword the row cannot hold makes the rest of the block meaningless, so it is named
        // before anything else is said about the block.
        for (qsizetype i = 1; i < lines.size(); ++i) {
            if (kindOf(lines[i]) != Kind::ThirdBody)
                continue;
            const QString keyword = unsupportedKeyword(lines[i]);
            if (!keyword.isEmpty())
                return R::keywordMessage(keyword);
        }
        int low = 0, troe = 0, rev = 0, dup = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            switch (kindOf(lines[i])) {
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
        for (qsizetype i = 1; error.isEmpty() && i < lines.size(); ++i) {
            const QString &line = lines[i];
            switch (kindOf(line)) {
            case Kind::Comment:
                r.Comment += QLatin1Char(' ') + line.mid(1).trimmed();
                break;
            case Kind::Dup:
                r.Comment = QStringLiteral("Duplicate ") + r.Comment;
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
        return error;
    }

private:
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
        return 1;
    }

    // Species names as the options want them: upper case (1), lower case (-1) or as written.
    QString inLetterCase(const QString &text) const {
        return options.LetterCase == 1 ? text.toUpper() : options.LetterCase == -1 ? text.toLower() : text;
    }

    // The line as the grammar reads it: reference cut off, arrows as "=", no blanks around "=",
    // "+", "(" and ")", and "(+M)" written "+M$".
    QString normalise(QString s) {
        const qsizetype bang = s.indexOf(QLatin1Char('!'));
        if (bang >= 1) {
            r.Reference = s.mid(bang + 1).trimmed();
            s = s.left(bang).trimmed();
        }
        s.replace(QLatin1Char('<'), QLatin1Char(' ')).replace(QLatin1Char('>'), QLatin1Char(' '));
        const qsizetype eq = s.indexOf(QLatin1Char('='));
        if (eq >= 0)
            s = s.left(eq).trimmed() + QLatin1Char('=') + s.mid(eq + 1).trimmed();
        const auto noBlankBeforePlus = [](QString &t) {
            qsizetype i;
            while ((i = t.indexOf(QLatin1String(" +"))) >= 0)
                t = rightTrimmed(t.left(i)) + t.mid(i + 1);
        };
        noBlankBeforePlus(s);
        qsizetype i;
        while ((i = s.indexOf(QLatin1String("+ "))) >= 0)
            s = s.left(i + 1) + leftTrimmed(s.mid(i + 1));
        while ((i = s.indexOf(QLatin1String(" ("))) >= 0)
            s = rightTrimmed(s.left(i)) + s.mid(i + 1);
        while ((i = s.indexOf(QLatin1String(" )"))) >= 0)
            s.remove(i, 1);
        while ((i = s.toUpper().indexOf(QLatin1String("(+M)"))) >= 0) {
            s[i] = QLatin1Char(' ');
            s[i + 3] = QLatin1Char('$');
        }
        noBlankBeforePlus(s);
        return s.trimmed();
    }

    // Leading stoichiometric digits of one side's slots [first, first + count): "2X" is X twice.
    QString expandCoefficients(int first, int count, int &index, bool reactants) {
        for (;;) {
            int found = -1;
            for (int k = first; k < first + count && found < 0; ++k)
                if (!r.Slots[k].isEmpty() && isCoefficientDigit(r.Slots[k][0]))
                    found = k;
            if (found < 0)
                return {};
            const int c = r.Slots[found][0].digitValue();
            if (reactants ? c + index >= 4 : c + index > 6)
                return reactants ? R::ReactantCountMessage : R::ProductCountMessage;
            r.Slots[found].remove(0, 1);
            for (int copy = 1; copy < c; ++copy) {
                for (int k = first; k < first + count; ++k) {
                    if (r.Slots[k].isEmpty()) {
                        r.Slots[k] = r.Slots[found];
                        break;
                    }
                }
                ++index;
            }
        }
    }

    QString reactionLine(const QString &line, bool hasLow) {
        const QString s = normalise(line);
        const qsizetype blank = s.indexOf(QLatin1Char(' '));
        const QString equation = inLetterCase(blank < 0 ? s : s.left(blank));
        const QStringList rate = tokens(blank < 0 ? QString() : s.mid(blank + 1));
        if (rate.size() < 3)
            return R::IncompleteMessage;

        const qsizetype eq = equation.indexOf(QLatin1Char('='));
        const QString reactants = (eq < 0 ? equation : equation.left(eq)).trimmed();
        const QString products = eq < 0 ? QString() : equation.mid(eq + 1).trimmed();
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

        const QStringList reactantNames = splitSide(reactants);
        if (reactantNames.size() - 1 > 2)
            return R::ReactantCountMessage;
        for (qsizetype k = 0; k < reactantNames.size(); ++k)
            r.Slots[k] = reactantNames[k];
        for (qsizetype k = 0; k + 1 < reactantNames.size(); ++k)
            R::JoinSpecificThirdBody(r.Slots[k], r.Slots[k + 1]);
        forwardIndex = int(reactantNames.size()) - 1;
        if (options.StoichCoef) {
            const QString error = expandCoefficients(0, 3, forwardIndex, true);
            if (!error.isEmpty())
                return error;
        }
        const QStringList productNames = splitSide(products);
        if (productNames.size() - 1 > 5)
            return R::ProductCountMessage;
        for (qsizetype k = 0; k < productNames.size(); ++k)
            r.Slots[3 + k] = productNames[k];
        for (qsizetype k = 0; k + 1 < productNames.size(); ++k)
            R::JoinSpecificThirdBody(r.Slots[3 + k], r.Slots[4 + k]);
        int productIndex = int(productNames.size()) - 1;
        if (options.StoichCoef) {
            const QString error = expandCoefficients(3, 6, productIndex, false);
            if (!error.isEmpty())
                return error;
        }

        // Third bodies and fall-off.
        int dollars[2] = {0, 0}, photons[2] = {0, 0};
        for (int k = 0; k < 9; ++k) {
            const QString upper = r.Slots[k].toUpper();
            if (upper.endsWith(QLatin1Char('$')))
                ++dollars[k < 3 ? 0 : 1];
            if (upper == QLatin1String("HV"))
                ++photons[k < 3 ? 0 : 1];
            if (upper == QLatin1String("M$"))
                fallOff = true;
            if (upper == QLatin1String("M"))
                mPresent = true;
        }
        if (dollars[0] != dollars[1] || dollars[0] >= 2)
            return R::TypeMessage;
        if (fallOff && mPresent)
            return R::MAndFallOffMessage;
        specific = dollars[0] > 0 && !fallOff;
        // The order of the rate constant: a collider in parentheses is no molecule of the
        // high-pressure limit, a photon none at all.
        forwardIndex = std::max(0, forwardIndex - dollars[0] - photons[0]);
        reverseIndex = std::max(0, productIndex - dollars[1] - photons[1]);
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
        return {};
    }

    QString thirdBodyLine(QString line) {
        if (!mPresent && !fallOff)
            return R::ThirdBodyNotAllowedMessage;
        line = inLetterCase(line.replace(QLatin1Char('/'), QLatin1Char(' ')));
        // Names and efficiencies run on over all third-body lines of the block.
        for (const QString &token : tokens(line)) {
            ++thirdBodyTokens;
            if (thirdBodyTokens > MaxThirdBodyTokens)
                return R::ThirdBodyCountMessage;
            if (thirdBodyTokens % 2 == 0 && !number(token))
                return R::EfficiencyMessage;
            r.ThirdBodies.append(token);
        }
        return {};
    }

    const Options &options;
    Reaction &r;
    bool fallOff = false;  // a "M$" slot: (+M)
    bool mPresent = false; // a "M" slot
    bool specific = false; // a named collider, (+AR)
    int forwardIndex = 0;  // order of the forward rate constant less one
    int reverseIndex = 0;  // order of the reverse rate constant less one
    int thirdBodyTokens = 0;
};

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
    QStringList kept;
    bool started = false;
    for (const QString &line : LineEnds::lines(text)) {
        const QString s = line.trimmed();
        if (s.isEmpty() || isEndLine(s))
            continue;
        // Comments before the first reaction belong to no reaction; later ones to the one above.
        if (s.startsWith(QLatin1Char('!')) && !started)
            continue;
        started = true;
        kept.append(s);
    }
    if (kept.isEmpty()) {
        clip.status = ClipText::Status::NotFound;
        clip.message = NotFoundMessage;
        return clip;
    }
    for (const QString &s : std::as_const(kept)) {
        QString t = s;
        t.replace(QLatin1Char('\t'), QLatin1Char(' '));
        t = t.trimmed();
        // A comment after a keyword or third-body line goes; a reaction line keeps its reference.
        const qsizetype bang = t.indexOf(QLatin1Char('!'));
        if (bang >= 1 && !t.left(bang).contains(QLatin1Char('=')))
            t = t.left(bang).trimmed();
        clip.lines.append(t);
    }
    if (!clip.lines.first().contains(QLatin1Char('='))) {
        clip.status = ClipText::Status::NoEquals;
        clip.message = noEqualsMessage(kept.first());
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
    const qsizetype count = lines.size();
    qsizetype start = 0;
    while (start < count) {
        // A comment line is taken whatever it holds; the next line with "=" starts the next block.
        qsizetype end = start + 1;
        while (end < count &&
               (lines[end].startsWith(QLatin1Char('!')) || !lines[end].contains(QLatin1Char('='))))
            ++end;
        blocks.push_back(readBlock(lines.mid(start, end - start), options));
        tenths.step(long(end), long(count));
        start = end;
    }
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
    QString first = lines.value(0).trimmed();
    qsizetype at;
    while ((at = first.indexOf(QLatin1String("    "))) >= 0)
        first.replace(at, 4, QStringLiteral("  "));
    QString text = first + QStringLiteral("\r\n");
    for (qsizetype i = 1; i < lines.size(); ++i)
        text += lines[i] + QStringLiteral("\r\n");
    return text;
}

QVariantList ReactionTextReader::Reaction::values() const {
    const auto column = [](const char *name) {
        return int(Tables::ReactionsColumns.indexOf(QLatin1String(name)));
    };
    const auto text = [](const QString &value, qsizetype length) {
        return value.isEmpty() ? QVariant() : QVariant(value.left(length));
    };
    QVariantList v(Tables::ReactionsColumns.size());
    for (int k = 0; k < 9; ++k)
        v[column("R1") + k] = text(Slots[std::size_t(k)], NameLength);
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
            k % 2 == 0 ? text(ThirdBodies[k], NameLength) : QVariant(number(ThirdBodies[k]).value_or(0));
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
