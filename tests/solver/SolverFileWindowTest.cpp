// "New Solver File (for Quorvel-II)" on the real reaction window: the Save dialog, the file of the
// view's valid reactions at the chosen path, the message, and what happens when there is nothing
// to write, the dialog is cancelled or the path cannot be written.

#include "SolverFileReader.h"

#include "common/state/SOL_Module.h"

#include <QTextEdit>
#include "reaction_window/ReactionWindowFixture.h"

namespace {

class SolverFileWindowTest : public ReactionWindowFixture {
protected:
    void SetUp() override {
        ReactionWindowFixture::SetUp();
        path = mixedDatabase();
        window = open(path);
        ASSERT_NE(window, nullptr);
        Prompt::Script::reset();
    }

    void newSolverFile() {
        QAction *item = window->item("RDB_NEWSOLVERFILE");
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
    }

    QString path;
    RDB *window = nullptr;
    // The invalid rows of the mixed database, as the file leaves them out.
    const QString mixedLeftOut = QStringLiteral(
        "The solver file leaves out 2 of the 5 reactions of the view, which are invalid:\n"
        "2 (O + H2 = OH): The element 'H' does not balance.\n"
        "4 (HCO+ = H + CO): The electronic charge does not balance.");
};

TEST_F(SolverFileWindowTest, WritesTheValidReactionsOfTheViewToTheChosenFile) {
    const QString target = program->file(QStringLiteral("mechanism.sol1"));
    Prompt::Script::file(target);
    newSolverFile();

    const QList<Prompt::FileRequest> requests = Prompt::Script::fileRequests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_TRUE(requests[0].save);
    EXPECT_TRUE(requests[0].confirmOverwrite);
    EXPECT_EQ(requests[0].filter, "All Files (*.*)|*.*|Text files (*.txt)|*.txt");
    EXPECT_EQ(requests[0].filterIndex, 2);
    ASSERT_EQ(Prompt::Script::texts(),
              QStringList{"Solver file '" + target +
                          "' has been successfully created. The file contains reaction mechanism consisting "
                          "of valid reactions only.\n\n" + mixedLeftOut});
    EXPECT_EQ(Prompt::Script::shown().last().icon, Prompt::Information);

    // The name is taken as chosen, no extension added; the file is a solver file of the three
    // valid reactions and their six species.
    ASSERT_TRUE(QFile::exists(target));
    EXPECT_TRUE(SOL_Module::IsSolverFile(target));
    const SolverFileContents file = SolverFileReading::read(TempProgram::readAll(target));
    EXPECT_EQ(file.lines.value(5), " THERMO Database: " + thermo);
    EXPECT_EQ(file.lines.value(6), " Reaction Database: " + path);
    EXPECT_EQ(file.values[10], "6");
    EXPECT_EQ(file.values[11], "3");
    QStringList names, equations;
    for (const FileSpecies &s : file.species)
        names << s.name;
    for (const FileReaction &r : file.reactions)
        equations << r.equation;
    EXPECT_EQ(names, QStringList({"H", "H2", "HO2", "O", "O2", "OH"}));
    EXPECT_EQ(equations, QStringList({"O + H2 <=> H + OH", "H + O2 <=> HO2", "H + O2 + M <=> HO2 + M"}));
    EXPECT_EQ(file.reactions[2].code[11], 1);

    // Opened as a document, it opens as a solver file.
    Prompt::Script::reset();
    Module1::OpenDocument(target);
    const QList<RES_ShowFile *> texts = textWindows();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0]->IsSolFile);
}

// The view decides: the invalid reactions' view has nothing to write and says so without asking
// for a file; a filtered view writes its own valid rows only.
TEST_F(SolverFileWindowTest, TheViewDecidesWhatIsWritten) {
    window->item("INVALRE")->trigger();
    settle(window);
    Prompt::Script::reset();
    newSolverFile();
    EXPECT_TRUE(Prompt::Script::fileRequests().isEmpty());
    EXPECT_EQ(
        Prompt::Script::texts(),
        QStringList{"Solver file must be created from valid reactions, the valid reactions were not found."});
    EXPECT_EQ(Prompt::Script::shown().last().icon, Prompt::Exclamation);

    Connection(path).execute(QStringLiteral("UPDATE [Reactions] SET Tmp = 0;"));
    Connection(path).execute(QStringLiteral("UPDATE [Reactions] SET Tmp = 1 WHERE Num IN (2, 3);"));
    window->reopenRecordset(QStringLiteral(" * FROM [Reactions] WHERE Tmp = 1 ORDER BY Num;"));
    settle(window);
    Prompt::Script::reset();
    const QString target = program->file(QStringLiteral("filtered.txt"));
    Prompt::Script::file(target);
    newSolverFile();
    const SolverFileContents file = SolverFileReading::read(TempProgram::readAll(target));
    ASSERT_EQ(file.reactions.size(), 1u);
    EXPECT_EQ(file.reactions[0].equation, "H + O2 <=> HO2");
    EXPECT_EQ(file.species.size(), 3u);
}

