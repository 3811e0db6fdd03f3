#include "store/record_registry.h"

#include <algorithm>

#include "store/bin_record.h"
#include "store/box_record.h"
#include "store/cor_record.h"
#include "store/disk_label_record.h"
#include "store/file_record.h"
#include "store/lib_record.h"
#include "store/tickler_record.h"
#include "store/vol_record.h"

namespace store {

namespace {

template <class Record>
RecordType TypeOf(const char* name) {
    return RecordType{Record::TypeId, Record::Length, name};
}

}  // namespace

RecordRegistry& RecordRegistry::Instance() {
    static RecordRegistry registry;
    return registry;
}

void RecordRegistry::RegisterRecordTypes() {
    Register(RecordType{CollectionTypeId, 0, "Collection"});
    Register(TypeOf<LibRecord>("LibRecord"));
    Register(TypeOf<BoxRecord>("BoxRecord"));
    Register(TypeOf<BinRecord>("BinRecord"));
    Register(TypeOf<VolRecord>("VolRecord"));
    Register(TypeOf<FileRecord>("FileRecord"));
    Register(TypeOf<TicklerRecord>("TicklerRecord"));
    Register(TypeOf<CorRecord>("CorRecord"));
    Register(TypeOf<DiskLabelRecord>("DiskLabelRecord"));
}

void RecordRegistry::Register(const RecordType& type) {
    if (!Find(type.typeId)) types_.push_back(type);
}

void RecordRegistry::Clear() { types_.clear(); }

std::optional<RecordType> RecordRegistry::Find(std::uint16_t typeId) const {
    auto found = std::find_if(types_.begin(), types_.end(),
                              [typeId](const RecordType& type) { return type.typeId == typeId; });
    if (found == types_.end()) return std::nullopt;
    return *found;
}

void RegisterRecordTypes() { RecordRegistry::Instance().RegisterRecordTypes(); }

}  // namespace store
