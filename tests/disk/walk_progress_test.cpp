// The progress of a scan: the watcher hears each directory as it is read,
// with the files found before it, and the end; what the user sees of the
// scan (the transcript) is the same with a watcher as without.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "disk/walk_progress.h"
#include "disk_fixture.h"

namespace disk_test {
namespace {

class RecordingProgress : public disk::WalkProgress {
public:
    std::vector<std::pair<std::string, std::size_t>> read;
    int ended = 0;
    void Reading(const std::string& directory, std::size_t filesFound) override {
        read.emplace_back(directory, filesFound);
    }
    void Ended() override { ++ended; }
};

using WalkProgressTest = DiskTest;

TEST_F(WalkProgressTest, AScanTellsEachDirectoryWithTheFilesFoundSoFarAndChangesNothingElse) {
    const std::string script = "dialog NEWVOLDLG\ntype 101 \"Games\"\nclick 1\n";
    std::string withoutWatcher;
    {
        const std::string image = MakeFloppy("plain.img", "GAMES");
        dw::test::MtoolsImage tools(image);
        ASSERT_TRUE(tools.MakeDirectory("\\GAMES"));
        ASSERT_TRUE(tools.WriteFile("\\GAMES\\CHESS.EXE", "chess", LocalTime(1993, 1, 2, 3, 4, 6)));
        Insert(image);
        ASSERT_EQ(RunNewDisk(script, &withoutWatcher), 0) << withoutWatcher;
    }

    const std::string image = MakeFloppy("games.img", "GAMES");
    dw::test::MtoolsImage tools(image);
    ASSERT_TRUE(tools.MakeDirectory("\\GAMES"));
    ASSERT_TRUE(tools.MakeDirectory("\\GAMES\\SAVES"));
    ASSERT_TRUE(tools.WriteFile("\\README.TXT", "read me", LocalTime(1993, 1, 2, 3, 4, 6)));
    ASSERT_TRUE(tools.WriteFile("\\CONFIG.SYS", "files=20", LocalTime(1993, 1, 2, 3, 4, 6)));
    ASSERT_TRUE(tools.WriteFile("\\GAMES\\CHESS.EXE", "chess", LocalTime(1993, 1, 2, 3, 4, 6)));
    ASSERT_TRUE(tools.WriteFile("\\GAMES\\SAVES\\GAME1.SAV", "saved", LocalTime(1993, 1, 2, 3, 4, 6)));
    Insert(image);
    RecordingProgress progress;
    disk::SetWalkProgress(&progress);
    std::string withWatcher;
    const int code = RunNewDisk(script, &withWatcher);
    disk::SetWalkProgress(nullptr);
    ASSERT_EQ(code, 0) << withWatcher;
    EXPECT_EQ(progress.read, (std::vector<std::pair<std::string, std::size_t>>{
                                 {"A:\\", 0}, {"A:\\GAMES", 2}, {"A:\\GAMES\\SAVES", 3}}));
    EXPECT_EQ(progress.ended, 1);
    EXPECT_EQ(withWatcher, withoutWatcher) << "the same dialogs and messages";
}

}  // namespace
}  // namespace disk_test
