#pragma once
// Reads a solver file back by its line numbers and columns, as the run dialog and the solver
// program read it: values before the first "!", the species lines by fixed columns and 15-column
// coefficient fields (the five exact values after column 75 where a line carries them), the
// Reactions block reaction by reaction from the kinds its code line gives, its numbers by the
// blanks between them (a number wider than its field widens it). Any line that breaks the layout
// is a test failure that names the line.

#include <QString>
#include <QStringList>
#include <array>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

struct FileSpecies {
    int number = 0;
    QString name, formula;
    int phase = -1;
    double Tmin = 0, Tmax = 0, Tbound = 0, fraction = -1;
    std::array<double, 14> a{};
    double MW = 0;
};

struct FileReaction {
    int position = 0;
    QString equation;
    std::array<int, 16> code{}; // reactants 0..2, products 3..8, counts 9 and 10, third-body kind 11,
                                // collider count 12, extra kind 13, fall-off kind 14, reversible 15
    double A = 0, n = 0, E = 0;
    QString extraTag; // "Low" or "Rev" when code[13] is not 0
    double AL = 0, nL = 0, EL = 0;
    QString fallOffTag; // "Troe" or "SRI" when code[14] is not 0
    std::vector<double> fallOff;
    QString colliderNames;
    std::array<int, 10> colliderNumbers{};
    std::array<double, 10> efficiencies{};
};

struct SolverFileContents {
    QStringList lines;           // without line ends
    std::vector<QString> values; // line k's value (text before "!", trimmed), k from 1
    std::vector<FileSpecies> species;
    std::vector<FileReaction> reactions;
};

namespace SolverFileReading {

inline double toNumber(const QString &text, const QString &where) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    EXPECT_TRUE(ok) << where.toStdString() << ": not a number: '" << text.toStdString() << "'";
    return value;
}

inline int toWhole(const QString &text, const QString &where) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    EXPECT_TRUE(ok) << where.toStdString() << ": not a whole number: '" << text.toStdString() << "'";
    return value;
}

// The numbers of a line after its first `skip` columns, read from fields of `width` columns.
inline std::vector<QString> fields(const QString &line, int skip, int width, int count) {
    std::vector<QString> out;
    for (int k = 0; k < count; ++k)
        out.push_back(line.mid(skip + k * width, width));
    return out;
}

