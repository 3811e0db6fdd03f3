#include "repodlg/view_repository_dialog.h"

#include "platform/win/message_box.h"
#include "platform/win/resources.h"
#include "print/print_options.h"
#include "repodlg/repodlg_messages.h"
#include "shared/dialog_placement.h"
#include "shared/help_context.h"
#include "shared/main_window.h"
#include "tree/children_list.h"
#include "tree/library_collection.h"
#include "tree/repository_node.h"

namespace repodlg {
namespace {

using namespace view_repository;

constexpr std::uint32_t ViewRepositoryHelpContext = 45;

win::ItemData AsItemData(tree::RepositoryNode* node) { return reinterpret_cast<win::ItemData>(node); }

void ShowError(const win::Window* owner, win::StringId text) {
    win::MessageBeep();
    win::MessageBox(owner, win::LoadString(text), win::LoadString(message::CaptionError), win::BoxButtons::Ok,
                    win::BoxIcon::Exclamation);
}

bool InSubtree(const tree::RepositoryNode& root, const tree::RepositoryNode* node) {
    if (&root == node) return true;
    const tree::ChildrenList* children = root.Children();
    if (!children) return false;
    for (std::size_t index = 0; index < children->Count(); ++index)
        if (InSubtree(children->At(index), node)) return true;
    return false;
}

bool InRepositoryTree(const tree::RepositoryNode* node) {
    const tree::LibraryCollection* libraries = tree::TheLibraryCollection();
    if (!libraries) return false;
    for (std::size_t index = 0; index < libraries->Count(); ++index)
        if (InSubtree(libraries->At(index), node)) return true;
    return false;
}

}  // namespace

ViewObjects::~ViewObjects() = default;

ViewRepositoryDlg::ViewRepositoryDlg(std::string templateName, tree::RepositoryNode& node, store::Level level,
                                     win::Window* caller)
    : Dialog(shared::TheMainWindow(), std::move(templateName)),
      node_(node),
      level_(level),
      caller_(caller ? caller->Handle() : win::NoWindow),
      objects_(std::make_shared<ViewObjects>()) {
    if (auto* callingView = dynamic_cast<ViewRepositoryDlg*>(caller)) objects_->upstream = callingView->objects_;
    nodeFromTree_ = InRepositoryTree(&node_);
    nodeSerial_ = node_.Serial();
    const shared::MainWindow* mainWindow = shared::TheMainWindow();
    shared::SetHelpContext(mainWindow ? mainWindow->Handle() : win::NoWindow, ViewRepositoryHelpContext);
}

ViewRepositoryDlg::~ViewRepositoryDlg() = default;

void ViewRepositoryDlg::SetupWindow() {
    SetItemText(NameEdit, node_.Name());
    Edit(CommentEdit).LimitText(CommentLimit);
    SetItemText(CommentEdit, node_.Comment());
    LoadLines();
    EnableItem(PrintButton, List(Children).Count() > 0);
    shared::DialogPlacement(*this);
}

void ViewRepositoryDlg::AddLine(std::unique_ptr<tree::RepositoryNode> child) {
    if (!child) return;
    child->SetParent(&node_);
    if (List(Children).AddString(child->Name(), AsItemData(child.get())) < 0) return;
    objects_->nodes.push_back(std::move(child));
}

tree::RepositoryNode* ViewRepositoryDlg::LineNode(int index) {
    const win::ItemData data = List(Children).GetItemData(index);
    if (data == win::ListError || data == 0) return nullptr;
    return reinterpret_cast<tree::RepositoryNode*>(data);
}

void ViewRepositoryDlg::ResortLines() {
    win::ListBox& list = List(Children);
    std::vector<tree::RepositoryNode*> nodes;
    for (int index = list.Count() - 1; index >= 0; --index) {
        nodes.push_back(LineNode(index));
        list.DeleteString(index);
    }
    for (tree::RepositoryNode* node : nodes) {
        if (node) list.AddString(node->Name(), AsItemData(node));
    }
}

void ViewRepositoryDlg::Command(win::CommandId id, win::Notification notification) {
    switch (id) {
    case ViewButton: ViewSelected(); return;
    case DeleteButton: DeleteSelected(); return;
    case PrintButton: PrintList(); return;
    default: Dialog::Command(id, notification);
    }
}

void ViewRepositoryDlg::PrintList() {
    const print::ListKind kind = level_ == store::Level::Library ? print::ListKind::ViewLibrary
                                 : level_ == store::Level::Box   ? print::ListKind::ViewBox
                                                                 : print::ListKind::ViewBin;
    print::OpenPrintOptions(*this, kind, {&node_, {}});
}

bool ViewRepositoryDlg::NodeStillExists() const {
    // A node of the tree may have been destroyed since, and another made at
    // its address: the serial tells them apart.
    if (nodeFromTree_ && !InRepositoryTree(&node_)) return false;
    return node_.Serial() == nodeSerial_ && !node_.IsGone();
}

void ViewRepositoryDlg::Ok() {
    const win::EditControl& name = Edit(NameEdit);
    const win::EditControl& comment = Edit(CommentEdit);
    if ((name.IsModified() || comment.IsModified()) && NodeStillExists()) {
        // Only what was edited: another view of the same record may have
        // changed the other field since this one opened. The tree's own node
        // of the record takes the change with the write.
        if (comment.IsModified()) node_.SetComment(comment.TextUpTo(CommentLimit));
        if (name.IsModified()) node_.SetName(name.TextUpTo(NameLimit));
        node_.WriteBack();
    }
    List(Children).ResetContent();
    objects_.reset();
    if (shared::MainWindow* mainWindow = shared::TheMainWindow()) mainWindow->Invalidate(true);
    if (win::Window* caller = win::FindWindow(caller_)) RefreshCaller(*caller);
    EndDialog(win::IdOk);
}

void ViewRepositoryDlg::RefreshCaller(win::Window& caller) {
    if (auto* callingView = dynamic_cast<ViewRepositoryDlg*>(&caller)) {
        callingView->ResortLines();
        callingView->SetFocusItem(Children);
    }
}

void ViewRepositoryDlg::OpenChild(tree::RepositoryNode& child) { child.View(this); }

void ViewRepositoryDlg::ViewSelected() {
    win::ListBox& list = List(Children);
    if (list.Count() == 0 || list.GetSelCount() == 0) {
        ShowError(this, message::NoLineSelected);
        return;
    }
    for (int index = 0; index < list.Count(); ++index) {
        if (!list.GetSel(index)) continue;
        if (tree::RepositoryNode* child = LineNode(index)) OpenChild(*child);
        list.SetSel(false, index);
    }
}

void ViewRepositoryDlg::DeleteSelected() {
    win::ListBox& list = List(Children);
    if (list.GetSelCount() == 0) {
        ShowError(this, message::NoLineSelectedToDelete);
        return;
    }
    const std::string question = win::LoadString(message::ConfirmDeletion) + win::LoadString(DeletionKind());
    for (int index = list.Count() - 1; index >= 0; --index) {
        if (!list.GetSel(index)) continue;
        tree::RepositoryNode* child = LineNode(index);
        if (!child) continue;
        win::MessageBeep();
        if (win::MessageBox(this, question + child->Name(), win::LoadString(message::CaptionWarning),
                            win::BoxButtons::OkCancel, win::BoxIcon::Exclamation) != win::ButtonChoice::Ok)
            continue;
        // The child leaves the viewed node's children, when that still exists.
        if (!NodeStillExists()) child->SetParent(nullptr);
        // A refused deletion (a mailed repository kept) leaves the list too.
        child->Delete(true);
        list.DeleteString(index);
    }
    EndDialog(win::IdOk);
}

ViewRepositoryDlg* FindRepositoryView(win::WindowHandle handle) {
    return dynamic_cast<ViewRepositoryDlg*>(win::FindWindow(handle));
}

ViewRepositoryDlg* OpenView(std::unique_ptr<ViewRepositoryDlg> view) {
    return static_cast<ViewRepositoryDlg*>(win::CreateModeless(std::move(view)));
}

}  // namespace repodlg
