// The reaction window driven as the user drives it: what its status line says of every kind of
// reaction, the colour of the invalid rows, the files the open refuses, the close with its save
// question, the views, the THERMO table locked while a reaction window is open, and the open with
// a THERMO table without valid species.

#include "ReactionWindowFixture.h"

#include "common/text/Masks.h"
#include "common/widgets/StandardDialogs.h"
#include "documents/PrintReports.h"
#include "reactions/ThermoSpeciesCache.h"
#include "reactions/window/ReactionColumn.h"
#include "shell/ThermoConnection.h"
#include "support/GriReactions.h"
#include "thermo/window/TDB.h"

#include <QDir>
#include <QLabel>
#include <QSignalSpy>

namespace {

const QString InvalidPath = "The specified Path/File name cannot be accessed or is invalid.";

QString notReactionDatabase(const QString &path) {
    return "'" + path +
           "' The program cannot find the table 'Reactions'. Make sure you are opening a reaction database.";
}

// The message boxes shown, without the file dialogs.
QList<Prompt::Shown> boxes() {
    QList<Prompt::Shown> shown;
    for (const Prompt::Shown &entry : Prompt::Script::shown())
        if (entry.kind == QLatin1String("msgbox"))
            shown.append(entry);
    return shown;
}

QStringList folderEntries(const QString &folder) {
    return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
}

class ReactionWindowTest : public ReactionWindowFixture {
protected:
    // A reaction window, then the THERMO window, active and settled.
    void openBothWindows(RDB *&window, TDB *&thermoWindow) {
        window = open(mixedDatabase());
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(ThermoConnection::OpenThermoWindow(thermo));
        thermoWindow = TDB::instance();
        ASSERT_NE(thermoWindow, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([thermoWindow] {
            return !thermoWindow->Timer3->isActive() && !thermoWindow->Timer5->isActive();
        }));
    }
};

// One row per message of the reaction check and per status of a valid reaction: the status line
// shows the row's text 500 ms after the row became current; invalid rows (Info < 0) are drawn in
// InvalidColor, valid rows keep the grid's colour and carry their equation with its arrow.
TEST_F(ReactionWindowTest, StatusLineAndColourOfEveryKindOfReaction) {
    // AR without polynomial data: its reactions cannot run in reverse.
    Connection(thermo).execute(
        "UPDATE [Trm] SET A1 = 0, A2 = 0, A3 = 0, A4 = 0, A5 = 0, A6 = 0, A7 = 0, A8 = 0, "
        "A9 = 0, A10 = 0, A11 = 0, A12 = 0, A13 = 0, A14 = 0 WHERE Species = 'AR';");
    const QList<std::pair<const char *, QVariant>> troe = {
        {"Type", "Low Troe"}, {"A", 6.0e14}, {"AL", 1.04e26}, {"Ta", 0.562}, {"Tb", 91.0}, {"Tc", 5836.0},
        {"Td", 8552.0}};
    auto with = [](QList<std::pair<const char *, QVariant>> fields, const char *field,
                   const QVariant &value) {
        for (auto &entry : fields)
            if (QLatin1String(entry.first) == QLatin1String(field))
                entry.second = value;
        return fields;
    };
    const QStringList fallOffReactants = {"H", "CH2", "M$"}, fallOffProducts = {"CH3", "M$"};
    struct Case {
        const char *what;
        StoredReaction reaction;
        bool valid;
        QString status;
        QString reaction_text = {};
        QString shown_text = {}; // the cell's text where it differs from the stored one
    };
    const QList<Case> cases = {
        {"no reactants", {{}, {"HO2"}}, false, "Enter reactants."},
        {"no products", {{"H", "O2"}, {}}, false, "Enter products."},
        {"$ on one side",
         {{"H", "O2", "M"}, {"HO2", "M$"}},
         false,
         "The reaction type isn't recognized. Check the species names with '$'."},
        {"M on one side",
         {{"H", "O2", "M"}, {"HO2"}},
         false,
         "The reaction type isn't recognized. Check the 'M' symbols."},
        {"undeclared species",
         {{"O", "H2"}, {"H", "XOH"}},
         false,
         "The species 'XOH' isn't declared in the THERMO table."},
        {"charge", {{"HCO+"}, {"H", "CO"}}, false, "The electronic charge does not balance."},
        {"element", {{"O", "H2"}, {"OH"}}, false, "The element 'H' does not balance."},
        {"third body",
         {{"O", "O", "M"}, {"O2", "M"}, {{"S1", "H2"}, {"E1", 2.4}, {"S2", "XX"}}},
         false,
         "The third-body 'XX' isn't declared in the THERMO table."},
        {"third body without its efficiency (text 'AR/')",
         {{"O", "O", "M"}, {"O2", "M"}, {{"S1", "H2"}, {"E1", 2.4}, {"S2", "AR"}}},
         false,
         "The third-body 'AR' has no efficiency; enter a number."},
        {"negative efficiency",
         {{"O", "O", "M"}, {"O2", "M"}, {{"S1", "O2"}, {"E1", -1.0}}},
         false,
         "A collider efficiency is negative: 'O2'."},
        {"fall-off with a negative A",
         {fallOffReactants, fallOffProducts, with(troe, "A", -6.0e14)},
         false,
         "The fall-off reaction has a negative A."},
        {"Ao",
         {fallOffReactants, fallOffProducts, with(troe, "AL", QVariant())},
         false,
         "Pressure-dependent reactions, please enter a positive decimal number for the Ao value."},
        {"Troe",
         {fallOffReactants, fallOffProducts, with(troe, "Tb", QVariant())},
         false,
         "Enter nonzero 'b' and 'c' values for the Troe form."},
        {"SRI",
         {fallOffReactants, fallOffProducts, with(with(troe, "Type", "Low SRI"), "Tc", QVariant())},
         false,
         "Enter a nonzero 'c' value for the SRI form."},
        {"placeholder row", {{"NEW"}, {"NEW"}}, false, "A new row."},
        {"photon", {{"O2", "HV"}, {"O", "O"}}, true, "Irreversible reaction with 'HV'.", "O2 + HV => O + O"},
        {"unspecified products",
         {{"CH4", "O2"}, {"PROD"}},
         true,
         "Irreversible reaction with 'Products'.",
         "CH4 + O2 => PROD"},
        {"reversible", {{"H", "O2", "M"}, {"HO2", "M"}}, true, "", "H + O2 + M <=> HO2 + M"},
        {"fall-off", {fallOffReactants, fallOffProducts, troe}, true, "", "H + CH2 + M$ <=> CH3 + M$"},
        {"irreversible", {{"O", "H2"}, {"H", "OH"}, {{"Type", "Irrev"}}}, true, "", "O + H2 <=> H + OH",
         "O + H2 => H + OH"},
        {"irreversible fall-off",
         {fallOffReactants, fallOffProducts, with(troe, "Type", "Irrev Low Troe")},
         true,
         "",
         "H + CH2 + M$ <=> CH3 + M$",
         "H + CH2 + M$ => CH3 + M$"},
        {"species without data",
         {{"HCO", "AR"}, {"H", "CO", "AR"}},
         true,
         "Irreversible reaction, the thermodynamic functions of species ' AR  AR ' aren't specified.",
         "HCO + AR => H + CO + AR"},
        {"species without data, own reverse rate",
         {{"HCO", "AR"}, {"H", "CO", "AR"}, {{"Type", "Rev"}}},
         true,
         "Thermodynamic functions of species ' AR  AR ' aren't specified.",
         "HCO + AR <=> H + CO + AR"},
    };
    QList<StoredReaction> stored;
    for (const Case &c : cases)
        stored.append(c.reaction);
    const QString path = reactionDatabase("kinds.mdb", stored);

    RDB *window = open(path);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
    EXPECT_EQ(window->Text2->text(), QString::number(cases.size()) + " reactions");
    ASSERT_EQ(window->GridEX1->rowCount(), cases.size());

    bool ok = false;
    const QColor invalidColour =
        GridEX::windowsColor(long(Masks::toDouble(Globals::InvalidColor.toString(), &ok)));
    ASSERT_TRUE(ok);
    const QList<QVariantList> storedRows = rows(path);
    QAbstractItemModel *model = window->GridEX1->model();
    const int reactionField = reactionColumn("Reaction");
    // The column's cells are drawn by the window's Reaction column.
    ASSERT_NE(window->ReactionText, nullptr);
    ASSERT_EQ(window->GridEX1->itemDelegateForColumn(reactionField), window->ReactionText);
    // From the last row up, so that every row becomes current anew.
    for (int row = int(cases.size()); row >= 1; --row) {
        const Case &c = cases[row - 1];
        SCOPED_TRACE(c.what);
        window->Text1->setText("stale");
        window->GridEX1->setCurrentRow(row);
        ASSERT_TRUE(QTest::qWaitFor([window] { return !window->Timer2->isActive(); }));
        EXPECT_EQ(window->Text1->text().toStdString(), c.status.toStdString());
        EXPECT_EQ(storedRows[row - 1][reactionColumn("Info")].toInt(), c.valid ? 0 : -1);
        const QVariant colour = model->data(model->index(row - 1, reactionField), Qt::ForegroundRole);
        if (c.valid) {
            EXPECT_FALSE(colour.isValid());
            EXPECT_EQ(storedRows[row - 1][reactionField].toString().toStdString(),
                      c.reaction_text.toStdString());
            EXPECT_EQ(ReactionColumn::shownText(model->index(row - 1, reactionField)),
                      c.shown_text.isEmpty() ? c.reaction_text : c.shown_text);
        } else {
            EXPECT_EQ(colour.value<QColor>(), invalidColour);
        }
    }
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
}

// Files the open refuses: each gives its message, opens no window and leaves every file of its
// folder as it was. The same database reached a second time (also through a link) brings its
// window forward instead.
TEST_F(ReactionWindowTest, RefusedFilesOpenNothingAndChangeNothing) {
    const QString sample = reactionDatabase("sample.mdb", {{{"O", "H2"}, {"H", "OH"}}});
    struct Case {
        const char *what;
        std::function<QString()> make; // the file to open
        std::function<QString(const QString &)> message;
        int icon;
    };
    auto copyOf = [&](const QString &name, const QString &from) {
        const QString path = program->file(name);
        EXPECT_TRUE(QFile::copy(from, path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        return path;
    };
    const QList<Case> cases = {
        {"read-only",
         [&] {
             const QString path = copyOf("locked.mdb", sample);
             QFile::setPermissions(path, QFile::ReadOwner);
             return path;
         },
         [](const QString &path) { return "File '" + path + "' is read-only, remove this attribute."; },
         Prompt::Exclamation},
        {"saved copy", [&] { return copyOf("~sample.mdb", sample); },
         [](const QString &) { return InvalidPath; }, Prompt::Exclamation},
        {"template", [&] { return program->assist("EmptyReac.mdb"); },
         [](const QString &) { return InvalidPath; }, Prompt::Exclamation},
        {"THERMO database", [&] { return copyOf("thermo copy.mdb", thermo); }, notReactionDatabase,
         Prompt::Exclamation},
        {"no table Reactions",
         [&] {
             const QString path = copyOf("other.mdb", sample);
             Connection db(path);
             db.execute("DROP TABLE [Reactions];");
             db.execute("CREATE TABLE [Other] (Num INTEGER);");
             return path;
         },
         notReactionDatabase, Prompt::Exclamation},
        {"not a database",
         [&] {
             const QString path = program->file("notes.mdb");
             TempProgram::writeAll(path, "H + O2 = HO2\r\n");
             return path;
         },
         notReactionDatabase, Prompt::Exclamation},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = c.make();
        const QByteArray bytes = TempProgram::readAll(path);
        const QString folder = QFileInfo(path).absolutePath();
        const QStringList entries = folderEntries(folder);
        Prompt::Script::reset();
        Prompt::Script::file(path);
        Module1::OpenDocument(QString());
        QTest::qWait(5);
        EXPECT_EQ(Prompt::Script::texts(), QStringList{c.message(path)});
        EXPECT_EQ(boxes().value(0).icon, c.icon);
        EXPECT_TRUE(RDB::openWindows().isEmpty());
        EXPECT_EQ(TempProgram::readAll(path), bytes);
        EXPECT_EQ(folderEntries(folder), entries);
    }

    // The same database twice, by its path and through a link to it.
    RDB *window = open(sample);
    ASSERT_NE(window, nullptr);
    const QString link = program->file("link.mdb");
    ASSERT_TRUE(QFile::link(sample, link));
    main->mdiArea()->setActiveSubWindow(nullptr);
    for (const QString &again : {sample, link}) {
        SCOPED_TRACE(again.toStdString());
        const QByteArray bytes = TempProgram::readAll(sample);
        const QStringList entries = folderEntries(program->path());
        main->Toolbar4->hide();
        Prompt::Script::reset();
        Prompt::Script::file(again);
        Module1::OpenDocument(QString());
        QTest::qWait(5);
        EXPECT_EQ(Prompt::Script::texts(),
                  QStringList{"The reaction database is already opened.\r\n\r\n" + again});
        EXPECT_EQ(boxes().value(0).icon, Prompt::Information);
        EXPECT_EQ(RDB::openWindows(), QList<RDB *>{window});
        EXPECT_EQ(main->mdiArea()->activeSubWindow(), window->subWindow());
        EXPECT_FALSE(main->Toolbar4->isHidden());
        EXPECT_EQ(TempProgram::readAll(sample), bytes);
        EXPECT_EQ(folderEntries(program->path()), entries);
    }
}

// The close of a changed database asks whether to save: No puts back the rows of the saved copy,
// Yes keeps the edit, both remove the saved copy; Cancel keeps the window open and stops the exit.
TEST_F(ReactionWindowTest, CloseAsksToSaveAnEdit) {
    for (const int answer : {Prompt::No, Prompt::Yes, Prompt::Cancel}) {
        SCOPED_TRACE(answer);
        const QString path = mixedDatabase("close.mdb");
        const QString savedCopy = program->file("~close.mdb");
        RDB *window = open(path);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QFile::exists(savedCopy));
        const QList<QVariantList> savedRows = rows(savedCopy);
        editCell(window, 2, "Reference", "edited");
        const QList<QVariantList> editedRows = rows(path);
        ASSERT_EQ(editedRows[1][reactionColumn("Reference")].toString(), "edited");

        Prompt::Script::reset();
        Prompt::Script::answer(answer);
        QSignalSpy ended(main, &MDIForm1::programEnded);
        main->requestExit();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !Prompt::Script::shown().isEmpty(); }));
        QTest::qWait(20);
        ASSERT_EQ(boxes().size(), 1);
        EXPECT_EQ(boxes()[0].text, "Do you want to save changes to 'close.mdb'?");
        EXPECT_EQ(boxes()[0].icon, Prompt::Question);
        EXPECT_EQ(boxes()[0].buttons, Prompt::YesNoCancel);

