// A reader that meets a marker, a damaged line or a value where its format puts none reads on as
// the format allows or refuses, naming the line: it never keeps the part before and drops the
// rest without a word. One row for each way the chart file, "OPTIONS.txt" and "THERMOPath.txt"
// readers once did. A text that stops short, as a selection does, keeps no number the end of the
// text cut: the THERMO paste refuses the record whose line 4 it cuts.

#include "charts/ChartFile.h"
#include "charts/ChartModel.h"
#include "common/state/ErrorTrap.h"
#include "shell/OptionsFile.h"
#include "shell/ThermoPathFile.h"
#include "support/GriThermo.h"
#include "support/TempProgram.h"
#include "textio/ThermoTextReader.h"
#include "thermo/ElementSlots.h"

#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The 17 lines of a settings file as the options dialog writes them.
QList<QByteArray> optionLines() {
    return {"0",      "0",    "255", "16711680",    "1",        "\"\"",           "\"\"",         "\"\"",
            "\"\"",   "\"\"", "0",   "8.314462618", "1.987204", "6.02214076E+23", "1.380649E-23", "101.325",
            "2113664"};
}

QByteArray options(int line, const QByteArray &value) {
    QList<QByteArray> lines = optionLines();
    if (line > lines.size())
        lines << value;
    else
        lines[line - 1] = value;
    return lines.join("\r\n") + "\r\n";
}

// What each reader makes of the bytes: its refusal, or what it read.
QString chart(const QByteArray &bytes) {
    try {
        const ChartModel chart = ChartFile::read(bytes);
        return QStringLiteral("read, annotation 5 \"%1\"").arg(chart.GraphAnnotation(5).text);
    } catch (const QuorvelError &e) {
        return e.description();
    }
}

QString optionsFile(const QByteArray &bytes) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("OPTIONS.txt"));
    TempProgram::writeAll(path, bytes);
    QString fault;
    const bool read = OptionsFile::readStartUp(path, [](long) { return true; }, nullptr, &fault);
    return read ? QStringLiteral("read") : QStringLiteral("refused: ") + fault;
}

QString thermoPath(const QByteArray &bytes) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("THERMOPath.txt"));
    TempProgram::writeAll(path, bytes);
    try {
        return QStringLiteral("read \"%1\"").arg(ThermoPathFile::read(path));
    } catch (const QuorvelError &e) {
        return e.description();
    }
}

// The THERMO paste's reading of a text, into a database with the elements of GRI-Mech: how many
// records before the last were stored, and the last record's numbers A14 and A15 or its fault.
QString thermoText(const QByteArray &bytes) {
    QList<QVariantList> elements;
    for (int i = 0; i < 10; ++i)
        elements.append({i + 1, i < 5 ? GriSymbols[i] : QString(), i < 5 ? GriWeights[i] : 0.0, 0});
    const ThermoTextReader::Result read =
        ThermoTextReader::parse(ThermoTextReader::readText(QString::fromLatin1(bytes), true), {},
                                ElementSlots::fromElementsRows(elements));
    if (read.records.empty())
        return QStringLiteral("no record");
    using Record = ThermoTextReader::Record;
    const auto before = std::count_if(read.records.cbegin(), read.records.cend() - 1,
                                      [](const Record &r) { return r.kind == Record::Stored; });
    const Record &last = read.records.back();
    return QStringLiteral("%1 of %2 stored; ").arg(before).arg(read.records.size() - 1) +
           (last.kind == Record::Stored ? QStringLiteral("%1 stored, A14 %2, A15 %3")
                                              .arg(last.species.Species.value_or(QString()))
                                              .arg(last.species.A14.value_or(-1), 0, 'g', 9)
                                              .arg(last.species.A15.value_or(-1), 0, 'g', 9)
                                        : QStringLiteral("refused: ") + last.message);
}

