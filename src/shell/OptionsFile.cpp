#include "shell/OptionsFile.h"

#include "common/Globals.h"
#include "shell/FieldReader.h"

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

bool OptionsFile::readStartUp(const QString &path, const std::function<bool(long)> &applyBackColor) {
    QList<FieldReader::Field> fields;
    try {
        fields = FieldReader::readFile(path);
    } catch (const std::exception &) {
        return false;
    }
    auto line = [&](int number) -> const FieldReader::Field * {
        return number <= fields.size() ? &fields[number - 1] : nullptr;
    };
    auto whole = [&](int number) -> std::optional<long> {
        const auto *field = line(number);
        return field ? FieldReader::wholeNumber(*field) : std::nullopt;
    };
    auto decimal = [&](int number) -> std::optional<double> {
        const auto *field = line(number);
        return field ? FieldReader::decimalNumber(*field) : std::nullopt;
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
    const auto boltzmann = decimal(15);
    if (!boltzmann || !std::isfinite(*boltzmann * 1E7))
        return false;
    Globals::BoltzmannCgs = *boltzmann * 1E7;
    const auto atm = decimal(16);
    if (!atm || !std::isfinite(*atm * 1E4))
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
    return true;
}
