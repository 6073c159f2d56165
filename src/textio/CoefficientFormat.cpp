#include "textio/CoefficientFormat.h"

#include "common/state/ErrorTrap.h"
#include "common/text/Masks.h"

#include <QLocale>
#include <cmath>

QString CoefficientFormat::format(double value) {
    const double a = std::fabs(value);
    if (a == 0)
        return Masks::format(value, QStringLiteral("0"));
    QString mask;
    if (a < 0.0001)
        mask = QStringLiteral("0.##E+00");
    else if (a < 10)
        mask = QStringLiteral("0.#####");
    else if (a < 100)
        mask = QStringLiteral("0.###");
    else if (a < 1000)
        mask = QStringLiteral("0.##");
    else if (a < 1000000)
        mask = QStringLiteral("0.#");
    else if (a < 100000000)
        mask = QStringLiteral("0");
    else
        mask = QStringLiteral("0.##E+00");
    // The whole-number test looks at the value, not at the rounded text (5.999999 stays "6.").
    if (a >= 1 && a <= 1000000 && a - std::floor(a) <= a * 1e-10)
        mask = QStringLiteral("0");
    return Masks::format(value, mask);
}

QString CoefficientFormat::exactText(double value) {
    const QString shown = format(value);
    bool ok = false;
    if (Masks::toDouble(shown, &ok) == value && ok)
        return shown;
    const double a = std::fabs(value);
    const bool scientific = a < 0.0001 || a >= 100000000;
    return QString::number(value, scientific ? 'E' : 'f', QLocale::FloatingPointShortest);
}

QString CoefficientFormat::FormatCoefficient(QVariant &value) {
    if (value.isNull() || !value.isValid())
        return QString();
    if (value.typeId() == QMetaType::QString && value.toString().isEmpty())
        return value.toString();
    QString text;
    ErrorTrap::run("Mod4#008. ", [&] {
        bool ok = false;
        double number = 0;
        if (value.typeId() == QMetaType::QString) {
            number = Masks::toDouble(value.toString(), &ok);
        } else {
            number = value.toDouble(&ok);
            ok = ok && std::isfinite(number);
        }
        if (!ok)
            throw QuorvelError(QStringLiteral("Type mismatch"));
        text = format(number);
        value = text;
    });
    return text;
}
