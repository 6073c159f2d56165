// The THERMO window driven as the user drives it: loading with its validation, the row notes,
// views and sorting, deletion and the reload after it, the close with its save question, the
// storage commands, the read-only rule while a reaction window is open, and the toolbar.

#include "TDBFixture.h"

#include "search/ThermoViews.h"

#include <QHeaderView>

namespace {

const QString DuplicateNote = QStringLiteral("The species has a duplicate.");
const QString SaveQuestion = QStringLiteral("Do you want to save changes to the THERMO table?");
const QString AllDeleted = QStringLiteral("All visible rows are deleted, the hidden rows will be shown.");

QString noteOfRow(TDB *window, int row) {
    window->GridEX1->setCurrentRow(row);
    EXPECT_TRUE(QTest::qWaitFor([window] { return !window->Timer2->isActive(); }));
    QTest::qWait(5);
    return window->Text1->text();
}

} // namespace

TEST_F(TDBFixture, LoadValidatesEveryRowAndShowsTheNoteOfTheCurrentRow) {
    const QString path = makeAcceptanceDatabase();
    TDB *window = open(path);
    ASSERT_NE(window, nullptr);

    EXPECT_EQ(window->windowTitle(), "A.mdb");
    EXPECT_EQ(window->Text2->text(), "11 Species");
    EXPECT_EQ(names(window),
              QStringList({"H2", "CO", "CO", "co", "H2 O", "OH", "N2", "N2", "E", "NEW<", "O2"}));
    EXPECT_TRUE(QFile::exists(program->path() + "/~A.mdb"));

    // Info as the scan writes it: duplicate base plus the severity of the record's own error.
    const QList<QVariantList> stored = rows(path, "SELECT Species, Info FROM [Trm] ORDER BY Num;");
    const QList<int> expectedInfo = {0, -5, -5, 0, -1, -2, -5, -7, 0, -1, 0};
    ASSERT_EQ(stored.size(), expectedInfo.size());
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
        {11, "The polynimial coefficients aren't specified."},
    };
    for (const auto &expected : notes)
        EXPECT_EQ(noteOfRow(window, expected.row), expected.note) << "row " << expected.row;

    // Invalid rows are written in InvalidColor, the others not.
    const QColor invalid = GridEX::windowsColor(long(TrmRecord::numeric(Globals::InvalidColor).value()));
    QAbstractItemModel *model = window->GridEX1->model();
    for (int row = 1; row <= 11; ++row) {
        const QColor colour = model->data(model->index(row - 1, 2), Qt::ForegroundRole).value<QColor>();
        EXPECT_EQ(colour == invalid, expectedInfo[row - 1] < 0) << "row " << row;
    }

    // The layout the user sees: captions, hidden columns, element columns of the used slots.
    GridEX *grid = window->GridEX1;
    EXPECT_EQ(grid->columnCaption("Num"), "No");
    EXPECT_EQ(grid->columnCaption("Species"), "Species Name");
    EXPECT_EQ(grid->columnCaption("Tbound"), "Tcom");
    EXPECT_EQ(grid->columnCaption("N1"), "H");
    EXPECT_EQ(grid->columnCaption("N5"), "Ar");
    EXPECT_TRUE(grid->columnShown("N5"));
    EXPECT_FALSE(grid->columnShown("N6"));
    EXPECT_FALSE(grid->columnShown("A1"));
    EXPECT_FALSE(grid->columnShown("St"));
    EXPECT_FALSE(grid->columnShown("Info"));
    EXPECT_EQ(window->ValidElementCount, 5);
    EXPECT_TRUE(window->item("FontNormal")->isChecked());
    EXPECT_FALSE(window->MustSave);
}

