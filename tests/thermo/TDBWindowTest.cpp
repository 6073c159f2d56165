// The THERMO window driven as the user drives it: loading with its validation, the row notes,
// views and sorting, cell edits, deletion and the reload after it, the close with its save
// question, the storage commands, the read-only rule while a reaction window is open, the toolbar,
// the text sizes and the commands it shares with the main window and the text windows.

#include "support/RealBoxes.h"
#include "TDBFixture.h"
#include "TypedCells.h"

#include "Gri30Thermo.h"
#include "common/frame/MenuItems.h"
#include "documents/RES_FIND.h"
#include "documents/RES_ShowFile.h"
#include "search/ThermoViews.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTextEdit>

namespace {

// Tests compare the note box's text with this string for exact equality, so its wording must match
// the window's note word for word.
const QString DuplicateNote = QStringLiteral("The species has a duplicate.");
// The same text is checked in two ways: against the scripted prompts through shown() and texts(),
// and against a real message box through box->text().
const QString SaveQuestion = QStringLiteral("Do you want to save changes to the THERMO table?");
// The window shows this notice when a deletion empties a filtered view. It then switches back to
// all species.
const QString AllDeleted = QStringLiteral("All visible rows are deleted, the hidden rows will be shown.");

const QString IntervalNote = QStringLiteral("Incorrect setting of temperature interval.");
const QString ElementsNote = QStringLiteral("Error in setting of chemical elements.");

// Setting the current row does not fill Text1 at once. The note is written while Timer2 runs, so
// this waits until Timer2 is no longer active. The short wait after that lets queued events run
// before Text1 is read.
QString noteOfRow(TDB *window, int row) {
    window->GridEX1->setCurrentRow(row);
    EXPECT_TRUE(QTest::qWaitFor([window] { return !window->Timer2->isActive(); }));
    QTest::qWait(5);
    return window->Text1->text();
}

// Types a text into a cell through the grid's own editor and confirms it with Enter.
void typeIntoCell(GridEX *grid, int row, const QString &key, const QString &text) {
    // Rows and column numbers are 1-based here and model indexes are 0-based. For example, row 1
    // of the Species column (column number 3) becomes index(0, 2).
    typeOverCell(grid, grid->model()->index(row - 1, grid->columnNumber(key) - 1), text);
}

} // namespace

TEST_F(TDBFixture, LoadValidatesEveryRowAndShowsTheNoteOfTheCurrentRow) {
    // The acceptance database holds eleven species in Num order, with twins, a lower-case variant,
    // a name with a blank, a new row and the electron.
    const QString path = makeAcceptanceDatabase();
    TDB *window = open(path);
    ASSERT_NE(window, nullptr);

    // The title is the file name alone, without its folder.
    EXPECT_EQ(window->windowTitle(), "A.mdb");
    EXPECT_EQ(window->Text2->text(), "11 Species");
    EXPECT_EQ(names(window),
              QStringList({"H2", "CO", "CO", "co", "H2 O", "OH", "N2", "N2", "E", "NEW<", "O2"}));
    // Opening the window writes a saved copy named with a leading "~" into the program folder.
    // Save and Replace with Saved Copy rely on it later.
    EXPECT_TRUE(QFile::exists(program->path() + "/~A.mdb"));

    // Info as the scan writes it: duplicate base plus the severity of the record's own error.
    const QList<QVariantList> stored = rows(path, "SELECT Species, Info FROM [Trm] ORDER BY Num;");
    // The values follow the names above, position by position. The colour loop below treats every
    // value below zero as an invalid row.
    const QList<int> expectedInfo = {0, -5, -5, 0, -1, -2, -5, -7, 0, -1, 0};
    ASSERT_EQ(stored.size(), expectedInfo.size());
    // If a value differs, the species name is printed so the failing record can be found.
    for (int i = 0; i < stored.size(); ++i)
        EXPECT_EQ(stored[i][1].toInt(), expectedInfo[i]) << stored[i][0].toString().toStdString();

    const struct {
        int row;
        QString note;
    } notes[] = {
        {1, QString()},
        {2, DuplicateNote},
        {4, QString()},
        {5, "The species name contains forbidden symbol(s)  ' ' (blank space); delete the symbol(s)."},
        {6, "Incorrect setting of temperature interval."},
        {8, DuplicateNote},
        {9, QString()},
        {10, "A new row."},
        {11, "The polynomial coefficients aren't specified."},
    };
    // Only the listed rows are checked. The table pairs each 1-based row with the note the window
    // should show when that row is current.
    for (const auto &expected : notes)
        EXPECT_EQ(noteOfRow(window, expected.row), expected.note) << "row " << expected.row;

    // Invalid rows are written in InvalidColor, the others not.
    const QColor invalid = GridEX::windowsColor(long(TrmRecord::numeric(Globals::InvalidColor).value()));
    QAbstractItemModel *model = window->GridEX1->model();
    for (int row = 1; row <= 11; ++row) {
        // Model column 2 is the Species column, which has column number 3 in the grid's 1-based
        // numbering.
        const QColor colour = model->data(model->index(row - 1, 2), Qt::ForegroundRole).value<QColor>();
        // A row is drawn in the invalid colour exactly when its stored Info is negative, and in no
        // other case.
        EXPECT_EQ(colour == invalid, expectedInfo[row - 1] < 0) << "row " << row;
    }

    // The layout the user sees: captions, hidden columns, element columns of the used slots.
    GridEX *grid = window->GridEX1;
    // Captions differ from the field keys: Num is shown as "No" and Tbound as "Tcom".
    EXPECT_EQ(grid->columnCaption("Num"), "No");
    EXPECT_EQ(grid->columnCaption("Species"), "Species Name");
    EXPECT_EQ(grid->columnCaption("Tbound"), "Tcom");
    // The element columns N1 to N5 are captioned with element symbols, H for N1 and Ar for N5.
    EXPECT_EQ(grid->columnCaption("N1"), "H");
    EXPECT_EQ(grid->columnCaption("N5"), "Ar");
    EXPECT_TRUE(grid->columnShown("N5"));
    // N6 stays hidden because only five element slots are in use, matching ValidElementCount
    // below.
    EXPECT_FALSE(grid->columnShown("N6"));
    // Coefficient, St and Info columns are hidden in the default view. The POLINOMIALS and
    // NOTATION buttons bring the first two back.
    EXPECT_FALSE(grid->columnShown("A1"));
    EXPECT_FALSE(grid->columnShown("St"));
    EXPECT_FALSE(grid->columnShown("Info"));
    EXPECT_EQ(window->ValidElementCount, 5);
    EXPECT_TRUE(window->item("FontNormal")->isChecked());
    // The scan writes Info values into the table, yet the window does not count that as a change
    // to save.
    EXPECT_FALSE(window->MustSave);
}

