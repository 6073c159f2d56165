// The THERMO window's thermo text exchange driven as the user drives it: paste from the clipboard
// and its undo, copy and cut, Insert New Row, Paste Special, the error file after a faulty record,
// the thermo document, and the enabled state of the items and buttons.

#include "Gri30Thermo.h"
#include "TDBFixture.h"

#include "common/storage/Tables.h"
#include "documents/RES_ShowFile.h"
#include "textio/TDB_TextImport.h"
#include "textio/ThermoTextWriter.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QTextEdit>

namespace {

// Tail of the SELECT that the window keeps in SelectStr after a paste. It shows only rows whose
// SelT is positive, in SelT order. The paste test below finds SelT running 1..53 in file order, so
// this view lists the pasted species as the file has them.
const QString PastedView = QStringLiteral(" * FROM [Trm] WHERE SelT > 0 ORDER BY SelT;");

// Read as Latin-1, so each byte of the published file becomes one character and the fixed
// 80-column layout of every record line keeps its positions.
QString gri30Text() {
    return QString::fromLatin1(TempProgram::readAll(TempProgram::publishedData("gri30/thermo30.dat")));
}

// The species names of thermo30.dat in file order.
QStringList gri30Names() {
    // A record's first line is at least 80 columns long and has '1' in column 80 (index 79); lines
    // starting with '!' are comments. The name is the first word of the first 18 columns, so "H2
    // TPIS78H ..." gives "H2".
    QStringList names;
    for (QString line : gri30Text().split('\n')) {
        // Dropping '\r' makes CRLF and LF copies of the file split into the same lines.
        line.remove('\r');
        if (line.size() >= 80 && line.at(79) == '1' && !line.startsWith('!'))
            names << line.left(18).trimmed().section(' ', 0, 0);
    }
    return names;
}

// Paste, Copy, Cut and the document command go through the application clipboard, so tests fill it
// and read it back with these two helpers.
void setClipboard(const QString &text) { QGuiApplication::clipboard()->setText(text); }
QString clipboard() { return QGuiApplication::clipboard()->text(); }

} // namespace

class TDBTextTest : public TDBFixture {
protected:
    // Globals outlive a single test, so every test starts from the same three flag values, and an
    // empty prompt script, so texts() holds only this test's prompts.
    void SetUp() override {
        TDBFixture::SetUp();
        Globals::ThermoPasteNoAsk = false;
        Globals::ThermoTextComments = false;
        Globals::PasteNameBy16 = true;
        Prompt::Script::reset();
    }
    // Text windows opened by a test (the error file, the thermo document) are closed before the
    // fixture's teardown. ResMustSave is cleared first so unloading them does not ask to save.
    void TearDown() override {
        if (main)
            for (RES_ShowFile *text : textWindows()) {
                text->ResMustSave = false;
                text->unloadWindow();
            }
        TDBFixture::TearDown();
    }

    // An empty THERMO database whose elements are those of GRI-Mech 3.0: O, H, C, N, AR.
    QString griDatabase(const QString &name) {
        // No records, only the GRI-Mech elements, so every species of thermo30.dat can be pasted
        // into it.
        return makeRecordDatabase(name, {}, Gri30Thermo::elementsRows());
    }

    // Pastes thermo30.dat into the window through the toolbar's Paste.
    static void pasteGri(TDB *window) {
        // The whole file goes on the clipboard and the toolbar's Paste reads it; settle lets the
        // window finish the work the paste starts.
        setClipboard(gri30Text());
        TDB::button("PASTE_TDB")->trigger();
        settle(window);
    }

    // Opens path and pastes thermo30.dat into it.
    TDB *openAndPasteGri(const QString &path) {
        // Returns null when the open fails, so callers can stop at ASSERT_NE.
        TDB *window = open(path);
        if (window)
            pasteGri(window);
        return window;
    }
};

