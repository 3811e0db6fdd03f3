#pragma once
// Data files and DW.INI for runs of the program, as the bytes the store
// writes: a record encoded in its layout, the first-run settings.

#include <array>
#include <string>

#include "store/settings_record.h"

namespace app::testing {

template <class Record>
std::string RecordBytes(const Record& record) {
    std::array<std::uint8_t, Record::Length> bytes{};
    record.Encode(bytes);
    return std::string(bytes.begin(), bytes.end());
}

inline std::string FirstRunSettingsBytes() { return RecordBytes(store::SettingsRecord::FirstRun("")); }

}  // namespace app::testing