TEST_F(TDBFixture, ConnectingRefusesUnusableFilesAndKeepsThePathFile) {
    const QString good = makeAcceptanceDatabase("good.mdb");
    // The one-species database is built first, and then its ELEMENTS table loses the row with Num
    // 10.
    const QString nineElements = makeDatabase("nine.mdb", {{"H2", {2, 0, 0, 0, 0}}});
    {
        // The connection lives in its own block, so it is closed before the window tries to open
        // the file.
        Connection db(nineElements);
        db.execute("DELETE FROM [Elements] WHERE Num = ?", {10});
    }
    const QString notDatabase = program->path() + "/text.mdb";
    // This is a plain text file that carries the mdb extension.
    TempProgram::writeAll(notDatabase, "this is not a database\r\n");
    const QString readOnly = makeDatabase("locked.mdb", {{"H2", {2, 0, 0, 0, 0}}});
    // Removing every write permission makes the database read-only for this process.
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup);
    const QString missing = program->path() + "/missing.mdb";

    // The path file and Globals::ThermoPath are recorded before the cases, so each refusal can be
    // shown to leave both untouched.
    const QString pathFile = program->assist("THERMOPath.txt");
    const QByteArray pathFileBefore = TempProgram::readAll(pathFile);
    Globals::ThermoPath = QStringLiteral("/before.mdb");

    const struct {
        QString path;
        QString message;
    } cases[] = {
        {nineElements,
         "The ELEMENTS table of THERMO database '" + nineElements +
             "' cannot be read or processed. We recommend you to connect with another THERMO database."},
        {notDatabase,
         "'" + notDatabase +
             "'  The program cannot find the THERMO table. Make sure you are opening the thermodynamic "
             "database."},
        {missing,
         "'" + missing +
             "'  The program cannot find the THERMO table. Make sure you are opening the thermodynamic "
             "database."},
        {readOnly, "THERMO database '" + readOnly +
                       "' is read-only. Remove this attribute or connect with another THERMO database."},
        // The template and a wrong extension are refused before any test.
        {program->assist("EmptyThermo.mdb"), "The auxiliary database 'EmptyThermo.mdb' cannot be opened."},
        {program->path() + "/good.txt",
         "The file extension &txt' is not valid for THERMO database. The correct extension is 'mdb'."},
    };
    // Each case starts from a fresh script and queues the file answer the open dialog returns.
    // Every refusal must show one Critical message and open no window.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        Prompt::Script::reset();
        // The same arguments are queued for the sound database at the end. There the request's
        // filter index is checked to be 2.
        Prompt::Script::file(c.path, 2);
        ThermoConnection::THERMOOPEN_Click();
        EXPECT_EQ(Prompt::Script::texts(), QStringList{c.message});
        EXPECT_EQ(Prompt::Script::shown().last().icon, Prompt::Critical);
        EXPECT_EQ(TDB::instance(), nullptr);
        EXPECT_EQ(Globals::ThermoPath, "/before.mdb");
        EXPECT_EQ(TempProgram::readAll(pathFile), pathFileBefore);
    }
    // Refusing a missing file must not create it as a side effect.
    EXPECT_FALSE(QFile::exists(missing));
    // The refusal leaves the non-database file byte for byte as it was.
    EXPECT_EQ(TempProgram::readAll(notDatabase), "this is not a database\r\n");

    // A sound database connects; only now the path file changes.
    Prompt::Script::reset();
    Prompt::Script::file(good, 2);
    ThermoConnection::THERMOOPEN_Click();
    ASSERT_NE(TDB::instance(), nullptr);
    EXPECT_EQ(Globals::ThermoPath, good);
    // The path file gets the chosen path in double quotes, followed by CRLF.
    EXPECT_EQ(TempProgram::readAll(pathFile), "\"" + good.toUtf8() + "\"\r\n");
    // The filter lists description and pattern pairs separated by "|", so index 2 picks "Databases
    // (*.mdb)".
    EXPECT_EQ(Prompt::Script::fileRequests().last().filter, "All Files (*.*)|*.*|Databases (*.mdb)|*.mdb");
    EXPECT_EQ(Prompt::Script::fileRequests().last().filterIndex, 2);
}

TEST_F(TDBFixture, ConnectingAnotherDatabaseClosesTheOpenWindowFirst) {
    const QString first = makeAcceptanceDatabase("first.mdb");
    const QString second = makeDatabase("second.mdb", {{"H2", {2, 0, 0, 0, 0}}});
    TDB *window = open(first);
    ASSERT_NE(window, nullptr);
    // Marking the window as changed forces the save question when another database is connected.
    window->MustSave = true;

    // Cancel keeps the first window and the current database.
    Prompt::Script::reset();
    // On Cancel, OpenTher must return with the first window and Globals::ThermoPath unchanged.
    Prompt::Script::answer(Prompt::Cancel);
    ThermoConnection::OpenTher(second);
    EXPECT_EQ(TDB::instance(), window);
    EXPECT_EQ(Globals::ThermoPath, first);
    EXPECT_TRUE(shown(SaveQuestion));

    Prompt::Script::reset();
    // On Yes, the first window closes after saving, and its "~first.mdb" copy is removed before
    // the second database loads.
    Prompt::Script::answer(Prompt::Yes);
    ThermoConnection::OpenTher(second);
    ASSERT_NE(TDB::instance(), nullptr);
    EXPECT_EQ(TDB::instance()->thermoPath(), second);
    EXPECT_EQ(TDB::instance()->windowTitle(), "second.mdb");
    EXPECT_EQ(Globals::ThermoPath, second);
    EXPECT_FALSE(QFile::exists(program->path() + "/~first.mdb"));
}

TEST_F(TDBFixture, CloseAnsweredNoRestoresTheTableAndCancelStopsTheExit) {
    const QString path = makeAcceptanceDatabase();
    const QString savedCopy = program->path() + "/~A.mdb";
    // The rows are captured before the window opens, so the No answer can be compared with the
    // untouched table.
    const QList<QVariantList> before = rows(path);
    TDB *window = open(path);
    ASSERT_NE(window, nullptr);

    // Cell edits are written to the database at once, as the species check below shows. Undoing
    // them on No therefore has to come from the saved copy.
    editCell(window, 1, "Species", "H2X");
    editCell(window, 3, "Tmax", 4000.0);
    EXPECT_TRUE(window->MustSave);
    EXPECT_EQ(species(path, 1), "H2X");

    // Cancel: the window stays open and the program's exit stops.
    QSignalSpy ended(main, &MDIForm1::programEnded);
    Prompt::Script::reset();
    Prompt::Script::answer(Prompt::Cancel);
    // The exit request runs asynchronously, so the test waits for the question to appear rather
    // than checking straight away.
    main->requestExit();
    ASSERT_TRUE(QTest::qWaitFor([this] { return shown(SaveQuestion); }));
    // A further short wait lets the exit sequence react to Cancel before its state is read.
    QTest::qWait(20);
    EXPECT_EQ(TDB::instance(), window);
    // Cancel leaves UnloadCancel set, stops the running exit, and keeps the main toolbar on
    // screen.
    EXPECT_TRUE(Globals::UnloadCancel);
    EXPECT_FALSE(main->exitRunning());
    EXPECT_EQ(ended.count(), 0);
    EXPECT_TRUE(main->Toolbar1->isVisible());
    // The saved copy must survive a cancelled close, because a later No still needs it.
    EXPECT_TRUE(QFile::exists(savedCopy));

    // No: the table is as it was before the window opened, and the saved copy is gone.
    Prompt::Script::reset();
    Prompt::Script::answer(Prompt::No);
    // unloadWindow returns true for No, because the window does close.
    EXPECT_TRUE(window->unloadWindow());
    EXPECT_EQ(Prompt::Script::texts(), QStringList{SaveQuestion});
    EXPECT_EQ(Prompt::Script::shown().first().buttons, Prompt::YesNoCancel);
    // The instance is cleared only after pending events have run, hence the one-millisecond wait.
    QTest::qWait(1);
    EXPECT_EQ(TDB::instance(), nullptr);
    // Answering No copies the saved state back, so every row equals the snapshot taken before
    // opening.
    expectSameRows(rows(path), before);
    EXPECT_FALSE(QFile::exists(savedCopy));
}