        if (answer == Prompt::Cancel) {
            EXPECT_EQ(RDB::openWindows(), QList<RDB *>{window});
            EXPECT_TRUE(window->isVisible());
            EXPECT_TRUE(window->RDB_SAVEBL());
            EXPECT_EQ(ended.count(), 0);
            EXPECT_FALSE(main->ExitReady);
            EXPECT_TRUE(QFile::exists(savedCopy));
            EXPECT_EQ(rows(path)[1][reactionColumn("Reference")].toString(), "edited");
            window->MustSave = false;
            EXPECT_TRUE(window->unloadWindow());
            continue;
        }
        // The exit went on: the window closed and the program ended.
        ASSERT_TRUE(QTest::qWaitFor([&] { return ended.count() > 0; }));
        EXPECT_FALSE(QFile::exists(savedCopy));
        expectSameRows(rows(path), answer == Prompt::No ? savedRows : editedRows);
        // A new main window for the next answer.
        TearDown();
        SetUp();
    }
}

// The views of all, valid and invalid reactions from the menu and from the toolbar: the rows shown,
// the count box and the view marks Tmp; an empty view is reported and all reactions come back.
TEST_F(ReactionWindowTest, ViewsOfAllValidAndInvalidReactions) {
    const QString path = mixedDatabase();
    RDB *window = open(path);
    ASSERT_NE(window, nullptr);
    auto marks = [&] {
        QStringList values;
        for (const QVariantList &row : rows(path))
            values << row[reactionColumn("Tmp")].toString();
        return values.join(',');
    };
    EXPECT_EQ(window->Text2->text(), "5 reactions");
    EXPECT_EQ(marks(), "1,1,1,1,1");

    toolbarButton("INCORRECTReac")->trigger();
    settle(window);
    EXPECT_EQ(column(window, "Num"), QStringList({"2", "4"}));
    EXPECT_EQ(window->Text2->text(), "2 reactions");
    EXPECT_EQ(window->RDB_RecCount(), 2);
    EXPECT_EQ(marks(), "0,1,0,1,0");

    window->item("VALIDRE")->trigger();
    settle(window);
    EXPECT_EQ(column(window, "Num"), QStringList({"1", "3", "5"}));
    EXPECT_EQ(window->Text2->text(), "3 reactions");
    EXPECT_EQ(marks(), "1,0,1,0,1");

    toolbarButton("SHOWALL")->trigger();
    settle(window);
    EXPECT_EQ(column(window, "Num"), QStringList({"1", "2", "3", "4", "5"}));
    EXPECT_EQ(window->Text2->text(), "5 reactions");
    EXPECT_EQ(marks(), "1,1,1,1,1");
    EXPECT_TRUE(Prompt::Script::texts().isEmpty());

    // A database of valid reactions only has no invalid view.
    const QString valid = reactionDatabase("valid.mdb", {{{"O", "H2"}, {"H", "OH"}}, {{"H", "O2"}, {"HO2"}}});
    RDB *second = open(valid);
    ASSERT_NE(second, nullptr);
    Prompt::Script::reset();
    second->item("INVALRE")->trigger();
    settle(second);
    EXPECT_EQ(Prompt::Script::texts(),
              QStringList{"In the reaction database 'valid.mdb', invalid reactions were not found."});
    EXPECT_EQ(boxes().value(0).icon, Prompt::Information);
    EXPECT_EQ(column(second, "Num"), QStringList({"1", "2"}));
    EXPECT_EQ(second->Text2->text(), "2 reactions");
    // The first window kept its own view.
    EXPECT_EQ(window->Text2->text(), "5 reactions");
}

