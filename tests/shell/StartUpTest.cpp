// The start of the program: main window load, splash checks, main start, number-format stop.

#include "ShellFixture.h"
#include "shell/Help1.h"

#include <QFile>
#include <QLocale>
#include <QMdiArea>
#include <QPageSize>
#include <QPrinterInfo>
#include <QTextEdit>
#include <QToolBar>
#include <cmath>
#include <functional>

namespace {

using StartUp = ShellFixture;

TEST_F(StartUp, NormalStartReachesTheReadyWindow) {
    start();
    EXPECT_TRUE(splashOpen());
    EXPECT_FALSE(fileMenuEnabled());
    ASSERT_TRUE(waitReady());

    EXPECT_TRUE(Prompt::Script::shown().isEmpty());
    EXPECT_EQ(window->windowTitle(), "  Quorvel-I");
    const QString quickStart = program->path() + "/QuickStart/THERMO_h2.mdb";
    EXPECT_EQ(Globals::ThermoPath, quickStart);
    EXPECT_EQ(Globals::AssistPath, program->path() + "/AssistFiles/");
    EXPECT_DOUBLE_EQ(Globals::AUnitFactor[0], 1);
    EXPECT_DOUBLE_EQ(Globals::AUnitFactor[1], 6.02214076E+23);
    EXPECT_DOUBLE_EQ(Globals::AUnitFactor[6], std::pow(6.02214076E+23, 6));
    EXPECT_DOUBLE_EQ(Globals::ElectronMass, 0.00054858);
    EXPECT_TRUE(window->Picture2->isVisible());
    // The shipped settings open the THERMO window on the QuickStart database, with its toolbar.
    auto *thermo = window->findChild<QWidget *>(QStringLiteral("TDB"));
    ASSERT_NE(thermo, nullptr);
    EXPECT_TRUE(thermo->isVisible());
    EXPECT_FALSE(window->Toolbar1->isHidden());
    for (QToolBar *bar : {window->Toolbar2, window->Toolbar4, window->Toolbar5})
        EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(ended->count(), 0);

    // Start values that other windows rely on.
    for (int i = 0; i <= 9; ++i)
        EXPECT_EQ(Globals::TDBElemChecks[i], 1);
    EXPECT_EQ(Globals::TDBElemChecks[10], 0);
    EXPECT_EQ(Globals::RDBElemChecks[10], 0);
    EXPECT_EQ(Globals::TDBRefPattern, "*");
    EXPECT_DOUBLE_EQ(Globals::Ln10, std::log(10.0));
    EXPECT_EQ(Globals::MenuScaleTexts[4].toInt(), 1);
    EXPECT_TRUE(Globals::AxEnter[18].isValid());
    EXPECT_FLOAT_EQ(Globals::PageSetUp[0], 0.5f);
    EXPECT_FLOAT_EQ(Globals::PageSetUp[3], 1.0f);
    EXPECT_FLOAT_EQ(Globals::PageSetUp[5], 1.0f);
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    const float paper = !printer.isNull() && printer.defaultPageSize().id() == QPageSize::A4 ? 9.0f : 1.0f;
    EXPECT_FLOAT_EQ(Globals::PageSetUp[4], paper);
}

TEST(StartValues, PaperOfTheDefaultPrinter) {
    EXPECT_EQ(MDIForm1::paperCode(QPageSize::A4), 9);
    EXPECT_EQ(MDIForm1::paperCode(QPageSize::Letter), 1);
    EXPECT_EQ(MDIForm1::paperCode(QPageSize::Legal), 1);
    EXPECT_EQ(MDIForm1::paperCode(QPageSize::A3), 1);
}

TEST_F(StartUp, MissingOrBrokenAuxiliaryFileEndsTheProgram) {
    struct Case {
        const char *file;
        bool corrupt; // present but not what it should be
        bool picture; // the message of the picture check
    };
    const QList<Case> cases = {
        {"OPTIONS.txt", false, false},   {"THERMOPath.txt", false, false},  {"Dragcopy.cur", false, true},
        {"Graph01.ico", false, true},    {"Graph01.ico", true, true},       {"MISC05.ICO", false, true},
        {"EmptyReac.mdb", false, false}, {"EmptyThermo.mdb", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.corrupt ? " corrupt" : " missing"));
        delete window;
        window = nullptr;
        program.reset();
        program = std::make_unique<TempProgram>();
        Globals::ThermoPath.clear();
        const QString path = program->assist(c.file);
        if (c.corrupt)
            TempProgram::writeAll(path, "not a picture");
        else
            ASSERT_TRUE(QFile::remove(path));
        const QString thermoPathFile = program->assist("THERMOPath.txt");
        const QByteArray thermoPathBefore =
            QFile::exists(thermoPathFile) ? TempProgram::readAll(thermoPathFile) : QByteArray();

        start();
        ASSERT_TRUE(waitEnded());

        const QString expected =
            c.picture ? "The auxiliary file '" + path + "' not found. The program is terminated."
                      : "The auxiliary file '" + path +
                            "' not found or cannot be processed. The program is terminated. ";
        ASSERT_EQ(Prompt::Script::shown().size(), 1);
        const Prompt::Shown box = Prompt::Script::shown().first();
        EXPECT_EQ(box.text, expected);
        EXPECT_EQ(box.title, "QUORVEL");
        EXPECT_EQ(box.icon, Prompt::Critical);
        // Nothing after the failed check ran.
        EXPECT_FALSE(fileMenuEnabled());
        EXPECT_TRUE(Globals::ThermoPath.isEmpty());
        if (QFile::exists(thermoPathFile)) {
            EXPECT_EQ(TempProgram::readAll(thermoPathFile), thermoPathBefore);
        }
        EXPECT_FALSE(window->isVisible());
        QTest::qWait(1);
        EXPECT_FALSE(splashOpen());
    }
}

