// Damaged "OPTIONS.txt" files: whatever the start reads, the constants in effect afterwards are
// usable ones, a constant that gave way to its standard value is reported with its line, and a file
// the start cannot read names the line where it stopped.

#include "common/state/Globals.h"
#include "shell/OptionsFile.h"
#include "support/Mutations.h"

#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

const QByteArray shipped = "0\r\n0\r\n255\r\n16711680\r\n1\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n\"\"\r\n0\r\n8.314462618\r\n"
                           "1.987204\r\n6.02214076E+23\r\n1.380649E-23\r\n101.325\r\n9408399\r\n";

const std::vector<QByteArray> inserts = {"-", "0", "E+23", "E-23", "E+400", "\r\n", ",", "\"", ".", "1.987"};

void setStandardConstants() {
    const auto c = OptionsFile::DialogValues{}.constants;
    Globals::RGasJ = c[0];
    Globals::RGasCal = c[1];
    Globals::AvogadroNumber = c[2];
    Globals::BoltzmannCgs = c[3] * 1E7;
    Globals::AtmCgs = c[4] * 1E4;
}

} // namespace

TEST(OptionsFileFuzz, DamagedSettingsLeaveUsableConstantsAndReportWhatGaveWay) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("OPTIONS.txt"));
    std::mt19937 random(27035);
    int reported = 0;
    for (int round = 0; round < 300; ++round) {
        QSaveFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Every other round damages the file as a whole; the others damage one line of it, so that
        // the lines after stay where they belong and a damaged constant is met on its own line.
        if (round % 2 == 0) {
            file.write(Mutations::mutate(shipped, random, inserts));
        } else {
            QList<QByteArray> lines = shipped.split('\n');
            const int at = std::uniform_int_distribution<int>(0, 16)(random);
            lines[at] = Mutations::mutate(lines[at].chopped(1), random, inserts) + '\r';
            file.write(lines.join('\n'));
        }
        ASSERT_TRUE(file.commit());
        setStandardConstants();
        QString note, fault;
        const bool read = OptionsFile::readStartUp(path, [](long) { return true; }, &note, &fault);
        // A file the start cannot read names the line it stopped at: the user is never left to search.
        static const QRegularExpression namesItsLine(QStringLiteral("^Line ([1-9]|1[0-7])[ :]"));
        if (!read)
            ASSERT_TRUE(namesItsLine.match(fault).hasMatch()) << "round " << round << ": " << fault.toStdString();
        else
            ASSERT_TRUE(fault.isEmpty()) << "round " << round;
        const double inEffect[] = {Globals::RGasJ, Globals::RGasCal, Globals::AvogadroNumber,
                                   Globals::BoltzmannCgs / 1E7, Globals::AtmCgs / 1E4};
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(OptionsFile::usableConstant(i, inEffect[i])) << "round " << round << ", constant " << i;
        if (!note.isEmpty()) {
            ++reported;
            ASSERT_TRUE(read) << "round " << round;
            ASSERT_TRUE(note.startsWith(QStringLiteral("Invalid physical constant value in the 'OPTIONS.txt' file. Line 1")))
                << "round " << round << ": " << note.toStdString();
        }
        // The dialog opens on any file, with numbers it can show.
        const OptionsFile::DialogValues values = OptionsFile::readForDialog(path);
        for (double constant : values.constants)
            ASSERT_TRUE(std::isfinite(constant)) << "round " << round;
        for (long colour : {values.InvalidColor, values.SelSubsetColor, values.MainBackColor})
            ASSERT_TRUE(OptionsFile::isColour(colour)) << "round " << round;
    }
    EXPECT_GT(reported, 5);
}
