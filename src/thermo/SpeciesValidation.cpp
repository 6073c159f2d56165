#include "thermo/SpeciesValidation.h"

#include "common/storage/TrmRecord.h"
#include "common/text/QuotedText.h"

#include <optional>

namespace {

bool isAbsent(const QVariant &value) { return value.isNull() || value.toString().isEmpty(); }

// A "+" may only be followed by another "+": O2+ and CA++ pass, H+2 and A++B do not.
bool hasMisplacedPlus(const QString &name) {
    for (qsizetype p = 0; p + 1 < name.size(); ++p) {
        if (name[p] == QLatin1Char('+') && name[p + 1] != QLatin1Char('+'))
            return true;
    }
    return false;
}

// Every reader trims these from a name, or splits a line at them (the workbench's readers trim what
// QString::trimmed trims, the solver program blanks and tabs), so a name holding one is read as
// another name. The blank has its place in the table of forbidden symbols.
bool isNameSpace(QChar c) { return c.isSpace() && c != QLatin1Char(' '); }

QString nameSpaceDescription(QChar c) {
    const QString code = QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
    switch (c.unicode()) {
    case 0x09:
        return code + QStringLiteral(" (tab)");
    case 0x0A:
        return code + QStringLiteral(" (line feed)");
    case 0x0B:
        return code + QStringLiteral(" (vertical tab)");
    case 0x0C:
        return code + QStringLiteral(" (form feed)");
    case 0x0D:
        return code + QStringLiteral(" (carriage return)");
    case 0xA0:
        return code + QStringLiteral(" (no-break space)");
    case 0x3000:
        return code + QStringLiteral(" (ideographic space)");
    default:
        return code + QStringLiteral(" (white space)");
    }
}

// The white space other than the blank that a name holds, each kind once, in the order met.
QString nameSpaceList(const QString &name) {
    QString list;
    QString met;
    for (const QChar c : name) {
        if (!isNameSpace(c) || met.contains(c))
            continue;
        met += c;
        list += QStringLiteral("  ") + nameSpaceDescription(c) + QStringLiteral(", ");
    }
    return list;
}

// A name CHEMKIN text reads as the end of a block, as the readers see it: trimmed as they trim it,
// in any letter case. Only the whole word counts: ENDX and ENDOFDATAX are names.
bool isEndKeyword(const QString &name) {
    const QString seen = name.trimmed();
    return seen.compare(QLatin1String("END"), Qt::CaseInsensitive) == 0 ||
           seen.compare(QLatin1String("ENDOFDATA"), Qt::CaseInsensitive) == 0;
}

} // namespace

void Module1::InitForbiddenSymbols() {
    ForbiddenSymbols = {QString(),           QStringLiteral(" "), QStringLiteral("="), QStringLiteral("<"),
                        QStringLiteral(">"), QStringLiteral("!"), QStringLiteral("$")};
    ForbiddenSymbolCount = 6;
}

void Module1::CheckSpeciesName(const QVariant &name, bool &forbidden, QString &list, bool &plusMisplaced) {
    forbidden = false;
    list.clear();
    plusMisplaced = false;
    if (isAbsent(name)) {
        forbidden = true;
        return;
    }
    const QString text = name.toString();
    const int count = qBound(0, ForbiddenSymbolCount, int(ForbiddenSymbols.size()) - 1);
    for (int i = 1; i <= count; ++i) {
        const QString &symbol = ForbiddenSymbols[i];
        if (symbol.isEmpty() || !text.contains(symbol))
            continue;
        forbidden = true;
        if (symbol == QLatin1String(" "))
            list += QStringLiteral(" ' ' (blank space), ");
        else
            list += QStringLiteral("  '") + symbol + QStringLiteral("', ");
    }
    const QString spaces = nameSpaceList(text);
    if (!spaces.isEmpty()) {
        forbidden = true;
        list += spaces;
    }
    if (forbidden) {
        list.chop(2);
        return;
    }
    plusMisplaced = hasMisplacedPlus(text);
}