TEST_F(TDBFixture, CloseAnsweredYesKeepsTheEditsAndAnUnchangedWindowAsksNothing) {
    const QString path = makeAcceptanceDatabase();
    TDB *window = open(path);
    ASSERT_NE(window, nullptr);
    // After the edit, Yes keeps the change in the database and removes the saved copy.
    editCell(window, 1, "Species", "H2X");
    Prompt::Script::reset();
    Prompt::Script::answer(Prompt::Yes);
    EXPECT_TRUE(window->unloadWindow());
    EXPECT_EQ(species(path, 1), "H2X");
    EXPECT_FALSE(QFile::exists(program->path() + "/~A.mdb"));

    // A second window with no edits closes without any question. It still removes the saved copy
    // it made when it opened.
    window = open(path);
    ASSERT_NE(window, nullptr);
    Prompt::Script::reset();
    EXPECT_TRUE(window->unloadWindow());
    EXPECT_TRUE(Prompt::Script::texts().isEmpty());
    EXPECT_FALSE(QFile::exists(program->path() + "/~A.mdb"));
}

TEST_F(TDBFixture, DeletingEveryInvalidRowShowsTheNoticeAndThenAllSpecies) {
    const QString path = makeAcceptanceDatabase();
    TDB *window = open(path);
    ASSERT_NE(window, nullptr);

    // VORWINVAL filters to the invalid rows. TDB_SelectStr shows the select text without its
    // leading SELECT word.
    window->item("VORWINVAL")->trigger();
    settle(window);
    EXPECT_EQ(window->TDB_SelectStr(), " * FROM [Trm] WHERE Info < 0 ORDER BY Num;");
    // These are the seven rows whose expected Info is negative in the acceptance database.
    EXPECT_EQ(names(window), QStringList({"CO", "CO", "H2 O", "OH", "N2", "N2", "NEW<"}));

    Prompt::Script::reset();
    window->item("TDB_SELALL")->trigger();
    window->item("DELETEROW")->trigger();
    // MustSave is set by the deletion itself. The notice and the reload come later, so the test
    // waits for the notice.
    EXPECT_TRUE(window->MustSave);
    ASSERT_TRUE(QTest::qWaitFor([this] { return shown(AllDeleted); }));
    settle(window);
    EXPECT_EQ(Prompt::Script::shown().last().icon, Prompt::Information);
    // Once every filtered row is gone, the filter falls back to all species.
    EXPECT_EQ(window->TDB_SelectStr(), " * FROM [Trm] ORDER BY Num;");
    EXPECT_EQ(names(window), QStringList({"H2", "co", "E", "O2"}));
    // Deletion does not renumber: the remaining species keep their Num values 1, 4, 9 and 11.
    EXPECT_EQ(column(window, 2), QStringList({"1", "4", "9", "11"}));
    EXPECT_EQ(window->Text2->text(), "4 Species");
}

TEST_F(TDBFixture, DeletingOneOfTwinsMakesTheOtherValidAndKeepsSortAndCurrentSpecies) {
    const QString path = makeAcceptanceDatabase();
    TDB *window = open(path);
    ASSERT_NE(window, nullptr);

    // Sorted by name descending; the first CO goes and its twin becomes the current row.
    emit window->GridEX1->headerClicked(3);
    emit window->GridEX1->headerClicked(3);
    const QStringList sorted = names(window);
    // indexOf returns a 0-based position, so 1 is added to get the grid's 1-based row of the first
    // CO.
    const int co = int(sorted.indexOf("CO")) + 1;
    window->GridEX1->setCurrentRow(co);
    window->item("DELETEROW")->trigger();
    settle(window);

    // Only one CO record remains, and its Info is back to 0, so losing its twin made it valid.
    const QList<QVariantList> left = rows(path, "SELECT Num, Info FROM [Trm] WHERE Species = 'CO';");
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left.first()[1].toInt(), 0);
    QStringList expected = sorted;
    // The expected list is the sorted list with just the deleted row removed, which shows the
    // descending order survived the reload.
    expected.removeAt(co - 1);
    EXPECT_EQ(names(window), expected);
    // Grid column 2 is No, so this checks that the current row now holds the remaining CO record.
    EXPECT_EQ(window->GridEX1->value(2).toInt(), left.first()[0].toInt());
    EXPECT_EQ(noteOfRow(window, window->GridEX1->currentRow()), QString());
}

TEST_F(TDBFixture, ViewsSortingAndRenumbering) {
    const QString path = makeAcceptanceDatabase();
    TDB *window = open(path);
    ASSERT_NE(window, nullptr);

    // VIEWVAL shows only the rows with Info 0, which are the four valid species.
    window->item("VIEWVAL")->trigger();
    settle(window);
    EXPECT_EQ(names(window), QStringList({"H2", "co", "E", "O2"}));
    window->item("VIEWALL")->trigger();
    settle(window);
    EXPECT_EQ(window->gridRowCount(), 11);

    // Species sorts ascending, then descending; a coefficient column does not sort; No sorts by
    // number and makes row 1 current.
    emit window->GridEX1->headerClicked(3);
    const QStringList ascending = names(window);
    EXPECT_EQ(ascending.first(), "CO");
    emit window->GridEX1->headerClicked(3);
    // Names are ordered without regard to letter case; equal ones keep their order.
    QStringList descending = names(window);
    std::reverse(descending.begin(), descending.end());
    EXPECT_EQ(descending.join(',').toUpper(), ascending.join(',').toUpper());
    EXPECT_EQ(descending.last(), "OH");
    const QStringList before = names(window);
    // Clicking a coefficient column header must leave the row order exactly as it was.
    emit window->GridEX1->headerClicked(window->GridEX1->columnNumber("A3"));
    EXPECT_EQ(names(window), before);
    // Sorting by No also moves the cursor, so row 5 is made current first to show that row 1
    // becomes current.
    window->GridEX1->setCurrentRow(5);
    emit window->GridEX1->headerClicked(2);
    EXPECT_EQ(column(window, 2), QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));
    EXPECT_EQ(window->gridCurrentRow(), 1);

    // Renumber closes gaps in the present order and leaves a filter for all species.
    {
        // Each Num is rewritten behind the window's back: n becomes 10n + 5, giving 15, 25, and so
        // on up to 115. O2 then gets 1 in place of 115, so it sorts first.
        Connection db(path);
        db.execute("UPDATE [Trm] SET Num = Num * 10 + 5");
        db.execute("UPDATE [Trm] SET Num = 1 WHERE Num = 115");
    }
    // Filtering to invalid rows first makes it visible that renumbering resets the filter to all
    // species.
    window->item("VORWINVAL")->trigger();
    settle(window);
    window->item("TDBRENUMB")->trigger();
    settle(window);
    EXPECT_EQ(window->TDB_SelectStr(), " * FROM [Trm] ORDER BY Num;");
    EXPECT_EQ(names(window).first(), "O2");
    // Renumbering keeps the present order, with O2 first, and closes the gaps to 1 through 11.
    EXPECT_EQ(column(window, 2), QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));
}

