#include "shell/OptionsFile.h"

#include "common/state/ErrorTrap.h"
#include "common/text/CheckedWrite.h"
#include "common/state/Globals.h"
#include "common/text/LineEnds.h"
#include "common/text/QuotedText.h"
#include "shell/FieldReader.h"

#include <QFile>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

// Lines 3 and 4 are kept as they stand: a plain whole number as a number, anything else as
// its text; the windows that use them as colours convert them.
QVariant unconverted(const FieldReader::Field &field) {
    if (!field.quoted)
        if (const auto value = FieldReader::wholeNumber(field))
            return QVariant::fromValue<qlonglong>(*value);
    return field.text;
}

} // namespace

bool OptionsFile::isColour(long value) { return value >= 0 && value <= 0xFFFFFF; }

bool OptionsFile::usableConstant(int index, double value) {
    const double standard = DialogValues{}.constants.at(std::size_t(index));
    return std::isfinite(value) && value > 0 && std::fabs(value - standard) <= UsableBand * standard;
}

QString OptionsFile::constantName(int index) {
    static const char *const names[] = {"the gas constant in J/(K mol)", "the gas constant in cal/(K mol)",
                                        "the Avogadro constant in 1/mol", "the Boltzmann constant in J/K",
                                        "one standard atmosphere in kPa"};
    return QString::fromLatin1(names[index]);
}

bool OptionsFile::readStartUp(const QString &path, const std::function<bool(long)> &applyBackColor,
                              QString *note, QString *fault) {
    if (note)
        note->clear();
    if (fault)
        fault->clear();
    auto refuse = [&](const QString &why) {
        if (fault)
            *fault = why;
        return false;
    };
    QList<FieldReader::Field> fields;
    try {
        fields = FieldReader::readFile(path);
    } catch (const QuorvelError &e) {
        return refuse(e.description());
    } catch (const std::exception &) {
        return false;
    }
    // One value a line: a line of two would move every later value to the line after its own.
    QList<const FieldReader::Field *> byLine;
    for (const FieldReader::Field &field : fields) {
        if (field.line <= byLine.size()) {
            if (field.line <= LineCount)
                return refuse(QStringLiteral("Line %1 holds more than one value.").arg(field.line));
            continue;
        }
        byLine.append(&field);
    }
    // Nothing follows the last value but blank lines.
    for (const FieldReader::Field &field : fields)
        if (field.line > LineCount && (field.quoted || !field.text.isEmpty()))
            return refuse(QStringLiteral("Line %1: '%2' follows the %3 values of the file.")
                              .arg(field.line)
                              .arg(QuotedText::clipped(field.text))
                              .arg(LineCount));
    auto line = [&](int number) -> const FieldReader::Field * {
        return number <= byLine.size() ? byLine[number - 1] : nullptr;
    };
    auto whole = [&](int number) -> std::optional<long> {
        const auto *field = line(number);
        return field ? FieldReader::wholeNumber(*field) : std::nullopt;
    };
    // A constant that cannot be right gives way to its standard value, and the user is told.
    QStringList refused;
    // scale: the factor to the program's unit; a product that overflows is a read failure.
    auto decimal = [&](int number, double scale = 1) -> std::optional<double> {
        const auto *field = line(number);
        std::optional<double> value = field ? FieldReader::decimalNumber(*field) : std::nullopt;
        if (value && !std::isfinite(*value * scale))
            return std::nullopt;
        const int index = number - 12;
        if (value && !usableConstant(index, *value)) {
            const double standard = DialogValues{}.constants.at(std::size_t(index));
            refused << QStringLiteral("Line %1 holds %2 for %3; the standard value %4 is used.")
                           .arg(number)
                           .arg(field->text.trimmed(), constantName(index), numberText(standard));
            value = standard;
        }
        return value;
    };

    if (!whole(1) || !whole(2))
        return false;
    if (!line(3))
        return false;
    Globals::InvalidColor = unconverted(*line(3));
    if (!line(4))
        return false;
    Globals::SelSubsetColor = unconverted(*line(4));
    const auto openThermo = whole(5);
    if (!openThermo)
        return false;
    Globals::OpenThermoAtStart = *openThermo;
    for (int number = 6; number <= 11; ++number)
        if (!line(number))
            return false;

    const auto rGasJ = decimal(12);
    if (!rGasJ)
        return false;
    Globals::RGasJ = *rGasJ;
    const auto rGasCal = decimal(13);
    if (!rGasCal)
        return false;
    Globals::RGasCal = *rGasCal;
    const auto avogadro = decimal(14);
    if (!avogadro)
        return false;
    Globals::AvogadroNumber = *avogadro;
    const auto boltzmann = decimal(15, 1E7);
    if (!boltzmann)
        return false;
    Globals::BoltzmannCgs = *boltzmann * 1E7;
    const auto atm = decimal(16, 1E4);
    if (!atm)
        return false;
    Globals::AtmCgs = *atm * 1E4;

    const auto backColor = whole(17);
    if (!backColor)
        return false;
    // A colour the window refuses is not kept, so the colour that stands stays usable.
    if (!isColour(*backColor) || (applyBackColor && !applyBackColor(*backColor)))
        return false;
    Globals::MainBackColor = *backColor;

    Globals::ElectronMass = 0.00054858;
    Globals::ConcUnits = 0;
    if (note && !refused.isEmpty())
        *note = QStringLiteral("Invalid physical constant value in the 'OPTIONS.txt' file. ") +
                refused.join(QLatin1Char(' ')) + QStringLiteral(" Use the OPTIONS window to set correct values.");
    return true;
}

