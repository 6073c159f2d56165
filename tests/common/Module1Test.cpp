/*
 * Exercises Module1's file, colour, font and warning helpers, and the ErrorTrap and
 * GuardedApplication error paths, through Prompt::Script. Answers are set beforehand with
 * Script::file, colour and font, and what was asked or shown is read back afterwards through
 * fileRequests, shown and texts. The fixture resets the script and the shared CommonDialog before
 * each test, and restores the C locale and every override cursor after it. Within a test the
 * shared dialog keeps its flags from one call to the next, and several checks depend on that
 * order.
 */
#include "common/widgets/CommonDialog.h"
#include "common/state/ErrorTrap.h"
#include "common/text/FileUtilities.h"
#include "common/state/Globals.h"
#include "common/state/GuardedApplication.h"
#include "common/text/LocaleNumbers.h"
#include "common/widgets/Prompt.h"
#include "common/widgets/StandardDialogs.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

class Module1Test : public ::testing::Test {
protected:
    void SetUp() override {
        Prompt::Script::reset();
        Prompt::Script::enable();
        // CommonDialog::shared() keeps its flags between calls; resetting it here makes every test
        // start from the same flags.
        CommonDialog::shared().reset();
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override {
        QLocale::setDefault(QLocale::c());
        // Pops every pushed override cursor, however many a test left, so a wait cursor cannot
        // reach the next test.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
    // Writes the bytes to a new file in the temporary directory and returns its path. The QFile
    // closes when it leaves scope, so the bytes are on disk before the path is used.
    QString makeFile(const QString &name, const QByteArray &bytes = "x") {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Keeps only the read permissions, clearing WriteOwner, which is what the DeleteFile and
    // CheckReadOnly tests treat as read-only.
    static void makeReadOnly(const QString &path) {
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    // Removed together with its contents when the fixture is destroyed, so each test gets fresh
    // files.
    QTemporaryDir dir;
};

// --- File dialogs -----------------------------------------------------------------------

TEST_F(Module1Test, CancelledFileDialogLeavesThePath) {
    // Cancelling must report -1 and leave the path as given, for both Open and Save. An answered
    // Open reports 0 and replaces the path.
    QString path = "/keep/me.mdb";
    int cancelled = 0;
    Prompt::Script::file(std::nullopt);
    Module1::ShowOpenDialog(path, 1, "", cancelled, "Databases (*.mdb)|*.mdb");
    EXPECT_EQ(cancelled, -1);
    EXPECT_EQ(path, "/keep/me.mdb");

    Prompt::Script::file(std::nullopt);
    Module1::ShowSaveDialog(0, path, 1, cancelled, "Databases (*.mdb)|*.mdb");
    EXPECT_EQ(cancelled, -1);
    EXPECT_EQ(path, "/keep/me.mdb");

    Prompt::Script::file(QString("/data/new.mdb"));
    Module1::ShowOpenDialog(path, 1, "", cancelled, "Databases (*.mdb)|*.mdb");
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(path, "/data/new.mdb");
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()); // no message on either path
}

// A Save dialog proposes the name its caller gives, or none: never the file the last dialog held,
// which was another window's.
TEST_F(Module1Test, SaveDialogProposesOnlyTheNameItsCallerGives) {
    QString path;
    int cancelled = 0;
    Prompt::Script::file(QString("/data/mech.mdb"));
    Module1::ShowOpenDialogAllTypes(path, 1, "", cancelled);
    Prompt::Script::file(std::nullopt);
    Module1::ShowSaveDialog(1, path, 3, cancelled, "Databases (*.mdb)|*.mdb");

    Prompt::Script::file(std::nullopt);
    Module1::ShowOpenDialog(path, 2, "start.pg", cancelled, Module1::AllTypesFilter);
    Prompt::Script::file(std::nullopt);
    Module1::ShowSaveDialog(7, path, 1, cancelled, "Charts (*.pg)|*.pg", "Save As", "Chart1");

    // Four requests in call order: the all-types Open, the first Save, the second Open and the
    // second Save.
    const auto requests = Prompt::Script::fileRequests();
    ASSERT_EQ(requests.size(), 4);
    EXPECT_FALSE(requests[0].save);
    // The all-types Open offers four filters, each written as a display name and a pattern
    // separated by bars.
    EXPECT_EQ(requests[0].filter,
              "All Files (*.*)|*.*|Text files (*.txt)|*.txt|Databases (*.mdb)|*.mdb|Charts (*.pg)|*.pg");
    EXPECT_TRUE(requests[1].save);
    // Empty, although the Open before it chose /data/mech.mdb: a chosen name is not carried into
    // the next dialog.
    EXPECT_EQ(requests[1].fileName, "");
    EXPECT_EQ(requests[1].filterIndex, 3);
    EXPECT_TRUE(requests[1].confirmOverwrite); // mode 1
    EXPECT_EQ(requests[2].fileName, "start.pg");
    EXPECT_EQ(requests[2].filterIndex, 2);
    EXPECT_EQ(requests[3].fileName, "Chart1");
    EXPECT_FALSE(requests[3].confirmOverwrite); // the Open before set the flags to 4
}

// Mode 1 turns the overwrite prompt on and mode 0 turns it off. Mode 5 changes neither, so its
// request shows whatever the Save before it left.
TEST_F(Module1Test, SaveModeOtherThanZeroOrOneKeepsTheFlagsOfTheLastUse) {
    QString path;
    int cancelled = 0;
    Module1::ShowSaveDialog(1, path, 1, cancelled, "Text (*.txt)|*.txt");
    Module1::ShowSaveDialog(5, path, 1, cancelled, "Text (*.txt)|*.txt");
    Module1::ShowSaveDialog(0, path, 1, cancelled, "Text (*.txt)|*.txt");
    Module1::ShowSaveDialog(5, path, 1, cancelled, "Text (*.txt)|*.txt");
    const auto requests = Prompt::Script::fileRequests();
    ASSERT_EQ(requests.size(), 4);
    EXPECT_TRUE(requests[1].confirmOverwrite);
    EXPECT_FALSE(requests[3].confirmOverwrite);
}

// --- Colour and font ----------------------------------------------------------------------

TEST_F(Module1Test, ColourDialogSplitsTheWindowsColourValue) {
    struct Case {
        QColor chosen;
        long colour;
        double red, green, blue;
    };
    // The colour value packs red into the low byte, green into the next and blue into the third.
    // So (0x12, 0x34, 0x56) gives 0x563412 and pure red gives 255, and each component is also
    // returned on its own as a double.
    const Case cases[] = {{QColor(255, 0, 0), 255, 255, 0, 0},
                          {QColor(0, 0, 255), 0xFF0000, 0, 0, 255},
                          {QColor(0x12, 0x34, 0x56), 0x563412, 0x12, 0x34, 0x56}};
    for (const Case &c : cases) {
        // Every output starts at a value no answer would give, so an output that is never written
        // fails its check.
        long colour = -1;
        double red = -1, green = -1, blue = -1;
        int cancelled = 5;
        Prompt::Script::colour(c.chosen);
        Module1::ShowColorDialog(colour, red, green, blue, cancelled);
        EXPECT_EQ(cancelled, 0);
        EXPECT_EQ(colour, c.colour);
        EXPECT_EQ(red, c.red);
        EXPECT_EQ(green, c.green);
        EXPECT_EQ(blue, c.blue);
    }
}

TEST_F(Module1Test, ColourDialogStartsFromTheGivenColourAndReportsCancel) {
    long colour = 7;
    double red = 1, green = 2, blue = 3;
    int cancelled = 0;
    Prompt::Script::colour(std::nullopt);
    // The start colour 0x00FF00 has only its middle byte, green, set, so the dialog is opened on
    // QColor(0, 255, 0). On cancel, colour and red keep their old values.
    Module1::ShowColorDialog(colour, red, green, blue, cancelled, QVariant(0x00FF00));
    EXPECT_EQ(cancelled, -1);
    EXPECT_EQ(colour, 7);
    EXPECT_EQ(red, 1);
    ASSERT_EQ(Prompt::Script::shown().size(), 1);
    EXPECT_EQ(Prompt::Script::shown()[0].text, QColor(0, 255, 0).name());
    EXPECT_TRUE(Prompt::Script::texts().isEmpty());
}

TEST_F(Module1Test, FontDialogWithFixedSizeOffersOnlyTen) {
    int bold = 0, italic = 0, cancelled = 0;
    float size = 0;
    QString name;
    // The answer asks for 24 points, bold and italic, but in this call the size comes back as 10.
    // Bold and italic come back as -1 for true and 0 for false.
    Prompt::Script::font(Prompt::FontAnswer{"Courier New", 24, true, true});
    Module1::ShowFontDialog(0, bold, italic, size, name, cancelled, false, false, 18, "Arial");
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(size, 10.0f);
    EXPECT_EQ(name, "Courier New");
    EXPECT_EQ(bold, -1);
    EXPECT_EQ(italic, -1);

    // This call passes true as the seventh argument, so sizes are free, yet 40 is still cut down
    // to 28.
    Prompt::Script::font(Prompt::FontAnswer{"Arial", 40, false, false});
    Module1::ShowFontDialog(1, bold, italic, size, name, cancelled, true, false, 18, "Arial");
    EXPECT_EQ(size, 28.0f); // free sizes stop at 28
    EXPECT_EQ(bold, 0);
}

TEST_F(Module1Test, FontDialogPresetsAndCancel) {
    int bold = 0, italic = 0, cancelled = 0;
    float size = 3;
    QString name = "keep";
    Prompt::Script::font(std::nullopt);
    Module1::ShowFontDialog(1, bold, italic, size, name, cancelled, true, true, 14, "Times");
    EXPECT_EQ(cancelled, -1);
    EXPECT_EQ(name, "keep");
    EXPECT_EQ(size, 3.0f);
    // Even on cancel, the call's presets stay in the shared dialog: name, size, bold and italic,
    // together with the flags value the test expects.
    const CommonDialog &d = CommonDialog::shared();
    EXPECT_EQ(d.fontName, "Times");
    EXPECT_EQ(d.fontSize, 14.0f);
    EXPECT_TRUE(d.fontBold);
    EXPECT_TRUE(d.fontItalic);
    EXPECT_EQ(d.flags, 0x12003);
}

// --- File utilities -----------------------------------------------------------------------

TEST_F(Module1Test, SplitFileNameTable) {
    struct Case {
        QString path, fileName, extension;
        long count;
    };
    // fileName is the text after the last slash of the trimmed path, and extension is the text
    // after its last dot, so '.hidden' has the extension 'hidden'. count is the name's length plus
    // one: 'mech.old.mdb' has 12 characters and gives 13, and an empty name gives 1.
    const Case cases[] = {
        {"/data/mech.old.mdb", "mech.old.mdb", "mdb", 13},
        {"  /data/mech.old.mdb  ", "mech.old.mdb", "mdb", 13},
        {"  chart.pg ", "chart.pg", "pg", 9},
        {"/data/README", "README", "", 7},
        {"/data/dir/", "", "", 1},
        {"", "", "", 1},
        {"/data/.hidden", ".hidden", "hidden", 8},
    };
    for (const Case &c : cases) {
        QString fileName = "old", extension = "old";
        long count = -1;
        Module1::SplitFileName(c.path, fileName, extension, count);
        EXPECT_EQ(fileName, c.fileName) << c.path.toStdString();
        EXPECT_EQ(extension, c.extension) << c.path.toStdString();
        EXPECT_EQ(count, c.count) << c.path.toStdString();
    }
    EXPECT_TRUE(Prompt::Script::texts().isEmpty());
}

TEST_F(Module1Test, DeleteFileReportsOnlyThroughFailed) {
    // Each failure case here, an empty name, a missing file, a directory and a read-only file,
    // sets failed to -1 and shows no box. Only a deleted file gives 0.
    int failed = 0;
    Module1::DeleteFile("", failed);
    EXPECT_EQ(failed, -1);
    Module1::DeleteFile(dir.filePath("missing.txt"), failed);
    EXPECT_EQ(failed, -1);
    Module1::DeleteFile(dir.path(), failed);
    EXPECT_EQ(failed, -1);
    EXPECT_TRUE(QFile::exists(dir.path()));

    // Read-only is the owner write permission, refused for every user (root included).
    const QString locked = makeFile("locked.txt");
    makeReadOnly(locked);
    Module1::DeleteFile(locked, failed);
    EXPECT_EQ(failed, -1);
    EXPECT_TRUE(QFile::exists(locked));

    const QString plain = makeFile("plain.txt");
    Module1::DeleteFile(plain, failed);
    EXPECT_EQ(failed, 0);
    EXPECT_FALSE(QFile::exists(plain));
    EXPECT_TRUE(Prompt::Script::shown().isEmpty());
}

// Expected codes: 9999 for an empty name, 0 for a missing or writable file, and 1 with the message
// for a read-only file when clearing is off. With clearing on, the write permission is restored
// and the code is 32, after which the file checks as writable.
TEST_F(Module1Test, CheckReadOnlyCodesAndClearing) {
    long code = -5;
    QString message = "old";
    Module1::CheckReadOnly("", code, message, true);
    EXPECT_EQ(code, 9999);
    EXPECT_EQ(message, "");

    Module1::CheckReadOnly(dir.filePath("missing.mdb"), code, message, false);
    EXPECT_EQ(code, 0);

    const QString writable = makeFile("w.mdb");
    Module1::CheckReadOnly(writable, code, message, false);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(message, "");

    const QString locked = makeFile("r.mdb");
    makeReadOnly(locked);
    Module1::CheckReadOnly(locked, code, message, false);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(message,
              "File '" + locked + "' is read-only, remove this attribute. The program is terminated.");
    EXPECT_FALSE(QFile::permissions(locked) & QFile::WriteOwner); // not changed without clear

    Module1::CheckReadOnly(locked, code, message, true);
    EXPECT_EQ(code, 32);
    EXPECT_EQ(message, "");
    EXPECT_TRUE(QFile::permissions(locked) & QFile::WriteOwner);
    Module1::CheckReadOnly(locked, code, message, false);
    EXPECT_EQ(code, 0);
}

// An empty string means the default locale writes numbers with a point and a plain minus; any
// other locale gets a complaint, and no override cursor is left after it.
TEST_F(Module1Test, CheckNumberFormatComplaints) {
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(Module1::CheckNumberFormat(), "");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(Module1::CheckNumberFormat(), ""); // grouping is never written

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    EXPECT_EQ(
        Module1::CheckNumberFormat(),
        "Decimal symbol of the number format isn't recognized; Quorvel requires the point as the decimal "
        "symbol. The next message contains an information about setting the number format.");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // A locale with the point but another negative sign.
    for (const QLocale &l :
         QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyCountry)) {
        if (l.decimalPoint() == "." && l.negativeSign() != "-" && l.zeroDigit() == "0") {
            QLocale::setDefault(l);
            EXPECT_EQ(
                Module1::CheckNumberFormat(),
                "Negative sign of the number format isn't recognized; set the ' - ' symbol as negative sign. "
                "The next message contains an information about setting the number format.")
                << l.name().toStdString();
            break;
        }
    }
}

// --- Warning box, traps and the guard ------------------------------------------------------

TEST_F(Module1Test, ShowWarningUsesTheApplicationTitleAndDefaultPointer) {
    // The wait cursor is pushed twice, so ShowWarning must pop every level, not just one, before
    // its box appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Module1::ShowWarning("Something failed.");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    ASSERT_EQ(Prompt::Script::shown().size(), 1);
    const Prompt::Shown &box = Prompt::Script::shown()[0];
    EXPECT_EQ(box.title, "Quorvel-I");
    EXPECT_EQ(box.icon, Prompt::Exclamation);
    EXPECT_EQ(box.buttons, Prompt::OKOnly);
    EXPECT_EQ(box.text, "Something failed.");
}

TEST_F(Module1Test, TrapComposesCodeAndDescription) {
    bool after = false;
    // run calls the body. When the body throws a QuorvelError, run stops there, stores the prefix
    // followed by the description in Globals::ErrMsgText, shows that text in a warning box and
    // returns false.
    const bool ran = ErrorTrap::run("Mod1#011. ", [&] {
        throw QuorvelError("File not found");
        after = true;
    });
    EXPECT_FALSE(ran);
    EXPECT_FALSE(after);
    EXPECT_EQ(Globals::ErrMsgText, "Mod1#011. File not found");
    EXPECT_EQ(Prompt::Script::texts(), QStringList{"Mod1#011. File not found"});
    EXPECT_EQ(Prompt::Script::shown()[0].title, "Quorvel-I");

    EXPECT_TRUE(ErrorTrap::run("Mod1#013. ", [] {}));
    // A body that returns normally shows no box, so the count stays at the one left by the throw.
    EXPECT_EQ(Prompt::Script::texts().size(), 1);
}

// Throws only for QEvent::User, so the exception starts inside event delivery; every other event
// goes to QObject as usual.
class Thrower : public QObject {
public:
    bool event(QEvent *e) override {
        if (e->type() == QEvent::User)
            throw QuorvelError("Table 'Trm' not found");
        return QObject::event(e);
    }
};

TEST_F(Module1Test, GuardTurnsAnEscapingExceptionIntoTheWarningBox) {
    // guarded returns false when the call throws. A QuorvelError shows its own text and any other
    // thrown value shows 'Unknown error'; a call that returns normally gives back its result and
    // shows nothing.
    EXPECT_FALSE(GuardedApplication::guarded([]() -> bool { throw QuorvelError("Disk full"); }));
    EXPECT_FALSE(GuardedApplication::guarded([]() -> bool { throw 42; }));
    EXPECT_TRUE(GuardedApplication::guarded([] { return true; }));
    EXPECT_EQ(Prompt::Script::texts(), (QStringList{"Disk full", "Unknown error"}));
    EXPECT_EQ(Prompt::Script::shown()[0].title, "Quorvel-I");
    EXPECT_EQ(Prompt::Script::shown()[0].icon, Prompt::Exclamation);
}

TEST_F(Module1Test, GuardedApplicationReportsAnExceptionFromAnEventHandler) {
    // The event-loop route exists only when the running application is a GuardedApplication, so
    // under any other class the test is skipped rather than failed.
    if (!qobject_cast<GuardedApplication *>(QCoreApplication::instance()))
        GTEST_SKIP() << "the test application is not a GuardedApplication";
    Thrower thrower;
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    // Waits, up to qWaitFor's default timeout, for the posted event to be delivered and its
    // exception reported.
    EXPECT_TRUE(QTest::qWaitFor([] { return Prompt::Script::texts().size() == 1; }));
    EXPECT_EQ(Prompt::Script::texts(), QStringList{"Table 'Trm' not found"});
    EXPECT_EQ(Prompt::Script::shown()[0].title, "Quorvel-I");
}

} // namespace
