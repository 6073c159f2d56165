#include "textio/MechanismDocument.h"

#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "common/text/Masks.h"
#include "common/widgets/OutputFiles.h"
#include "common/widgets/Prompt.h"
#include "textio/CoefficientFormat.h"
#include "thermo/ElementSlots.h"
#include "thermo/ThermoDatabase.h"

#include <QLocale>
#include <QSet>
#include <algorithm>
#include <map>

namespace {

const QString CrLf = QStringLiteral("\r\n");
constexpr int LineWidth = 80;

QString temperatureField(double value) {
    return Masks::format(value, QStringLiteral("0.000")).rightJustified(10, QLatin1Char(' '));
}

} // namespace

QString MechanismDocument::firstLine(const QDateTime &written) {
    return QStringLiteral("!QUORVEL").leftJustified(14, QLatin1Char(' ')) +
           Masks::formatDate(written.date(), QStringLiteral("mmm d yyyy")) + QStringLiteral("  ") +
           QLocale::c().toString(written.time(), QStringLiteral("HH:mm:ss")) + QStringLiteral("  ");
}

QStringList MechanismDocument::speciesLines(const QString &speciesList) {
    QStringList lines;
    QString rest = speciesList.trimmed();
    while (!rest.isEmpty()) {
        if (rest.size() < LineWidth) {
            lines.append(rest.trimmed());
            break;
        }
        const QString head = rest.left(LineWidth);
        const qsizetype blank = head.lastIndexOf(QLatin1Char(' '));
        if (blank < 0) {
            lines.append(head);
            rest = rest.mid(LineWidth);
        } else {
            lines.append(head.left(blank + 1).trimmed());
            rest = rest.mid(blank + 1);
        }
        rest = rest.trimmed();
    }
    return lines;
}

QString MechanismDocument::temperatureLine(const std::vector<TrmRecord> &species) {
    std::optional<double> lowest, highest;
    std::map<double, int> commons;
    for (const TrmRecord &s : species) {
        if (s.Tmin && *s.Tmin > 0)
            lowest = lowest ? std::min(*lowest, *s.Tmin) : *s.Tmin;
        if (s.Tmax && *s.Tmax > 0)
            highest = highest ? std::max(*highest, *s.Tmax) : *s.Tmax;
        if (s.Tbound && *s.Tbound > 0)
            ++commons[*s.Tbound];
    }
    double common = 1000;
    int most = 0;
    for (const auto &[value, count] : commons) // ascending: the lower value wins a tie
        if (count > most) {
            most = count;
            common = value;
        }
    return temperatureField(lowest.value_or(300)) + temperatureField(common) +
           temperatureField(highest.value_or(5000));
}

QStringList MechanismDocument::headLines(const Header &header, const ThermoTextWriter::Output &records,
                                         const std::vector<TrmRecord> &written,
                                         const ElementSlots &elementSlots) {
    QStringList lines;
    lines.append(firstLine(header.written));
    lines.append(QStringLiteral("!Document: WINDOWS text file in CHEMKIN format."));
    lines.append(QStringLiteral("!Reaction DataBase: ") + header.reactionPath);
    if (header.withThermo)
        lines.append(QStringLiteral("!Thermodynamic DataBase: ") + header.thermoPath);
    for (const QString &line : header.leftOut)
        lines.append(QStringLiteral("!") + line);
    lines.append(QStringLiteral("!"));

    lines.append(QStringLiteral("ELEMENTS"));
    // The electron (slot 0) is no element of the list: an ion's record carries it as "E".
    for (int slot = 1; slot < ElementSlots::SlotCount; ++slot) {
        if (records.useCounts[slot] <= 0)
            continue;
        // The weight with every digit the table holds.
        const QString shown = CoefficientFormat::exactText(elementSlots.ElemWeights[slot]);
        lines.append((elementSlots.ElemSymbols[slot] + QStringLiteral(" / ") + shown + QStringLiteral(" /"))
                         .trimmed());
    }
    lines.append(QStringLiteral("END"));

    lines.append(QStringLiteral("!Species ") + QString::number(records.written + records.refusals.size()));
    lines.append(QStringLiteral("SPECIES"));
    lines.append(speciesLines(records.speciesList));
    lines.append(QStringLiteral("END"));

    if (header.withThermo) {
        lines.append(QStringLiteral("THERMO"));
        lines.append(temperatureLine(written));
        QString text = records.text;
        if (text.endsWith(CrLf))
            text.chop(CrLf.size());
        if (!text.isEmpty())
            lines.append(text.split(CrLf));
        lines.append(QStringLiteral("END"));
    }
    return lines;
}

bool MechanismDocument::WriteThermoDocument(const QString &path, const QString &DBstring,
                                            const QString &leftOut) {
    return ErrorTrap::run("Mod4#005. ", [&] {
        const QString thermoPath = Globals::ThermoPath;
        const ThermoTextWriter::Output records = ThermoTextWriter::writeMarked(
            thermoPath, ThermoTextWriter::Mode::Document, Globals::ThermoTextComments, true);
        for (const QString &message : records.refusals)
            Prompt::msgBox(message, Prompt::OKOnly, Prompt::Exclamation, Prompt::Title);
        if (records.written == 0 && records.refusals.isEmpty())
            return;

        const ThermoDatabase database(thermoPath);
        const QSet<qint64> refused(records.refusedRows.cbegin(), records.refusedRows.cend());
        std::vector<TrmRecord> written;
        for (const ThermoDatabase::StoredRow &row :
             database.loadRows(QStringLiteral("SELECT * FROM [Trm] WHERE TDB = 1 ORDER BY Species;")))
            if (!refused.contains(row.rowid))
                written.push_back(row.record);

        Header header;
        header.written = QDateTime::currentDateTime();
        header.reactionPath = DBstring;
        header.thermoPath = thermoPath;
        header.withThermo = Globals::ChemkinThermoCreate == 1;
        if (!leftOut.isEmpty())
            for (const QString &line : leftOut.split(QLatin1Char('\n')))
                // A line break typed in an equation stays within its comment line.
                header.leftOut.append(QString(line).replace(QLatin1Char('\r'), QLatin1Char(' ')));
        const QStringList lines = headLines(header, records, written, database.readElements().elementSlots);

        if (const QString reason = OutputFiles::replaceWhole(path, (lines.join(CrLf) + CrLf).toUtf8());
            !reason.isEmpty())
            throw QuorvelError(QStringLiteral("The file '%1' cannot be written: %2.").arg(path, reason));
    });
}