TEST_F(TDBFixture, SaveSaveAsAndReplaceWithSavedCopy) {
    const QString path = makeAcceptanceDatabase();
    const QString savedCopy = program->path() + "/~A.mdb";
    TDB *window = open(path);
    ASSERT_NE(window, nullptr);

    editCell(window, 1, "Species", "H2X");
    // SAVETHERMO copies the database to the "~" copy and clears MustSave.
    window->item("SAVETHERMO")->trigger();
    EXPECT_FALSE(window->MustSave);
    EXPECT_EQ(species(savedCopy, 1), "H2X");

    // Replace with Saved Copy brings back the state of the last Save.
    editCell(window, 1, "Species", "H2Y");
    // The first Replace with Saved Copy is answered No and leaves the edited name in place.
    Prompt::Script::reset();
    Prompt::Script::answer(Prompt::No);
    window->item("REPLCOPY")->trigger();
    EXPECT_EQ(species(path, 1), "H2Y");
    // The Yes answer is queued before the second trigger, so both triggers ask the same question,
    // as the two texts show.
    Prompt::Script::answer(Prompt::Yes);
    window->item("REPLCOPY")->trigger();
    settle(window);
    EXPECT_EQ(Prompt::Script::texts(),
              QStringList(2, QStringLiteral("Do you want to replace the THERMO database with saved copy?")));
    // Replacing restores the name saved before, reloads the grid and clears MustSave.
    EXPECT_EQ(species(path, 1), "H2X");
    EXPECT_EQ(names(window).first(), "H2X");
    EXPECT_FALSE(window->MustSave);

    // Save as: a wrong extension asks again (OK) or ends (Cancel); the database itself is refused;
    // a good name gets a copy, and the window stays on its database, still changed since its Save.
    editCell(window, 2, "Species", "CO2");
    const QString copy = program->path() + "/B.mdb";
    Prompt::Script::reset();
    // Answers are consumed in order: first the dialog returns B.txt, then the extension message
    // gets OK, then the dialog is asked again and returns B.mdb.
    Prompt::Script::file(program->path() + "/B.txt");
    Prompt::Script::answer(Prompt::OK);
    Prompt::Script::file(copy);
    window->item("SAVEASTHERMO")->trigger();
    EXPECT_EQ(Prompt::Script::texts(),
              QStringList{"You are attempting to save the database to the file '" + program->path() +
                          "/B.txt' with an incorrect file extension. The correct extension is 'mdb'."});
    // The copy holds the same rows as the database, including the unsaved edit to row 2.
    expectSameRows(rows(copy), rows(path));
    // Save As neither clears MustSave nor moves the window to the new file.
    EXPECT_TRUE(window->MustSave);
    EXPECT_EQ(window->windowTitle(), "A.mdb");

    // An existing file is overwritten only on Yes to the program's own question, which comes after
    // the refusals; No shows the dialog again.
    editCell(window, 2, "Species", "CO3");
    // The copy's bytes are kept, to prove that answering No leaves it untouched.
    const QByteArray copyBytes = TempProgram::readAll(copy);
    const QString overwrite =
        "The file already exists.\r\n\r\n" + copy + "\r\n\r\nDo you want to overwrite it?";
    // B.mdb now exists. Answering No to the overwrite question reopens the dialog, and the nullopt
    // answer cancels that second request.
    Prompt::Script::reset();
    Prompt::Script::file(copy);
    Prompt::Script::answer(Prompt::No);
    Prompt::Script::file(std::nullopt);
    window->item("SAVEASTHERMO")->trigger();
    EXPECT_EQ(Prompt::Script::texts(), QStringList{overwrite});
    EXPECT_EQ(Prompt::Script::fileRequests().size(), 2);
    // The dialog's own overwrite check is off, so the program's question is the only one shown.
    EXPECT_FALSE(Prompt::Script::fileRequests().first().confirmOverwrite);
    EXPECT_EQ(TempProgram::readAll(copy), copyBytes);
    Prompt::Script::reset();
    // The same question answered Yes overwrites the copy with the current rows, including CO3.
    Prompt::Script::file(copy);
    Prompt::Script::answer(Prompt::Yes);
    window->item("SAVEASTHERMO")->trigger();
    EXPECT_EQ(Prompt::Script::texts(), QStringList{overwrite});
    expectSameRows(rows(copy), rows(path));
    EXPECT_EQ(species(copy, 2), "CO3");

    Prompt::Script::reset();
    // Cancel on the extension message ends Save As after a single dialog request, and no file is
    // written.
    Prompt::Script::file(program->path() + "/C.txt");
    Prompt::Script::answer(Prompt::Cancel);
    window->item("SAVEASTHERMO")->trigger();
    EXPECT_EQ(Prompt::Script::fileRequests().size(), 1);
    EXPECT_FALSE(QFile::exists(program->path() + "/C.txt"));

    // With MustSave forced on, choosing the saved copy itself as the target is refused. The
    // message mentions the saved copy, and the copy's bytes stay as they were.
    window->MustSave = true;
    const QByteArray savedBytes = TempProgram::readAll(savedCopy);
    Prompt::Script::reset();
    Prompt::Script::file(savedCopy);
    window->item("SAVEASTHERMO")->trigger();
    ASSERT_EQ(Prompt::Script::texts().size(), 1);
    EXPECT_TRUE(Prompt::Script::texts().first().contains("saved copy"));
    EXPECT_EQ(TempProgram::readAll(savedCopy), savedBytes);
    EXPECT_TRUE(window->MustSave);
}

TEST_F(TDBFixture, AnOpenReactionWindowMakesTheTableReadOnly) {
    const QString path = makeAcceptanceDatabase();
    TDB *window = open(path);
    ASSERT_NE(window, nullptr);
    // Before any reaction window opens, editing is allowed and the Text3 notice is hidden.
    EXPECT_TRUE(window->EditAllowed);
    EXPECT_TRUE(window->item("DELETEROW")->isEnabled());
    EXPECT_FALSE(window->Text3->isVisible());

    QMdiSubWindow *reactionFrame = openReactionWindow(window);

    EXPECT_FALSE(window->EditAllowed);
    // These commands change the table and are disabled while a reaction window is open.
    for (const char *name : {"DELETEROW", "REPLCOPY", "TDBRENUMB", "TDBPOPRENUMB"})
        EXPECT_FALSE(window->item(name)->isEnabled()) << name;
    // Find, view, save and select do not change the table, so they stay enabled.
    for (const char *name : {"FINDM", "VIEWSPEC", "SAVETHERMO", "TDB_SELALL"})
        EXPECT_TRUE(window->item(name)->isEnabled()) << name;
    EXPECT_FALSE(window->GridEX1->editAllowed());
    EXPECT_TRUE(window->Text3->isVisible());
    EXPECT_EQ(window->Text3->text(), "You should close all reaction windows to edit the THERMO table.");
    // Command1 only dismisses the notice. Editing stays locked until the reaction window is gone.
    window->Command1->click();
    EXPECT_FALSE(window->Text3->isVisible());

    reactionFrame->close();
    // The frame finishes closing only after pending events run. Form_Activate then checks again
    // for reaction windows and unlocks editing.
    QTest::qWait(1);
    window->Form_Activate();
    settle(window);
    EXPECT_TRUE(window->EditAllowed);
    EXPECT_TRUE(window->item("DELETEROW")->isEnabled());
    EXPECT_TRUE(window->GridEX1->editAllowed());
}

