// The CorrespondentList in memory and what creating and deleting does to it
// and to DWCOR.DAT, including a disk that refuses the write.

#include <gtest/gtest.h>

#include <memory>

#include "app/store_reporter.h"
#include "mail/correspondent_commands.h"
#include "mail/correspondent_file.h"
#include "mail/correspondent_list.h"
#include "platform/dos/dos.h"
#include "platform/win/script/script_session.h"
#include "resources/embedded_resources.h"
#include "shared/low_memory.h"
#include "store/data_files.h"
#include "store/start_directory.h"
#include "temporary_start_directory.h"
#include "tests/support/floppy_formats.h"
#include "tests/support/mtools_image.h"

namespace mail {
namespace {

std::unique_ptr<Correspondent> Person(const std::string& first, const std::string& last) {
    auto person = std::make_unique<Correspondent>();
    person->firstName = first;
    person->lastName = last;
    return person;
}

std::vector<std::string> Lines(const CorrespondentList& list) {
    std::vector<std::string> lines;
    for (std::size_t index = 0; index < list.Count(); ++index) lines.push_back(DisplayLine(list.At(index)));
    return lines;
}

class CorrespondentListTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto error = resources::InstallEmbedded();
        ASSERT_FALSE(error) << *error;
        start_ = std::make_unique<store_test::TemporaryStartDirectory>();
        store_test::TemporaryStartDirectory::ResetStore();
        app::InstallStoreReporter();
        TheCorrespondentList().Empty();
    }
    void TearDown() override {
        TheCorrespondentList().Empty();
        store::CloseDataFiles();
        start_.reset();
    }

    // Runs `program` with the scripted backend answering its boxes.
    std::string Scripted(const std::string& script, const std::function<void()>& program) {
        win::script::ScriptSession session(script);
        session.Run(program);
        return session.Transcript();
    }

    std::unique_ptr<store_test::TemporaryStartDirectory> start_;
};

TEST_F(CorrespondentListTest, NamesakesAreAllKeptInLastNameOrderAndRemovalTakesTheVeryObject) {
    CorrespondentList list;
    Correspondent& john = list.Insert(Person("John", "Smith"));
    list.Insert(Person("Ann", "jones"));
    Correspondent& anna = list.Insert(Person("Anna", "SMITH"));
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"jones, Ann ", "Smith, John ", "SMITH, Anna "}));

    std::unique_ptr<Correspondent> taken = list.Remove(&anna);
    EXPECT_EQ(taken.get(), &anna);
    EXPECT_TRUE(list.Contains(&john));
    EXPECT_EQ(Lines(list), (std::vector<std::string>{"jones, Ann ", "Smith, John "}));
    EXPECT_EQ(list.Remove(&anna), nullptr);
}

TEST_F(CorrespondentListTest, TheDisplayLineEndsWithTheMiddleNameOrTheBlank) {
    Correspondent person = *Person("John", "Smith");
    EXPECT_EQ(DisplayLine(person), "Smith, John ");
    person.middleName = "Q";
    EXPECT_EQ(DisplayLine(person), "Smith, John Q");
}

TEST_F(CorrespondentListTest, OneMadeBeforeTheListIsLoadedIsListedOnceAndDeletingTheLastEmptiesTheFile) {
    ASSERT_EQ(store::OpenDataFile(store::DataFile::Correspondent), store::FileState::Empty);
    Scripted("", [] {
        Correspondent* made = CreateCorrespondent(*Person("John", "Smith"), nullptr);
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(TheCorrespondentList().IsLoaded());
        EXPECT_EQ(Lines(TheCorrespondentList()), (std::vector<std::string>{"Smith, John "}));
        EXPECT_EQ(store::StateOf(store::DataFile::Correspondent), store::FileState::HasRecords);

        EXPECT_TRUE(DeleteCorrespondent(*made, nullptr));
        EXPECT_EQ(TheCorrespondentList().Count(), 0u);
        EXPECT_EQ(store::StateOf(store::DataFile::Correspondent), store::FileState::Empty);
    });
}

TEST_F(CorrespondentListTest, AWriteTheDiskRefusesIsShownAndNothingIsListed) {
    const std::string image = (start_->ScratchFolder() / "full.img").string();
    std::string error;
    ASSERT_TRUE(dw::test::MakeFloppyImage(image, dw::test::FloppyFormatNamed("160K"), "FULL", &error)) << error;
    start_->LinkDrive('A', image);
    dw::test::MtoolsImage floppy(image);
    ASSERT_TRUE(floppy.WriteFile("\\DWCOR.DAT", "")) << floppy.LastError();
    dos::DiskSpace space;
    ASSERT_EQ(dos::GetDiskSpace(1, space), 0);
    ASSERT_TRUE(floppy.WriteFile("\\FILLER.BIN", std::string(space.freeClusters * space.BytesPerCluster(), 'F')));
    store::SetStartDirectory("A:\\");
    ASSERT_EQ(store::OpenDataFile(store::DataFile::Correspondent), store::FileState::Empty);

    TheCorrespondentList().Fill(false);
    const std::string transcript = Scripted("answer OK\n", [] {
        EXPECT_EQ(CreateCorrespondent(*Person("John", "Smith"), nullptr), nullptr);
    });
    EXPECT_NE(transcript.find("text=\"Unable to write to DWCor.Dat. Check available hard disk space.\""),
              std::string::npos)
        << transcript;
    EXPECT_EQ(TheCorrespondentList().Count(), 0u);
    EXPECT_EQ(store::StateOf(store::DataFile::Correspondent), store::FileState::Empty);
    store::CloseDataFiles();
    EXPECT_TRUE(dw::test::CheckImage(image).clean);
}

TEST_F(CorrespondentListTest, TheMemoryQuestionComesOncePerCommandAndOncePerOk) {
    shared::MemoryReserve& reserve = shared::MemoryReserve::Instance();
    reserve.SetAllocator([](std::size_t) -> void* { return nullptr; });
    reserve.Release();
    const std::string transcript = Scripted(
        "answer YES\ndialog NEWCORDLG\ntype 118 \"John\"\ntype 120 \"Smith\"\nclick 1\nanswer YES\n",
        [] { RunNewCorrespondentCommand(nullptr); });
    reserve.SetAllocator({});
    reserve.Hold();
    const std::string question = "text=\"Memory is running low. Do you want to proceed?\"";
    const std::size_t first = transcript.find(question);
    const std::size_t opened = transcript.find("dialog NEWCORDLG open");
    const std::size_t second = transcript.find(question, first + 1);
    EXPECT_LT(first, opened) << transcript;
    EXPECT_GT(second, opened) << transcript;
    EXPECT_EQ(transcript.find(question, second + 1), std::string::npos) << transcript;
    EXPECT_EQ(Lines(TheCorrespondentList()), (std::vector<std::string>{"Smith, John "}));
}

}  // namespace
}  // namespace mail