// Cancel writes nothing and says nothing; a path that cannot be written is refused with the
// reason and no success message.
TEST_F(SolverFileWindowTest, CancelAndUnwritablePath) {
    Prompt::Script::file(std::nullopt);
    newSolverFile();
    EXPECT_TRUE(Prompt::Script::texts().isEmpty());
    EXPECT_EQ(Prompt::Script::fileRequests().size(), 1);

    Prompt::Script::reset();
    const QString target = program->file(QStringLiteral("missing/folder/run.txt"));
    Prompt::Script::file(target);
    newSolverFile();
    const QStringList texts = Prompt::Script::texts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0], "The folder '" + program->file(QStringLiteral("missing/folder")) + "' does not exist.");
    EXPECT_EQ(Prompt::Script::shown().last().icon, Prompt::Exclamation);
    EXPECT_FALSE(QFile::exists(target));
}

// For a run the file is SOLTMP.txt in the program folder, written without a dialog; the only
// message names the rows it leaves out.
TEST_F(SolverFileWindowTest, ForARunTheFileIsSoltmpInTheProgramFolder) {
    bool failed = true;
    QString target;
    window->NewSOL(failed, true, target);
    EXPECT_FALSE(failed);
    EXPECT_EQ(target, program->path() + "/SOLTMP.txt");
    EXPECT_TRUE(Prompt::Script::fileRequests().isEmpty());
    EXPECT_EQ(Prompt::Script::texts(), QStringList{mixedLeftOut});
    EXPECT_EQ(Prompt::Script::shown().last().icon, Prompt::Information);
    EXPECT_EQ(SolverFileReading::read(TempProgram::readAll(target)).reactions.size(), 3u);
}

// A THERMO edit that unbalances stored reactions (HO2 given one more H) leaves them out of the
// file: New Solver File and Run Solver say which rows, with the check's reason for each, and a
// view whose rows are all valid says nothing more.
TEST_F(SolverFileWindowTest, RowsAThermoEditInvalidatesAreNamedWithTheirReason) {
    window->MustSave = false;
    window->unloadWindow();
    QTest::qWait(5);
    Connection(thermo).execute(QStringLiteral(
        "UPDATE [Trm] SET MolFormula = 'H2O2', N2 = 2 WHERE Species = 'HO2';"));
    window = open(path);
    ASSERT_NE(window, nullptr);
    Prompt::Script::reset();
    const QString leftOut = QStringLiteral(
        "The solver file leaves out 4 of the 5 reactions of the view, which are invalid:\n"
        "2 (O + H2 = OH): The element 'H' does not balance.\n"
        "3 (H + O2 = HO2): The element 'H' does not balance.\n"
        "4 (HCO+ = H + CO): The electronic charge does not balance.\n"
        "5 (H + O2 + M = HO2 + M): The element 'H' does not balance.");

    const QString target = program->file(QStringLiteral("left-out.txt"));
    Prompt::Script::file(target);
    newSolverFile();
    ASSERT_EQ(Prompt::Script::texts().size(), 1);
    EXPECT_EQ(Prompt::Script::texts()[0],
              "Solver file '" + target +
                  "' has been successfully created. The file contains reaction mechanism consisting of valid "
                  "reactions only.\n\n" + leftOut);
    EXPECT_EQ(SolverFileReading::read(TempProgram::readAll(target)).reactions.size(), 1u);

    // Run Solver: the same word before the run dialog shows the file's one reaction.
    Prompt::Script::reset();
    window->item("RDB_RUNWITHDB")->trigger();
    ASSERT_FALSE(Prompt::Script::texts().isEmpty());
    EXPECT_EQ(Prompt::Script::texts()[0], leftOut);

    // A view of the valid row alone leaves nothing of the view out, but four of the database's rows.
    closeOtherWindows();
    Connection(path).execute(QStringLiteral("UPDATE [Reactions] SET Tmp = 0;"));
    Connection(path).execute(QStringLiteral("UPDATE [Reactions] SET Tmp = 1 WHERE Num = 1;"));
    window->reopenRecordset(QStringLiteral(" * FROM [Reactions] WHERE Tmp = 1 ORDER BY Num;"));
    settle(window);
    Prompt::Script::reset();
    Prompt::Script::file(target);
    newSolverFile();
    EXPECT_EQ(Prompt::Script::texts(),
              QStringList{"Solver file '" + target +
                          "' has been successfully created. The file contains reaction mechanism consisting of "
                          "valid reactions only.\n\nOnly the reactions of the current view went into the solver "
                          "file: the view shows 1 of the database's 5 reactions, and the file holds 1 of them."});
}

