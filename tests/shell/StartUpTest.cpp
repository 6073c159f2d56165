// The start of the program: main window load, splash checks, main start, number-format stop.

#include "ShellFixture.h"
#include "support/RealBoxes.h"
#include "support/SmallScreen.h"
#include "common/storage/Connection.h"
#include "common/widgets/GridEX.h"
#include "common/storage/Recordset.h"
#include "common/storage/Tables.h"
#include "shell/Help1.h"
#include "shell/ThermoConnection.h"
#include "thermo/window/TDB.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPushButton>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTimer>
#include <clocale>
#include <string>
#include <tuple>

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    EXPECT_EQ(window->windowTitle(), "Quorvel-I");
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

// A start after a session that ended without closing its THERMO database offers the saved copy
// back. At twice the text size on a small screen the question is whole on the screen: its buttons
// on it and its text readable, scrolling where it is too long; No keeps the database.
TEST_F(StartUp, TheRestoreQuestionIsWholeOnASmallScreenAtTwiceTheTextSize) {
    if (!SmallScreen::here(program->file(QStringLiteral("small-screen.json"))))
        return;
    const QString database = program->path() + "/QuickStart/THERMO_h2.mdb";
    ASSERT_TRUE(QFile::copy(database, program->path() + "/QuickStart/~THERMO_h2.mdb"));
    const QByteArray before = TempProgram::readAll(database);
    // Twice the program's Normal text size of 10 points.
    const QFont normal = QApplication::font();
    QFont large = normal;
    large.setPointSizeF(20);
    QApplication::setFont(large);
    QString asked;
    QStringList found{QStringLiteral("not shown")};
    {
        const RealBoxes real;
        onMessageBox([&](QMessageBox *box) {
            asked = box->text();
            found = SmallScreen::notWhole(box);
            box->button(QMessageBox::No)->click();
        });
        start();
        EXPECT_TRUE(waitReady());
    }
    QApplication::setFont(normal);
    EXPECT_TRUE(asked.startsWith("The last session ended without closing the database '" + database + "'"))
        << asked.toStdString();
    EXPECT_EQ(found.join(", ").toStdString(), "");
    EXPECT_EQ(TempProgram::readAll(database), before);
}