TEST_F(TDBFixture, ConnectingRefusesUnusableFilesAndKeepsThePathFile) {
    const QString good = makeAcceptanceDatabase("good.mdb");
    const QString nineElements = makeDatabase("nine.mdb", {{"H2", {2, 0, 0, 0, 0}}});
    {
        Connection db(nineElements);
        db.execute("DELETE FROM [Elements] WHERE Num = ?", {10});
    }
    const QString notDatabase = program->path() + "/text.mdb";
    TempProgram::writeAll(notDatabase, "this is not a database\r\n");
    const QString readOnly = makeDatabase("locked.mdb", {{"H2", {2, 0, 0, 0, 0}}});
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup);
    const QString missing = program->path() + "/missing.mdb";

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
    };
    for (const auto &c : cases) {
        Prompt::Script::reset();
        Prompt::Script::file(c.path, 2);
        ThermoConnection::THERMOOPEN_Click();
        EXPECT_EQ(Prompt::Script::texts(), QStringList{c.message});
        EXPECT_EQ(Prompt::Script::shown().last().icon, Prompt::Critical);
        EXPECT_EQ(TDB::instance(), nullptr);
        EXPECT_EQ(Globals::ThermoPath, "/before.mdb");
        EXPECT_EQ(TempProgram::readAll(pathFile), pathFileBefore);
    }
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_EQ(TempProgram::readAll(notDatabase), "this is not a database\r\n");

    // The template and a wrong extension are refused before any test.
    const struct {
        QString path;
        QString message;
    } refusals[] = {
        {program->assist("EmptyThermo.mdb"), "The auxiliary database 'EmptyThermo.mdb' cannot be opened."},
        {program->path() + "/good.txt",
         "The file extension &txt' is not valid for THERMO database. The correct extension is 'mdb'."},
    };
    for (const auto &c : refusals) {
        Prompt::Script::reset();
        Prompt::Script::file(c.path, 2);
        ThermoConnection::THERMOOPEN_Click();
        EXPECT_EQ(Prompt::Script::texts(), QStringList{c.message});
        EXPECT_EQ(Globals::ThermoPath, "/before.mdb");
    }

    // A sound database connects; only now the path file changes.
    Prompt::Script::reset();
    Prompt::Script::file(good, 2);
    ThermoConnection::THERMOOPEN_Click();
    ASSERT_NE(TDB::instance(), nullptr);
    EXPECT_EQ(Globals::ThermoPath, good);
    EXPECT_EQ(TempProgram::readAll(pathFile), "\"" + good.toUtf8() + "\"\r\n");
    EXPECT_EQ(Prompt::Script::fileRequests().last().filter, "All Files (*.*)|*.*|DataBases (*.mdb)|*.mdb");
    EXPECT_EQ(Prompt::Script::fileRequests().last().filterIndex, 2);
}

TEST_F(TDBFixture, ConnectingAnotherDatabaseClosesTheOpenWindowFirst) {
    const QString first = makeAcceptanceDatabase("first.mdb");
    const QString second = makeDatabase("second.mdb", {{"H2", {2, 0, 0, 0, 0}}});
    TDB *window = open(first);
    ASSERT_NE(window, nullptr);
    window->MustSave = true;

    // Cancel keeps the first window and the current database.
    Prompt::Script::reset();
    Prompt::Script::answer(Prompt::Cancel);
    ThermoConnection::OpenTher(second);
    EXPECT_EQ(TDB::instance(), window);
    EXPECT_EQ(Globals::ThermoPath, first);
    EXPECT_TRUE(shown(SaveQuestion));

    Prompt::Script::reset();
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
    const QList<QVariantList> before = rows(path);
    TDB *window = open(path);
    ASSERT_NE(window, nullptr);

    editCell(window, 1, "Species", "H2X");
    editCell(window, 3, "Tmax", 4000.0);
    EXPECT_TRUE(window->MustSave);
    EXPECT_EQ(rows(path, "SELECT Species FROM [Trm] WHERE Num = 1;").first().first().toString(), "H2X");

    // Cancel: the window stays open and the program's exit stops.
    QSignalSpy ended(main, &MDIForm1::programEnded);
    Prompt::Script::reset();
    Prompt::Script::answer(Prompt::Cancel);
    main->requestExit();
    ASSERT_TRUE(QTest::qWaitFor([this] { return shown(SaveQuestion); }));
    QTest::qWait(20);
    EXPECT_EQ(TDB::instance(), window);
    EXPECT_TRUE(Globals::UnloadCancel);
    EXPECT_FALSE(main->exitRunning());
    EXPECT_EQ(ended.count(), 0);
    EXPECT_TRUE(main->Toolbar1->isVisible());
    EXPECT_TRUE(QFile::exists(savedCopy));

    // No: the table is as it was before the window opened, and the saved copy is gone.
    Prompt::Script::reset();
    Prompt::Script::answer(Prompt::No);
    EXPECT_TRUE(window->unloadWindow());
    EXPECT_EQ(Prompt::Script::texts(), QStringList{SaveQuestion});
    EXPECT_EQ(Prompt::Script::shown().first().buttons, Prompt::YesNoCancel);
    QTest::qWait(1);
    EXPECT_EQ(TDB::instance(), nullptr);
    expectSameRows(rows(path), before);
    EXPECT_FALSE(QFile::exists(savedCopy));
}

