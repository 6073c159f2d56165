/*
 * Reads and writes the 17-line options file. read splits the file into lines and keeps one parsed
 * field per line, recording the first line that fails. readStartUp walks that reading in line
 * order, storing settings in Globals until a line fails, while readForDialog takes each line alone
 * with the standard value as fallback. dialogFileBytes and writeForDialog write the dialog's
 * values back as a whole file. The five physical constants are checked against the standard values
 * of a fresh DialogValues through usableConstant.
 */
#include "shell/OptionsFile.h"

#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/text/LineEnds.h"
#include "common/text/QuotedText.h"
#include "common/widgets/OutputFiles.h"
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

// Accepts only 0 to 0xFFFFFF, the three colour bytes; a negative value or one with a higher byte
// set is no colour.
bool OptionsFile::isColour(long value) { return value >= 0 && value <= 0xFFFFFF; }

// The standard value comes from a fresh DialogValues, so index must be 0 to 4. Example for index
// 0: the band is 0.02 × 8.314462618 ≈ 0.166, so 8.3 is usable and 8.0 is not; zero, negatives, NaN
// and infinities never are.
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

OptionsFile::Reading OptionsFile::read(const QString &path) {
    Reading reading;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reading.faultLine = 1;
        reading.fault = QStringLiteral("File not found: ") + path;
        return reading;
    }
    // Each of the 17 lines on its own, so that what follows them (a note a user keeps) is never
    // read, and a damaged line costs that line alone.
    const QStringList lines = LineEnds::lines(QString::fromUtf8(file.readAll()));
    for (int number = 1; number <= LineCount; ++number) {
        // In a file shorter than 17 lines each missing line stays empty, but only the first
        // problem of the file is recorded, so an earlier damaged line keeps its own message.
        if (number > lines.size()) {
            if (!reading.faultLine) {
                reading.faultLine = number;
                reading.fault = lines.isEmpty() ? QStringLiteral("Line 1 is missing: the file is empty.")
                                                : QStringLiteral("Line %1 is missing: the file ends after line %2.")
                                                      .arg(number)
                                                      .arg(lines.size());
            }
            continue;
        }
        QString problem;
        // parseLine raises QuorvelError for a damaged line, and its description becomes the
        // problem of that line.
        try {
            const QList<FieldReader::Field> fields = FieldReader::parseLine(lines[number - 1], number);
            // One value a line: a line of two would move every later value to the line after its own.
            if (fields.size() == 1) {
                reading.lines[std::size_t(number - 1)] = fields.first();
                continue;
            }
            problem = QStringLiteral("Line %1 holds more than one value.").arg(number);
        } catch (const QuorvelError &e) {
            problem = e.description();
        }
        // Later problems still leave their lines empty but never replace the first fault.
        if (!reading.faultLine) {
            reading.faultLine = number;
            reading.fault = problem;
        }
    }
    return reading;
}

// Null for a number outside 1 to 17 and for a line that holds no field.
const FieldReader::Field *OptionsFile::Reading::line(int number) const {
    if (number < 1 || number > LineCount)
        return nullptr;
    const auto &field = lines[std::size_t(number - 1)];
    return field ? &*field : nullptr;
}

std::optional<long> OptionsFile::Reading::whole(int number) const {
    const FieldReader::Field *field = line(number);
    return field ? FieldReader::wholeNumber(*field) : std::nullopt;
}

std::optional<double> OptionsFile::Reading::decimal(int number) const {
    const FieldReader::Field *field = line(number);
    return field ? FieldReader::decimalNumber(*field) : std::nullopt;
}

// A whole number outside the colour range counts as no value.
std::optional<long> OptionsFile::Reading::colour(int number) const {
    const auto value = whole(number);
    return value && isColour(*value) ? value : std::nullopt;
}