TEST_F(TDBFixture, AnEmptyDatabaseDisablesTheCommandsThatNeedSpecies) {
    const QString path = makeDatabase("empty.mdb", {});
    TDB *window = open(path);
    ASSERT_NE(window, nullptr);
    // Activating an empty table must not prompt the user.
    window->Form_Activate();
    settle(window);
    EXPECT_TRUE(Prompt::Script::texts().isEmpty());
    // These commands need at least one species and are disabled when the table has none.
    for (const char *name : {"DELETEROW", "TDB_SELALL", "FINDM", "TDBRENUMB", "VIEWSPEC", "TDB_FILT",
                             "TDB_Reference", "POPALL", "TDBPOPRENUMB"})
        EXPECT_FALSE(window->item(name)->isEnabled()) << name;
    // Storage commands and Exit remain usable with zero species.
    for (const char *name : {"REPLCOPY", "SAVETHERMO", "SAVEASTHERMO", "EXITTHERMO"})
        EXPECT_TRUE(window->item(name)->isEnabled()) << name;
    for (const char *key : {"Find", "SELECT", "INCORRECT", "SHOWALL"})
        EXPECT_FALSE(TDB::button(key)->isEnabled()) << key;
    EXPECT_TRUE(TDB::button("SAVE_MENU")->isEnabled());
}

TEST_F(TDBFixture, ToolbarButtonsReachTheThermoWindow) {
    const QString path = makeAcceptanceDatabase();
    TDB *window = open(path);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(main->Toolbar1->isVisible());

    // INCORRECT shows the seven invalid rows, as the VORWINVAL filter does, and SHOWALL brings
    // back all eleven.
    TDB::button("INCORRECT")->trigger();
    settle(window);
    EXPECT_EQ(window->gridRowCount(), 7);
    TDB::button("SHOWALL")->trigger();
    settle(window);
    EXPECT_EQ(window->gridRowCount(), 11);

    // POLINOMIALS toggles the coefficient columns: the first press shows A7 and the second hides
    // it again. NOTATION shows St on its own.
    TDB::button("POLINOMIALS")->trigger();
    EXPECT_TRUE(window->GridEX1->columnShown("A7"));
    TDB::button("NOTATION")->trigger();
    EXPECT_TRUE(window->GridEX1->columnShown("St"));
    TDB::button("POLINOMIALS")->trigger();
    EXPECT_FALSE(window->GridEX1->columnShown("A7"));

    editCell(window, 1, "Species", "H2X");
    // SAVE_MENU saves the same way SAVETHERMO does: MustSave is cleared and the edit reaches the
    // "~" copy.
    TDB::button("SAVE_MENU")->trigger();
    EXPECT_FALSE(window->MustSave);
    EXPECT_EQ(species(program->path() + "/~A.mdb", 1), "H2X");

    // Commands of parts not built yet stay disabled; Undo Paste waits for a paste.
    EXPECT_FALSE(TDB::button("TDB_UNDOPST")->isEnabled());
    EXPECT_TRUE(TDB::button("SETUP")->isEnabled());
    for (const char *name : {"RDB_THER"})
        EXPECT_FALSE(window->item(name)->isEnabled()) << name;
}

TEST_F(TDBFixture, TextSizeAndShowCommand) {
    const QString path = makeAcceptanceDatabase();
    TDB *window = open(path);
    ASSERT_NE(window, nullptr);
    // The size items behave as a radio group: checking FONTSmall unchecks FontNormal and sets an
    // 8-point grid font.
    window->item("FONTSmall")->trigger();
    EXPECT_TRUE(window->item("FONTSmall")->isChecked());
    EXPECT_FALSE(window->item("FontNormal")->isChecked());
    EXPECT_EQ(window->GridEX1->font().pointSize(), 8);
    // The designed widths are the least the columns get (wider where values would be cut).
    EXPECT_GE(window->GridEX1->columnWidthTwips("Tmin") + 7, 650);
    EXPECT_GE(window->GridEX1->columnWidthTwips("A1") + 7, 1600);

    // Show brings the minimized window back instead of loading a second one.
    window->subWindow()->showMinimized();
    Globals::ThermoPath = path;
    ThermoConnection::THERMOSHOW_Click();
    EXPECT_EQ(TDB::instance(), window);
    EXPECT_FALSE(window->subWindow()->isMinimized());
    EXPECT_EQ(main->mdiArea()->subWindowList().size(), 1);
}

TEST_F(TDBFixture, NewCreatesAnEmptyDatabaseFromTheTemplate) {
    const QString target = program->path() + "/fresh.mdb";
    // The target already exists with other content. New replaces it with the template, which has
    // ten ELEMENTS rows and no species.
    TempProgram::writeAll(target, "old content");
    Prompt::Script::file(target);
    ThermoConnection::THERMONEW_Click();
    ASSERT_NE(TDB::instance(), nullptr);
    EXPECT_EQ(Globals::ThermoPath, target);
    EXPECT_EQ(TDB::instance()->gridRowCount(), 0);
    EXPECT_EQ(rows(target, "SELECT * FROM [Elements];").size(), 10);
}

TEST_F(TDBFixture, CtrlKeysMoveAndSelectToTheEndsInTheCurrentColumn) {
    QList<Species> many;
    // Sixty species, S1 to S60, are more than the viewport shows, so reaching the far end needs
    // scrolling.
    for (int i = 1; i <= 60; ++i)
        many.append({QStringLiteral("S%1").arg(i), {1, 0, 0, 0, 0}});
    const QString path = makeDatabase("many.mdb", many);
    TDB *window = open(path);
    ASSERT_NE(window, nullptr);
    GridEX *grid = window->GridEX1;
    grid->setFocus();
    // This is the 0-based model column of Species, where each case places the cursor.
    const int species = grid->columnNumber("Species") - 1;
    // The lambda returns the inclusive range from first to last. For example, (5, 60) gives 56
    // rows.
    auto rowsFromTo = [](int first, int last) {
        QList<int> rows;
        for (int row = first; row <= last; ++row)
            rows.append(row);
        return rows;
    };

    // Shift extends the selection from the current row, which stays current; Ctrl alone moves.
    // Either way the cursor keeps its column and the row at the end comes into view.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int from;
        QList<int> selected;
        int current;
        int shown;
    } cases[] = {
        {Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier, 5, rowsFromTo(5, 60), 5, 60},
        {Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier, 30, rowsFromTo(1, 30), 30, 1},
        {Qt::Key_End, Qt::ControlModifier, 5, {60}, 60, 60},
        {Qt::Key_Home, Qt::ControlModifier, 30, {1}, 1, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        // Each case sets the cursor and resets the horizontal scroll, so the column and scroll
        // checks test only the key itself.
        grid->setCurrentIndex(grid->model()->index(c.from - 1, species));
        grid->horizontalScrollBar()->setValue(0);
        QTest::keyClick(grid, c.key, c.modifiers);
        // selectedRowNumbers is 1-based. For example, Ctrl+Shift+End from row 5 selects 5 to 60
        // and keeps row 5 current.
        EXPECT_EQ(grid->selectedRowNumbers(), c.selected);
        EXPECT_EQ(grid->currentRow(), c.current);
        EXPECT_EQ(grid->currentIndex().column(), species);
        // The key moves only vertically: the horizontal scroll stays at 0.
        EXPECT_EQ(grid->horizontalScrollBar()->value(), 0);
        EXPECT_TRUE(
            grid->viewport()->rect().contains(grid->visualRect(grid->model()->index(c.shown - 1, species))));
    }

    // Globals::CtrlKeyDown follows the Control key itself, set on press and cleared on release.
    EXPECT_FALSE(Globals::CtrlKeyDown);
    QTest::keyPress(grid, Qt::Key_Control);
    EXPECT_TRUE(Globals::CtrlKeyDown);
    QTest::keyRelease(grid, Qt::Key_Control);
    EXPECT_FALSE(Globals::CtrlKeyDown);
}