TEST_F(TDBTextTest, PasteShowsThePastedSpeciesAndUndoRemovesExactlyThem) {
    const QString path = griDatabase("gri.mdb");
    TDB *window = openAndPasteGri(path);
    ASSERT_NE(window, nullptr);

    // No prompt at all: all 53 records of the file are accepted.
    EXPECT_EQ(Prompt::Script::texts(), QStringList());
    const QStringList expected = gri30Names();
    // Checking the count guards gri30Names itself, so a parsing slip there cannot pass as
    // agreement with the window.
    ASSERT_EQ(expected.size(), 53);
    EXPECT_EQ(names(window), expected);
    EXPECT_EQ(window->SelectStr, PastedView);
    EXPECT_EQ(window->Text2->text(), "53 Species");
    // The paste makes its first row current and selects all 53 rows it added.
    EXPECT_EQ(window->GridEX1->currentRow(), 1);
    EXPECT_EQ(window->GridEX1->selectedRowNumbers().size(), 53);
    EXPECT_TRUE(window->MustSave);
    EXPECT_TRUE(TDB::button("TDB_UNDOPST")->isEnabled());

    // Every species valid, numbered 1..53, with the file's data in full precision.
    const QList<QVariantList> stored =
        rows(path,
             "SELECT Species, Num, Info, UPaste, SelT, A1, A9, A14, Tbound, N1, N2 FROM [Trm] ORDER BY Num;");
    // Num, UPaste and SelT mark each pasted row. SelT matches Num, which is what PastedView orders
    // by.
    ASSERT_EQ(stored.size(), 53);
    for (int i = 0; i < 53; ++i) {
        EXPECT_EQ(stored[i][1].toInt(), i + 1);
        EXPECT_EQ(stored[i][2].toInt(), 0) << stored[i][0].toString().toStdString();
        EXPECT_EQ(stored[i][3].toInt(), 1);
        EXPECT_EQ(stored[i][4].toInt(), i + 1);
        // Coefficients are compared exactly with the published record, so the paste must keep the
        // file's full precision.
        const TrmRecord published = Gri30Thermo::record(stored[i][0].toString());
        EXPECT_EQ(stored[i][5].toDouble(), *published.A1);
        EXPECT_EQ(stored[i][6].toDouble(), *published.A9);
        EXPECT_EQ(stored[i][7].toDouble(), *published.A14);
        EXPECT_EQ(stored[i][8].toDouble(), *published.Tbound);
    }

    // A second paste (the new row after row 1) moves the undo marks to its own row.
    window->GridEX1->setCurrentRow(1);
    window->item("ADDROW")->trigger();
    settle(window);
    EXPECT_EQ(window->gridRowCount(), 54);
    EXPECT_EQ(window->gridValue(2, 3).toString(), "NEW<");

    // The undo removes only the "NEW<" row and leaves the 53 species of the earlier paste;
    // afterwards the button is off.
    TDB::button("TDB_UNDOPST")->trigger();
    settle(window);
    EXPECT_EQ(names(window), expected);
    EXPECT_EQ(rows(path, "SELECT Species FROM [Trm] WHERE Species = 'NEW<';").size(), 0);
    EXPECT_FALSE(TDB::button("TDB_UNDOPST")->isEnabled());

    // The marks of the first paste are gone: a further undo removes nothing.
    window->TDB_UNPASTE();
    settle(window);
    EXPECT_EQ(rows(path).size(), 53);
}