bool OptionsFile::readStartUp(const QString &path, const std::function<bool(long)> &applyBackColor,
                              QString *note, QString *fault) {
    // Both outputs are emptied first, so a caller that reuses them never sees a message from an
    // earlier read.
    if (note)
        note->clear();
    if (fault)
        fault->clear();
    const Reading reading = read(path);
    auto line = [&](int number) { return reading.line(number); };
    // The settings are taken in line order up to the first line that cannot be read. The message
    // names that line and what it holds, so that the user finds it in the file; kind: the value
    // the line takes.
    auto fail = [&](int number, const char *kind) {
        // Always returns false, so a caller can end with return fail(...); without a fault pointer
        // it does nothing else.
        const FieldReader::Field *field = line(number);
        if (!fault)
            return false;
        // The reading's own fault is preferred when it concerns this line, since it says why the
        // line is empty (missing, damaged or several values); otherwise the message tells an
        // absent line, a blank one and one of the wrong kind apart.
        if (number == reading.faultLine && !reading.fault.isEmpty())
            *fault = reading.fault;
        else if (!field)
            *fault = QStringLiteral("Line %1 cannot be read.").arg(number);
        else if (!field->quoted && field->text.trimmed().isEmpty())
            *fault = QStringLiteral("Line %1 is blank; it should hold %2.").arg(number).arg(QLatin1String(kind));
        else
            *fault = QStringLiteral("Line %1 holds '%2', which is not %3.")
                         .arg(number)
                         .arg(QuotedText::clipped(field->quoted ? QLatin1Char('"') + field->text + QLatin1Char('"')
                                                                : field->text.trimmed()),
                              QLatin1String(kind));
        return false;
    };
    const char *const wholeNumber = "a whole number";
    const char *const anyValue = "a value";
    const char *const colour = "a colour (a whole number from 0 to 16777215)";
    // A constant that cannot be right gives way to its standard value, and the user is told.
    QStringList refused;
    // Line 12 to 16 as the program takes it: scale is the factor to the program's unit. Nothing
    // when the line fails, fault then naming it: no decimal number, or a product that overflows.
    auto decimal = [&](int number, double scale = 1) -> std::optional<double> {
        std::optional<double> value = reading.decimal(number);
        if (!value) {
            fail(number, "a decimal number");
            return std::nullopt;
        }
        // The check uses the scaled value, so a Boltzmann value that fits as read but overflows
        // once multiplied by 1E7 fails here instead of storing an infinity.
        if (!std::isfinite(*value * scale)) {
            if (fault)
                *fault = QStringLiteral("Line %1 holds '%2', a number too large for the program to use.")
                             .arg(number)
                             .arg(QuotedText::clipped(line(number)->text.trimmed()));
            return std::nullopt;
        }
        const int index = number - 12;
        if (!usableConstant(index, *value)) {
            const double standard = DialogValues{}.constants.at(std::size_t(index));
            refused << QStringLiteral("Line %1 holds %2 for %3; the standard value %4 is used.")
                           .arg(number)
                           .arg(QuotedText::clipped(line(number)->text.trimmed()), constantName(index),
                                numberText(standard));
            value = standard;
        }
        return value;
    };

    if (!reading.whole(1))
        return fail(1, wholeNumber);
    if (!reading.whole(2))
        return fail(2, wholeNumber);
    if (!line(3))
        return fail(3, anyValue);
    Globals::InvalidColor = unconverted(*line(3));
    if (!line(4))
        return fail(4, anyValue);
    Globals::SelSubsetColor = unconverted(*line(4));
    const auto openThermo = reading.whole(5);
    if (!openThermo)
        return fail(5, wholeNumber);
    Globals::OpenThermoAtStart = *openThermo;
    for (int number = 6; number <= 11; ++number)
        if (!line(number))
            return fail(number, anyValue);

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
    // The file holds Boltzmann in J/K and the atmosphere in kPa; 1E7 turns joules into ergs and
    // 1E4 turns kPa into dyn/cm², the units of the Cgs variables.
    const auto boltzmann = decimal(15, 1E7);
    if (!boltzmann)
        return false;
    Globals::BoltzmannCgs = *boltzmann * 1E7;
    const auto atm = decimal(16, 1E4);
    if (!atm)
        return false;
    Globals::AtmCgs = *atm * 1E4;

    const auto backColor = reading.whole(17);
    if (!backColor || !isColour(*backColor))
        return fail(17, colour);
    // A colour the window refuses is not kept, so the colour that stands stays usable.
    if (applyBackColor && !applyBackColor(*backColor)) {
        if (fault)
            *fault = QStringLiteral("Line 17 holds '%1', a colour the main window does not take.")
                         .arg(QuotedText::clipped(line(17)->text.trimmed()));
        return false;
    }
    Globals::MainBackColor = *backColor;

    // Reached only when all 17 lines were taken; the electron mass is fixed, not read from the
    // file.
    Globals::ElectronMass = 0.00054858;
    // The note is set only on success, so a failure after a refused constant leaves it empty.
    if (note && !refused.isEmpty())
        *note = QStringLiteral("Invalid physical constant value in the 'OPTIONS.txt' file. ") +
                refused.join(QLatin1Char(' ')) + QStringLiteral(" Use the OPTIONS window to set correct values.");
    return true;
}

OptionsFile::DialogValues OptionsFile::readForDialog(const QString &path) {
    DialogValues values;
    const Reading reading = read(path);
    auto take = [&](int number, long &target, std::optional<long> value) {
        if (value)
            target = *value;
        else
            values.standardLines.append(number);
    };
    take(1, values.line1, reading.whole(1));
    take(2, values.line2, reading.whole(2));
    take(3, values.InvalidColor, reading.colour(3));
    take(4, values.SelSubsetColor, reading.colour(4));
    take(5, values.OpenThermoAtStart, reading.whole(5));
    take(11, values.line11, reading.whole(11));
    // The constants are taken as read, without usableConstant, so a value far from its standard
    // shows in the dialog and is refused only by the dialog's own check on OK.
    for (int i = 0; i < 5; ++i) {
        if (const auto value = reading.decimal(12 + i))
            values.constants[std::size_t(i)] = *value;
        else
            values.standardLines.append(12 + i);
    }
    take(17, values.MainBackColor, reading.colour(17));
    std::sort(values.standardLines.begin(), values.standardLines.end());
    return values;
}

// Example: 6.02214076E+23 gives the 'g' text 6.02214076e+23, upper-cased to 6.02214076E+23, and
// 101.325 stays 101.325; the C locale keeps the point whatever the user's locale is.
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
    // Stored as UTF-8, the encoding read decodes with.
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

void OptionsFile::writeForDialog(const QString &path, const DialogValues &values) {
    // replaceWhole returns an empty reason on success; any other reason becomes a QuorvelError
    // that names the path.
    if (const QString reason = OutputFiles::replaceWhole(path, dialogFileBytes(values)); !reason.isEmpty())
        throw QuorvelError(QStringLiteral("The file '%1' cannot be written: %2").arg(path, reason));
}
