// Every door that opens or reads a file the program writes, over a file whose last save in place
// was cut off (the file has a second name, so the save wrote into it, and the disk went away once
// the new bytes were in): the door names the kept copy of the earlier content before it reads the
// file; Yes puts the earlier content back and the door shows it, No shows the file as it is, and a
// disk too full to take the earlier content back stops the door with the reason, leaving the file
// and its copy as they were.

#include "shell/OpenDoors.h"
#include "support/FileSizeLimit.h"

#include <system_error>

namespace {

enum class Answer { Yes, No, YesOnAFullDisk };

const QString TooLarge = QString::fromStdString(std::generic_category().message(EFBIG));

std::string answerName(Answer answer) {
    switch (answer) {
    case Answer::Yes:
        return "Yes";
    case Answer::No:
        return "No";
    case Answer::YesOnAFullDisk:
        return "YesOnAFullDisk";
    }
    return {};
}

void throughTheDoor(const OpenDoor &door, Answer answer) {
    door.write();
    if (::testing::Test::HasFatalFailure())
        return;
    const QByteArray earlier = TempProgram::readAll(door.path);
    cutSave(door.path, door.save);
    if (::testing::Test::HasFatalFailure())
        return;
    const QByteArray cut = TempProgram::readAll(door.path);
    const CheckedWrite::KeptCopy copy = CheckedWrite::keptCopyOf(door.path);
    ASSERT_FALSE(copy.isNull());
    ASSERT_EQ(TempProgram::readAll(copy.copyPath), earlier);
    ASSERT_NE(cut, earlier);

    Prompt::Script::reset();
    Prompt::Script::answer(answer == Answer::No ? Prompt::No : Prompt::Yes);
    {
        std::unique_ptr<FileSizeLimit> fullDisk;
        if (answer == Answer::YesOnAFullDisk)
            fullDisk = std::make_unique<FileSizeLimit>(16);
        door.open();
    }
    QTest::qWait(20);
    const QStringList texts = Prompt::Script::texts();
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_TRUE(texts.first().startsWith("The last save of '" + door.path + "' was cut off."))
        << texts.join('|').toStdString();
    EXPECT_TRUE(texts.first().contains(copy.copyPath)) << texts.first().toStdString();
    switch (answer) {
    case Answer::Yes:
        EXPECT_EQ(door.shown(), door.earlier) << texts.join('|').toStdString();
        EXPECT_TRUE(CheckedWrite::keptCopyOf(door.path).isNull());
        if (!door.database) {
            EXPECT_EQ(TempProgram::readAll(door.path), earlier);
        }
        break;
    case Answer::No:
        EXPECT_EQ(door.shown(), door.asItIs) << texts.join('|').toStdString();
        if (!door.database) {
            EXPECT_EQ(TempProgram::readAll(door.path), cut);
        }
        break;
    case Answer::YesOnAFullDisk: {
        bool named = false;
        for (const QString &text : texts)
            named = named ||
                    (text.contains("File '" + door.path + "' cannot be opened: ") && text.contains(TooLarge));
        EXPECT_TRUE(named) << texts.join('|').toStdString();
        EXPECT_EQ(door.shown(), QString());
        EXPECT_EQ(TempProgram::readAll(door.path), cut);
        EXPECT_EQ(TempProgram::readAll(copy.copyPath), earlier);
        break;
    }
    }
}

const std::vector<std::string> WindowDoors = {"FileOpenText",
                                              "FileOpenChart",
                                              "FileOpenReactionDatabase",
                                              "FileOpenReactionDatabaseSavedCopy",
                                              "FileOpenCurrentThermoDatabase",
                                              "ThermoConnect",
                                              "ThermoShow",
                                              "OptionsDialog"};
const std::vector<std::string> StartDoors = {"StartOptions", "StartThermoPath", "StartThermoDatabase"};
const auto Answers = ::testing::Values(Answer::Yes, Answer::No, Answer::YesOnAFullDisk);

template <class Param> std::string caseName(const ::testing::TestParamInfo<Param> &info) {
    return std::get<0>(info.param) + "_" + answerName(std::get<1>(info.param));
}

template <class Doors>
class OpenDoorsOf : public Doors, public ::testing::WithParamInterface<std::tuple<std::string, Answer>> {
protected:
    void throughTheDoor() {
        const auto &[name, answer] = this->GetParam();
        ::throughTheDoor(this->door(name), answer);
    }
};

using OpenDoorsInTheWindow = OpenDoorsOf<WindowOpenDoors>;
TEST_P(OpenDoorsInTheWindow, TheDoorNamesTheKeptCopyBeforeItReadsTheFile) { throughTheDoor(); }
INSTANTIATE_TEST_SUITE_P(EveryDoor, OpenDoorsInTheWindow,
                         ::testing::Combine(::testing::ValuesIn(WindowDoors), Answers),
                         caseName<OpenDoorsInTheWindow::ParamType>);

using OpenDoorsOfTheStart = OpenDoorsOf<StartOpenDoors>;
TEST_P(OpenDoorsOfTheStart, TheStartNamesTheKeptCopyBeforeItReadsTheFile) { throughTheDoor(); }
INSTANTIATE_TEST_SUITE_P(EveryDoor, OpenDoorsOfTheStart,
                         ::testing::Combine(::testing::ValuesIn(StartDoors), Answers),
                         caseName<OpenDoorsOfTheStart::ParamType>);

} // namespace