TEST_F(TDBTextTest, UndoOfAPasteIntoFilledTableKeepsTheOtherRows) {
    const QString path = makeAcceptanceDatabase();
    TDB *window = open(path);
    ASSERT_NE(window, nullptr);
    const QList<QVariantList> before = rows(path, "SELECT Species FROM [Trm] ORDER BY Num;");

    // Two records after row 3 of 11.
    const QStringList h2 = {
        "H2                TPIS78H   2               G   200.000  3500.000  1000.000    1",
        " 3.33727920E+00-4.94024731E-05 4.99456778E-07-1.79566394E-10 2.00255376E-14    2",
        "-9.50158922E+02-3.20502331E+00 2.34433112E+00 7.98052075E-03-1.94781510E-05    3",
        " 2.01572094E-08-7.37611761E-12-9.17935173E+02 6.83010238E-01                   4"};
    // The second record differs only in its name. replace(0, 3, "HH2") overwrites "H2 " with three
    // characters, so the line stays 80 columns and the other fields keep their places.
    QStringList two = h2;
    two << QString(h2[0]).replace(0, 3, "HH2") << h2.mid(1);
    // With row 3 current, the two records land at rows 4 and 5 of 13, and the paste selects just
    // those.
    window->GridEX1->setCurrentRow(3);
    setClipboard(two.join("\r\n"));
    window->item("TDB_PASTE")->trigger();
    settle(window);
    EXPECT_EQ(window->gridRowCount(), 13);
    EXPECT_EQ(window->gridValue(4, 3).toString(), "H2");
    EXPECT_EQ(window->gridValue(5, 3).toString(), "HH2");
    EXPECT_EQ(window->GridEX1->currentRow(), 4);
    EXPECT_EQ(window->GridEX1->selectedRowNumbers(), QList<int>({4, 5}));

    // The undo of a paste into a filled table restores the original 11 species in Num order.
    TDB::button("TDB_UNDOPST")->trigger();
    settle(window);
    expectSameRows(rows(path, "SELECT Species FROM [Trm] ORDER BY Num;"), before);
}

TEST_F(TDBTextTest, CopiedSpeciesPasteIntoAnotherDatabaseFieldByField) {
    const QString first = griDatabase("first.mdb");
    TDB *window = openAndPasteGri(first);
    ASSERT_NE(window, nullptr);
    // ShowAll and SELALL make Copy cover all 53 rows, not just the paste's view.
    window->ShowAll();
    settle(window);
    window->SELALL();
    // A different text on the clipboard first proves that Copy itself wrote what is read next.
    setClipboard("something else");
    TDB::button("COPY_TDB")->trigger();
    const QString copied = clipboard();
    // Each record is four lines ending in CRLF: 53 * 4 = 212.
    EXPECT_EQ(copied.count("\r\n"), 53 * 4);
    // Clearing MustSave lets the window close without the save question.
    window->MustSave = false;
    ASSERT_TRUE(window->unloadWindow());

    const QString second = griDatabase("second.mdb");
    TDB *other = open(second);
    ASSERT_NE(other, nullptr);
    // Closing one window and opening another leaves the clipboard as Copy set it.
    EXPECT_EQ(clipboard(), copied);
    other->item("TDB_PASTE")->trigger();
    settle(other);
    EXPECT_EQ(other->gridRowCount(), 53);

    // The TDB column holds the copy's marks, which the copy set on the first database only.
    const QString fields = "SELECT " + Tables::TrmColumns.filter(QRegularExpression("^(?!TDB$)")).join(", ") +
                           " FROM [Trm] ORDER BY Num;";
    expectSameRows(rows(second, fields), rows(first, fields));
    EXPECT_EQ(rows(first, "SELECT Num FROM [Trm] WHERE TDB = 1;").size(), 53);
}

TEST_F(TDBTextTest, CutPutsTheSpeciesOnTheClipboardAndKeepsWhatTheRecordCannotCarry) {
    // HOCNAR has five elements, one more than a NASA record can hold.
    const QString path = makeDatabase("cut.mdb", {{"H2", {2, 0, 0, 0, 0}},
                                                  {"HOCNAR", {1, 1, 1, 1, 1}},
                                                  {"O2", {0, 2, 0, 0, 0}},
                                                  {"N2", {0, 0, 0, 2, 0}}});
    TDB *window = open(path);
    ASSERT_NE(window, nullptr);
    // Current row 1 plus rows 2 and 3 selected makes H2, HOCNAR and O2 the cut set.
    window->GridEX1->setCurrentRow(1);
    for (int row : {2, 3})
        window->GridEX1->setRowSelected(row, true);
    setClipboard("before");
    // Cleared so the check after Cut shows that the cut itself sets MustSave.
    window->MustSave = false;
    TDB::button("CUT_TDB")->trigger();
    settle(window);

    // The five-element species is named and stays; the others are cut.
    EXPECT_EQ(
        Prompt::Script::texts(),
        QStringList({"The NASA format allows a neutral species to be composed of 4 elements. The "
                     "substance 'HOCNAR' contains more than 4 elements. The text thermodynamic data for "
                     "this species are not created."}));
    // Two records of four lines: H2 from index 0, O2 from index 4. HOCNAR gives no lines.
    const QStringList lines = clipboard().split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 8);
    EXPECT_TRUE(lines[0].startsWith("H2  ")) << lines[0].toStdString();
    EXPECT_TRUE(lines[4].startsWith("O2  ")) << lines[4].toStdString();
    EXPECT_EQ(names(window), QStringList({"HOCNAR", "N2"}));
    EXPECT_TRUE(window->MustSave);

    // Pasting the cut text brings the two species back.
    window->GridEX1->setCurrentRow(2);
    window->item("TDB_PASTE")->trigger();
    settle(window);
    EXPECT_EQ(names(window), QStringList({"HOCNAR", "N2", "H2", "O2"}));
}

