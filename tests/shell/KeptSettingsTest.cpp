// Settings files users keep as they are, with their own notes in them, read through the start's
// readers: they start as the program always started on them.

#include "common/state/ErrorTrap.h"
#include "common/state/Globals.h"
#include "shell/OptionsFile.h"
#include "shell/ThermoPathFile.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <support/TempProgram.h>

namespace {

// What the start takes from a kept file, or its refusal.
QString optionsRead(const QString &path) {
    Globals::RGasJ = -1;
    Globals::MainBackColor = 0x8F8F8F;
    QString note, fault;
    if (!OptionsFile::readStartUp(path, [](long) { return true; }, &note, &fault))
        return QStringLiteral("refused: ") + fault;
    return QStringLiteral("R %1, back colour %2%3")
        .arg(OptionsFile::numberText(Globals::RGasJ))
        .arg(Globals::MainBackColor)
        .arg(note.isEmpty() ? QString() : QStringLiteral(", note: ") + note);
}

QString thermoPathRead(const QString &path) {
    try {
        return QStringLiteral("path \"%1\"").arg(ThermoPathFile::read(path));
    } catch (const QuorvelError &e) {
        return QStringLiteral("refused: ") + e.description();
    }
}

TEST(KeptSettings, AnnotatedFilesReadAsTheyAlwaysStarted) {
    const struct {
        const char *file;
        std::function<QString(const QString &)> reader;
        QString result;
        bool pathFile;
    } cases[] = {
        {"OPTIONS-note-after-line-17.txt", optionsRead, "R 8.314462618, back colour 9408399", false},
        {"THERMOPath-note-after-path.txt", thermoPathRead, "path \"/home/ana/thermo/THERMO_lab.mdb\"", true},
        {"THERMOPath-quote-in-folder.txt", thermoPathRead, "path \"/home/ana/6\" samples/THERMO.mdb\"", true},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        const QString kept = TempProgram::testData(QStringLiteral("kept/settings/") + QString::fromLatin1(c.file));
        const QByteArray bytes = TempProgram::readAll(kept);
        EXPECT_EQ(c.reader(kept), c.result);
        if (!c.pathFile)
            continue;
        // The start's care for an empty path file leaves a kept one as it is.
        const QString copy = dir.filePath(QStringLiteral("copy.txt"));
        TempProgram::writeAll(copy, bytes);
        EXPECT_FALSE(ThermoPathFile::fillEmpty(copy, QStringLiteral("/opt/q/QuickStart/THERMO_h2.mdb")));
        EXPECT_EQ(TempProgram::readAll(copy), bytes);
    }
}

} // namespace
