#include "textio/ChemkinBlocks.h"

#include "common/text/QuotedText.h"

#include <QRegularExpression>
#include <algorithm>

namespace ChemkinBlocks {

namespace {

QStringList tokens(const QString &text) { return text.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// A number as CHEMKIN text writes one: sign, digits with a point, an exponent with E or D.
const QString NumberPattern = QStringLiteral("[-+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eEdD][-+]?\\d+)?");

bool isNumberWord(const QString &word) {
    static const QRegularExpression number(QRegularExpression::anchoredPattern(NumberPattern));
    return number.match(word).hasMatch();
}

} // namespace

QString beforeComment(const QString &line) {
    const qsizetype comment = line.indexOf(QLatin1Char('!'));
    return comment < 0 ? line : line.left(comment);
}

QStringList wordsOf(const QString &line) {
    QString t = beforeComment(line);
    t.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return tokens(t);
}

bool isComment(const QString &line) { return line.trimmed().startsWith(QLatin1Char('!')); }

bool isReactionLine(const QString &line) {
    return !isComment(line) && beforeComment(line).contains(QLatin1Char('='));
}

bool holdsEfficiencies(const QString &line) {
    static const QRegularExpression efficiency(QStringLiteral("/\\s*") + NumberPattern +
                                               QStringLiteral("\\s*/"));
    return efficiency.match(beforeComment(line)).hasMatch();
}

Section keywordOf(const QString &line, Section open) {
    if (isComment(line) || isReactionLine(line))
        return Section::None;
    const QStringList words = wordsOf(line);
    if (words.isEmpty())
        return Section::None;
    // Third bodies stand only among reactions, so there, and in a text not yet known to be a
    // mechanism file, a name with its efficiency is a third body whatever it is called.
    if ((open == Section::Reactions || open == Section::None) && holdsEfficiencies(line))
        return Section::None;
    // A THERMO or TRANSPORT record begins with its species name and holds numbers; no keyword
    // line does.
    if ((open == Section::Thermo || open == Section::Transport) &&
        std::any_of(words.cbegin(), words.cend(), isNumberWord))
        return Section::None;
    const QString first = words.first().toUpper();
    const auto abbreviates = [&first](QLatin1String keyword) {
        return first.size() >= 4 && QString(keyword).startsWith(first);
    };
    if (abbreviates(QLatin1String("ELEMENTS")))
        return Section::Elements;
    if (abbreviates(QLatin1String("SPECIES")))
        return Section::Species;
    if (abbreviates(QLatin1String("THERMO")))
        return Section::Thermo;
    if (abbreviates(QLatin1String("REACTIONS")))
        return Section::Reactions;
    if (abbreviates(QLatin1String("TRANSPORT")))
        return Section::Transport;
    return Section::None;
}

QString sectionName(Section section) {
    switch (section) {
    case Section::Elements:
        return QStringLiteral("ELEMENTS");
    case Section::Species:
        return QStringLiteral("SPECIES");
    case Section::Thermo:
        return QStringLiteral("THERMO");
    case Section::Transport:
        return QStringLiteral("TRANSPORT");
    default:
        return QStringLiteral("REACTIONS");
    }
}

QString endWordOf(const QString &line) {
    // A third body named END keeps its line a third-body line; validation names the name.
    if (isComment(line) || isReactionLine(line) || holdsEfficiencies(line))
        return {};
    const QStringList words = wordsOf(line);
    if (words.isEmpty())
        return {};
    const QString upper = words.first().toUpper();
    return upper == QLatin1String("END") || upper == QLatin1String("ENDOFDATA") ? words.first() : QString();
}

namespace {

// A word that begins with END on a line that is neither a reaction nor a third-body line, where
// the word is no end marker ("ENDOFREACTIONS", "END-REACTIONS").
bool isNoEndLine(const QString &line) {
    if (isComment(line) || isReactionLine(line) || holdsEfficiencies(line) || !endWordOf(line).isEmpty())
        return false;
    const QStringList words = wordsOf(line);
    return !words.isEmpty() && words.first().toUpper().startsWith(QLatin1String("END"));
}

} // namespace

Units unitsOf(const QString &line) {
    // The spellings CHEMKIN readers take; MWON and MWOFF concern sticking coefficients of surface
    // reactions only, of which a gas-phase table holds none.
    static const QStringList moles = {QStringLiteral("MOL"), QStringLiteral("MOLE"), QStringLiteral("MOLES")};
    static const QStringList molecules = {QStringLiteral("MOLEC"), QStringLiteral("MOLECULE"),
                                          QStringLiteral("MOLECULES")};
    static const QList<std::pair<QStringList, QString>> energies = {
        {{QStringLiteral("CAL/"), QStringLiteral("CAL/MOL"), QStringLiteral("CAL/MOLE")},
         QStringLiteral("cal/mol")},
        {{QStringLiteral("KCAL"), QStringLiteral("KCAL/MOL"), QStringLiteral("KCAL/MOLE")},
         QStringLiteral("kcal/mol")},
        {{QStringLiteral("JOUL"), QStringLiteral("JOULES/MOL"), QStringLiteral("JOULES/MOLE")},
         QStringLiteral("J/mol")},
        {{QStringLiteral("KJOU"), QStringLiteral("KJOULES/MOL"), QStringLiteral("KJOULES/MOLE")},
         QStringLiteral("kJ/mol")},
        {{QStringLiteral("KELV"), QStringLiteral("KELVIN"), QStringLiteral("KELVINS")}, QStringLiteral("K")},
        {{QStringLiteral("EVOL"), QStringLiteral("EVOLTS")}, QStringLiteral("eV")},
    };
    Units units;
    const QStringList words = wordsOf(line);
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString word = words[i].toUpper();
        if (moles.contains(word)) {
            units.perMolecule = false;
            continue;
        }
        if (molecules.contains(word)) {
            units.perMolecule = true;
            continue;
        }
        if (word == QLatin1String("MWON") || word == QLatin1String("MWOFF"))
            continue;
        const auto energy = std::find_if(energies.cbegin(), energies.cend(),
                                         [&word](const auto &e) { return e.first.contains(word); });
        if (energy != energies.cend())
            units.eUnits = energy->second;
        else if (units.unknown.isEmpty())
            units.unknown = words[i];
    }
    return units;
}

QString unreadNote(qsizetype first, qsizetype last, const QString &endWord, qsizetype endLine,
                   qsizetype withEquals, const QString &firstLine) {
    const QString quote = QLatin1Char('\'') + QuotedText::clipped(firstLine) + QLatin1Char('\'');
    if (last == first)
        return QStringLiteral("Line %1 after the %2 on line %3 was not read%4: %5")
            .arg(first)
            .arg(endWord)
            .arg(endLine)
            .arg(withEquals > 0 ? QStringLiteral("; it holds '='") : QString(), quote);
    QString said = QStringLiteral("Lines %1-%2 after the %3 on line %4 were not read")
                       .arg(first)
                       .arg(last)
                       .arg(endWord)
                       .arg(endLine);
    if (withEquals > 0)
        said += QStringLiteral("; %1 of them %2 '='")
                    .arg(withEquals)
                    .arg(withEquals == 1 ? QStringLiteral("holds") : QStringLiteral("hold"));
    return said + QStringLiteral(". Line %1 reads %2").arg(first).arg(quote);
}

QString noEndLineNote(qsizetype line, const QString &text) {
    return QStringLiteral("Line %1 '%2' is no END line (a block ends at a line whose first word is END or "
                          "ENDOFDATA); it was not read.")
        .arg(line)
        .arg(QuotedText::clipped(text));
}

Scan scan(const QStringList &lines) {
    Scan blocks;
    const qsizetype count = lines.size();
    const auto blank = [&lines](qsizetype i) { return lines[i].trimmed().isEmpty() || isComment(lines[i]); };

    // The header runs up to the first keyword line; a text without one is a REACTIONS block.
    qsizetype start = 0;
    while (start < count && keywordOf(lines[start], Section::None) == Section::None)
        ++start;
    Section open = Section::None;
    // Reactions selected from a file down to its END, with the blocks that follow that END.
    qsizetype firstData = 0;
    while (firstData < start && blank(firstData))
        ++firstData;
    qsizetype headlessEnd = firstData;
    while (headlessEnd < start && endWordOf(lines[headlessEnd]).isEmpty())
        ++headlessEnd;
    if (start == count) {
        start = 0;
        open = Section::Reactions;
        blocks.hasReactions = true;
    } else if (headlessEnd < start && isReactionLine(lines[firstData])) {
        blocks.keywords = true;
        blocks.headlessEnd = headlessEnd + 1;
        start = 0;
        open = Section::Reactions;
        blocks.hasReactions = true;
    } else {
        blocks.keywords = true;
        for (qsizetype i = 0; i < start; ++i) {
            if (blank(i))
                continue;
            if (blocks.headerFirst == 0)
                blocks.headerFirst = i + 1;
            blocks.headerLast = i + 1;
            blocks.headerEquals += isReactionLine(lines[i]) ? 1 : 0;
        }
    }

    QString endWord;      // the marker that closed the last block, as written
    qsizetype endAt = -1; // and its line
    qsizetype unreadFirst = -1, unreadLast = -1, unreadEquals = 0; // a run of lines after an END
    const auto endUnread = [&] {
        if (unreadFirst >= 0)
            blocks.remarks.append(unreadNote(unreadFirst + 1, unreadLast + 1, endWord, endAt + 1,
                                             unreadEquals, lines[unreadFirst].trimmed()));
        unreadFirst = unreadLast = -1;
        unreadEquals = 0;
    };
    const auto close = [&](qsizetype i, const QString &word) {
        open = Section::None;
        endWord = word.toUpper();
        endAt = i;
    };
    for (qsizetype i = start; i < count; ++i) {
        const QString &line = lines[i];
        const Section section = keywordOf(line, open);
        if (open != Section::None && open != Section::Reactions && !blank(i))
            blocks.skippedLast = i + 1;
        if (open == Section::Reactions || open == Section::Thermo || open == Section::Transport) {
            const QString end = endWordOf(line);
            if (!end.isEmpty()) {
                close(i, end);
                continue;
            }
            if (section == Section::None) {
                if (open == Section::Reactions) {
                    if (isNoEndLine(line))
                        blocks.remarks.append(noEndLineNote(i + 1, line.trimmed()));
                    else
                        blocks.reactionLines.append(line);
                }
                continue;
            }
        } else if (open != Section::None) {
            // A list ends on the line that holds its END.
            if (section == Section::None) {
                const QStringList words = wordsOf(line);
                const auto end = std::find_if(words.cbegin(), words.cend(), [](const QString &w) {
                    return w.toUpper() == QLatin1String("END") || w.toUpper() == QLatin1String("ENDOFDATA");
                });
                if (!isComment(line) && end != words.cend())
                    close(i, *end);
                continue;
            }
        } else if (section == Section::None) {
            // Between blocks: comments, blank lines and a repeated END hold nothing; any other
            // text is no part of any block.
            if (!blank(i) && endWordOf(line).isEmpty()) {
                if (unreadFirst < 0)
                    unreadFirst = i;
                unreadLast = i;
                unreadEquals += isReactionLine(line) ? 1 : 0;
            }
            continue;
        }
        endUnread();
        open = section;
        if (section == Section::Reactions) {
            blocks.hasReactions = true;
            blocks.reactionLines.append(line);
            continue;
        }
        if (!blocks.skipped.contains(sectionName(section)))
            blocks.skipped.append(sectionName(section));
        if (blocks.skippedFirst == 0)
            blocks.skippedFirst = i + 1;
        blocks.skippedLast = i + 1;
        // The list may close on its keyword line.
        if (section == Section::Elements || section == Section::Species) {
            const QStringList words = wordsOf(line);
            const auto end = std::find_if(words.cbegin() + 1, words.cend(), [](const QString &w) {
                return w.toUpper() == QLatin1String("END") || w.toUpper() == QLatin1String("ENDOFDATA");
            });
            if (end != words.cend())
                close(i, *end);
        }
    }
    endUnread();
    return blocks;
}

} // namespace ChemkinBlocks