TEST_F(TDBTextTest, FaultyRecordIsReportedInErrorMsgOpenedAsTextWindow) {
    const QString path = griDatabase("faulty.mdb");
    TDB *window = open(path);
    ASSERT_NE(window, nullptr);
    const QStringList good = {
        "O2                TPIS89O   2               G   200.000  3500.000  1000.000    1",
        " 3.28253784E+00 1.48308754E-03-7.57966669E-07 2.09470555E-10-2.16717794E-14    2",
        "-1.08845772E+03 5.45323129E+00 3.78245636E+00-2.99673416E-03 9.84730201E-06    3",
        "-9.68129509E-09 3.24372837E-12-1.06394356E+03 3.65767573E+00                   4"};
    QStringList bad = good;
    // Overwriting "O2 " with "BAD" gives the faulty record its own name, so it is no duplicate of
    // the good one.
    bad[0].replace(0, 3, "BAD");
    bad[2].replace(16, 14, "   abcdefghijk");
    // LF endings and a trailing newline, unlike the CRLF text the other tests paste.
    setClipboard((good + bad).join("\n") + "\n");

    QString asked;
    // The dialog about the faulty record is read and closed through its Command1 button; this
    // handler stands in for the user.
    Prompt::Script::modal([&](QDialog *d) {
        asked = d->findChild<QLabel *>("Label1")->text();
        d->findChild<QPushButton *>("Command1")->click();
    });
    // Yes answers the later question whether to open the error file.
    Prompt::Script::answer(Prompt::Yes);
    window->item("TDB_PASTE")->trigger();
    settle(window);

    EXPECT_EQ(asked, "The polynomial coefficients are incomplete or the data have a wrong format.");
    const QString errorPath = program->file("ErrorMsg.txt");
    // One summary message, and only the good O2 entered.
    ASSERT_EQ(Prompt::Script::texts().size(), 1);
    EXPECT_EQ(Prompt::Script::texts().first(),
              "The description of 1 species has errors; the species is not entered.\n"
              "The error messages have been written in file\n'" +
                  errorPath + "'.\nOpen the file?");
    EXPECT_EQ(names(window), QStringList({"O2"}));

    const QList<RES_ShowFile *> texts = textWindows();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(QFileInfo(texts.first()->ResPath).fileName(), "ErrorMsg.txt");
    const QString shown = texts.first()->RichTextBox1->toPlainText();
    EXPECT_TRUE(
        shown.contains("The polynomial coefficients are incomplete or the data have a wrong format."));
    // The error file quotes the faulty line itself.
    EXPECT_TRUE(shown.contains(bad[2])) << shown.toStdString();
}