TEST(StopShort, EveryReaderReadsOnOrNamesTheLine) {
    const QByteArray chartHead = "QUORVEL-CHART 1.9\r\nSubsets 0\r\nPoints 0\r\n";
    // thermo30.dat selected from its start into H2's line 4, its fourth record:
    // " 2.01572094E-08-7.37611761E-12-9.17935173E+02 6.83010238E-01                   4".
    const QByteArray thermo =
        TempProgram::readAll(TempProgram::publishedData(QStringLiteral("gri30/thermo30.dat")));
    const qsizetype a14 = thermo.indexOf("6.83010238E-01");
    const QByteArray line4 = thermo.mid(a14 - 46, 80);
    const auto upTo = [&](qsizetype at) { return thermo.left(a14 + at); };
    // The record as the THERMO window copies it, A15 in columns 61 to 75.
    const QByteArray copied = thermo.left(a14 + 14) + " 1.00000000E+00    4";
    const struct {
        const char *member;
        std::function<QString(const QByteArray &)> reader;
        QByteArray bytes;
        QString result;
    } cases[] = {
        // A file of a later minor version may hold entries this one does not know; a line that names
        // no entry is damage, not one of them.
        {"chart, damaged entry line in a later version", chart,
         chartHead + "GraphAnnotation(5 \"peak\" 1 2 0 0\r\nEND\r\n",
         "Line 4: unknown entry 'GraphAnnotation(5'."},
        {"chart, unknown entry of a later version", chart,
         chartHead + "GraphShadows 2\r\nGraphAnnotation(5) \"peak\" 1 2 0 0\r\nEND\r\n", "read, annotation 5 \"peak\""},
        // Lines after the 17th are a user's notes: not read.
        {"OPTIONS.txt, a value after line 17", optionsFile, options(18, "\"an 18th line\""), "read"},
        {"OPTIONS.txt, blank lines after line 17", optionsFile, options(18, "  ") + "\r\n\r\n", "read"},
        {"OPTIONS.txt, two values on the last line", optionsFile, options(17, "2113664, 5"),
         "refused: Line 17 holds more than one value."},
        {"OPTIONS.txt, two values on a reserved line", optionsFile, options(6, "\"\",\"\""),
         "refused: Line 6 holds more than one value."},
        {"OPTIONS.txt, text not closed", optionsFile, options(8, "\"abc"),
         "refused: Line 8: the text '\"abc' is not closed by a double quote."},
        {"OPTIONS.txt, words after the closing quote", optionsFile, options(3, "\"pink\"red"),
         "refused: Line 3: 'red' follows the closing double quote of a text."},
        // The file's one value is the path; what follows it is not read.
        {"THERMOPath.txt, a second path", thermoPath, "\"/data/a.mdb\"\r\n\"/data/b.mdb\"\r\n",
         "read \"/data/a.mdb\""},
        // A path typed without quotes is its whole line, commas and all.
        {"THERMOPath.txt, a path without quotes holding a comma", thermoPath, "/data/a.mdb, /data/b.mdb\r\n",
         "read \"/data/a.mdb, /data/b.mdb\""},
        {"THERMOPath.txt, path not closed", thermoPath, "\"/data/a.mdb\r\n",
         "The file 'THERMOPath.txt' cannot be read. Line 1: the path '/data/a.mdb' is not closed by a double "
         "quote."},
        {"THERMOPath.txt, words after the path", thermoPath, "\"/data/a.mdb\" old\r\n",
         "The file 'THERMOPath.txt' cannot be read. Line 1: 'old' follows the closing double quote of the path."},
        {"THERMOPath.txt, blank lines after the path", thermoPath, "\"/data/a, b.mdb\"\r\n\r\n   \n",
         "read \"/data/a, b.mdb\""},
        // A number of the record's line 4 that the end of the text cuts is no number of the record.
        {"THERMO text, ends inside A14", thermoText, upTo(9),
         "3 of 3 stored; refused: The text ends inside the number in columns 46 to 60 of line 4 of the "
         "record: '6.8301023' is cut off, so the species is not entered."},
        {"THERMO text, ends inside the exponent of A14", thermoText, upTo(12),
         "3 of 3 stored; refused: The text ends inside the number in columns 46 to 60 of line 4 of the "
         "record: '6.83010238E-' is cut off, so the species is not entered."},
        {"THERMO text, ends before A14", thermoText, upTo(0),
         "3 of 3 stored; refused: The text ends before the number in columns 46 to 60 of line 4 of the "
         "record: the number is missing, so the species is not entered."},
        // Columns 61 to 75 hold no coefficient of the format: there a number is cut only where it
        // holds the layout's whole mantissa and stops at or inside its exponent.
        {"THERMO text, ends inside the exponent of A15 of a copied record", thermoText,
         copied.left(copied.size() - 6),
         "3 of 3 stored; refused: The text ends inside the number in columns 61 to 75 of line 4 of the "
         "record: '1.00000000E+0' is cut off, so the species is not entered."},
        {"THERMO text, ends where the exponent of A15 of a copied record begins", thermoText,
         copied.left(copied.size() - 9),
         "3 of 3 stored; refused: The text ends inside the number in columns 61 to 75 of line 4 of the "
         "record: '1.00000000' is cut off, so the species is not entered."},
        {"THERMO text, a short value from column 62 ends the text", thermoText, upTo(14) + " 1.2",
         "3 of 3 stored; H2 stored, A14 0.683010238, A15 1.2"},
        {"THERMO text, a copied record ends inside the mantissa of A15", thermoText,
         copied.left(copied.size() - 14), "3 of 3 stored; H2 stored, A14 0.683010238, A15 1"},
        // A last line that is whole but lacks its line end is read.
        {"THERMO text, ends at the end of A14", thermoText, upTo(14),
         "3 of 3 stored; H2 stored, A14 0.683010238, A15 0"},
        {"THERMO text, ends at column 80 of line 4", thermoText, upTo(0) + line4.mid(46),
         "3 of 3 stored; H2 stored, A14 0.683010238, A15 0"},
        {"THERMO text, a copied record ends at its A15", thermoText, copied.left(copied.size() - 5),
         "3 of 3 stored; H2 stored, A14 0.683010238, A15 1"},
        // What follows the last number is no number the layout puts there: a shorter value or a
        // comment in columns 61 to 75, or white space of any kind.
        {"THERMO text, a short A15 ends the text", thermoText, upTo(14) + "   -1234.5678",
         "3 of 3 stored; H2 stored, A14 0.683010238, A15 -1234.5678"},
        {"THERMO text, a comment ends the text", thermoText, upTo(14) + " ! ref. 2005",
         "3 of 3 stored; H2 stored, A14 0.683010238, A15 0"},
        {"THERMO text, a no-break space ends the text", thermoText, upTo(14) + "\xA0",
         "3 of 3 stored; H2 stored, A14 0.683010238, A15 0"},
        {"THERMO text, a no-break space after an A14 that ends before column 60", thermoText,
         upTo(0) + "6.830102E-01\xA0", "3 of 3 stored; H2 stored, A14 0.6830102, A15 0"},
        {"THERMO text, blanks and a no-break space after a cut number", thermoText, upTo(9) + " \xA0",
         "3 of 3 stored; refused: The text ends inside the number in columns 46 to 60 of line 4 of the "
         "record: '6.8301023' is cut off, so the species is not entered."},
        {"THERMO text, the whole file", thermoText, thermo,
         "52 of 52 stored; CH2CHO stored, A14 9.55829, A15 0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.reader(c.bytes), c.result) << c.member;
}

// The start-up fills an empty "THERMOPath.txt" with the program's own database; a damaged one is
// the user's and stays as it is, for the start to name its line.
TEST(StopShort, DamagedThermoPathIsNotReplaced) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("THERMOPath.txt"));
    const QByteArray damaged = "\r\n\"/data/a.mdb\r\n";
    TempProgram::writeAll(path, damaged);
    EXPECT_FALSE(ThermoPathFile::fillEmpty(path, QStringLiteral("/opt/q/THERMO_h2.mdb")));
    EXPECT_EQ(TempProgram::readAll(path), damaged);
    EXPECT_TRUE(ThermoPathFile::fillEmpty(dir.filePath(QStringLiteral("missing.txt")), QStringLiteral("/q.mdb")));
}

} // namespace
