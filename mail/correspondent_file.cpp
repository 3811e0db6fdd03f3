#include "mail/correspondent_file.h"

#include <memory>
#include <utility>

#include "mail/mail_message_box.h"
#include "mail/mail_messages.h"
#include "shared/low_memory.h"
#include "store/data_files.h"
#include "store/record_places.h"
#include "store/record_reading.h"
#include "store/record_writing.h"

namespace mail {
namespace {

using Record = Correspondent;
// Every text field with its width, terminator included.
constexpr std::pair<std::string Record::*, std::size_t> TextFields[] = {
    {&Record::salutation, Record::SalutationWidth}, {&Record::firstName, Record::NameWidth},
    {&Record::middleName, Record::NameWidth},       {&Record::lastName, Record::NameWidth},
    {&Record::title, Record::NameWidth},            {&Record::company, Record::CompanyWidth},
    {&Record::areaCode, Record::AreaCodeWidth},     {&Record::telephone, Record::TelephoneWidth},
    {&Record::address, Record::AddressWidth},       {&Record::street, Record::StreetWidth},
    {&Record::unit, Record::UnitWidth},             {&Record::city, Record::CityWidth},
    {&Record::country, Record::CountryWidth},       {&Record::state, Record::StateWidth},
    {&Record::zip, Record::ZipWidth},
};

store::RecordFile& CorrespondentFile() { return store::GetDataFile(store::DataFile::Correspondent); }

bool Written(store::StreamError error, const win::Window* owner) {
    if (error == store::StreamError::None) return true;
    ShowMailMessage(owner,
                    error == store::StreamError::Write ? message::CorrespondentDiskFull
                                                       : message::CannotWriteCorrespondent,
                    message::CaptionError, win::BoxButtons::Ok, win::BoxIcon::Exclamation);
    return false;
}

bool AnyActiveCorrespondent() {
    bool found = false;
    store::ForEachRecord<Correspondent>(CorrespondentFile(), [&found](const Correspondent& record) {
        found = record.status != store::RecordStatus::Deleted;
        return !found;
    });
    return found;
}

}  // namespace

Correspondent* CreateCorrespondent(const Correspondent& texts, const win::Window* owner) {
    if (!shared::ConfirmLowMemory()) return nullptr;
    const std::optional<store::RecordPlace> place = store::PlaceNewCorrespondent();
    if (!place) return nullptr;
    auto correspondent = std::make_unique<Correspondent>(texts);
    correspondent->identifier = place->identifier;
    correspondent->position = place->position;
    correspondent->status = store::RecordStatus::Active;
    for (auto [field, width] : TextFields) {
        std::string& text = (*correspondent).*field;
        if (text.size() >= width) text.resize(width - 1);
    }
    if (!Written(store::WriteRecord(CorrespondentFile(), *correspondent), owner)) return nullptr;

    CorrespondentList& list = TheCorrespondentList();
    if (list.IsLoaded()) return &list.Insert(std::move(correspondent));
    // Filling reads the new record with the others; the memory question was
    // asked a moment ago.
    const std::int32_t position = correspondent->position;
    if (!list.Fill(false)) return nullptr;
    for (std::size_t index = 0; index < list.Count(); ++index)
        if (list.At(index).position == position) return &list.At(index);
    return nullptr;
}

bool DeleteCorrespondent(Correspondent& correspondent, const win::Window* owner) {
    correspondent.status = store::RecordStatus::Deleted;
    if (!Written(store::WriteRecord(CorrespondentFile(), correspondent), owner)) {
        correspondent.status = store::RecordStatus::Active;
        return false;
    }
    if (!AnyActiveCorrespondent()) CorrespondentFile().SetState(store::FileState::Empty);
    CorrespondentFile().Stream().Seek(0);
    TheCorrespondentList().Remove(&correspondent);
    return true;
}

bool RewriteCorrespondent(const Correspondent& correspondent, const win::Window* owner) {
    return Written(store::WriteRecord(CorrespondentFile(), correspondent), owner);
}

}  // namespace mail