TEST_F(TDBFixture, CloseAnsweredYesKeepsTheEditsAndAnUnchangedWindowAsksNothing) {
    const QString path = makeAcceptanceDatabase();
    TDB *window = open(path);
    ASSERT_NE(window, nullptr);
    editCell(window, 1, "Species", "H2X");
    Prompt::Script::reset();
    Prompt::Script::answer(Prompt::Yes);
    EXPECT_TRUE(window->unloadWindow());
    EXPECT_EQ(rows(path, "SELECT Species FROM [Trm] WHERE Num = 1;").first().first().toString(), "H2X");
    EXPECT_FALSE(QFile::exists(program->path() + "/~A.mdb"));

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

    window->item("VORWINVAL")->trigger();
    settle(window);
    EXPECT_EQ(window->TDB_SelectStr(), " * FROM [Trm] WHERE Info < 0 ORDER BY Num;");
    EXPECT_EQ(names(window), QStringList({"CO", "CO", "H2 O", "OH", "N2", "N2", "NEW<"}));

    Prompt::Script::reset();
    window->item("TDB_SELALL")->trigger();
    window->item("DELETEROW")->trigger();
    EXPECT_TRUE(window->MustSave);
    ASSERT_TRUE(QTest::qWaitFor([this] { return shown(AllDeleted); }));
    settle(window);
    EXPECT_EQ(Prompt::Script::shown().last().icon, Prompt::Information);
    EXPECT_EQ(window->TDB_SelectStr(), " * FROM [Trm] ORDER BY Num;");
    EXPECT_EQ(names(window), QStringList({"H2", "co", "E", "O2"}));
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
    const int co = int(sorted.indexOf("CO")) + 1;
    window->GridEX1->setCurrentRow(co);
    window->item("DELETEROW")->trigger();
    settle(window);

    const QList<QVariantList> left = rows(path, "SELECT Num, Info FROM [Trm] WHERE Species = 'CO';");
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left.first()[1].toInt(), 0);
    QStringList expected = sorted;
    expected.removeAt(co - 1);
    EXPECT_EQ(names(window), expected);
    EXPECT_EQ(window->GridEX1->value(2).toInt(), left.first()[0].toInt());
    EXPECT_EQ(noteOfRow(window, window->GridEX1->currentRow()), QString());
}

TEST_F(TDBFixture, ViewsSortingAndRenumbering) {
    const QString path = makeAcceptanceDatabase();
    TDB *window = open(path);
    ASSERT_NE(window, nullptr);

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
    emit window->GridEX1->headerClicked(window->GridEX1->columnNumber("A3"));
    EXPECT_EQ(names(window), before);
    window->GridEX1->setCurrentRow(5);
    emit window->GridEX1->headerClicked(2);
    EXPECT_EQ(column(window, 2), QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));
    EXPECT_EQ(window->gridCurrentRow(), 1);

    // Renumber closes gaps in the present order and leaves a filter for all species.
    {
        Connection db(path);
        db.execute("UPDATE [Trm] SET Num = Num * 10 + 5");
        db.execute("UPDATE [Trm] SET Num = 1 WHERE Num = 115");
    }
    window->item("VORWINVAL")->trigger();
    settle(window);
    window->item("TDBRENUMB")->trigger();
    settle(window);
    EXPECT_EQ(window->TDB_SelectStr(), " * FROM [Trm] ORDER BY Num;");
    EXPECT_EQ(names(window).first(), "O2");
    EXPECT_EQ(column(window, 2), QStringList({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));
}

