#pragma once
// Every door through which the program opens or reads back a file it writes, as a table: the file,
// its earlier content, the save in place that was cut off over it, the door, and what the door shows
// of the file. The doors inside a running main window and the doors of the start are two tables;
// the open-doors test drives both alike. Files the program reads only right after writing them
// whole (its scratch files, the solver file of a run) have no door here: no cut save can be left in
// them by then.

#include "reaction_window/ReactionWindowFixture.h"
#include "shell/ShellFixture.h"

#include "charts/ChartFile.h"
#include "charts/ChartModel.h"
#include "charts/Pesgoa.h"
#include "common/text/CheckedWrite.h"
#include "reactions/ReactionDatabase.h"
#include "shell/OptionsFile.h"
#include "shell/OptionsPr.h"
#include "shell/ThermoConnection.h"
#include "support/TableRows.h"
#include "thermo/ThermoDatabase.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <unistd.h>

struct OpenDoor {
    QString path;                   // the file the door reads
    std::function<void()> write;    // writes the file with its earlier content
    std::function<void()> save;     // the save that is cut off, of a content shorter than the earlier one
    std::function<void()> open;     // the door, as the user goes through it
    std::function<QString()> shown; // what the door shows of the file; empty when it opened nothing
    QString earlier;                // shown of the earlier content
    QString asItIs;                 // shown of the file as the cut save left it
    bool database = false;          // the door writes into the file once it has opened it
};

// A save in place of path that stops once its new bytes are in the file: path gets a second name,
// so that the checked write writes the file itself, and from the truncation after its last write
// on every step fails, as on a disk that went away, so that the earlier bytes cannot be put back
// either. The file then holds the new bytes over the start of the earlier ones, and the kept copy
// the earlier ones.
inline void cutSave(const QString &path, const std::function<void()> &save) {
    const QByteArray other = QFile::encodeName(path + QStringLiteral(".other"));
    ASSERT_EQ(::link(QFile::encodeName(path).constData(), other.constData()), 0);
    bool failing = false;
    CheckedWrite::setFailureHook([&failing](const char *step) {
        failing = failing || std::strcmp(step, "ftruncate") == 0;
        return failing ? EIO : 0;
    });
    save();
    CheckedWrite::setFailureHook(nullptr);
    ::unlink(other.constData());
}

// What the doors show of a file: the text of the text window reading path, the main title of the
// chart window reading it, the row count of the reaction or THERMO window open on it.
inline QString textShown(const QList<RES_ShowFile *> &windows, const QString &path) {
    for (RES_ShowFile *window : windows)
        if (window->GetPathRE() == path)
            return window->RichTextBox1->toPlainText();
    return QString();
}

inline QString chartShown(const QString &path) {
    for (PLOT *window : PLOT::openWindows())
        if (window->ChartPath == path)
            return window->Pesgoa1->model().MainTitle;
    return QString();
}

inline QString reactionRowsShown(const QString &path) {
    RDB *window = RDB::findOpen(path);
    return window ? QString::number(window->GridEX1->rowCount()) : QString();
}

inline QString thermoRowsShown(const QString &path) {
    TDB *window = TDB::instance();
    return window && window->thermoPath() == path ? QString::number(window->GridEX1->rowCount()) : QString();
}

// A chart of one curve under title, of points points.
inline QByteArray chartBytes(const QString &title, int points) {
    ChartModel chart;
    chart.setSubsets(1);
    chart.setPoints(points);
    for (int p = 0; p < points; ++p) {
        chart.setXDataII(0, p, 300 + 10 * p);
        chart.setYDataII(0, p, 29.1 + 0.01 * p);
    }
    chart.setSubsetLabels(0, QStringLiteral("H2, Cp (J/K mol)"));
    chart.MainTitle = title;
    return ChartFile::write(chart);
}

