// A reader that meets a marker, a damaged line or a value where its format puts none reads on as
// the format allows or refuses, naming the line: it never keeps the part before and drops the
// rest without a word. One row for each way the chart file, "OPTIONS.txt" and "THERMOPath.txt"
// readers once did.

#include "charts/ChartFile.h"
#include "charts/ChartModel.h"
#include "common/state/ErrorTrap.h"
#include "shell/OptionsFile.h"
#include "shell/ThermoPathFile.h"
#include "support/TempProgram.h"

#include <QTemporaryDir>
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

TEST(StopShort, EveryReaderReadsOnOrNamesTheLine) {
    const QByteArray chartHead = "QUORVEL-CHART 1.9\r\nSubsets 0\r\nPoints 0\r\n";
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