// A filtered view gives a file of its own rows: New Solver File and Run Solver say how many of the
// database's reactions the view shows and the file holds; the whole database says nothing of it.
TEST_F(SolverFileWindowTest, FilteredViewSaysHowManyOfTheDatabasesReactionsWentIn) {
    struct Case {
        const char *name;
        const char *condition; // the rows of the view
        QString note;          // after the file's message, before the rows left out
        QString leftOut;
        long inFile;
    };
    const Case cases[] = {
        {"whole database", "1 = 1", QString(), mixedLeftOut, 3},
        {"three rows, one invalid", "Num IN (1, 2, 3)",
         "Only the reactions of the current view went into the solver file: the view shows 3 of the database's 5 "
         "reactions, and the file holds 2 of them.",
         "The solver file leaves out 1 of the 3 reactions of the view, which are invalid:\n"
         "2 (O + H2 = OH): The element 'H' does not balance.",
         2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        closeOtherWindows();
        Connection(path).execute(QStringLiteral("UPDATE [Reactions] SET Tmp = CASE WHEN %1 THEN 1 ELSE 0 END;")
                                     .arg(QLatin1String(c.condition)));
        window->reopenRecordset(QStringLiteral(" * FROM [Reactions] WHERE Tmp = 1 ORDER BY Num;"));
        settle(window);
        const QString notes = c.note.isEmpty() ? c.leftOut : c.note + "\n\n" + c.leftOut;

        const QString target = program->file(QStringLiteral("filtered.txt"));
        Prompt::Script::reset();
        Prompt::Script::file(target);
        newSolverFile();
        EXPECT_EQ(Prompt::Script::texts(),
                  QStringList{"Solver file '" + target +
                              "' has been successfully created. The file contains reaction mechanism consisting of "
                              "valid reactions only.\n\n" + notes});
        EXPECT_EQ(long(SolverFileReading::read(TempProgram::readAll(target)).reactions.size()), c.inFile);

        // Run Solver says the same before the run dialog.
        Prompt::Script::reset();
        window->item("RDB_RUNWITHDB")->trigger();
        ASSERT_FALSE(Prompt::Script::texts().isEmpty());
        EXPECT_EQ(Prompt::Script::texts()[0], notes);
    }
}

} // namespace

namespace {

// A solver file's read-only window shows the file as it is: after another program changed it, the
// window reads it again when it is activated, and File > Open of the same path brings that window
// forward with the new text instead of opening a second one.
TEST_F(SolverFileWindowTest, TheReadOnlyWindowShowsTheFileAfterAnotherProgramChangedIt) {
    const QString target = program->file(QStringLiteral("mechanism.sol1"));
    Prompt::Script::file(target);
    newSolverFile();
    Prompt::Script::reset();
    Module1::OpenDocument(target);
    ASSERT_EQ(textWindows().size(), 1);
    RES_ShowFile *text = textWindows().first();
    ASSERT_TRUE(text->IsSolFile);
    const QString original = TempProgram::readAll(target);

    struct Case {
        const char *name;
        QString note;
        std::function<void()> door;
    } cases[] = {
        {"File > Open of the same path", "! a note another editor added", [&] { Module1::OpenDocument(target); }},
        {"the window activated", "! a second note", [&] { text->Form_Activate(); }},
    };
    QString expected = original;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        expected += c.note + "\r\n";
        {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(expected.toLocal8Bit());
        }
        ASSERT_TRUE(SOL_Module::IsSolverFile(target));
        c.door();
        ASSERT_EQ(textWindows(), QList<RES_ShowFile *>{text});
        EXPECT_TRUE(text->IsSolFile);
        EXPECT_EQ(text->RichTextBox1->toPlainText(), QString(expected).replace("\r\n", "\n"));
    }
    EXPECT_TRUE(Prompt::Script::texts().isEmpty()) << Prompt::Script::texts().join("|").toStdString();
}

} // namespace
