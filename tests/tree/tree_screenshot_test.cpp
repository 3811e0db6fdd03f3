// A picture for a person to look at, on the toolkit's offscreen screen: the
// main window holding the two libraries of the scenario catalogue, Games
// expanded to its boxes and bins in their colours, one bin selected. Saved
// into the build folder's screenshots/ (DW_SCREENSHOT_FOLDER).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/win/process.h"
#include "platform/win/qt/qt_backend.h"
#include "platform/win/qt/window_image.h"
#include "scenario_catalogue.h"
#include "tree/repository_bitmaps.h"
#include "tree/repository_list.h"
#include "tree_fixture.h"

namespace tree_test {
namespace {

class TreeScreenshot : public TreeTest {};

TEST_F(TreeScreenshot, TwoLibrariesOneExpandedToItsBinsWithABinSelected) {
    win::qt::Install();
    BuildScenarioCatalogue(catalogue_);
    OpenMainWindow();
    tree::LoadRepositoryBitmaps();
    Node("Games").Expand(true, true);
    Node("Strategy").Expand(true, true);
    Node("Arcade").Expand(true, true);
    List().SelectAt(PointOn("Shooters"));
    window_->Invalidate(true);
    for (int round = 0; round < 5; ++round) win::DispatchWaitingMessages();

    const std::string folder = DW_SCREENSHOT_FOLDER;
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/tree-MAIN-expanded-libraries.png";
    ASSERT_TRUE(win::qt::SaveWindowImage(*window_, path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    window_->Destroy();
}

}  // namespace
}  // namespace tree_test

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
