#include "app/command_dispatch.h"

#include "app/backup_or_restore.h"
#include "app/main_window.h"
#include "app/shutdown.h"
#include "archive/record_images_command.h"
#include "disk/new_disk_command.h"
#include "export/export_dialog.h"
#include "mail/correspondent_commands.h"
#include "mail/send_receive.h"
#include "options/options_dialogs.h"
#include "platform/win/message_box.h"
#include "platform/win/resources.h"
#include "print/disk_label_commands.h"
#include "print/disk_label_setup_dialog.h"
#include "print/mail_label_dialogs.h"
#include "print/mail_label_printing.h"
#include "print/mail_label_queue.h"
#include "repodlg/repository_dialogs.h"
#include "search/search_commands.h"
#include "shared/help_context.h"
#include "shared/messages.h"
#include "shared/show_help.h"
#include "store/data_files.h"
#include "tree/box_node.h"
#include "tree/lib_node.h"
#include "tree/pending_move.h"
#include "tree/repository_list.h"
#include "tree/tree_messages.h"

namespace app {
namespace {

namespace text {
using shared::message::CaptionError;
constexpr win::StringId SelectTheParentFirst = 46;
constexpr win::StringId SelectTheParentFirstEnd = 47;
constexpr win::StringId OnlyParentsTakeNew = 61;
constexpr win::StringId MoveAlreadyPending = 911;
constexpr win::StringId SelectBinForImages = 7603;
}  // namespace text


bool FromMenu(CommandSource source) { return source == win::Notification::FromMenu; }

void Box(MainWindow& mainWindow, const std::string& message, win::StringId caption, win::BoxIcon icon,
         bool beep = true) {
    if (beep) win::MessageBeep();
    win::MessageBox(&mainWindow, message, win::LoadString(caption), win::BoxButtons::Ok, icon);
}

// Record Images, beside New: for the one bin selected.
void RecordImages(MainWindow& mainWindow, tree::RepositoryList& list) {
    tree::ListEntry* entry = list.SelectedCount() == 1 ? list.FirstSelected() : nullptr;
    if (!entry || !entry->node || entry->node->Level() != store::Level::Bin) {
        Box(mainWindow, win::LoadString(text::SelectBinForImages), text::CaptionError, win::BoxIcon::Exclamation);
        return;
    }
    archive::RunRecordImagesCommand(&mainWindow, *entry->node);
}

bool ShowMainWindowHelp(MainWindow& mainWindow, std::uint32_t context) {
    shared::ShowHelp(mainWindow.Handle(), help::HelpCommand::Context, context);
    return true;
}

void Move(MainWindow& mainWindow, tree::RepositoryList& list, bool clearSelection) {
    if (tree::AnyMovePending()) {
        Box(mainWindow, win::LoadString(text::MoveAlreadyPending), text::CaptionError, win::BoxIcon::Stop);
        return;
    }
    if (!list.BeginMove()) return;
    mainWindow.AppendMenu(tree::message::CancelMoveCommand, win::LoadString(tree::message::CancelMoveText));
    mainWindow.DrawMenuBar();
    if (clearSelection) list.ClearSelection();
}

void ExportCatalogue(MainWindow& mainWindow, const tree::RepositoryList& list) {
    std::optional<exporting::SelectedRepository> selected;
    if (const tree::ListEntry* entry = list.FirstSelected(); entry && entry->node)
        selected = exporting::SelectedRepository{entry->node->Level(), entry->node->Identifier(), entry->node->Name()};
    exporting::RunExportCommand(&mainWindow, std::move(selected));
}

void New(MainWindow& mainWindow, tree::RepositoryList& list) {
    if (list.SelectedCount() == 0) {
        repodlg::RunNewLibraryDialog(&mainWindow);
        return;
    }
    tree::ListEntry* entry = list.FirstSelected();
    if (!entry || !entry->node) {
        if (list.SelectedCount() != 1)
            Box(mainWindow,
                win::LoadString(text::SelectTheParentFirst) + "\n" + win::LoadString(text::SelectTheParentFirstEnd),
                text::CaptionError, win::BoxIcon::Exclamation);
        return;
    }
    tree::RepositoryNode& node = *entry->node;
    if (!entry->expanded) {
        node.Expand(true, true);
        mainWindow.UpdateWindow();
    }
    switch (node.Level()) {
    case store::Level::Library: repodlg::RunNewBoxDialog(&mainWindow, static_cast<tree::LibNode&>(node)); return;
    case store::Level::Box: repodlg::RunNewBinDialog(&mainWindow, static_cast<tree::BoxNode&>(node)); return;
    case store::Level::Bin: disk::RunNewDiskCommand(&mainWindow, node); return;
    default:
        list.ClearSelection();
        Box(mainWindow, win::LoadString(text::OnlyParentsTakeNew), text::CaptionError, win::BoxIcon::Exclamation);
        return;
    }
}

}  // namespace

bool DispatchCommand(MainWindow& mainWindow, int command, CommandSource source) {
    const bool menu = FromMenu(source);
    tree::RepositoryList* list = tree::TheRepositoryList();
    switch (command) {
    case 6: print::RunDiskLabelSetup(&mainWindow); return true;
    case 8:
    case 162: print::PrintDiskLabels(mainWindow); return true;
    case 10: options::RunUserDefaults(&mainWindow); return true;
    case 103: BackupOrRestore(true, true); return true;
    case 104: BackupOrRestore(false, true); return true;
    case 107:
        if (!menu) return false;
        return ShowMainWindowHelp(mainWindow, shared::CurrentHelpContext().data);
    case 109:
        if (!menu) return false;
        return ShowMainWindowHelp(mainWindow, 18);
    case 111:
        if (!menu) return false;
        return ShowMainWindowHelp(mainWindow, 20);
    case 112:
        if (!menu) return false;
        return ShowMainWindowHelp(mainWindow, 19);
    case 116: Shutdown();
    case 118:
        if (menu) return false;
        shared::ShowCurrentHelp();
        return true;
    case 196: mail::RunEditCorrespondentsCommand(&mainWindow); return true;
    case 194: mail::RunNewCorrespondentCommand(&mainWindow); return true;
    case 5: print::RunMailLabelSetup(&mainWindow); return true;
    case 7: print::PrintMailLabels(); return true;
    case 197:
        if (menu) return false;
        print::PrintMailLabels();
        return true;
    case 9: print::ClearMailLabels(); return true;
    case 208:
    case 209:
    case 210:
    case 211:
    case 212:
    case 213:
    case 214: search::RunSearchCommand(command); return true;
    // The file job of a View Disk dialog needs no repository list; 160
    // cancels a move of repositories when no file job is pending.
    case 159:
        if (!menu) return false;
        tree::EndPendingFileJob();
        return true;
    case 160:
        if (!menu) return false;
        if (!tree::EndPendingFileJob() && list) list->CancelMove();
        return true;
    default: break;
    }

    if (!list) return false;
    switch (command) {
    case 101:
        list->CollapseSelected(false);
        list->DeleteSelected();
        return true;
    case 102: list->ExpandSelected(); return true;
    case 105: list->CollapseSelected(true); return true;
    case 106:
        if (menu) {
            Move(mainWindow, *list, true);
        } else {
            list->ViewSelected();
        }
        return true;
    case 108: mail::RunSendCommand(&mainWindow, *list); return true;
    case 110: New(mainWindow, *list); return true;
    case 230: RecordImages(mainWindow, *list); return true;
    case 117: list->CollapseAll(); return true;
    case 120: ExportCatalogue(mainWindow, *list); return true;
    case 130:
        if (menu) return false;
        Move(mainWindow, *list, false);
        return true;
    case 140:
        if (!menu) return false;
        list->ViewSelected();
        return true;
    case 195: mail::RunReceiveCommand(&mainWindow, *list); return true;
    default: return false;
    }
}

}  // namespace app