TEST_F(StartUp, ReadOnlyFilesStartNormallyAndBecomeWritable) {
    for (const char *name : {"OPTIONS.txt", "THERMOPath.txt", "EmptyReac.mdb", "EmptyThermo.mdb"}) {
        SCOPED_TRACE(name);
        delete window;
        window = nullptr;
        program.reset();
        program = std::make_unique<TempProgram>();
        const QString path = program->assist(name);
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        start();
        ASSERT_TRUE(waitReady());
        EXPECT_TRUE(Prompt::Script::shown().isEmpty());
        EXPECT_TRUE(QFile::permissions(path) & QFile::WriteOwner);
    }
}

TEST_F(StartUp, EmptyThermoPathIsReplacedByTheQuickStartDatabase) {
    struct Case {
        QByteArray content;
        QString expectedPath; // empty: the QuickStart database
    };
    const QList<Case> cases = {
        {"   \r\n", QString()},
        {"\"\"\r\n", QString()},
        {"\"/somewhere/else/THERMO.mdb\"\r\n", "/somewhere/else/THERMO.mdb"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.content.toStdString());
        delete window;
        window = nullptr;
        program.reset();
        program = std::make_unique<TempProgram>();
        Globals::ThermoPath.clear();
        const QString file = program->assist("THERMOPath.txt");
        TempProgram::writeAll(file, c.content);
        start();
        ASSERT_TRUE(waitReady());
        const QString quickStart = program->path() + "/QuickStart/THERMO_h2.mdb";
        if (c.expectedPath.isEmpty()) {
            EXPECT_EQ(TempProgram::readAll(file), "\"" + quickStart.toUtf8() + "\"\r\n");
            EXPECT_EQ(Globals::ThermoPath, quickStart);
        } else {
            EXPECT_EQ(TempProgram::readAll(file), c.content);
            EXPECT_EQ(Globals::ThermoPath, c.expectedPath);
        }
    }
}

TEST_F(StartUp, OptionsCutShortIsReportedAtTheMainStart) {
    QList<QByteArray> lines = TempProgram::readAll(program->assist("OPTIONS.txt")).split('\n');
    QByteArray shortened;
    for (int i = 0; i < 16; ++i)
        shortened += lines[i] + "\n";
    TempProgram::writeAll(program->assist("OPTIONS.txt"), shortened);

    start();
    ASSERT_TRUE(waitReady());
    ASSERT_EQ(Prompt::Script::texts(),
              QStringList{"Error in the 'OPTIONS.txt' file. Use the OPTIONS window to set correct values."});
    EXPECT_EQ(Prompt::Script::shown().first().icon, Prompt::Critical);
    EXPECT_EQ(Prompt::Script::shown().first().title, "QUORVEL");
    EXPECT_EQ(window->backColor(), QColor(0x8F, 0x8F, 0x8F));
    EXPECT_EQ(Globals::MainBackColor, 0x8F8F8F);
    EXPECT_DOUBLE_EQ(Globals::RGasJ, 8.314462618);
    EXPECT_DOUBLE_EQ(Globals::AtmCgs, 101.325 * 1E4);
    EXPECT_EQ(Globals::OpenThermoAtStart, 1);
    // The main start stopped at the settings.
    EXPECT_DOUBLE_EQ(Globals::ElectronMass, 0);
    EXPECT_DOUBLE_EQ(Globals::AUnitFactor[1], 0);
    EXPECT_TRUE(Globals::ThermoPath.isEmpty());
}

TEST_F(StartUp, BackColourComesFromTheSettingsRedInTheLowByte) {
    QList<QByteArray> lines = TempProgram::readAll(program->assist("OPTIONS.txt")).split('\n');
    lines[16] = QByteArray::number(0x204080) + "\r";
    TempProgram::writeAll(program->assist("OPTIONS.txt"), lines.join('\n'));
    start();
    EXPECT_EQ(window->backColor(), QColor(0x80, 0x40, 0x20));
    ASSERT_TRUE(waitReady());
    EXPECT_EQ(window->backColor(), QColor(0x80, 0x40, 0x20));
}