// The numbers of a line after its first `skip` columns, apart by blanks.
inline std::vector<QString> words(const QString &line, int skip) {
    std::vector<QString> out;
    for (const QString &word : line.mid(skip).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out.push_back(word);
    return out;
}

inline SolverFileContents read(const QByteArray &bytes) {
    SolverFileContents file;
    const QString text = QString::fromUtf8(bytes);
    EXPECT_TRUE(text.endsWith(QLatin1String("\r\n")));
    EXPECT_FALSE(QString(text).remove(QLatin1String("\r\n")).contains(QLatin1Char('\n')))
        << "every line ends with CR LF";
    file.lines = text.split(QLatin1String("\r\n"));
    file.lines.removeLast();
    const QStringList &lines = file.lines;
    file.values.push_back(QString());
    for (const QString &line : lines)
        file.values.push_back(line.section(QLatin1Char('!'), 0, 0).trimmed());
    if (lines.size() < 40) {
        ADD_FAILURE() << "too short: " << lines.size() << " lines";
        return file;
    }
    const int N = toWhole(file.values[10], "line 10");
    const int M = toWhole(file.values[11], "line 11");
    EXPECT_EQ(lines[33], QLatin1String(" THERMO"));
    int at = 34; // 0-based index of line 35, species 1
    for (int i = 1; i <= N; ++i, at += 4) {
        const QString where = QStringLiteral("species %1").arg(i);
        const QString first = lines.value(at);
        EXPECT_GE(first.size(), 83) << where.toStdString();
        FileSpecies s;
        EXPECT_EQ(first.left(1), QLatin1String(" ")) << where.toStdString();
        s.number = toWhole(first.mid(1, 4), where);
        EXPECT_EQ(first.mid(5, 1), QLatin1String(" ")) << where.toStdString();
        s.name = first.mid(6, 16).trimmed();
        EXPECT_EQ(first.mid(22, 1), QLatin1String(" ")) << where.toStdString();
        s.formula = first.mid(23, 22).trimmed();
        s.phase = toWhole(first.mid(45, 1), where);
        s.Tmin = toNumber(first.mid(46, 9), where);
        s.Tmax = toNumber(first.mid(55, 9), where);
        s.Tbound = toNumber(first.mid(64, 9), where);
        s.fraction = toNumber(first.mid(73), where);
        for (int line = 1; line <= 3; ++line) {
            const QString text = lines.value(at + line);
            EXPECT_TRUE(text.size() == 75 || text.mid(75, 2) == QLatin1String("  "))
                << where.toStdString() << " line " << line + 1;
            std::vector<QString> numbers = fields(text, 0, 15, 5);
            if (text.size() > 75) {
                numbers = words(text, 75);
                EXPECT_EQ(numbers.size(), 5u) << where.toStdString() << " line " << line + 1;
                numbers.resize(5);
            }
            for (int k = 0; k < 5; ++k) {
                const int index = (line - 1) * 5 + k;
                const double value = toNumber(numbers[std::size_t(k)], where);
                if (index < 14)
                    s.a[std::size_t(index)] = value;
                else
                    s.MW = value;
            }
        }
        file.species.push_back(s);
    }
    EXPECT_EQ(lines.value(at++), QLatin1String(" End"));
    EXPECT_EQ(lines.value(at++), QLatin1String(" "));
    EXPECT_EQ(lines.value(at++), QLatin1String(" Reactions"));
    for (int r = 1; r <= M; ++r) {
        const QString where = QStringLiteral("reaction %1 at line %2").arg(r).arg(at + 1);
        FileReaction reaction;
        const QString equation = lines.value(at++);
        reaction.position = toWhole(equation.mid(1, 4), where);
        EXPECT_EQ(equation.mid(5, 1), QLatin1String(" ")) << where.toStdString();
        reaction.equation = equation.mid(6);
        const QString code = lines.value(at++);
        EXPECT_EQ(code.size(), 70) << where.toStdString();
        EXPECT_EQ(code.left(6), QLatin1String("      ")) << where.toStdString();
        const std::vector<QString> codes = fields(code, 6, 4, 16);
        for (int k = 0; k < 16; ++k)
            reaction.code[std::size_t(k)] = toWhole(codes[std::size_t(k)], where);
        const QString rate = lines.value(at++);
        EXPECT_GE(rate.size(), 51) << where.toStdString();
        std::vector<QString> rates = words(rate, 6);
        EXPECT_EQ(rates.size(), 3u) << where.toStdString();
        rates.resize(3);
        reaction.A = toNumber(rates[0], where);
        reaction.n = toNumber(rates[1], where);
        reaction.E = toNumber(rates[2], where);
        if (reaction.code[13] != 0) {
            const QString line = lines.value(at++);
            reaction.extraTag = line.left(6).trimmed();
            std::vector<QString> numbers = words(line, 6);
            EXPECT_EQ(numbers.size(), 3u) << where.toStdString();
            numbers.resize(3);
            reaction.AL = toNumber(numbers[0], where);
            reaction.nL = toNumber(numbers[1], where);
            reaction.EL = toNumber(numbers[2], where);
        }
        if (reaction.code[14] != 0) {
            const QString line = lines.value(at++);
            reaction.fallOffTag = line.left(6).trimmed();
            for (const QString &field : words(line, 6))
                reaction.fallOff.push_back(toNumber(field, where));
        }
        if (reaction.code[12] != 0) {
            reaction.colliderNames = lines.value(at++).mid(6);
            const std::vector<QString> numbers = fields(lines.value(at++), 6, 8, 10);
            const QString efficiencyLine = lines.value(at++);
            std::vector<QString> efficiencies = words(efficiencyLine, 6);
            if (efficiencies.size() != 10)
                efficiencies = fields(efficiencyLine, 6, 8, 10);
            for (std::size_t k = 0; k < 10; ++k) {
                reaction.colliderNumbers[k] = toWhole(numbers[k], where);
                reaction.efficiencies[k] = toNumber(efficiencies[k], where);
            }
        }
        file.reactions.push_back(reaction);
    }
    EXPECT_EQ(lines.value(at++), QLatin1String(" End"));
    EXPECT_EQ(at, lines.size()) << "nothing after the last End";
    return file;
}

} // namespace SolverFileReading