OptionsFile::DialogValues OptionsFile::readForDialog(const QString &path) {
    DialogValues values;
    QStringList lines;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        lines = LineEnds::lines(QString::fromUtf8(file.readAll()));

    // The one field of a line, or nothing when the line is missing or holds more than one.
    auto field = [&](int number) -> std::optional<FieldReader::Field> {
        if (number > lines.size())
            return std::nullopt;
        QList<FieldReader::Field> fields;
        try {
            fields = FieldReader::parse(lines[number - 1].toUtf8());
        } catch (const QuorvelError &) {
            return std::nullopt; // a damaged line takes the standard value, as any unreadable one
        }
        if (fields.size() != 1)
            return std::nullopt;
        return fields.first();
    };
    auto whole = [&](int number, long &target, bool colour = false) {
        const auto f = field(number);
        const auto value = f && !f->quoted ? FieldReader::wholeNumber(*f) : std::nullopt;
        if (value && (!colour || isColour(*value)))
            target = *value;
        else
            values.standardLines.append(number);
    };
    whole(1, values.line1);
    whole(2, values.line2);
    whole(3, values.InvalidColor, true);
    whole(4, values.SelSubsetColor, true);
    whole(5, values.OpenThermoAtStart);
    whole(11, values.line11);
    for (int i = 0; i < 5; ++i) {
        const auto f = field(12 + i);
        const auto value = f && !f->quoted ? FieldReader::decimalNumber(*f) : std::nullopt;
        if (value)
            values.constants[i] = *value;
        else
            values.standardLines.append(12 + i);
    }
    whole(17, values.MainBackColor, true);
    std::sort(values.standardLines.begin(), values.standardLines.end());
    return values;
}

QString OptionsFile::numberText(double value) {
    return QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest).toUpper();
}

QByteArray OptionsFile::dialogFileBytes(const DialogValues &values) {
    QStringList lines;
    lines << QString::number(values.line1) << QString::number(values.line2)
          << QString::number(values.InvalidColor) << QString::number(values.SelSubsetColor)
          << QStringLiteral("1");
    for (int line = 6; line <= 10; ++line)
        lines << QStringLiteral("\"\"");
    lines << QString::number(values.line11);
    for (double constant : values.constants)
        lines << numberText(constant);
    lines << QString::number(values.MainBackColor);
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

void OptionsFile::writeForDialog(const QString &path, const DialogValues &values) {
    if (const QString reason = CheckedWrite::replace(path, dialogFileBytes(values)); !reason.isEmpty())
        throw QuorvelError(QStringLiteral("The file '%1' cannot be written: %2").arg(path, reason));
}