TEST_F(TDBFixture, SaveSaveAsAndReplaceWithSavedCopy) {
    const QString path = makeAcceptanceDatabase();
    const QString savedCopy = program->path() + "/~A.mdb";
    TDB *window = open(path);
    ASSERT_NE(window, nullptr);

    editCell(window, 1, "Species", "H2X");
    window->item("SAVETHERMO")->trigger();
    EXPECT_FALSE(window->MustSave);
    EXPECT_EQ(rows(savedCopy, "SELECT Species FROM [Trm] WHERE Num = 1;").first().first().toString(), "H2X");

    // Replace with Saved Copy brings back the state of the last Save.
    editCell(window, 1, "Species", "H2Y");
    Prompt::Script::reset();
    Prompt::Script::answer(Prompt::No);
    window->item("REPLCOPY")->trigger();
    EXPECT_EQ(rows(path, "SELECT Species FROM [Trm] WHERE Num = 1;").first().first().toString(), "H2Y");
    Prompt::Script::answer(Prompt::Yes);
    window->item("REPLCOPY")->trigger();
    settle(window);
    EXPECT_EQ(Prompt::Script::texts(),
              QStringList(2, QStringLiteral("Do you want to replace the THERMO database with saved copy?")));
    EXPECT_EQ(rows(path, "SELECT Species FROM [Trm] WHERE Num = 1;").first().first().toString(), "H2X");
    EXPECT_EQ(names(window).first(), "H2X");
    EXPECT_FALSE(window->MustSave);

    // Save as: a wrong extension asks again (OK) or ends (Cancel); the database itself is refused;
    // a good name gets a copy, and the window stays on its database.
    editCell(window, 2, "Species", "CO2");
    const QString copy = program->path() + "/B.mdb";
    Prompt::Script::reset();
    Prompt::Script::file(program->path() + "/B.txt");
    Prompt::Script::answer(Prompt::OK);
    Prompt::Script::file(copy);
    window->item("SAVEASTHERMO")->trigger();
    EXPECT_EQ(Prompt::Script::texts(),
              QStringList{"You are attempting to save the database to the file '" + program->path() +
                          "/B.txt' with an incorrect file extension. The correct extension is 'mdb'."});
    expectSameRows(rows(copy), rows(path));
    EXPECT_FALSE(window->MustSave);
    EXPECT_EQ(window->windowTitle(), "A.mdb");
    EXPECT_TRUE(Prompt::Script::fileRequests().first().confirmOverwrite);

    Prompt::Script::reset();
    Prompt::Script::file(program->path() + "/C.txt");
    Prompt::Script::answer(Prompt::Cancel);
    window->item("SAVEASTHERMO")->trigger();
    EXPECT_EQ(Prompt::Script::fileRequests().size(), 1);
    EXPECT_FALSE(QFile::exists(program->path() + "/C.txt"));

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
    EXPECT_TRUE(window->EditAllowed);
    EXPECT_TRUE(window->item("DELETEROW")->isEnabled());
    EXPECT_FALSE(window->Text3->isVisible());

    QMdiSubWindow *reactionFrame = openReactionWindow(window);

    EXPECT_FALSE(window->EditAllowed);
    for (const char *name : {"DELETEROW", "REPLCOPY", "TDBRENUMB", "TDBPOPRENUMB"})
        EXPECT_FALSE(window->item(name)->isEnabled()) << name;
    for (const char *name : {"FINDM", "VIEWSPEC", "SAVETHERMO", "TDB_SELALL"})
        EXPECT_TRUE(window->item(name)->isEnabled()) << name;
    EXPECT_FALSE(window->GridEX1->editAllowed());
    EXPECT_TRUE(window->Text3->isVisible());
    EXPECT_EQ(window->Text3->text(), "You should close all reaction windows to edit the THERMO table.");
    window->Command1->click();
    EXPECT_FALSE(window->Text3->isVisible());

    reactionFrame->close();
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
    window->Form_Activate();
    settle(window);
    EXPECT_TRUE(Prompt::Script::texts().isEmpty());
    for (const char *name : {"DELETEROW", "TDB_SELALL", "FINDM", "TDBRENUMB", "VIEWSPEC", "TDB_FILT",
                             "TDB_Reference", "POPALL", "TDBPOPRENUMB"})
        EXPECT_FALSE(window->item(name)->isEnabled()) << name;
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

    TDB::button("INCORRECT")->trigger();
    settle(window);
    EXPECT_EQ(window->gridRowCount(), 7);
    TDB::button("SHOWALL")->trigger();
    settle(window);
    EXPECT_EQ(window->gridRowCount(), 11);

    TDB::button("POLINOMIALS")->trigger();
    EXPECT_TRUE(window->GridEX1->columnShown("A7"));
    TDB::button("NOTATION")->trigger();
    EXPECT_TRUE(window->GridEX1->columnShown("St"));
    TDB::button("POLINOMIALS")->trigger();
    EXPECT_FALSE(window->GridEX1->columnShown("A7"));

    editCell(window, 1, "Species", "H2X");
    TDB::button("SAVE_MENU")->trigger();
    EXPECT_FALSE(window->MustSave);
    EXPECT_EQ(rows(program->path() + "/~A.mdb", "SELECT Species FROM [Trm] WHERE Num = 1;").first().first(),
              "H2X");

    // Commands of parts not built yet stay disabled; Undo Paste waits for a paste.
    for (const char *key : {"TDB_UNDOPST", "ELEMENTS", "SETUP"})
        EXPECT_FALSE(TDB::button(key)->isEnabled()) << key;
    for (const char *name : {"CHEMELEMENTS", "THERMOINPUTFORM", "RDB_THER"})
        EXPECT_FALSE(window->item(name)->isEnabled()) << name;
}

