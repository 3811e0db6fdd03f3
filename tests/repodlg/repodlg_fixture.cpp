#include "repodlg_fixture.h"

#include "app/store_reporter.h"
#include "disk/disk_node.h"
#include "diskview/view_disk_registry.h"
#include "platform/win/dialog.h"
#include "platform/win/script/script_session.h"
#include "repodlg/repository_dialogs.h"
#include "resources/embedded_resources.h"
#include "store/keep_deleted.h"
#include "tree/bin_node.h"
#include "tree/box_node.h"
#include "tree/children_list.h"
#include "tree/library_collection.h"
#include "tree/repository_list.h"
#include "store/bin_record.h"
#include "store/box_record.h"
#include "store/lib_record.h"
#include "store/vol_record.h"

namespace repodlg::testing {
namespace {

constexpr store::DataFile CatalogueFiles[] = {store::DataFile::Library, store::DataFile::Box, store::DataFile::Bin,
                                             store::DataFile::Volume, store::DataFile::Files};

}  // namespace

void RepositoryDialogTest::SetUp() {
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
    InstallViewOpeners();
}

void RepositoryDialogTest::TearDown() {
    store::CloseDataFiles();
    start_.reset();
}

int RepositoryDialogTest::Run(const std::string& script, const std::function<void(TestMainWindow&)>& program) {
    win::script::ScriptSession session(script);
    const int code = session.Run([&] {
        TestMainWindow mainWindow;
        ASSERT_TRUE(mainWindow.CreateMainWindow());
        tree::CreateRepositoryList(mainWindow);
        tree::CreateLibraryCollection();
        program(mainWindow);
        tree::DestroyLibraryCollection();
        tree::DestroyRepositoryList();
    });
    transcript_ = session.TranscriptLines();
    return code;
}

tree::LibNode& RepositoryDialogTest::MakeLibrary(const std::string& name, std::uint8_t colour) {
    std::unique_ptr<tree::LibNode> library = tree::LibNode::Init(name, "", colour);
    tree::LibNode& made = *library;
    made.WriteBack();
    tree::TheLibraryCollection()->InsertLibrary(std::move(library));
    return made;
}

tree::BoxNode& RepositoryDialogTest::MakeBox(tree::LibNode& library, const std::string& name) {
    std::unique_ptr<tree::BoxNode> box = tree::BoxNode::Init(name, "", 0);
    tree::BoxNode& made = *box;
    box->SetOwnerId(store::Level::Library, library.Identifier());
    box->SetParent(&library);
    box->WriteBack();
    library.Children()->Insert(std::move(box));
    return made;
}

tree::BinNode& RepositoryDialogTest::MakeBin(tree::BoxNode& box, const std::string& name) {
    std::unique_ptr<tree::BinNode> bin = tree::BinNode::Init(name, "", 0);
    tree::BinNode& made = *bin;
    bin->SetOwnerId(store::Level::Library, box.LibraryId());
    bin->SetOwnerId(store::Level::Box, box.Identifier());
    bin->SetParent(&box);
    bin->WriteBack();
    box.Children()->Insert(std::move(bin));
    return made;
}

std::vector<std::string> RepositoryDialogTest::ChildNames(const tree::RepositoryNode& node) {
    std::vector<std::string> names;
    if (!node.Children()) return names;
    for (std::size_t index = 0; index < node.Children()->Count(); ++index)
        names.push_back(node.Children()->At(index).Name());
    return names;
}

}  // namespace repodlg::testing