TEST_F(TDBFixture, EveryValidationCodeShowsItsNoteForTheCurrentRow) {
    // Real GRI-Mech records (element slots O, H, C, N, AR), each changed to break one rule.
    auto gri = [](const QString &name, const std::function<void(TrmRecord &)> &change = {}) {
        TrmRecord r = Gri30Thermo::record(name);
        if (change)
            change(r);
        return r;
    };
    auto renamed = [&](const QString &name, const QString &newName) {
        return gri(name, [&](TrmRecord &r) { r.Species = newName; });
    };
    // This zeroes all fifteen coefficients, which is how a record without polynomial data is made.
    auto noCoefficients = [](TrmRecord &r) {
        for (int k = 1; k <= 15; ++k)
            r.coefficient(k) = 0.0;
    };
    const struct {
        TrmRecord record;
        QString note;
    } cases[] = {
        {gri("H2"), QString()},
        {gri("CO"), DuplicateNote},
        // "co" between the two "CO": names are compared with their letter case.
        {renamed("CO", "co"), QString()},
        {gri("CO"), DuplicateNote},
        {gri("H2", [](TrmRecord &r) { r.Species.reset(); }), "The species name is empty."},
        {renamed("O2", ""), "The species name is empty."},
        {gri("H2",
             [&](TrmRecord &r) {
                 r.Species = "NEW<";
                 r.N2.reset();
                 noCoefficients(r);
             }),
         "A new row."},
        {renamed("H2O", "H2 O"),
         "The species name contains forbidden symbol(s)  ' ' (blank space); delete the symbol(s)."},
        {renamed("O2", "O=O"), "The species name contains forbidden symbol(s)   '='; delete the symbol(s)."},
        {renamed("O2", "O+2"),
         "Incorrect use of symbol '+'. This symbol can be placed only at the end of the name."},
        {gri("AR",
             [](TrmRecord &r) {
                 r.Species = "X";
                 r.N5.reset();
             }),
         "Chemical elements aren't specified."},
        {gri("HCNO",
             [](TrmRecord &r) {
                 r.Species = "HCNO+";
                 r.Ch = -1.0;
             }),
         ElementsNote},
        {gri("HCNO",
             [](TrmRecord &r) {
                 r.Species = "HCNOAR";
                 r.N5 = 1.0;
             }),
         ElementsNote},
        // The electron: a charge and no polynomial data.
        {gri("AR",
             [&](TrmRecord &r) {
                 r.Species = "E";
                 r.N5.reset();
                 r.Ch = 1.0;
                 noCoefficients(r);
             }),
         "The polynomial coefficients aren't specified."},
        {gri("OH", [](TrmRecord &r) { r.Tmin = 0.0; }), IntervalNote},
        {gri("HO2", [](TrmRecord &r) { r.Tmax.reset(); }), IntervalNote},
        {gri("H2O2", [](TrmRecord &r) { r.Tbound = -1.0; }), IntervalNote},
        {gri("CH4",
             [](TrmRecord &r) {
                 r.Tmin = 1000.0;
                 r.Tmax = 1000.0;
             }),
         IntervalNote},
        {gri("C2H2", [](TrmRecord &r) { r.Tbound = 6000.0; }), IntervalNote},
        {renamed("N2", "End"),
         "The species name cannot be used: CHEMKIN text reads it as the end of a block."},
        {gri("N2"), DuplicateNote},
        // A duplicate is reported without validation: its too low Tmin does not show.
        {gri("N2", [](TrmRecord &r) { r.Tmin = 0.0; }), DuplicateNote},
    };
    QList<TrmRecord> records;
    for (const auto &c : cases)
        records.append(c.record);
    // The records become grid rows in case order, so case i is checked at row i + 1.
    TDB *window = open(makeRecordDatabase("notes.mdb", records, Gri30Thermo::elementsRows()));
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->gridRowCount(), int(std::size(cases)));
    // The validator's own message fills its slot only once a row needs it.
    EXPECT_EQ(window->RowMessages[4], QString());

    // Each row is visited in turn, and the species name is printed when its note does not match.
    for (int row = 1; row <= window->gridRowCount(); ++row) {
        const QVariant name = window->gridValue(row, 3);
        EXPECT_EQ(noteOfRow(window, row), cases[row - 1].note)
            << "row " << row << " " << name.toString().toStdString();
    }
    // Back and forth between two forbidden names: each row shows its own symbols.
    EXPECT_EQ(noteOfRow(window, 9),
              "The species name contains forbidden symbol(s)   '='; delete the symbol(s).");
    EXPECT_EQ(noteOfRow(window, 8),
              "The species name contains forbidden symbol(s)  ' ' (blank space); delete the symbol(s).");

    // Slots no rule reports stay empty.
    for (int slot : {9, 17, 30})
        EXPECT_EQ(window->RowMessages[std::size_t(slot)], QString()) << slot;
}

TEST_F(TDBFixture, TheFindDialogOfTextWindowsClosesWhenTheThermoWindowLoadsOrIsActivated) {
    // MDI_TEXT opens a text window, and the FIND button on Toolbar5 opens the shared find dialog
    // over it.
    QAction *newText = main->fileMenu->findChild<QAction *>("MDI_TEXT");
    QAction *find = MenuItems::toolbarButton(main->Toolbar5, "FIND");
    ASSERT_NE(newText, nullptr);
    ASSERT_NE(find, nullptr);
    auto findDialogShown = [] { return RES_FIND::instance() && RES_FIND::instance()->isVisible(); };

    newText->trigger();
    find->trigger();
    ASSERT_TRUE(findDialogShown());
    // Loading the THERMO window hides a find dialog that is already open.
    TDB *window = open(makeAcceptanceDatabase());
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(findDialogShown());

    RES_ShowFile *text = textWindows().value(0);
    ASSERT_NE(text, nullptr);
    // The find dialog is opened again over the text window. Activating the THERMO window must then
    // hide it without showing any prompt.
    main->mdiArea()->setActiveSubWindow(text->subWindow());
    find->trigger();
    ASSERT_TRUE(findDialogShown());
    main->mdiArea()->setActiveSubWindow(window->subWindow());
    settle(window);
    EXPECT_FALSE(findDialogShown());
    EXPECT_TRUE(Prompt::Script::texts().isEmpty());
}

