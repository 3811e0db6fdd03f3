// The sample floppy that the run script puts into drive A: made by
// scripts/make-sample-floppy.sh, sound, and ready to be recorded at once.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "disk_fixture.h"
#include "tests/support/tool_runner.h"

namespace disk_test {
namespace {

constexpr const char* SampleScript = DW_SOURCE_FOLDER "/scripts/make-sample-floppy.sh";

class SampleFloppyTest : public DiskTest {};

TEST_F(SampleFloppyTest, IsALabelledFloppyThatANewDiskRecordsAtOnce) {
    const std::string image = (start_->ScratchFolder() / "floppies" / "sample.img").string();
    const dw::test::ToolResult made = dw::test::RunTool({"bash", SampleScript, image});
    ASSERT_TRUE(made.Succeeded()) << made.output << made.errors;
    ExpectSound(image);
    dw::test::MtoolsImage tools(image);
    EXPECT_EQ(tools.Label(), "SAMPLES");
    EXPECT_EQ(std::filesystem::file_size(image), 1474560u);

    Insert(image);
    std::string transcript;
    ASSERT_EQ(RunNewDisk("dialog NEWVOLDLG\ntype 101 \"Samples\"\nclick 1\n", &transcript), 0) << transcript;
    EXPECT_EQ(transcript.find("box "), std::string::npos) << transcript;
    std::set<std::string> recorded;
    for (const store::FileRecord& record : FileRecordsOnFile()) recorded.insert(record.directory + "|" + record.name);
    EXPECT_EQ(recorded, (std::set<std::string>{" :\\|README.TXT", " :\\|CONFIG.SYS", " :\\LETTERS|AUNT.TXT",
                                               " :\\LETTERS|BANK.TXT", " :\\GAMES|CHESS.BAT",
                                               " :\\GAMES\\SAVES|GAME1.SAV", " :\\GAMES\\EMPTY|DWMARK.DAT  "}));
    ASSERT_EQ(DiskRecordsOnFile().size(), 1u);
    EXPECT_EQ(DiskRecordsOnFile()[0].label, "SAMPLES");
    ExpectSound(image);

    // A second run keeps the floppy as the user left it.
    const dw::test::ToolResult again = dw::test::RunTool({"bash", SampleScript, image});
    EXPECT_TRUE(again.Succeeded()) << again.errors;
    EXPECT_NE(again.output.find("(kept)"), std::string::npos) << again.output;
    const auto empty = tools.List("\\GAMES\\EMPTY");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->entries.size(), 3u);  // ".", ".." and the marker the scan left
}

TEST_F(SampleFloppyTest, APartImageLeftByAnInterruptedRunIsMadeAgain) {
    // What a run stopped by a full disk or a kill leaves behind it.
    const std::string image = (start_->ScratchFolder() / "sample.img").string();
    const dw::test::ToolResult cut = dw::test::RunTool({"truncate", "-s", "4096", image + ".part"});
    ASSERT_TRUE(cut.Succeeded()) << cut.errors;
    const dw::test::ToolResult made = dw::test::RunTool({"bash", SampleScript, image});
    ASSERT_TRUE(made.Succeeded()) << made.output << made.errors;
    ExpectSound(image);
    EXPECT_FALSE(std::filesystem::exists(image + ".part"));
}

}  // namespace
}  // namespace disk_test
