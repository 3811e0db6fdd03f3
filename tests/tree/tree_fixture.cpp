#include "tree_fixture.h"

#include <algorithm>
#include <sstream>

#include "disk/disk_node.h"
#include "diskview/view_disk_registry.h"
#include "platform/win/script/script_session.h"
#include "resources/embedded_resources.h"
#include "store/data_files.h"
#include "store/reporter.h"
#include "tree/children_list.h"
#include "tree/library_collection.h"
#include "tree/pending_move.h"
#include "platform/win/cursor.h"
#include "platform/win/process.h"
#include "platform/win/window_class.h"
#include "tree/repository_list.h"
#include "tree/repository_list_area.h"
#include "tree/tree_start_up.h"

namespace tree_test {
namespace {

tree::RepositoryNode* Search(tree::RepositoryNode& node, const std::string& name) {
    if (node.Name() == name) return &node;
    const tree::ChildrenList* children = node.Children();
    if (!children) return nullptr;
    for (std::size_t k = 0; k < children->Count(); ++k)
        if (tree::RepositoryNode* found = Search(children->At(k), name)) return found;
    return nullptr;
}

}  // namespace

void TreeTest::SetUp() {
    // As start-up does: bins hold disk nodes, and the open views answer
    // what the disks tell them.
    disk::InstallDiskNodes();
    diskview::InstallViewNotices();
    const auto error = resources::InstallEmbedded();
    ASSERT_FALSE(error) << *error;
    start_ = std::make_unique<store_test::TemporaryStartDirectory>();
    store_test::TemporaryStartDirectory::ResetStore();
    ReopenDataFiles();
    tree::ClearPendingMoves();
    // The cursors are the process's: a move of an earlier test leaves its cross.
    win::SetCursor(win::Cursor::Arrow());
    win::GetWindowClass(app::MainWindowClassName).cursor = win::Cursor::Arrow();
}

void TreeTest::ReopenDataFiles() {
    for (store::DataFile file : {store::DataFile::Library, store::DataFile::Box, store::DataFile::Bin,
                                 store::DataFile::Volume, store::DataFile::Files})
        store::OpenDataFile(file);
}

void TreeTest::TearDown() {
    tree::DestroyLibraryCollection();
    tree::DestroyRepositoryList();
    tree::ClearPendingMoves();
    if (window_) window_->Destroy();
    window_.reset();
    store::CloseDataFiles();
    start_.reset();
}

void TreeTest::OpenMainWindow() {
    window_ = std::make_unique<app::MainWindow>();
    ASSERT_TRUE(window_->CreateMainWindow());
    ASSERT_TRUE(window_->LoadMainAccelerators());
    tree::CreateRepositoryList(*window_);
    window_->SetClientArea(std::make_unique<tree::RepositoryListArea>());
    tree::CreateLibraryCollection();
    tree::LoadLibraries();
}

std::string TreeTest::RunScripted(const std::string& script, const std::function<void()>& program) {
    win::script::ScriptSession session(script);
    const int code = session.Run(program);
    EXPECT_EQ(code, 0) << session.Transcript();
    return session.Transcript();
}

std::string TreeTest::RunMainWindow(const std::string& script) {
    win::script::ScriptSession session(script);
    const int code = session.Run([&] {
        OpenMainWindow();
        win::RunMessageLoop(*window_);
    });
    EXPECT_EQ(code, 0) << session.Transcript();
    return session.Transcript();
}

tree::RepositoryList& TreeTest::List() const { return *tree::TheRepositoryList(); }

tree::LibraryCollection& TreeTest::Libraries() const { return *tree::TheLibraryCollection(); }

tree::RepositoryNode* TreeTest::FindNode(const std::string& name) const {
    tree::LibraryCollection* libraries = tree::TheLibraryCollection();
    if (!libraries) return nullptr;
    for (std::size_t k = 0; k < libraries->Count(); ++k)
        if (tree::RepositoryNode* found = Search(libraries->At(k), name)) return found;
    return nullptr;
}

tree::RepositoryNode& TreeTest::Node(const std::string& name) const {
    tree::RepositoryNode* node = FindNode(name);
    if (!node) throw std::runtime_error("no node named " + name);
    return *node;
}

win::Rect TreeTest::RectOf(const std::string& name) const {
    const tree::ListEntry* entry = Node(name).Entry();
    if (!entry) throw std::runtime_error(name + " has no entry");
    return entry->rect;
}

std::string TreeTest::Layout() const {
    std::vector<const tree::ListEntry*> shown;
    for (const tree::ListEntry* entry : List().Entries()) shown.push_back(entry);
    std::stable_sort(shown.begin(), shown.end(),
                     [](const tree::ListEntry* a, const tree::ListEntry* b) { return a->rect.top < b->rect.top; });
    std::ostringstream out;
    for (const tree::ListEntry* entry : shown) {
        out << std::string(2 * (int(entry->level) - 1), ' ') << (entry->node ? entry->node->Name() : "?") << " "
            << entry->rect.left << "," << entry->rect.top << "\n";
    }
    return out.str();
}

std::vector<std::string> TreeTest::PaintCalls() const {
    win::RecordingDeviceContext dc;
    List().Paint(dc, window_->ClientRect());
    return dc.Calls();
}

win::Point TreeTest::PointOn(const std::string& name) const {
    const win::Rect rect = List().ScreenRect(*Node(name).Entry());
    return {rect.left + 2, rect.top + 2};
}

}  // namespace tree_test
