// "New Solver File (for Quorvel-II)" on the real reaction window: the Save dialog, the file of the
// view's valid reactions at the chosen path, the message, and what happens when there is nothing
// to write, the dialog is cancelled or the path cannot be written.

#include "SolverFileReader.h"

#include "common/state/SOL_Module.h"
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
                          "of valid reactions only."});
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

// For a run the file is SOLTMP.txt in the program folder, written without a dialog or a message.
TEST_F(SolverFileWindowTest, ForARunTheFileIsSoltmpInTheProgramFolder) {
    bool failed = true;
    QString target;
    window->NewSOL(failed, true, target);
    EXPECT_FALSE(failed);
    EXPECT_EQ(target, program->path() + "/SOLTMP.txt");
    EXPECT_TRUE(Prompt::Script::shown().isEmpty());
    EXPECT_EQ(SolverFileReading::read(TempProgram::readAll(target)).reactions.size(), 3u);
}

} // namespace