TEST_F(TDBTextTest, InsertNewRowAddsThePlaceholderAndLeavesTheClipboardAlone) {
    const QString path = makeDatabase("new.mdb", {{"H2", {2, 0, 0, 0, 0}},
                                                  {"O2", {0, 2, 0, 0, 0}},
                                                  {"N2", {0, 0, 0, 2, 0}},
                                                  {"AR", {0, 0, 0, 0, 1}},
                                                  {"OH", {1, 1, 0, 0, 0}}});
    TDB *window = open(path);
    ASSERT_NE(window, nullptr);
    // Cleared so each case shows that the inserted row sets MustSave again.
    window->MustSave = false;
    setClipboard("the user's text");

    const struct {
        const char *how;
        int after;
    } cases[] = {{"ADDROW", 2}, {"POPNEWROW", 5}, {"ADDNEW", 1}};
    int count = window->gridRowCount();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        window->GridEX1->setCurrentRow(c.after);
        if (QString(c.how) == "ADDNEW")
            TDB::button(c.how)->trigger();
        else
            window->item(c.how)->trigger();
        settle(window);
        EXPECT_EQ(window->gridRowCount(), ++count);
        EXPECT_EQ(window->GridEX1->currentRow(), c.after + 1);
        EXPECT_EQ(window->gridValue(c.after + 1, 3).toString(), "NEW<");
        EXPECT_EQ(window->Text1->text(), "A new row.");
        EXPECT_EQ(clipboard(), "the user's text");
        EXPECT_TRUE(window->MustSave);
        EXPECT_TRUE(Prompt::Script::texts().isEmpty());
        // The placeholder is a gas with 200, 3000 and 1000 K limits and zero coefficients. Its Num
        // is its grid position, so the rows below it are renumbered.
        const QList<QVariantList> added =
            rows(path, "SELECT St, Tmin, Tmax, Tbound, A1, A14, Num FROM [Trm] WHERE Species = 'NEW<';");
        ASSERT_EQ(added.size(), 1);
        EXPECT_EQ(added[0][0].toString(), "G");
        EXPECT_EQ(added[0][1].toDouble(), 200.0);
        EXPECT_EQ(added[0][2].toDouble(), 3000.0);
        EXPECT_EQ(added[0][3].toDouble(), 1000.0);
        EXPECT_EQ(added[0][4].toDouble(), 0.0);
        EXPECT_EQ(added[0][5].toDouble(), 0.0);
        EXPECT_EQ(added[0][6].toInt(), c.after + 1);

        // A second "NEW<" would be a duplicate; the undo takes this one away again.
        TDB::button("TDB_UNDOPST")->trigger();
        settle(window);
        EXPECT_EQ(window->gridRowCount(), --count);
    }
    // The placeholder text is a full record: four lines of 80 characters.
    EXPECT_EQ(TDB::newRowText().split("\r\n", Qt::SkipEmptyParts).size(), 4);
    for (const QString &line : TDB::newRowText().split("\r\n", Qt::SkipEmptyParts))
        EXPECT_EQ(line.size(), 80);
}

TEST_F(TDBTextTest, PasteSpecialTakesTheCommonTemperatureAndCloses) {
    const QString path = griDatabase("special.mdb");
    TDB *window = open(path);
    ASSERT_NE(window, nullptr);
    // The common temperature field of the first line is blank, so Paste Special must take it from
    // the dialog.
    setClipboard("H2                TPIS78H   2               G   200.000  3500.000              1\n"
                 " 3.33727920E+00-4.94024731E-05 4.99456778E-07-1.79566394E-10 2.00255376E-14    2\n"
                 "-9.50158922E+02-3.20502331E+00 2.34433112E+00 7.98052075E-03-1.94781510E-05    3\n"
                 " 2.01572094E-08-7.37611761E-12-9.17935173E+02 6.83010238E-01                   4\n");
    // A QPointer turns null when the dialog is deleted, which shows below that it was destroyed
    // after it closed.
    QPointer<QDialog> seen;
    Prompt::Script::modal([&](QDialog *d) {
        seen = d;
        auto *dialog = qobject_cast<TDB_TextImport *>(d);
        ASSERT_NE(dialog, nullptr);
        // Check1 and Text1 supply a common temperature of 1200; Command1 accepts it and hides the
        // dialog at once.
        dialog->Check1->click();
        dialog->Text1->setText("1200");
        dialog->Command1->click();
        EXPECT_FALSE(dialog->isVisible());
    });
    window->item("TDB_PASTESPEC")->trigger();
    settle(window);
    EXPECT_TRUE(seen.isNull());
    const QList<QVariantList> stored = rows(path, "SELECT Species, Tbound FROM [Trm];");
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0][0].toString(), "H2");
    // The value typed in the dialog ends up in Tbound.
    EXPECT_EQ(stored[0][1].toDouble(), 1200.0);
}