// Save refreshes the saved copy; Replace with Saved Copy brings it back after a later edit; Save as
// writes a copy and leaves the window on its own file. After Save and after the replace the close
// asks nothing.
TEST_F(ReactionWindowTest, SaveReplaceWithSavedCopyAndSaveAs) {
    const QString path = mixedDatabase("kept.mdb");
    const QString savedCopy = program->file("~kept.mdb");
    RDB *window = open(path);
    ASSERT_NE(window, nullptr);
    editCell(window, 1, "Comment", "first");
    EXPECT_TRUE(window->RDB_SAVEBL());
    toolbarButton("SAVE_RDB")->trigger();
    EXPECT_FALSE(window->RDB_SAVEBL());
    const QList<QVariantList> saved = rows(path);
    expectSameRows(rows(savedCopy), saved);

    editCell(window, 3, "Comment", "second");
    window->IncoirrectShow();
    settle(window);
    Prompt::Script::answer(Prompt::Yes);
    window->item("REPLACECOPY")->trigger();
    settle(window);
    EXPECT_EQ(Prompt::Script::texts(),
              QStringList{"Do you want to replace the reaction database with saved copy?"});
    EXPECT_FALSE(window->RDB_SAVEBL());
    QList<QVariantList> restored = saved;
    for (QVariantList &row : restored)
        row[reactionColumn("Tmp")] = 1; // the replace shows all reactions again
    expectSameRows(rows(path), restored);
    EXPECT_EQ(column(window, "Comment"), QStringList({"first", "<null>", "<null>", "<null>", "<null>"}));
    EXPECT_EQ(window->Text2->text(), "5 reactions");

    Prompt::Script::reset();
    const QString copy = program->file("copy.mdb");
    Prompt::Script::file(copy);
    window->item("VERSIONS")->trigger();
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
    expectSameRows(rows(copy), rows(path));
    EXPECT_EQ(window->DBstring(), path);
    EXPECT_EQ(window->windowTitle(), "kept.mdb");

    EXPECT_TRUE(window->unloadWindow());
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
    EXPECT_FALSE(QFile::exists(savedCopy));
    expectSameRows(rows(path), restored);
}

