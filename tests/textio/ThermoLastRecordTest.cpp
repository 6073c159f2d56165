// Every record of the published THERMO files pasted as the last record of a text: however the text
// ends after it, the record reads as it reads in the middle of a text. The end of a selection is no
// end of a number unless it stops inside one.

#include "support/TempProgram.h"
#include "textio/ThermoTextReader.h"
#include "thermo/ElementSlots.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The elements the two files' records hold (NE in one n-heptane record), in slots 1 to 7.
ElementSlots publishedElements() {
    const QStringList symbols = {"O", "H", "C", "N", "AR", "HE", "NE"};
    const QList<double> weights = {15.9994, 1.00794, 12.011, 14.0067, 39.948, 4.0026, 20.1797};
    QList<QVariantList> elements;
    for (int i = 0; i < 10; ++i)
        elements.append(
            {i + 1, i < symbols.size() ? symbols[i] : QString(), i < symbols.size() ? weights[i] : 0.0, 0});
    return ElementSlots::fromElementsRows(elements);
}

// The records of a published file: each its four lines as the file holds them (text after column
// 80 included), without their line ends.
QList<QStringList> publishedRecords(const QString &file) {
    const QStringList lines =
        QString::fromLatin1(TempProgram::readAll(TempProgram::publishedData(file))).remove('\r').split('\n');
    QList<QStringList> records;
    for (qsizetype i = 0; i + 3 < lines.size(); ++i)
        if (lines[i].size() >= 80 && lines[i][79] == '1') {
            records.append(lines.mid(i, 4));
            i += 3;
        }
    return records;
}

// What the paste makes of a record: stored (with its name), omitted, or its fault.
QString outcome(const ThermoTextReader::Record &record) {
    switch (record.kind) {
    case ThermoTextReader::Record::Stored:
        return QStringLiteral("stored ") + record.species.Species.value_or(QString());
    case ThermoTextReader::Record::Omitted:
        return QStringLiteral("omitted ") + record.name;
    default:
        return QStringLiteral("refused: ") + record.message;
    }
}

bool sameReading(const ThermoTextReader::Record &a, const ThermoTextReader::Record &b) {
    return a.kind == b.kind && a.message == b.message && a.name == b.name && a.species == b.species;
}

} // namespace

TEST(ThermoLastRecord, EveryPublishedRecordReadsAsInTheMiddleOfATextWhateverEndsTheText) {
    const ElementSlots elements = publishedElements();
    const auto read = [&elements](const QString &text) {
        return ThermoTextReader::parse(ThermoTextReader::readText(text, true), {}, elements).records;
    };
    // Line 4 of the record and what follows it up to the end of the text. A selection may stop at
    // the end of the last number, leaving columns 61 to 80 out.
    const auto lastNumber = [](const QString &line4) {
        QString cut = line4.left(75);
        while (cut.endsWith(' '))
            cut.chop(1);
        return cut;
    };
    const struct {
        const char *what;
        std::function<QString(const QString &)> end;
    } endings[] = {
        {"CR LF", [](const QString &l) { return l + "\r\n"; }},
        {"LF", [](const QString &l) { return l + "\n"; }},
        {"CR", [](const QString &l) { return l + "\r"; }},
        {"no line end", [](const QString &l) { return l; }},
        {"blanks, no line end", [](const QString &l) { return l + "   "; }},
        {"the end of its last number", lastNumber},
        {"the end of its last number, then CR LF", [&](const QString &l) { return lastNumber(l) + "\r\n"; }},
        {"the end of its last number, then a no-break space",
         [&](const QString &l) { return lastNumber(l) + QChar(0x00A0); }},
    };
    const struct {
        const char *file;
        qsizetype records;
    } files[] = {{"gri30/thermo30.dat", 53}, {"nheptane/n_heptane_v3.1_therm.dat.txt", 1527}};
    // Each record as published, and with a short value in columns 62 to 64 of its line 4, as files
    // that give uncertainties write them: a selection that stops at the end of that value stops
    // where the record's lines 2 and 3 hold the beginning of their last number.
    const struct {
        const char *what;
        std::function<QStringList(QStringList)> record;
    } variants[] = {
        {"as published", [](QStringList r) { return r; }},
        {"with '1.2' from column 62",
         [](QStringList r) {
             r[3] = r[3].left(60) + QStringLiteral(" 1.2").leftJustified(19, ' ') + r[3].mid(79);
             return r;
         }},
    };
    QStringList differ, notStored;
    for (const auto &variant : variants) {
        for (const auto &f : files) {
            const QString file = QString::fromUtf8(f.file);
            QList<QStringList> records = publishedRecords(file);
            ASSERT_EQ(records.size(), f.records) << f.file;
            for (QStringList &record : records)
                record = variant.record(record);
            for (qsizetype r = 0; r < records.size(); ++r) {
                // After the record before it (the first after the second); in the middle of a text,
                // the next record follows.
                const QStringList &before = records[r == 0 ? 1 : r - 1];
                const QString head = (before + records[r].mid(0, 3)).join("\r\n") + "\r\n";
                const QStringList &after = records[r == 0 ? 2 : (r + 1) % records.size()];
                const std::vector<ThermoTextReader::Record> middle =
                    read(head + records[r][3] + "\r\n" + after.join("\r\n") + "\r\n");
                ASSERT_EQ(middle.size(), 3u);
                const QString name =
                    QStringLiteral("%1 record %2 (%3) %4")
                        .arg(file)
                        .arg(r + 1)
                        .arg(records[r][0].left(18).trimmed(), QString::fromUtf8(variant.what));
                if (middle[1].kind != ThermoTextReader::Record::Stored)
                    notStored << name + QStringLiteral(": ") + outcome(middle[1]);
                for (const auto &ending : endings) {
                    const std::vector<ThermoTextReader::Record> last = read(head + ending.end(records[r][3]));
                    if (last.size() != 2)
                        differ << name + QStringLiteral(", %1: %2 records").arg(ending.what).arg(last.size());
                    else if (!sameReading(last[1], middle[1]))
                        differ << name + QStringLiteral(", %1: %2").arg(ending.what, outcome(last[1]));
                }
            }
        }
    }
    EXPECT_EQ(differ.mid(0, 20).join('\n').toStdString(), "") << differ.size() << " readings differ";
    // The one record the file itself gives wrongly, in the middle as at the end: its phase letter G
    // stands one column to the left, in the fourth element field.
    const QString wrong = QStringLiteral("nheptane/n_heptane_v3.1_therm.dat.txt record 1451 (C6H5C2H2) %1: "
                                         "refused: Elemental content, positive integers are required.");
    EXPECT_EQ(notStored, QStringList({wrong.arg("as published"), wrong.arg("with '1.2' from column 62")}));
}
