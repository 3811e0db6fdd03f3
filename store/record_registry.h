#pragma once
// The registry of record types that the data-file streams know: a record is
// read by its leading 16-bit type id, and an id that is not registered is a
// read error.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace store {

// The framework's generic collection: registered, never found in a data file.
inline constexpr std::uint16_t CollectionTypeId = 50;

struct RecordType {
    std::uint16_t typeId = 0;
    std::size_t length = 0;  // the whole record, type id included; 0 = no fixed length
    const char* name = "";
};

class RecordRegistry {
public:
    static RecordRegistry& Instance();

    // Registers the program's record types in their start-up order:
    // collection 50, library 1000, box 1200, bin 1400, disk 1800, file 2000,
    // tickler 2500, correspondent 2400, disk label 2700. Calling it again
    // changes nothing.
    void RegisterRecordTypes();
    // Registers one type; a type id already registered is left as it was.
    void Register(const RecordType& type);
    // Forgets every type (tests).
    void Clear();

    // The registered type with this id, or nothing.
    std::optional<RecordType> Find(std::uint16_t typeId) const;
    const std::vector<RecordType>& Types() const { return types_; }

private:
    std::vector<RecordType> types_;
};

// Shorthand for RecordRegistry::Instance().RegisterRecordTypes().
void RegisterRecordTypes();

}  // namespace store