// The column groups follow the shared toolbar's two-state buttons, and each window keeps its own:
// activating a window sets the buttons from its columns.
TEST_F(ReactionWindowTest, EachWindowKeepsItsColumnGroups) {
    RDB *first = open(mixedDatabase("first.mdb"));
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->GridEX1->columnShown("AL"));
    EXPECT_FALSE(first->GridEX1->columnShown("S1"));
    toolbarButton("COLVIS1")->trigger();
    EXPECT_TRUE(toolbarButton("COLVIS1")->isChecked());
    for (const char *key : {"AL", "nL", "EL", "Ta", "Tb", "Tc", "Td", "Te"})
        EXPECT_TRUE(first->GridEX1->columnShown(key)) << key;
    for (const char *key : {"ALccm", "ELccm", "S1", "E10"})
        EXPECT_FALSE(first->GridEX1->columnShown(key)) << key;

    RDB *second = open(mixedDatabase("second.mdb"));
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(toolbarButton("COLVIS1")->isChecked());
    EXPECT_FALSE(second->GridEX1->columnShown("AL"));
    toolbarButton("COLVIS2")->trigger();
    EXPECT_TRUE(second->GridEX1->columnShown("S10"));
    EXPECT_TRUE(second->GridEX1->columnShown("E1"));

    main->mdiArea()->setActiveSubWindow(first->subWindow());
    settle(first);
    EXPECT_TRUE(toolbarButton("COLVIS1")->isChecked());
    EXPECT_FALSE(toolbarButton("COLVIS2")->isChecked());
    EXPECT_TRUE(first->GridEX1->columnShown("AL"));
    EXPECT_FALSE(first->GridEX1->columnShown("S1"));
    // The status area names the active window's database.
    EXPECT_EQ(main->Label1[0]->text(), first->DBstring());
    EXPECT_EQ(main->Label3->text(), "Re:");

    main->mdiArea()->setActiveSubWindow(second->subWindow());
    settle(second);
    EXPECT_FALSE(toolbarButton("COLVIS1")->isChecked());
    EXPECT_TRUE(toolbarButton("COLVIS2")->isChecked());
    EXPECT_TRUE(second->GridEX1->columnShown("S1"));
    EXPECT_EQ(main->Label1[0]->text(), second->DBstring());
}

