#include "mail/correspondent_list.h"

#include <algorithm>

#include "mail/mail_message_box.h"
#include "mail/mail_messages.h"
#include "shared/low_memory.h"
#include "shared/main_window.h"
#include "shared/shutdown_steps.h"
#include "store/data_files.h"
#include "store/record_reading.h"
#include "tree/name_order.h"

namespace mail {

bool CorrespondentList::Contains(const Correspondent* correspondent) const {
    return std::any_of(correspondents_.begin(), correspondents_.end(),
                       [correspondent](const auto& held) { return held.get() == correspondent; });
}

bool CorrespondentList::Fill(bool askAboutMemory) {
    if (loaded_) return true;
    if (askAboutMemory && !shared::ConfirmLowMemory()) return false;
    Empty();
    const bool wasClosed = store::StateOf(store::DataFile::Correspondent) == store::FileState::Closed;
    if (wasClosed && store::OpenDataFile(store::DataFile::Correspondent) == store::FileState::Closed) return false;
    store::RecordFile& file = store::GetDataFile(store::DataFile::Correspondent);
    // Deleted records are read too, so a pass that ends before the end of
    // the file met a damaged record.
    const std::size_t read = store::ForEachRecord<Correspondent>(file, [this](Correspondent& record) {
        if (record.status != store::RecordStatus::Deleted)
            Insert(std::make_unique<Correspondent>(std::move(record)));
        return true;
    });
    const bool damaged = read * Correspondent::Length != file.Stream().Length();
    if (wasClosed) store::CloseDataFile(store::DataFile::Correspondent);
    if (damaged)
        ShowMailMessage(shared::TheMainWindow(), message::DamagedCorrespondents, message::CaptionWarning,
                        win::BoxButtons::Ok, win::BoxIcon::Exclamation);
    loaded_ = true;
    return true;
}

Correspondent& CorrespondentList::Insert(std::unique_ptr<Correspondent> correspondent) {
    const std::string& key = correspondent->lastName;
    auto place = std::upper_bound(correspondents_.begin(), correspondents_.end(), key,
                                  [](const std::string& name, const auto& held) {
                                      return tree::CompareNames(name, held->lastName) < 0;
                                  });
    return **correspondents_.insert(place, std::move(correspondent));
}

std::unique_ptr<Correspondent> CorrespondentList::Remove(const Correspondent* correspondent) {
    auto found = std::find_if(correspondents_.begin(), correspondents_.end(),
                              [correspondent](const auto& held) { return held.get() == correspondent; });
    if (found == correspondents_.end()) return nullptr;
    std::unique_ptr<Correspondent> taken = std::move(*found);
    correspondents_.erase(found);
    return taken;
}

void CorrespondentList::Empty() {
    while (!correspondents_.empty()) correspondents_.pop_back();
    loaded_ = false;
}

CorrespondentList& TheCorrespondentList() {
    static CorrespondentList list;
    return list;
}

void CreateCorrespondentList() {
    TheCorrespondentList().Empty();
    shared::AtShutdown(shared::ShutdownStep::FreeCorrespondents, [] { TheCorrespondentList().Empty(); });
}

std::string DisplayLine(const Correspondent& correspondent) {
    return correspondent.lastName + ", " + correspondent.firstName + " " + correspondent.middleName;
}

}  // namespace mail