TEST_F(TDBTextTest, ThermoDocumentOpensATextWindowWithTheRecordsAndKeepsTheClipboard) {
    const QString path = griDatabase("doc.mdb");
    TDB *window = openAndPasteGri(path);
    ASSERT_NE(window, nullptr);
    // The copied records are the reference for the document's body.
    window->SELALL();
    window->COPYTRM();
    const QString records = clipboard();
    // A new clipboard text proves that the document is built without the clipboard.
    setClipboard("keep me");

    // The command consumes the flag: it is false again afterwards.
    Globals::ThermoTextComments = true;
    window->item("THERMOTXT")->trigger();
    EXPECT_FALSE(Globals::ThermoTextComments);
    EXPECT_EQ(clipboard(), "keep me");
    const QList<RES_ShowFile *> texts = textWindows();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(RES_ShowFile::active(), texts.first());
    const QStringList lines = texts.first()->RichTextBox1->toPlainText().split('\n');
    // Five header lines, then 53 records of four lines each.
    ASSERT_GE(lines.size(), 5 + 53 * 4);
    EXPECT_TRUE(lines[0].startsWith("! Quorvel,  ")) << lines[0].toStdString();
    EXPECT_EQ(lines[1], "! Thermodynamic Database:");
    EXPECT_EQ(lines[2], "! " + path);
    EXPECT_EQ(lines[3], "! 53 Species");
    EXPECT_EQ(lines[4], "!");
    EXPECT_EQ(lines.mid(5, 53 * 4), records.split("\r\n", Qt::SkipEmptyParts));
}

TEST_F(TDBTextTest, TextItemsFollowTheWindowState) {
    const QString path = griDatabase("states.mdb");
    TDB *window = open(path);
    ASSERT_NE(window, nullptr);
    // Called as activation would call it, so the checks see the window's current enabled state.
    window->Form_Activate();
    settle(window);

    // An empty database: what needs species is off, pasting and new rows are on.
    // (The hidden Cut and Copy items report disabled whatever their rule says.)
    EXPECT_FALSE(window->item("THERMOTXT")->isEnabled());
    for (const char *name : {"TDB_PASTE", "TDB_PASTESPEC", "POPTDBPaste", "ADDROW", "POPNEWROW"})
        EXPECT_TRUE(window->item(name)->isEnabled()) << name;
    for (const char *key : {"CUT_TDB", "COPY_TDB", "TDB_UNDOPST"})
        EXPECT_FALSE(TDB::button(key)->isEnabled()) << key;
    for (const char *key : {"PASTE_TDB", "ADDNEW"})
        EXPECT_TRUE(TDB::button(key)->isEnabled()) << key;

    // With 53 species, items that need species turn on along with Cut, Copy and Undo.
    pasteGri(window);
    for (const char *name : {"THERMOTXT", "TDB_PASTE", "ADDROW"})
        EXPECT_TRUE(window->item(name)->isEnabled()) << name;
    for (const char *key : {"CUT_TDB", "COPY_TDB", "PASTE_TDB", "TDB_UNDOPST", "ADDNEW"})
        EXPECT_TRUE(TDB::button(key)->isEnabled()) << key;

    // A reaction window makes the table read-only: no paste, cut, new row or undo; copy stays.
    QMdiSubWindow *reactionFrame = openReactionWindow(window);
    for (const char *name : {"TDB_PASTE", "POPTDBPaste", "TDB_PASTESPEC", "ADDROW", "POPNEWROW"})
        EXPECT_FALSE(window->item(name)->isEnabled()) << name;
    EXPECT_TRUE(window->item("THERMOTXT")->isEnabled());
    for (const char *key : {"CUT_TDB", "PASTE_TDB", "ADDNEW"})
        EXPECT_FALSE(TDB::button(key)->isEnabled()) << key;
    EXPECT_TRUE(TDB::button("COPY_TDB")->isEnabled());
    // The undo called directly on the read-only table removes nothing: 53 rows remain.
    window->TDB_UNPASTE();
    settle(window);
    EXPECT_EQ(rows(path).size(), 53);
    // Closing the reaction window before teardown lets the fixture close the THERMO window.
    reactionFrame->close();
}