// While a reaction window is open the THERMO table may not be edited; once it is closed it may.
TEST_F(ReactionWindowTest, ThermoTableIsReadOnlyWhileAReactionWindowIsOpen) {
    ASSERT_TRUE(ThermoConnection::OpenThermoWindow(thermo));
    TDB *thermoWindow = TDB::instance();
    ASSERT_NE(thermoWindow, nullptr);
    auto thermoSettled = [thermoWindow] {
        return QTest::qWaitFor([thermoWindow] {
            return !thermoWindow->Timer3->isActive() && !thermoWindow->Timer5->isActive();
        });
    };
    ASSERT_TRUE(thermoSettled());
    EXPECT_TRUE(thermoWindow->GridEX1->editAllowed());

    RDB *window = open(mixedDatabase());
    ASSERT_NE(window, nullptr);
    main->mdiArea()->setActiveSubWindow(thermoWindow->subWindow());
    ASSERT_TRUE(thermoSettled());
    // The THERMO window's status stays, whichever window heard of the change first.
    EXPECT_EQ(main->Label3->text(), "Th:");
    EXPECT_FALSE(thermoWindow->GridEX1->editAllowed());
    EXPECT_FALSE(thermoWindow->item("DELETEROW")->isEnabled());
    EXPECT_FALSE(thermoWindow->item("ADDROW")->isEnabled());

    main->mdiArea()->setActiveSubWindow(window->subWindow());
    EXPECT_TRUE(window->unloadWindow());
    QTest::qWait(10);
    main->mdiArea()->setActiveSubWindow(thermoWindow->subWindow());
    ASSERT_TRUE(thermoSettled());
    EXPECT_TRUE(thermoWindow->GridEX1->editAllowed());
    EXPECT_TRUE(thermoWindow->item("DELETEROW")->isEnabled());
    EXPECT_TRUE(thermoWindow->item("ADDROW")->isEnabled());
}

