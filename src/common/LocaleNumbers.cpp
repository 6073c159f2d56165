#include "common/LocaleNumbers.h"

#include "common/MousePointer.h"

#include <QLocale>
#include <clocale>

void Module1::UseCNumberLocale() {
    QLocale::setDefault(QLocale::c());
    // QApplication has set the C library to the user's locale; strtod and printf must not
    // read or write a decimal comma.
    std::setlocale(LC_NUMERIC, "C");
}

QString Module1::CheckNumberFormat() {
    // Written as the program would write a number in its own number locale: its decimal
    // symbol and negative sign, no grouping, 15 significant digits.
    const double x = 1234567890.0 / 7.0 - 1234567890.0;
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString s = locale.toString(x, 'g', 15).trimmed();
    QString complaint;
    if (s.contains(QLatin1Char(',')))
        complaint =
            QStringLiteral("Decimal symbol of the number format isn't recognized; Quorvel requires the "
                           "point as the decimal symbol.");
    else if (!s.startsWith(QLatin1Char('-')))
        complaint =
            QStringLiteral("Negative sign of the number format isn't recognized; set the ' - ' symbol as "
                           "negative sign.");
    else if (s.count(QLatin1Char('.')) >= 2)
        complaint =
            QStringLiteral("In the number format, the digit grouping is used; delete this format feature.");
    if (complaint.isEmpty())
        return complaint;
    MousePointer::normal();
    return complaint +
           QStringLiteral(" The next message contains an information about setting the number format.");
}
