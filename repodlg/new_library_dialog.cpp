#include "repodlg/new_library_dialog.h"

#include "platform/win/message_box.h"
#include "platform/win/resources.h"
#include "repodlg/repodlg_messages.h"
#include "store/record_places.h"
#include "store/settings.h"
#include "tree/library_collection.h"

namespace repodlg {

NewLibDlg::NewLibDlg(win::Window* parent) : NewRepositoryDlg(parent, "NEWLIBDLG") {}

std::int16_t NewLibDlg::DefaultColourButton() const { return store::WorkingSettings().libColour; }

void NewLibDlg::Ok() {
    if (store::StateOf(store::DataFile::Library) == store::FileState::Closed &&
        store::OpenDataFile(store::DataFile::Library) == store::FileState::Closed) {
        win::MessageBeep();
        win::MessageBox(this, win::LoadString(message::LibraryFileNotOpen), win::LoadString(message::CaptionError),
                        win::BoxButtons::Ok, win::BoxIcon::Stop);
        CloseAfterOk();
        return;
    }
    const std::optional<NewRepositoryFields> fields = TakeFields(message::ProvideLibraryName);
    if (!fields) return;

    tree::LibraryCollection* libraries = tree::TheLibraryCollection();
    if (libraries && libraries->Find(fields->name)) {
        ReportNotMade(message::DuplicateLibraryName);
        return;
    }
    std::unique_ptr<tree::LibNode> library =
        libraries ? tree::LibNode::Init(fields->name, fields->comment, fields->colour) : nullptr;
    if (!library) {
        ReportNotMade(win::StringId(store::OutOfIdentifiersMessage(store::Level::Library).value_or(message::NoMemoryForLibrary)));
        return;
    }
    library->WriteBack();
    libraries->InsertLibrary(std::move(library));
    Created();
}

}  // namespace repodlg