// GRI-Mech 3.0 as published: every one of its 325 reactions is valid over its own thermo data once
// the window has checked them, whatever the rows held before.
TEST_F(ReactionWindowTest, GriMechOpensWithEveryReactionValid) {
    const QString path = griReactionsDatabase(*program, QStringLiteral("gri30.mdb"));
    Connection(path).execute(QStringLiteral("UPDATE [Reactions] SET Info = -1, Reaction = NULL;"));
    RDB *window = open(path);
    ASSERT_NE(window, nullptr) << Prompt::Script::texts().join(" | ").toStdString();
    EXPECT_EQ(window->Text2->text(), "325 reactions");
    const QList<QVariantList> rows = rowsOf(path, "SELECT Info, Reaction FROM [Reactions] ORDER BY Num;");
    ASSERT_EQ(rows.size(), 325);
    for (const QVariantList &row : rows)
        EXPECT_EQ(row[0].toInt(), 0) << row[1].toString().toStdString();
    EXPECT_EQ(rows.first()[1].toString(), "O + O + M <=> O2 + M");
    EXPECT_EQ(rows.last()[1].toString(), "CH3 + C3H7 <=> C2H5 + C2H5");
}

// Whichever window opened first, the one that loses the activation is told before the one that gains
// it, so the status area always shows the active window's database.
TEST_F(ReactionWindowTest, StatusAreaFollowsTheActiveWindowWhicheverOpenedFirst) {
    RDB *window = nullptr;
    TDB *thermoWindow = nullptr;
    ASSERT_NO_FATAL_FAILURE(openBothWindows(window, thermoWindow));
    EXPECT_EQ(main->Label3->text(), "Th:");

    main->mdiArea()->setActiveSubWindow(window->subWindow());
    settle(window);
    EXPECT_EQ(main->Label3->text(), "Re:");
    EXPECT_EQ(main->Label1[0]->text(), window->DBstring());
}