TEST_F(TDBFixture, OpenAndNewTextDocumentAreTheMainWindowsCommands) {
    TDB *window = open(makeAcceptanceDatabase());
    ASSERT_NE(window, nullptr);
    // With a reaction window open, the two text commands still stay enabled.
    QMdiSubWindow *reactionFrame = openReactionWindow(window);
    // Neither belongs to editing: a reaction window leaves them usable.
    for (const char *name : {"OPENFILE", "TDB_TEXTDOC"})
        EXPECT_TRUE(window->item(name)->isEnabled()) << name;
    reactionFrame->close();

    // TDB_TEXTDOC opens an empty, numbered text window, "Text Doc 1".
    window->item("TDB_TEXTDOC")->trigger();
    QList<RES_ShowFile *> texts = textWindows();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0]->windowTitle(), "Text Doc 1");
    EXPECT_EQ(texts[0]->RichTextBox1->toPlainText(), QString());

    const QString notes = program->path() + "/notes.txt";
    // The file is written with CRLF endings. In the text box they appear as plain "\n".
    TempProgram::writeAll(notes, "first line\r\nsecond line\r\n");
    Prompt::Script::reset();
    Prompt::Script::file(notes);
    window->item("OPENFILE")->trigger();
    ASSERT_EQ(Prompt::Script::fileRequests().size(), 1);
    // OPENFILE asks for a file to open, not a file to save, and shows no message.
    EXPECT_FALSE(Prompt::Script::fileRequests().first().save);
    texts = textWindows();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[1]->windowTitle().contains("notes.txt")) << texts[1]->windowTitle().toStdString();
    EXPECT_EQ(texts[1]->RichTextBox1->toPlainText(), "first line\nsecond line\n");
    EXPECT_TRUE(Prompt::Script::texts().isEmpty());
}

// The titles of menus, left to right, as "File|Edit|...".
static std::string titles(const QList<QAction *> &menus) {
    QStringList texts;
    for (const QAction *menu : menus)
        texts << menu->text();
    return texts.join('|').toStdString();
}

TEST_F(TDBFixture, MainMenuBarCarriesTheThermoMenusAndTheFrameNone) {
    const std::string mainTitles = "File|Settings|Help";
    const std::string thermoTitles = "File|Edit|View|Window|References|Help";
    QMenuBar *bar = main->menuBar();
    // Before any document opens, the bar carries only the main window's three menus.
    ASSERT_EQ(titles(bar->actions()), mainTitles);

    TDB *window = open(makeAcceptanceDatabase());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(titles(bar->actions()), thermoTitles);
    // Neither the window nor its frame has a menu bar of its own, because its menus are moved onto
    // the main bar.
    EXPECT_TRUE(window->findChildren<QMenuBar *>().isEmpty());
    EXPECT_TRUE(window->subWindow()->findChildren<QMenuBar *>().isEmpty());
    // The bar's File menu is the window's own: its commands act on the THERMO database.
    ASSERT_FALSE(bar->actions().isEmpty());
    ASSERT_NE(bar->actions().first()->menu(), nullptr);
    // The File menu on the main bar holds the window's SAVEASTHERMO action itself, not a copy of
    // it.
    EXPECT_TRUE(bar->actions().first()->menu()->actions().contains(window->item("SAVEASTHERMO")));

    window->item("TDB_TEXTDOC")->trigger();
    const QList<RES_ShowFile *> texts = textWindows();
    ASSERT_EQ(texts.size(), 1);
    RES_ShowFile *text = texts.first();
    EXPECT_EQ(text->windowTitle(), "Text Doc 1");
    // The new window is brought to the front a moment later.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !main->Timer4->isActive(); }));
    EXPECT_EQ(bar->actions(), text->barMenus()) << titles(bar->actions());
    // The bar must hold exactly one "File", so the THERMO menus have been fully replaced.
    EXPECT_EQ(QString::fromStdString(titles(bar->actions())).split('|').count("File"), 1);

    main->mdiArea()->setActiveSubWindow(window->subWindow());
    settle(window);
    EXPECT_EQ(titles(bar->actions()), thermoTitles);

    // The THERMO window's menus leave with it; the window left active brings its own.
    window->MustSave = false;
    ASSERT_TRUE(window->unloadWindow());
    // The bar switches menus asynchronously, so the test polls until it holds the text window's
    // menus.
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar->actions() == text->barMenus(); }))
        << titles(bar->actions());
    ASSERT_TRUE(text->unloadWindow());
    // Once every document has closed, the bar returns to the main window's own menus.
    EXPECT_TRUE(QTest::qWaitFor([&] { return titles(bar->actions()) == mainTitles; }))
        << titles(bar->actions());
    EXPECT_TRUE(Prompt::Script::texts().isEmpty());
}

TEST_F(TDBFixture, TheDeferredWorkWaitsWhileTheCloseQuestionIsOpen) {
    TDB *window = open(makeAcceptanceDatabase());
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->Text2->text(), "11 Species");

    // A deletion leaves the reload and the refresh to the timers; the close asks at once.
    window->GridEX1->setCurrentRow(1);
    window->item("DELETEROW")->trigger();
    ASSERT_TRUE(window->Timer4->isActive());

    // RealBoxes makes real message boxes appear instead of scripted answers, so the close question
    // is a modal QMessageBox.
    RealBoxes realBoxes;
    QString question;
    QString countWhileAsked;
    QStringList timersWhileAsked;
    // The callback runs while the box is open. Its 100 ms wait spins the event loop, so a timer
    // that was left running would fire.
    onMessageBox([&](QMessageBox *box) {
        // Many times the timers' intervals pass while the user decides.
        QTest::qWait(100);
        question = box->text();
        countWhileAsked = window->Text2->text();
        // The test records which of the five timers are still active while the question is shown.
        // It expects none.
        for (QTimer *timer : {window->Timer1, window->Timer2, window->Timer3, window->Timer4, window->Timer5})
            if (timer->isActive())
                timersWhileAsked << timer->objectName();
        box->button(QMessageBox::Cancel)->click();
    });
    // unloadWindow returns false on Cancel, and the count still shows 11 because the deferred work
    // was paused.
    EXPECT_FALSE(window->unloadWindow());
    EXPECT_EQ(question, SaveQuestion);
    EXPECT_EQ(timersWhileAsked, QStringList());
    EXPECT_EQ(countWhileAsked, "11 Species");

    // Cancelled: the window stays and finishes the work it had left.
    ASSERT_EQ(TDB::instance(), window);
    // After the cancel, the paused work resumes: the row disappears and the count becomes 10.
    settle(window);
    EXPECT_EQ(window->Text2->text(), "10 Species");
    EXPECT_EQ(window->gridRowCount(), 10);
}