void Module1::ForbiddenSymbolMessage(const QVariant &name, QString &message, long &code) {
    bool forbidden = false;
    bool plusMisplaced = false;
    QString list;
    CheckSpeciesName(name, forbidden, list, plusMisplaced);
    if (forbidden && !list.isEmpty()) {
        message = QStringLiteral("The species name contains forbidden symbol(s) ") + list +
                  QStringLiteral("; delete the symbol(s).");
        code = CodeForbiddenSymbol;
    } else if (plusMisplaced) {
        message.clear();
        code = CodePlusMisplaced;
    } else {
        code = CodeValid;
    }
}

QString Module1::keywordNameMessage(const QString &name) {
    return QStringLiteral("The species name '%1' cannot be used: CHEMKIN text reads it as the end of a block, "
                          "so no mechanism document or solver file could carry it.")
        .arg(QuotedText::clipped(name.trimmed()));
}

void Module1::CheckTemperatureInterval(bool &failed, QString &message, double Tmin, double Tcom, double Tmax,
                                       long &code) {
    failed = false;
    message.clear();
    if (!(Tmin < Tmax)) {
        failed = true;
        message = QStringLiteral("Temperature interval, Tmin is equal to or greater than Tmax.");
        code = CodeTminNotBelowTmax;
    } else if (!(Tmin <= Tcom && Tcom <= Tmax)) {
        failed = true;
        message = QStringLiteral("Temperature interval, Tcom is outside of the interval (Tmin, Tmax). ") +
                  QStringLiteral("Enter a correct value.");
        code = CodeTcomOutside;
    }
}

int Module1::severityOfCode(long code) {
    switch (code) {
    case CodeNameEmpty:
    case CodeNewRow:
    case CodeForbiddenSymbol:
    case CodePlusMisplaced:
    case CodeKeywordName:
        return -1;
    case CodeDuplicate:
        return -5;
    case CodeNoElements:
    case CodeIonElements:
    case CodeNeutralElements:
    case CodeTmin:
    case CodeTmax:
    case CodeTcom:
    case CodeTminNotBelowTmax:
    case CodeTcomOutside:
        return -2;
    default:
        return 0;
    }
}

namespace {

// The values the rules look at, already read as numbers: an empty optional is absent (Null,
// empty or not numeric).
struct RuleInput {
    QString name; // empty when absent
    std::optional<double> charge;
    std::array<std::optional<double>, 10> counts;
    std::array<std::optional<double>, 14> coefficients;
    std::optional<double> Tmin, Tmax, Tcom;
};

bool isPlaceholder(const QString &name) {
    return name.size() == Module1::NewRowName.size() &&
           name.compare(Module1::NewRowName, Qt::CaseInsensitive) == 0;
}

// True when the name holds a symbol of the table; the list is built only then. The symbols
// are single characters, so one pass over the name serves the whole table.
bool holdsForbiddenSymbol(const QString &name) {
    const int count = qBound(0, Module1::ForbiddenSymbolCount, int(Module1::ForbiddenSymbols.size()) - 1);
    std::array<QChar, 10> symbols;
    int single = 0;
    for (int i = 1; i <= count; ++i) {
        const QString &symbol = Module1::ForbiddenSymbols[i];
        if (symbol.size() == 1)
            symbols[single++] = symbol[0];
        else if (!symbol.isEmpty() && name.contains(symbol))
            return true;
    }
    for (const QChar c : name) {
        if (isNameSpace(c))
            return true;
        for (int i = 0; i < single; ++i) {
            if (c == symbols[i])
                return true;
        }
    }
    return false;
}

// The rules in their fixed order; the first one that fails decides.
long firstFailedRule(const RuleInput &in, QString &message, bool checkCoefficients) {
    using namespace Module1;
    if (in.name.isEmpty())
        return CodeNameEmpty;
    if (isPlaceholder(in.name))
        return CodeNewRow;
    // Judged before the symbols: "END" with a tab after it is the keyword to every reader, and
    // removing the tab would not make it a name.
    if (isEndKeyword(in.name)) {
        message = keywordNameMessage(in.name);
        return CodeKeywordName;
    }

    if (holdsForbiddenSymbol(in.name)) {
        long code = CodeValid;
        ForbiddenSymbolMessage(in.name, message, code);
        return code;
    }
    if (hasMisplacedPlus(in.name))
        return CodePlusMisplaced;

    const bool charged = in.charge && *in.charge != 0;
    int elements = 0;
    for (const auto &count : in.counts) {
        if (count && *count > 0)
            ++elements;
    }
    if (elements == 0 && !charged)
        return CodeNoElements;
    if (charged && elements >= 4) {
        message = QStringLiteral("The NASA format allows an ion to be composed of ") +
                  QStringLiteral("3 elements. You are attempting to enter ") + QString::number(elements) +
                  QStringLiteral(" elements.");
        return CodeIonElements;
    }
    if (!charged && elements >= 5) {
        message = QStringLiteral("The NASA format allows a neutral species to be composed of ") +
                  QStringLiteral("4 elements. You are attempting to enter ") + QString::number(elements) +
                  QStringLiteral(" elements.");
        return CodeNeutralElements;
    }

    if (!in.Tmin || *in.Tmin <= 0) {
        message = QStringLiteral("The low temperature Tmin, please enter a positive number.");
        return CodeTmin;
    }
    if (!in.Tmax || *in.Tmax <= 0) {
        message = QStringLiteral("The high temperature Tmax, please enter a positive number.");
        return CodeTmax;
    }
    if (!in.Tcom || *in.Tcom <= 0) {
        message = QStringLiteral("The common temperature Tcom, please enter a positive number.");
        return CodeTcom;
    }
    bool failed = false;
    long code = CodeValid;
    CheckTemperatureInterval(failed, message, *in.Tmin, *in.Tcom, *in.Tmax, code);
    if (failed)
        return code;

    if (checkCoefficients) {
        // A species has no polynomial data when all fourteen coefficients are zero; a set that
        // merely sums to zero is data. Absent entries count as zero.
        for (const auto &a : in.coefficients) {
            if (a && *a != 0)
                return CodeValid;
        }
        return CodeNoPolynomials;
    }
    return CodeValid;
}

} // namespace

