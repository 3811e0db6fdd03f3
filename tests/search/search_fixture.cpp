#include "search_fixture.h"

#include "app/store_reporter.h"
#include "disk/disk_node.h"
#include "diskview/view_disk_registry.h"
#include "platform/win/dialog.h"
#include "platform/win/script/script_session.h"
#include "platform/win/window_registry.h"
#include "repodlg/repository_dialogs.h"
#include "resources/embedded_resources.h"
#include "search_catalogue.h"
#include "store/data_files.h"
#include "tree/library_collection.h"
#include "tree/repository_list.h"
#include "tree/tree_start_up.h"

namespace search_test {
namespace {

constexpr store::DataFile CatalogueFiles[] = {store::DataFile::Library, store::DataFile::Box, store::DataFile::Bin,
                                             store::DataFile::Volume, store::DataFile::Files};

// The views a test opened, closed before the nodes they show go.
void CloseDialogs() {
    for (bool closed = true; closed;) {
        closed = false;
        for (win::Window* window : win::detail::LiveWindows()) {
            if (!dynamic_cast<win::Dialog*>(window)) continue;
            window->Destroy();
            closed = true;
            break;
        }
    }
}

}  // namespace

void SearchTest::SetUp() {
    // As start-up does: bins hold disk nodes, and the open views answer
    // what the disks tell them.
    disk::InstallDiskNodes();
    diskview::InstallViewNotices();
    const auto error = resources::InstallEmbedded();
    ASSERT_FALSE(error) << *error;
    start_ = std::make_unique<store_test::TemporaryStartDirectory>();
    store_test::TemporaryStartDirectory::ResetStore();
    app::InstallStoreReporter();
    for (store::DataFile file : CatalogueFiles) ASSERT_NE(store::OpenDataFile(file), store::FileState::Closed);
    ASSERT_TRUE(BuildSearchCatalogue());
    repodlg::InstallViewOpeners();
}

void SearchTest::TearDown() {
    store::CloseDataFiles();
    start_.reset();
}

int SearchTest::Run(const std::string& script, const std::function<void(TestMainWindow&)>& program) {
    win::script::ScriptSession session(script);
    const int code = session.Run([&] {
        TestMainWindow mainWindow;
        ASSERT_TRUE(mainWindow.CreateMainWindow());
        tree::CreateRepositoryList(mainWindow);
        tree::CreateLibraryCollection();
        tree::LoadLibraries();
        program(mainWindow);
        CloseDialogs();
        tree::DestroyLibraryCollection();
        tree::DestroyRepositoryList();
    });
    transcript_ = session.TranscriptLines();
    if (code != 0)
        for (const std::string& line : transcript_) ADD_FAILURE() << "transcript: " << line;
    return code;
}

std::vector<std::string> SearchTest::Texts(const win::ListBox& list) {
    std::vector<std::string> texts;
    for (const auto& line : list.Lines()) texts.push_back(line.text);
    return texts;
}

std::vector<std::string> SearchTest::Boxes() const {
    std::vector<std::string> boxes;
    for (const std::string& line : transcript_)
        if (line.rfind("box ", 0) == 0) boxes.push_back(line);
    return boxes;
}

std::vector<std::vector<std::uint8_t>> SearchTest::DataFileBytes() const {
    for (store::DataFile file : CatalogueFiles) store::GetDataFile(file).Stream().Flush();
    std::vector<std::vector<std::uint8_t>> bytes;
    for (const char* name : SearchCatalogueFiles) bytes.push_back(start_->ReadHostFile(name));
    return bytes;
}

}  // namespace search_test