class NumberFormat : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        previous = QLocale();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void TearDown() override {
        QLocale::setDefault(previous);
        ShellFixture::TearDown();
    }
    QLocale previous;
};

TEST_F(NumberFormat, DecimalCommaStopsTheStartUntilTheHelpWindowCloses) {
    start();
    EXPECT_FALSE(splashOpen());
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->numberFormatHelp() != nullptr; }, 10000));
    Help1 *help = window->numberFormatHelp();
    ASSERT_EQ(Prompt::Script::shown().size(), 1);
    const Prompt::Shown box = Prompt::Script::shown().first();
    EXPECT_EQ(box.text,
              "Decimal symbol of the number format isn't recognized; Quorvel requires the point as the "
              "decimal symbol. The next message contains an information about setting the number format.");
    EXPECT_EQ(box.icon, Prompt::Critical);
    EXPECT_EQ(box.title, "QUORVEL");
    EXPECT_EQ(help->windowTitle(), "Quorvel ");
    EXPECT_TRUE(help->RichTextBox1->toPlainText().startsWith("Number Format\n\nIn most text databases"));
    EXPECT_TRUE(
        help->helpText.contains("Decimal Symbol          . (Point)   123456789.00    123456789,00   \r\n"));
    EXPECT_TRUE(help->FONTMedium->isChecked());

    // Nothing of the start ran; the program waits for the user to read the help.
    QTest::qWait(50);
    EXPECT_FALSE(fileMenuEnabled());
    EXPECT_FALSE(splashOpen());
    EXPECT_TRUE(Globals::ThermoPath.isEmpty());
    EXPECT_EQ(ended->count(), 0);

    help->close();
    ASSERT_TRUE(waitEnded());
    EXPECT_EQ(Prompt::Script::shown().size(), 1);
    QTest::qWait(30);
    EXPECT_EQ(ended->count(), 1);
}

TEST_F(NumberFormat, HelpTextSizesCheckOneItemAndKeepTheSelection) {
    start();
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->numberFormatHelp() != nullptr; }, 10000));
    Help1 *help = window->numberFormatHelp();
    QTextCursor cursor = help->RichTextBox1->textCursor();
    cursor.setPosition(20);
    cursor.setPosition(25, QTextCursor::KeepAnchor);
    help->RichTextBox1->setTextCursor(cursor);

    help->FONTLarge->trigger();
    EXPECT_TRUE(help->FONTLarge->isChecked());
    EXPECT_FALSE(help->FONTMedium->isChecked());
    EXPECT_FALSE(help->FONTSmall->isChecked());
    EXPECT_EQ(help->RichTextBox1->textCursor().anchor(), 20);
    EXPECT_EQ(help->RichTextBox1->textCursor().position(), 25);
    QTextCursor end(help->RichTextBox1->document());
    end.movePosition(QTextCursor::End);
    EXPECT_DOUBLE_EQ(end.charFormat().fontPointSize(), 14);
}

} // namespace

namespace {

using StartUpThermo = ShellFixture;

// The connection test that ends the main start: the THERMO window opens only on a usable
// database, and only when the settings ask for it.
TEST_F(StartUpThermo, WindowOpensOnlyOnAUsableDatabaseWhenAsked) {
    struct Case {
        const char *name;
        std::function<void(const QString &optionsPath, const QString &database)> prepare;
        QString message; // {} for none; "%1" stands for the database path
        bool windowOpen;
    };
    const QString readOnly = "THERMO database '%1' is read-only, remove this attribute.";
    const QString notThermo = "'%1'  The program cannot find the THERMO table. Make sure you are opening the "
                              "thermodynamic database.";
    const std::vector<Case> cases = {
        {"shipped settings", [](const QString &, const QString &) {}, {}, true},
        {"OpenThermoAtStart 0",
         [](const QString &options, const QString &) {
             QList<QByteArray> lines = TempProgram::readAll(options).split('\n');
             lines[4] = "0\r";
             TempProgram::writeAll(options, lines.join('\n'));
         },
         {},
         false},
        {"read-only database",
         [](const QString &, const QString &db) { QFile(db).setPermissions(QFile::ReadOwner | QFile::ReadUser); },
         readOnly, false},
        {"text file as database",
         [](const QString &, const QString &db) { TempProgram::writeAll(db, "not a database\r\n"); }, notThermo,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        const QString database = program->path() + "/QuickStart/THERMO_h2.mdb";
        c.prepare(program->assist("OPTIONS.txt"), database);
        start();
        ASSERT_TRUE(waitReady());
        if (c.message.isEmpty())
            EXPECT_TRUE(Prompt::Script::texts().isEmpty());
        else
            EXPECT_EQ(Prompt::Script::texts(), QStringList{c.message.arg(database)});
        auto *thermo = window->findChild<QWidget *>(QStringLiteral("TDB"));
        EXPECT_EQ(thermo != nullptr && thermo->isVisible(), c.windowOpen);
        EXPECT_TRUE(fileMenuEnabled());
    }
}

} // namespace