// A print preview left open goes when a THERMO or a reaction window becomes the active window.
TEST_F(ReactionWindowTest, ActivatingADatabaseWindowClosesThePrintPreviews) {
    RDB *window = nullptr;
    TDB *thermoWindow = nullptr;
    ASSERT_NO_FATAL_FAILURE(openBothWindows(window, thermoWindow));
    const auto showPreview = [] {
        ReportPreview::showReport(
            std::make_unique<PrintReports::TextReport>(PrintReports::Kind::Portrait, QStringLiteral("H2 + O2")),
            false);
        return ReportPreview::openPreviews().size();
    };
    const QList<QMdiSubWindow *> frames = {window->subWindow(), thermoWindow->subWindow()};
    for (QMdiSubWindow *frame : frames) {
        ASSERT_EQ(showPreview(), 1);
        main->mdiArea()->setActiveSubWindow(frame);
        EXPECT_TRUE(QTest::qWaitFor([] { return ReportPreview::openPreviews().isEmpty(); }, 2000))
            << frame->windowTitle().toStdString();
    }
}

// A THERMO table without valid species: the message, no reaction window, the THERMO window in front,
// the reaction database untouched.
TEST_F(ReactionWindowTest, ThermoTableWithoutValidSpeciesOpensNoReactionWindow) {
    Globals::ThermoPath = thermo = griElementsThermo(*program, "EMPTY.mdb");
    ASSERT_TRUE(QDir().mkpath(program->file("reactions")));
    const QString path = mixedDatabase("reactions/mixed.mdb");
    const QByteArray bytes = TempProgram::readAll(path);
    const QStringList entries = folderEntries(program->file("reactions"));
    Prompt::Script::file(path);
    Module1::OpenDocument(QString());
    QTest::qWait(10);
    EXPECT_EQ(Prompt::Script::texts(), QStringList{ThermoSpeciesCache::noSpeciesMessage(false)});
    EXPECT_EQ(
        Prompt::Script::texts().value(0),
        "The reaction database cannot be processed because the THERMO table is empty or all species are "
        "invalid.  To continue, enter valid species. \r\n");
    EXPECT_EQ(boxes().value(0).icon, Prompt::Exclamation);
    EXPECT_TRUE(RDB::openWindows().isEmpty());
    ASSERT_NE(TDB::instance(), nullptr);
    EXPECT_EQ(main->mdiArea()->activeSubWindow(), TDB::instance()->subWindow());
    EXPECT_EQ(TempProgram::readAll(path), bytes);
    EXPECT_EQ(folderEntries(program->file("reactions")), entries);
}