TEST_F(TDBFixture, ATypedSpeciesNameLongerThanARecordCarriesIsRefused) {
    const QString path = makeAcceptanceDatabase();
    TDB *window = open(path);
    ASSERT_NE(window, nullptr);
    GridEX *grid = window->GridEX1;

    Prompt::Script::reset();
    // This name has 17 characters, one more than the limit of 16, so the edit is refused with a
    // single Exclamation box.
    typeIntoCell(grid, 1, "Species", "C6H5CH2CH2CH2CH3X");
    ASSERT_EQ(Prompt::Script::shown().size(), 1);
    EXPECT_EQ(Prompt::Script::shown().first().text, "A species name can have at most 16 characters.");
    EXPECT_EQ(Prompt::Script::shown().first().title, "QUORVEL");
    EXPECT_EQ(Prompt::Script::shown().first().icon, Prompt::Exclamation);
    // The refused text is kept neither in the database nor in the grid cell, and it does not set
    // MustSave.
    EXPECT_EQ(species(path, 1), "H2");
    EXPECT_EQ(grid->model()->data(grid->model()->index(0, 2)).toString(), "H2");
    EXPECT_FALSE(window->MustSave);

    // The real box comes up once, over the closing cell editor, and the grid goes on.
    {
        RealBoxes realBoxes;
        int boxes = 0;
        QString text;
        // Every 5 ms the timer looks for an active modal QMessageBox, counts it and presses Ok. A
        // count of 1 proves the box came up only once.
        QTimer answering;
        answering.setInterval(5);
        QObject::connect(&answering, &QTimer::timeout, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                ++boxes;
                text = box->text();
                box->button(QMessageBox::Ok)->click();
            }
        });
        answering.start();
        typeIntoCell(grid, 1, "Species", "ABCDEFGHIJKLMNOPQRS");
        // The extra wait gives a second box time to appear if the editor's close produced one.
        QTest::qWait(50);
        EXPECT_EQ(boxes, 1);
        EXPECT_EQ(text, "A species name can have at most 16 characters.");
        EXPECT_EQ(species(path, 1), "H2");
    }

    // Sixteen characters are a name; Copy then writes the species under exactly that name.
    Prompt::Script::reset();
    // Sixteen characters, C6H5CH2CH2CH2CH3, are accepted, written to the database and mark the
    // table as changed.
    typeIntoCell(grid, 1, "Species", "C6H5CH2CH2CH2CH3");
    EXPECT_TRUE(Prompt::Script::texts().isEmpty());
    EXPECT_EQ(species(path, 1), "C6H5CH2CH2CH2CH3");
    EXPECT_TRUE(window->MustSave);
    grid->setCurrentRow(1);
    TDB::button("COPY_TDB")->trigger();
    const QString copied = QGuiApplication::clipboard()->text();
    // The copied text starts with the full name followed by two spaces, so the name was not cut
    // short.
    EXPECT_TRUE(copied.startsWith("C6H5CH2CH2CH2CH3  ")) << copied.toStdString();
}

// Ctrl+C typed in the grid copies what the toolbar's Copy copies: the current species' records,
// not the text of the current cell.
TEST_F(TDBFixture, CtrlCInTheGridCopiesTheSpeciesAsTheToolbarDoes) {
    TDB *window = open(makeAcceptanceDatabase());
    ASSERT_NE(window, nullptr);
    GridEX *grid = window->GridEX1;
    grid->setCurrentRow(1);
    TDB::button("COPY_TDB")->trigger();
    const QString byToolbar = QGuiApplication::clipboard()->text();
    // The toolbar's copy spans at least three lines, which tells it apart from the text of a
    // single cell.
    ASSERT_GE(byToolbar.count(QLatin1Char('\n')), 3) << byToolbar.toStdString();
    // The clipboard is cleared first, so a Ctrl+C that did nothing would fail the comparison.
    QGuiApplication::clipboard()->clear();
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), byToolbar.toStdString());
}

TEST_F(TDBFixture, EveryColumnShowsItsWidestValueAtEveryTextSize) {
    const QString path = makeAcceptanceDatabase();
    TDB *window = open(path);
    ASSERT_NE(window, nullptr);
    GridEX *grid = window->GridEX1;
    // The coefficient columns are hidden by default, so they are shown first to be measured.
    TDB::button("POLINOMIALS")->trigger();

    // The widest values the columns hold, in the first row.
    struct Column {
        QString key;
        QVariant value;
        QString widest; // the widest text the column's values give
    };
    // Each entry pairs a stored value with the text measured for it. The coefficient text has the
    // same 15 characters as the displayed "-9.87654321E+99".
    QList<Column> columns = {{"Num", 99999, "99999"},
                             {"Ch", -99, "-99"},
                             {"Tmin", 9999.999, "9999.999"},
                             {"Tmax", 9999.999, "9999.999"},
                             {"Tbound", 9999.999, "9999.999"}};
    for (int k = 1; k <= 5; ++k)
        columns.append({QStringLiteral("N%1").arg(k), -99, "-99"});
    for (int k = 1; k <= 15; ++k)
        columns.append({QStringLiteral("A%1").arg(k), -9.87654321e+99, "-0.00000000E+00"});
    // All these values go into row 1, so the width of every column must fit them.
    for (const Column &c : columns)
        editCell(window, 1, c.key, c.value);
    EXPECT_EQ(grid->model()->data(grid->model()->index(0, grid->columnNumber("A7") - 1)).toString(),
              "-9.87654321E+99");

    const struct {
        const char *item;
        int coefficientWidth, temperatureWidth; // the designed widths, in twips
    } sizes[] = {{"FONTSmall", 1600, 650}, {"FontNormal", 1800, 800}, {"FONTLarge", 2100, 1000}};
    for (const auto &size : sizes) {
        SCOPED_TRACE(size.item);
        window->item(size.item)->trigger();
        const QFontMetrics metrics(grid->font());
        // A cell's text stands inside a margin on either side and left of the grid line.
        const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
        QStyleOptionViewItem option;
        option.initFrom(grid);
        option.widget = grid;
        option.font = grid->font();
        for (const Column &c : columns) {
            const int field = grid->columnNumber(c.key) - 1;
            ASSERT_TRUE(grid->columnShown(c.key)) << c.key.toStdString();
            // A column must be at least as wide as its widest text plus both margins and one pixel
            // for the grid line.
            EXPECT_GE(grid->columnWidth(field), metrics.horizontalAdvance(c.widest) + 2 * margin + 1)
                << c.key.toStdString();
            // The grid's own measure of the cell in the first row, plus the grid line.
            const QSize cell = grid->itemDelegate()->sizeHint(option, grid->model()->index(0, field));
            EXPECT_GE(grid->columnWidth(field), cell.width() + 1) << c.key.toStdString();
        }
        // Twips are turned into pixels at 15 per pixel and rounded. For example, 1600 twips gives
        // qRound(106.67) = 107 and 800 gives 53.
        EXPECT_GE(grid->columnWidth(grid->columnNumber("A1") - 1), qRound(size.coefficientWidth / 15.0));
        EXPECT_GE(grid->columnWidth(grid->columnNumber("Tbound") - 1), qRound(size.temperatureWidth / 15.0));
    }

    // The count box shows five digits of species whole: with the cursor at the end, its first
    // character is still in view, and the note box starts right of it.
    QLineEdit *count = window->Text2;
    count->setText("99999 Species");
    // With the cursor at the end, a box that is too narrow would scroll its text left and hide the
    // first digit.
    count->setCursorPosition(int(count->text().size()));
    // Rendering the box once lets it place its text for the cursor before the position is asked.
    count->grab();
    // The text starts after the frame width plus two pixels, so position 0 there means the first
    // character is in view.
    const int textLeft = count->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, count) + 2;
    EXPECT_EQ(count->cursorPositionAt(QPoint(textLeft, count->height() / 2)), 0);
    // The note box Text1 begins to the right of the count box, so the two do not overlap.
    EXPECT_GT(window->Text1->x(), count->geometry().right());
}