// The text the text window shows of bytes (its lines end with a line feed).
inline QString plainText(const QByteArray &bytes) {
    return QString::fromUtf8(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// OPTIONS.txt as the Options dialog writes it: the seventeen lines of options with line number
// holding value (the lines after them, a note a user keeps, are not written).
inline QByteArray optionsWith(const QByteArray &options, int number, const QByteArray &value) {
    QList<QByteArray> lines = options.split('\n').mid(0, 17);
    lines[number - 1] = value + '\r';
    return lines.join('\n') + '\n';
}

inline const QByteArray UserNote =
    "A note the user keeps after the settings, which the program never reads.\r\n";

// The row count of the THERMO database at path, as its window shows it.
inline QString thermoRows(const QString &path) {
    return QString::number(rowsOf(path, QStringLiteral("SELECT * FROM [Trm];")).size());
}

// A copy of the QuickStart THERMO database at name in the program folder: a smaller database than
// one of the GRI-Mech species.
inline QString quickStartCopy(const TempProgram &program, const QString &name) {
    const QString path = program.file(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    EXPECT_TRUE(QFile::copy(program.path() + QStringLiteral("/QuickStart/THERMO_h2.mdb"), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

// The kept copies of the writes in place go to a folder of the program folder under test.
inline void keepCopiesIn(const TempProgram &program) {
    const QString folder = program.file(QStringLiteral("kept copies"));
    ASSERT_TRUE(QDir().mkpath(folder));
    CheckedWrite::setKeptCopyFolder(folder);
}

// The doors inside the running main window, over its reaction-window fixture (the THERMO database
// of the GRI-Mech species connected).
class WindowOpenDoors : public ReactionWindowFixture {
protected:
    void SetUp() override {
        ReactionWindowFixture::SetUp();
        keepCopiesIn(*program);
    }
    void TearDown() override {
        CheckedWrite::setFailureHook(nullptr);
        closeOtherWindows();
        ReactionWindowFixture::TearDown();
    }

    // Two hundred reactions: a database larger than one of five.
    QString manyReactions(const QString &name) {
        const QList<StoredReaction> reactions(200, StoredReaction{{"O", "H2"}, {"H", "OH"}});
        return reactionDatabase(name, reactions);
    }
    QString fiveReactions(const QString &name) { return mixedDatabase(name); }

    // A THERMO database at path of the GRI-Mech species, cut by a Save as of the QuickStart one.
    OpenDoor thermoDoor(const QString &path, std::function<void()> open) {
        const QString later = program->file(QStringLiteral("later.mdb"));
        return {path,
                [=, this] {
                    QFile::remove(path);
                    ASSERT_TRUE(QFile::copy(thermo, path));
                    quickStartCopy(*program, QStringLiteral("later.mdb"));
                },
                [=] { EXPECT_THROW(ThermoDatabase(later).saveAs(path), QuorvelError); },
                std::move(open),
                [=] { return thermoRowsShown(path); },
                thermoRows(thermo),
                thermoRows(program->path() + QStringLiteral("/QuickStart/THERMO_h2.mdb")),
                true};
    }

    // File > Open, the file chosen in its dialog.
    static void fileOpen(const QString &path) {
        Prompt::Script::file(path);
        Module1::OpenDocument(QString());
    }

    // File > Open of the reaction database opened, which reads path: two hundred reactions there,
    // cut by a save of source, which holds five.
    OpenDoor reactionDoor(const QString &path, const QString &source, const QString &opened,
                          std::function<void()> save) {
        return {path,
                [=, this] {
                    manyReactions(QFileInfo(path).fileName());
                    fiveReactions(QFileInfo(source).fileName());
                },
                std::move(save),
                [=] { fileOpen(opened); },
                [=] { return reactionRowsShown(opened); },
                QStringLiteral("200"),
                QStringLiteral("5"),
                true};
    }

    OpenDoor door(const std::string &name) {
        if (name == "FileOpenText") {
            const QString path = program->file(QStringLiteral("notes.txt"));
            QByteArray earlier;
            for (int line = 1; line <= 20; ++line)
                earlier += "The earlier text of the notes, line " + QByteArray::number(line) + ".\r\n";
            const QByteArray later = "The later text.\r\n";
            return {path,
                    [=] { TempProgram::writeAll(path, earlier); },
                    [=] { EXPECT_FALSE(CheckedWrite::replace(path, later).isEmpty()); },
                    [=] { fileOpen(path); },
                    [=, this] { return textShown(textWindows(), path); },
                    plainText(earlier),
                    plainText(later + earlier.mid(later.size()))};
        }
        if (name == "FileOpenChart") {
            const QString path = program->file(QStringLiteral("chart.pg"));
            return {path,
                    [=] { TempProgram::writeAll(path, chartBytes(QStringLiteral("The earlier chart"), 40)); },
                    [=] {
                        EXPECT_FALSE(
                            CheckedWrite::replace(path, chartBytes(QStringLiteral("The later chart"), 3))
                                .isEmpty());
                    },
                    [=] { fileOpen(path); },
                    [=] { return chartShown(path); },
                    QStringLiteral("The earlier chart"),
                    QStringLiteral("The later chart")};
        }
        if (name == "FileOpenReactionDatabase") {
            const QString path = program->file(QStringLiteral("reactions.mdb"));
            const QString later = program->file(QStringLiteral("later.mdb"));
            return reactionDoor(path, later, path,
                                [=] { EXPECT_THROW(ReactionDatabase(later).saveAs(path), QuorvelError); });
        }
        // The open reads the saved copy a session that ended without closing the database left; its
        // question about restoring the database from it follows, answered Yes.
        if (name == "FileOpenReactionDatabaseSavedCopy") {
            const QString database = program->file(QStringLiteral("saved.mdb"));
            return reactionDoor(program->file(QStringLiteral("~saved.mdb")), database, database, [=] {
                EXPECT_THROW(ReactionDatabase(database).refreshSavedCopy(), QuorvelError);
            });
        }
        if (name == "FileOpenCurrentThermoDatabase") {
            const QString path = program->file(QStringLiteral("current.mdb"));
            return thermoDoor(path, [=] {
                Globals::ThermoPath = path;
                fileOpen(path);
            });
        }
        if (name == "ThermoConnect") {
            const QString path = program->file(QStringLiteral("connected.mdb"));
            return thermoDoor(path, [=] {
                Prompt::Script::file(path);
                ThermoConnection::THERMOOPEN_Click();
            });
        }
        if (name == "ThermoShow") {
            const QString path = program->file(QStringLiteral("shown.mdb"));
            return thermoDoor(path, [=] {
                Globals::ThermoPath = path;
                ThermoConnection::THERMOSHOW_Click();
            });
        }
        if (name == "OptionsDialog") {
            const QString path = program->assist(QStringLiteral("OPTIONS.txt"));
            const QByteArray shipped = TempProgram::readAll(path);
            return {path,
                    [=] { TempProgram::writeAll(path, shipped + UserNote); },
                    [=] {
                        EXPECT_FALSE(
                            CheckedWrite::replace(path, optionsWith(shipped, 12, "8.3145")).isEmpty());
                    },
                    [this] {
                        optionsShown.clear();
                        Prompt::Script::modal([this](QDialog *d) {
                            auto *dialog = qobject_cast<OptionsPr *>(d);
                            ASSERT_NE(dialog, nullptr);
                            optionsShown = dialog->Text3[0]->text();
                            dialog->Command3->click();
                        });
                        main->findChild<QAction *>(QStringLiteral("MDI_PhysCon"))->trigger();
                    },
                    [this] { return optionsShown; },
                    OptionsFile::numberText(8.314462618),
                    OptionsFile::numberText(8.3145)};
        }
        ADD_FAILURE() << "no door " << name;
        return {};
    }

    QString optionsShown;
};

// The doors of the start: the settings files it reads and the THERMO database it connects.
class StartOpenDoors : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        keepCopiesIn(*program);
        Globals::InvalidColor = QVariant();
    }
    void TearDown() override {
        CheckedWrite::setFailureHook(nullptr);
        ShellFixture::TearDown();
    }

    // The start, until the program is ready or has ended.
    void startUp() {
        start();
        EXPECT_TRUE(QTest::qWaitFor(
            [this] { return ended->count() > 0 || (fileMenuEnabled() && !splashOpen()); }, 20000));
        QTest::qWait(50);
    }

    OpenDoor door(const std::string &name) {
        const QString thermoPathFile = program->assist(QStringLiteral("THERMOPath.txt"));
        const QString quickStart = program->path() + QStringLiteral("/QuickStart/THERMO_h2.mdb");
        const auto pathLine = [](const QString &path) { return "\"" + QFile::encodeName(path) + "\"\r\n"; };
        if (name == "StartOptions") {
            const QString path = program->assist(QStringLiteral("OPTIONS.txt"));
            const QByteArray shipped = TempProgram::readAll(path);
            return {
                path,
                [=] { TempProgram::writeAll(path, shipped + UserNote); },
                [=] {
                    EXPECT_FALSE(CheckedWrite::replace(path, optionsWith(shipped, 3, "65280")).isEmpty());
                },
                [this] { startUp(); },
                [] { return Globals::InvalidColor.isValid() ? Globals::InvalidColor.toString() : QString(); },
                QStringLiteral("255"),
                QStringLiteral("65280")};
        }
        if (name == "StartThermoPath") {
            const QString earlier =
                program->file(QStringLiteral("an earlier folder of a longer name/THERMO_h2.mdb"));
            return {
                thermoPathFile,
                [=, this] {
                    quickStartCopy(*program,
                                   QStringLiteral("an earlier folder of a longer name/THERMO_h2.mdb"));
                    TempProgram::writeAll(thermoPathFile, pathLine(earlier));
                },
                [=] { EXPECT_FALSE(CheckedWrite::replace(thermoPathFile, pathLine(quickStart)).isEmpty()); },
                [this] { startUp(); },
                [] { return Globals::ThermoPath; },
                earlier,
                quickStart};
        }
        if (name == "StartThermoDatabase") {
            const QString path = program->file(QStringLiteral("thermo.mdb"));
            const QString later = program->file(QStringLiteral("later.mdb"));
            return {path,
                    [=, this] {
                        griThermoWithCation(*program, QStringLiteral("thermo.mdb"));
                        quickStartCopy(*program, QStringLiteral("later.mdb"));
                        TempProgram::writeAll(thermoPathFile, pathLine(path));
                    },
                    [=] { EXPECT_THROW(ThermoDatabase(later).saveAs(path), QuorvelError); },
                    [this] { startUp(); },
                    [=] { return thermoRowsShown(path); },
                    QStringLiteral("54"), // the GRI-Mech species and the cation
                    thermoRows(quickStart),
                    true};
        }
        ADD_FAILURE() << "no door " << name;
        return {};
    }
};
