// Damaged THERMO and reaction text, read through the readers' entry points as the pastes read
// it: each record or block is refused with its message, or read into finite numbers only.

#include "support/GriThermo.h"
#include "support/Mutations.h"
#include "textio/ReactionTextReader.h"
#include "textio/ThermoTextReader.h"
#include "thermo/ElementSlots.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>

namespace {

QByteArray fileBytes(const QString &path) {
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

// At most count lines of the text from the line that begins with from; after it when skipped.
QByteArray linesOf(const QByteArray &text, const char *from, int count, bool skipped = false) {
    QByteArray out;
    bool taking = false;
    for (const QByteArray &line : text.split('\n')) {
        const bool first = !taking && line.startsWith(from);
        taking = taking || first;
        if (taking && !(first && skipped) && count-- > 0)
            out += line + '\n';
    }
    return out;
}

QByteArray gri(const char *file) { return fileBytes(QStringLiteral(QUORVEL_PUBLISHED_DATA_DIR "/gri30/") + QLatin1String(file)); }
QByteArray ownMechanism() { return fileBytes(QStringLiteral(QUORVEL_TEST_DATA_DIR "/textio/own_mechanism.txt")); }

bool finite(const std::optional<double> &value) { return !value || std::isfinite(*value); }

// Signs, exponents, columns shifted, and the words of the text.
const std::vector<QByteArray> inserts = {"-", "E+99", "E+400", "D-320", "9", ".", " ", "\t", "\r\n", "!", "/",
                                         "+", "=", "<=>", "(+M)", "LOW /", "TROE/", "REV/", "DUP\n", "END\n",
                                         "THERMO\n", "nan", "1"};

} // namespace

TEST(MechanismTextFuzz, DamagedThermoRecordsAreRefusedWithAMessageOrReadFinite) {
    const std::vector<QByteArray> bases = {linesOf(gri("thermo30.dat"), "THERMO", 42), linesOf(ownMechanism(), "THERM", 30)};
    ASSERT_FALSE(bases[0].isEmpty());
    ASSERT_FALSE(bases[1].isEmpty());
    QList<QVariantList> rows;
    for (int i = 0; i < 10; ++i)
        rows.append({i + 1, i < 5 ? GriSymbols[i] : QString(), i < 5 ? GriWeights[i] : 0.0, 0});
    const ElementSlots elementSlots = ElementSlots::fromElementsRows(rows);
    std::mt19937 random(27033);
    int stored = 0;
    for (int round = 0; round < 400; ++round) {
        const QByteArray input = Mutations::mutate(bases[size_t(round) % bases.size()], random, inserts);
        const ThermoTextReader::ClipText clip = ThermoTextReader::readText(QString::fromUtf8(input), true);
        if (clip.NotFound)
            continue;
        const ThermoTextReader::Result result = ThermoTextReader::parse(clip, {}, elementSlots);
        for (const ThermoTextReader::Record &record : result.records) {
            if (record.kind == ThermoTextReader::Record::Fault) {
                ASSERT_FALSE(record.message.isEmpty()) << "round " << round;
                continue;
            }
            if (record.kind != ThermoTextReader::Record::Stored)
                continue;
            ++stored;
            const TrmRecord &s = record.species;
            for (int k = 1; k <= 15; ++k)
                ASSERT_TRUE(finite(s.coefficient(k))) << "round " << round << ", A" << k;
            for (int k = 1; k <= 10; ++k)
                ASSERT_TRUE(finite(s.elementCount(k))) << "round " << round << ", N" << k;
            for (const auto *value : {&s.MW, &s.Ch, &s.Tmin, &s.Tmax, &s.Tbound})
                ASSERT_TRUE(finite(*value)) << "round " << round;
        }
    }
    EXPECT_GT(stored, 100);
}

TEST(MechanismTextFuzz, DamagedReactionBlocksAreRefusedWithAMessageOrReadFinite) {
    const std::vector<QByteArray> bases = {linesOf(gri("grimech30.dat"), "REACTIONS", 80, true),
                                           linesOf(ownMechanism(), "REACTIONS", 10, true)};
    ASSERT_FALSE(bases[0].isEmpty());
    std::mt19937 random(27034);
    int read = 0;
    for (int round = 0; round < 400; ++round) {
        const QByteArray input = Mutations::mutate(bases[size_t(round) % bases.size()], random, inserts);
        const ReactionTextReader::ClipText clip = ReactionTextReader::readText(QString::fromUtf8(input));
        if (clip.status != ReactionTextReader::ClipText::Status::Read) {
            ASSERT_FALSE(clip.message.isEmpty()) << "round " << round;
            continue;
        }
        for (const ReactionTextReader::Block &block : ReactionTextReader::parse(clip.lines, {})) {
            if (!block.error.isEmpty())
                continue;
            ++read;
            const ReactionTextReader::Reaction &r = block.reaction;
            for (double value : {r.A, r.n, r.E, r.AL, r.nL, r.EL})
                ASSERT_TRUE(std::isfinite(value)) << "round " << round << ": " << block.lines.join('\n').toStdString();
            for (const std::optional<double> &t : r.T)
                ASSERT_TRUE(finite(t)) << "round " << round;
            for (const QVariant &value : r.values()) {
                if (value.typeId() == QMetaType::Double) {
                    ASSERT_TRUE(std::isfinite(value.toDouble())) << "round " << round;
                }
            }
        }
    }
    EXPECT_GT(read, 1000);
}

// END lines put anywhere among the reactions of GRI-Mech 3.0, as a whole file or its REACTIONS block
// alone: the first END ends the reactions. The reactions before it are read as without the ENDs (the
// last of them may lose its detail lines to the END), and the lines after it are named in one remark.
TEST(MechanismTextFuzz, TheFirstEndAmongTheReactionsEndsThemAndNamesTheRest) {
    const QStringList file = QString::fromLatin1(gri("grimech30.dat")).remove('\r').split('\n');
    const qsizetype heading = file.indexOf("REACTIONS");
    const qsizetype last = file.lastIndexOf("END");
    ASSERT_GT(heading, 0);
    ASSERT_GT(last, heading);
    const auto blocksOf = [](const QStringList &lines, QStringList *remarks) {
        const ReactionTextReader::ClipText clip = ReactionTextReader::readText(lines.join('\n'));
        EXPECT_EQ(clip.status, ReactionTextReader::ClipText::Status::Read) << clip.message.toStdString();
        *remarks = clip.remarks;
        return ReactionTextReader::parse(clip.lines, {});
    };
    QStringList none;
    const std::vector<ReactionTextReader::Block> expected = blocksOf(file, &none);
    ASSERT_EQ(expected.size(), 325u);
    ASSERT_TRUE(none.isEmpty());
    const QStringList ends = {"END", "end", "  END  ! closed", "\tEnd", "END of the reactions"};
    std::mt19937 random(41);
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        QStringList lines = file;
        std::vector<qsizetype> at;
        for (int k = 1 + int(random() % 3); k > 0; --k)
            at.push_back(heading + 1 + qsizetype(random() % std::uint32_t(last - heading)));
        std::sort(at.begin(), at.end(), std::greater<>());
        for (qsizetype i : at)
            lines.insert(i, ends[random() % ends.size()]);
        const bool whole = round % 2 == 0;
        if (!whole)
            lines = lines.mid(heading);
        // The first END after the heading, the reactions before it, and the lines after it.
        qsizetype end = lines.indexOf("REACTIONS") + 1;
        while (lines[end].trimmed().section('!', 0, 0).section(' ', 0, 0).compare("END",
                                                                                  Qt::CaseInsensitive) != 0)
            ++end;
        std::size_t before = 0;
        qsizetype lastText = -1;
        int equals = 0;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const bool reaction = !lines[i].startsWith('!') && lines[i].contains('=');
            if (i < end)
                before += reaction ? 1 : 0;
            else if (i > end && !lines[i].trimmed().isEmpty() && !lines[i].startsWith('!') &&
                     lines[i].trimmed().section(' ', 0, 0).compare("END", Qt::CaseInsensitive) != 0) {
                lastText = i;
                equals += reaction ? 1 : 0;
            }
        }
        QStringList remarks;
        const std::vector<ReactionTextReader::Block> blocks = blocksOf(lines, &remarks);
        ASSERT_EQ(blocks.size(), before);
        for (std::size_t b = 0; b + 1 < blocks.size(); ++b)
            ASSERT_EQ(blocks[b].reaction.values(), expected[b].reaction.values()) << b;
        if (lastText < 0) {
            EXPECT_TRUE(remarks.isEmpty());
            continue;
        }
        ASSERT_EQ(remarks.size(), 1);
        const QString lines1 =
            lastText == end + 1
                ? QString("Line %1 after the END on line %2 was not read").arg(end + 2).arg(end + 1)
                : QString("Lines %1-%2 after the END on line %3 were not read")
                      .arg(end + 2)
                      .arg(lastText + 1)
                      .arg(end + 1);
        const QString equalsSaid = equals == 0           ? QString()
                                   : lastText == end + 1 ? QString("; it holds '='")
                                   : equals == 1         ? QString("; 1 of them holds '='")
                                                         : QString("; %1 of them hold '='").arg(equals);
        EXPECT_TRUE(remarks.first().startsWith(lines1 + equalsSaid)) << remarks.first().toStdString();
    }
}