void Module1::ValidateThermoRecord(const QVariant &name, const std::array<QVariant, 11> &composition,
                                   const std::array<QVariant, 16> &coefficients,
                                   const std::array<QVariant, 4> &temperatures, QString &message, long &code,
                                   bool checkCoefficients, int &severity) {
    RuleInput in;
    if (!isAbsent(name))
        in.name = name.toString();
    in.charge = TrmRecord::numeric(composition[0]);
    for (int k = 1; k <= 10; ++k)
        in.counts[k - 1] = TrmRecord::numeric(composition[k]);
    if (checkCoefficients) {
        for (int k = 1; k <= 14; ++k)
            in.coefficients[k - 1] = TrmRecord::numeric(coefficients[k]);
    }
    in.Tmin = TrmRecord::numeric(temperatures[1]);
    in.Tmax = TrmRecord::numeric(temperatures[2]);
    in.Tcom = TrmRecord::numeric(temperatures[3]);
    message.clear();
    code = firstFailedRule(in, message, checkCoefficients);
    severity = severityOfCode(code);
}

Module1::ThermoValidation Module1::ValidateThermoRecord(const TrmRecord &record, bool checkCoefficients) {
    RuleInput in;
    if (record.Species)
        in.name = *record.Species;
    in.charge = record.Ch;
    for (int k = 1; k <= 10; ++k)
        in.counts[k - 1] = record.elementCount(k);
    if (checkCoefficients) {
        for (int k = 1; k <= 14; ++k)
            in.coefficients[k - 1] = record.coefficient(k);
    }
    in.Tmin = record.Tmin;
    in.Tmax = record.Tmax;
    in.Tcom = record.Tbound;
    ThermoValidation result;
    result.code = firstFailedRule(in, result.message, checkCoefficients);
    result.severity = severityOfCode(result.code);
    return result;
}

QString Module1::RemoveLineBreaks(const QString &text) {
    if (text.isEmpty())
        return QString();
    QString line = text;
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    qsizetype end = line.size();
    while (end > 0 && line[end - 1] == QLatin1Char(' '))
        --end;
    line.truncate(end);
    return line;
}