TEST_F(TDBFixture, TextSizeAndShowCommand) {
    const QString path = makeAcceptanceDatabase();
    TDB *window = open(path);
    ASSERT_NE(window, nullptr);
    window->item("FONTSmall")->trigger();
    EXPECT_TRUE(window->item("FONTSmall")->isChecked());
    EXPECT_FALSE(window->item("FontNormal")->isChecked());
    EXPECT_EQ(window->GridEX1->font().pointSize(), 8);
    EXPECT_NEAR(window->GridEX1->columnWidthTwips("Tmin"), 650, 15);
    EXPECT_NEAR(window->GridEX1->columnWidthTwips("A1"), 1600, 15);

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
    TempProgram::writeAll(target, "old content");
    Prompt::Script::file(target);
    ThermoConnection::THERMONEW_Click();
    ASSERT_NE(TDB::instance(), nullptr);
    EXPECT_EQ(Globals::ThermoPath, target);
    EXPECT_EQ(TDB::instance()->gridRowCount(), 0);
    EXPECT_EQ(rows(target, "SELECT * FROM [Elements];").size(), 10);
}

TEST_F(TDBFixture, CtrlKeysMoveAndSelectToTheEnds) {
    const QString path = makeAcceptanceDatabase();
    TDB *window = open(path);
    ASSERT_NE(window, nullptr);
    GridEX *grid = window->GridEX1;
    grid->setFocus();

    grid->setCurrentRow(5);
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(grid->selectedRowNumbers(), QList<int>({5, 6, 7, 8, 9, 10, 11}));

    grid->setCurrentRow(5);
    QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(grid->selectedRowNumbers(), QList<int>({1, 2, 3, 4, 5}));

    grid->setCurrentRow(5);
    QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid->currentRow(), 11);
    EXPECT_FALSE(TDB::CtrlKeyDown);
    QTest::keyPress(grid, Qt::Key_Control);
    EXPECT_TRUE(TDB::CtrlKeyDown);
    QTest::keyRelease(grid, Qt::Key_Control);
    EXPECT_FALSE(TDB::CtrlKeyDown);
}