// The start opens a reaction window once on a scratch copy of the empty reaction template and
// closes it again: nothing of it stays behind, not even what a run that ended without closing it
// left in AssistFiles, and nothing is asked.
TEST_F(StartUp, ScratchReactionDatabaseLeavesNothingBehind) {
    const QString scratch = program->assist("TMP_QUORVELRDB.mdb");
    const QString savedCopy = program->assist("~TMP_QUORVELRDB.mdb");
    TempProgram::writeAll(scratch, "left by a killed run");
    QFile::copy(program->assist("EmptyReac.mdb"), savedCopy);
    const QByteArray templateBytes = TempProgram::readAll(program->assist("EmptyReac.mdb"));
    start();
    ASSERT_TRUE(waitReady());
    EXPECT_TRUE(Prompt::Script::shown().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
    EXPECT_FALSE(QFile::exists(scratch));
    EXPECT_FALSE(QFile::exists(savedCopy));
    EXPECT_EQ(TempProgram::readAll(program->assist("EmptyReac.mdb")), templateBytes);
    QTest::qWait(50);
    EXPECT_EQ(window->findChild<QWidget *>(QStringLiteral("RDB")), nullptr);
    // No reaction window is left to keep the THERMO table read-only.
    auto *thermo = window->findChild<TDB *>(QStringLiteral("TDB"));
    ASSERT_NE(thermo, nullptr);
    EXPECT_TRUE(thermo->GridEX1->editAllowed());
    EXPECT_TRUE(window->Toolbar4->isHidden());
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
                            "' not found or cannot be processed. The program is terminated.";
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
              QStringList{"Error in the 'OPTIONS.txt' file. Line 17 is missing: the file ends after line 16. Use "
                          "the OPTIONS window to set correct values."});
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

// A value the start cannot read stops it with a message that names the line and what it holds, so
// that the user finds it in the file; the options dialog then opens as it always did.
TEST_F(StartUp, DamagedSettingsValueIsNamedWithItsLine) {
    const QString colour = "which is not a colour (a whole number from 0 to 16777215).";
    const QByteArray longNote = "101.325 kPa as the lab barometer read it on the day the rig was set up";
    const struct {
        int line;
        QByteArray value;
        QString named;
    } cases[] = {
        {1, "abc", "Line 1 holds 'abc', which is not a whole number."},
        {17, "grey", "Line 17 holds 'grey', " + colour},
        {13, "", "Line 13 is blank; it should hold a decimal number."},
        {5, "\"yes\"", "Line 5 holds '\"yes\"', which is not a whole number."},
        {16, longNote,
         "Line 16 holds '" + QString::fromLatin1(longNote.left(60)) + "...', which is not a decimal number."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        TearDown();
        SetUp();
        window = nullptr;
        QList<QByteArray> lines = TempProgram::readAll(program->assist("OPTIONS.txt")).split('\n');
        lines[c.line - 1] = c.value + "\r";
        TempProgram::writeAll(program->assist("OPTIONS.txt"), lines.join('\n'));
        start();
        ASSERT_TRUE(waitReady());
        ASSERT_EQ(Prompt::Script::shown().size(), 2);
        EXPECT_EQ(Prompt::Script::shown()[0].text.toStdString(),
                  ("Error in the 'OPTIONS.txt' file. " + c.named + " Use the OPTIONS window to set correct values.")
                      .toStdString());
        EXPECT_EQ(Prompt::Script::shown()[0].icon, Prompt::Critical);
        EXPECT_EQ(Prompt::Script::shown()[0].title, "QUORVEL");
        EXPECT_EQ(Prompt::Script::shown()[1].kind, "modal");
        EXPECT_EQ(Prompt::Script::shown()[1].text, "OptionsPr");
        EXPECT_TRUE(Globals::ThermoPath.isEmpty()) << "the main start stopped at the settings";
        EXPECT_EQ(ended->count(), 0);
    }
}

TEST_F(StartUp, ConstantThatCannotBeRightIsReplacedAndReported) {
    QList<QByteArray> lines = TempProgram::readAll(program->assist("OPTIONS.txt")).split('\n');
    lines[11] = "0\r";
    TempProgram::writeAll(program->assist("OPTIONS.txt"), lines.join('\n'));
    start();
    ASSERT_TRUE(waitReady());
    ASSERT_EQ(Prompt::Script::texts(),
              QStringList{"Invalid physical constant value in the 'OPTIONS.txt' file. Line 12 holds 0 for the gas "
                          "constant in J/(K mol); the standard value 8.314462618 is used. Use the OPTIONS window to "
                          "set correct values."});
    EXPECT_EQ(Prompt::Script::shown().first().icon, Prompt::Exclamation);
    EXPECT_EQ(Prompt::Script::shown().first().title, "QUORVEL");
    // The start goes on with the standard value in every use of the constant.
    EXPECT_DOUBLE_EQ(Globals::RGasJ, 8.314462618);
    EXPECT_DOUBLE_EQ(Globals::ElectronMass, 0.00054858);
    EXPECT_FALSE(Globals::ThermoPath.isEmpty());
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

// A complaint of the number-format check: the critical box, then the help window; nothing of
// the start runs, and closing the help window ends the program.
class NumberFormat : public ShellFixture {
protected:
    void report() {
        window = new MDIForm1;
        ended = std::make_unique<QSignalSpy>(window, &MDIForm1::programEnded);
        window->NumFormatMsg = Complaint;
        window->Timer1->start();
    }
    const QString Complaint =
        "Decimal symbol of the number format isn't recognized; Quorvel requires the point as the decimal "
        "symbol. The next message contains an information about setting the number format.";
};

TEST_F(NumberFormat, ComplaintShowsTheHelpWindowUntilItCloses) {
    report();
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->numberFormatHelp() != nullptr; }, 10000));
    Help1 *help = window->numberFormatHelp();
    ASSERT_EQ(Prompt::Script::shown().size(), 1);
    const Prompt::Shown box = Prompt::Script::shown().first();
    EXPECT_EQ(box.text, Complaint);
    EXPECT_EQ(box.icon, Prompt::Critical);
    EXPECT_EQ(box.title, "QUORVEL");
    EXPECT_EQ(help->windowTitle(), "Quorvel");
    EXPECT_TRUE(help->RichTextBox1->toPlainText().startsWith("Number Format\n\nIn most text databases"));
    EXPECT_TRUE(
        help->helpText.contains("Decimal Symbol          . (Point)   123456789.00    123456789,00   \r\n"));
    EXPECT_TRUE(help->FONTMedium->isChecked());

    // Nothing of the start ran; the program waits for the user to read the help.
    QTest::qWait(50);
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
    report();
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

// The user's locale writes numbers with a decimal comma (LANG=de_DE.UTF-8). The program keeps
// its own numbers in the C form: it starts, and a paste of thermo30.dat stores, shows and copies
// the same numbers as under the C locale.
class UserLocale : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        previousQt = QLocale();
        previousC = std::setlocale(LC_ALL, nullptr);
        for (const char *name : {"LANG", "LC_ALL", "LC_NUMERIC"})
            previousEnv.append({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
    }
    void TearDown() override {
        ShellFixture::TearDown();
        for (const auto &[name, set, value] : previousEnv)
            set ? qputenv(name, value) : qunsetenv(name);
        std::setlocale(LC_ALL, previousC.c_str());
        QLocale::setDefault(previousQt);
    }

    // As the process is when started under the locale: Qt's default and, where the machine has
    // the locale, the C library's.
    static void useLocale(const char *name, const QLocale &locale) {
        for (const char *variable : {"LANG", "LC_ALL", "LC_NUMERIC"})
            qputenv(variable, name);
        std::setlocale(LC_ALL, name);
        QLocale::setDefault(locale);
    }

    struct Outcome {
        QStringList boxes;
        QList<QVariantList> stored;
        QString shownA1; // the grid's text of the first pasted species' a1
        QString copied;
        QString qtDecimal, cDecimal;
    };

    // A fresh program folder whose THERMO database has the elements of GRI-Mech 3.0; the start
    // opens its THERMO window, the toolbar's Paste reads thermo30.dat from the clipboard, Copy
    // writes the pasted species back.
    Outcome startAndPaste(const char *name, const QLocale &locale) {
        delete window;
        window = nullptr;
        QTest::qWait(1);
        program.reset();
        program = std::make_unique<TempProgram>();
        const QString database = program->file("gri.mdb");
        EXPECT_TRUE(QFile::copy(program->assist("EmptyThermo.mdb"), database));
        QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
        {
            Connection db(database);
            const QStringList symbols = {"O", "H", "C", "N", "AR"};
            const QList<double> weights = {15.9994, 1.00794, 12.011, 14.0067, 39.948};
            for (int i = 0; i < symbols.size(); ++i)
                db.execute("UPDATE [Elements] SET Element = ?, AW = ? WHERE Num = ?;",
                           {symbols[i], weights[i], i + 1});
        }
        TempProgram::writeAll(program->assist("THERMOPath.txt"), "\"" + database.toUtf8() + "\"\r\n");
        useLocale(name, locale);

        Outcome outcome;
        start();
        EXPECT_TRUE(waitReady());
        outcome.qtDecimal = QLocale().decimalPoint();
        outcome.cDecimal = QString::fromLatin1(std::localeconv()->decimal_point);
        TDB *thermo = TDB::instance();
        if (!thermo) {
            ADD_FAILURE() << "no THERMO window";
            outcome.boxes = Prompt::Script::texts();
            return outcome;
        }
        auto settle = [thermo] {
            EXPECT_TRUE(QTest::qWaitFor([thermo] {
                return !thermo->Timer2->isActive() && !thermo->Timer3->isActive() &&
                       !thermo->Timer4->isActive() && !thermo->Timer5->isActive();
            }));
            QTest::qWait(20);
        };
        settle();
        QGuiApplication::clipboard()->setText(
            QString::fromLatin1(TempProgram::readAll(TempProgram::publishedData("gri30/thermo30.dat"))));
        TDB::button("PASTE_TDB")->trigger();
        settle();

        const Recordset rs = Connection(database).query("SELECT * FROM [Trm] ORDER BY Num;");
        for (int r = 0; r < rs.recordCount(); ++r) {
            QVariantList values;
            for (int f = 0; f < rs.fieldCount(); ++f)
                values.append(rs.valueAt(r, f));
            outcome.stored.append(values);
        }
        QAbstractItemModel *model = thermo->GridEX1->model();
        outcome.shownA1 = model->data(model->index(0, thermo->GridEX1->columnNumber("A1") - 1)).toString();
        thermo->SELALL();
        TDB::button("COPY_TDB")->trigger();
        outcome.copied = QGuiApplication::clipboard()->text();
        outcome.boxes = Prompt::Script::texts();
        thermo->MustSave = false;
        return outcome;
    }

    QLocale previousQt;
    std::string previousC;
    QList<std::tuple<const char *, bool, QByteArray>> previousEnv;
};

TEST_F(UserLocale, DecimalCommaLocaleStartsAndKeepsTheNumbersOfTheCLocale) {
    const Outcome german = startAndPaste("de_DE.UTF-8", QLocale(QLocale::German, QLocale::Germany));
    const Outcome c = startAndPaste("C", QLocale::c());

    // No number-format complaint, no help window; the paste had nothing to report.
    EXPECT_TRUE(german.boxes.isEmpty()) << german.boxes.join(" | ").toStdString();
    EXPECT_EQ(german.qtDecimal, ".");
    EXPECT_EQ(german.cDecimal, ".");
    ASSERT_EQ(german.stored.size(), 53);
    ASSERT_EQ(c.stored.size(), 53);
    for (qsizetype r = 0; r < german.stored.size(); ++r)
        for (qsizetype f = 0; f < german.stored[r].size(); ++f)
            EXPECT_EQ(german.stored[r][f].toString(), c.stored[r][f].toString())
                << "row " << r << " field " << f;

    // The first record of thermo30.dat is O: its a1 as the file writes it, read in full.
    const QString file =
        QString::fromLatin1(TempProgram::readAll(TempProgram::publishedData("gri30/thermo30.dat")));
    const qsizetype at = file.indexOf(QRegularExpression("\\nO  +L 1/90"));
    ASSERT_GE(at, 0);
    const QString secondLine = file.mid(file.indexOf('\n', at + 1) + 1, 80);
    const double a1 = secondLine.left(15).trimmed().toDouble();
    EXPECT_EQ(german.stored[0][Tables::TrmColumns.indexOf("Species")].toString(), "O");
    EXPECT_EQ(german.stored[0][Tables::TrmColumns.indexOf("A1")].toDouble(), a1);
    EXPECT_EQ(german.shownA1, c.shownA1);
    EXPECT_TRUE(german.shownA1.contains('.') && !german.shownA1.contains(','))
        << german.shownA1.toStdString();
    EXPECT_EQ(german.copied, c.copied);
    EXPECT_TRUE(german.copied.contains(secondLine.left(15))) << secondLine.left(15).toStdString();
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
        // Notes users keep in their settings files are not read and stop nothing.
        {"a note after the 17th line of the settings",
         [](const QString &options, const QString &) {
             TempProgram::writeAll(options, TempProgram::readAll(options) + "edited 2024-03-07 for the lab PC\r\n");
         },
         {},
         true},
        {"a note after the THERMO path",
         [](const QString &options, const QString &db) {
             TempProgram::writeAll(QFileInfo(options).dir().filePath("THERMOPath.txt"),
                                   "\"" + db.toUtf8() + "\"\r\n\"the old one\", moved in May\r\n");
         },
         {},
         true},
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

// A database in a folder whose name holds a double quote, a comma, letters beyond ASCII and a
// blank at its end: the connection remembers it, and the next start connects it again.
TEST_F(StartUpThermo, ConnectedDatabaseInAnyFolderIsConnectedAgainAtTheNextStart) {
    QList<QByteArray> lines = TempProgram::readAll(program->assist("OPTIONS.txt")).split('\n');
    lines[4] = "0\r"; // no THERMO window at the start, so that Connect is the user's
    TempProgram::writeAll(program->assist("OPTIONS.txt"), lines.join('\n'));
    start();
    ASSERT_TRUE(waitReady());
    const QString folder = program->path() + QStringLiteral("/6\" samples, Größe ");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString database = folder + "/THERMO.mdb";
    ASSERT_TRUE(QFile::copy(program->path() + "/QuickStart/THERMO_h2.mdb", database));
    QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
    ThermoConnection::OpenTher(database);
    ASSERT_EQ(Globals::ThermoPath, database);
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join(" | ").toStdString();

    // The run ends as a user ends it, with the THERMO window closed.
    ASSERT_NE(TDB::instance(), nullptr);
    ASSERT_TRUE(TDB::instance()->unloadWindow());
    delete window;
    window = nullptr;
    QTest::qWait(1);
    Globals::ThermoPath.clear();
    lines[4] = "1\r";
    TempProgram::writeAll(program->assist("OPTIONS.txt"), lines.join('\n'));
    start();
    ASSERT_TRUE(waitReady());
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join(" | ").toStdString();
    EXPECT_EQ(Globals::ThermoPath, database);
    auto *thermo = window->findChild<QWidget *>(QStringLiteral("TDB"));
    EXPECT_TRUE(thermo != nullptr && thermo->isVisible());
}

} // namespace