// File > New > Reaction Database: a wrong extension, an existing file kept on No, the THERMO
// database refused, a new file made from the template and shown, an existing one replaced on Yes,
// and a THERMO table without valid species, which leaves the chosen file as it was.
TEST_F(ReactionWindowTest, NewReactionDatabaseFromTheFileMenu) {
    QAction *command = main->findChild<QAction *>("MDI_NEWREAC");
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(command->isEnabled());
    const QString old = mixedDatabase("old.mdb");
    const QByteArray oldBytes = TempProgram::readAll(old);
    const QByteArray thermoBytes = TempProgram::readAll(thermo);

    Prompt::Script::file(program->file("new.txt"));
    command->trigger();
    EXPECT_EQ(
        Prompt::Script::texts(),
        QStringList{
            "The file extension 'txt' is not valid for reaction database. The correct extension is 'mdb'."});
    EXPECT_FALSE(QFile::exists(program->file("new.txt")));

    Prompt::Script::reset();
    Prompt::Script::file(old);
    Prompt::Script::answer(Prompt::No);
    Prompt::Script::file(std::nullopt);
    command->trigger();
    EXPECT_EQ(Prompt::Script::texts(),
              QStringList{"The file already exists.\r\n\r\n" + old + "\r\n\r\nDo you want to overwrite it?"});
    EXPECT_EQ(Prompt::Script::fileRequests().size(), 2);
    EXPECT_EQ(TempProgram::readAll(old), oldBytes);

    Prompt::Script::reset();
    Prompt::Script::file(thermo);
    command->trigger();
    EXPECT_EQ(
        Prompt::Script::texts(),
        QStringList{"The file '" + thermo + "' is the current THERMO database. Choose another file name."});
    EXPECT_EQ(TempProgram::readAll(thermo), thermoBytes);
    EXPECT_TRUE(RDB::openWindows().isEmpty());

    Prompt::Script::reset();
    const QString created = program->file("new.mdb");
    Prompt::Script::file(created);
    command->trigger();
    RDB *window = RDB::findOpen(created);
    ASSERT_NE(window, nullptr);
    settle(window);
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
    EXPECT_EQ(window->windowTitle(), "new.mdb");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Text2->text(), "0 reactions");
    EXPECT_TRUE(rows(created).isEmpty());
    EXPECT_TRUE(QFile::exists(program->file("~new.mdb")));
    // An empty database offers no command that needs rows.
    EXPECT_FALSE(window->item("RDBRENUMB")->isEnabled());
    EXPECT_FALSE(toolbarButton("INCORRECTReac")->isEnabled());

    Prompt::Script::reset();
    Prompt::Script::file(old);
    Prompt::Script::answer(Prompt::Yes);
    command->trigger();
    RDB *replaced = RDB::findOpen(old);
    ASSERT_NE(replaced, nullptr);
    EXPECT_TRUE(rows(old).isEmpty());
    EXPECT_EQ(RDB::openWindows().size(), 2);
    replaced->unloadWindow();
    window->unloadWindow();
    QTest::qWait(5);

    // Without valid species the chosen file is not replaced.
    const QString kept = mixedDatabase("kept.mdb");
    const QByteArray keptBytes = TempProgram::readAll(kept);
    Globals::ThermoPath = griElementsThermo(*program, "EMPTY.mdb");
    Prompt::Script::reset();
    Prompt::Script::file(kept);
    Prompt::Script::answer(Prompt::Yes);
    command->trigger();
    QTest::qWait(5);
    EXPECT_EQ(Prompt::Script::texts().value(1), ThermoSpeciesCache::noSpeciesMessage(false));
    EXPECT_TRUE(RDB::openWindows().isEmpty());
    EXPECT_EQ(TempProgram::readAll(kept), keptBytes);
    EXPECT_FALSE(QFile::exists(program->file("~kept.mdb")));
}

} // namespace
