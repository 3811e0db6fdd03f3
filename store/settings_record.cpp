#include "store/settings_record.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace store {

SettingsRecord SettingsRecord::FirstRun(std::string editorPath) {
    SettingsRecord record;
    if (editorPath.size() < EditorPathWidth) record.editorPath = std::move(editorPath);
    return record;
}

void SettingsRecord::Encode(Bytes bytes) const {
    for (std::size_t kind = 0; kind < IdKindCount; ++kind) {
        PutInt32(bytes, 4 * kind, idCounters[kind]);  // 0-19: identifier counters
    }
    PutUint8(bytes, 20, ticklerOn);                   // 20: TicklerOn
    PutUint8(bytes, 21, autoBackup);                  // 21: AutoBackup
    PutInt16(bytes, 22, mailAcross);                  // 22: MailAcross
    PutInt16(bytes, 24, mailLabelSize);               // 24: MailLabelSize
    PutInt16(bytes, 26, diskLabelSize);               // 26: DiskLabelSize
    PutInt16(bytes, 28, diskAcross);                  // 28: DiskAcross
    std::copy(reserved30.begin(), reserved30.end(), bytes.begin() + 30);  // 30-41: reserved
    PutInt16(bytes, 42, diskLabelContents);           // 42: DiskLabelContents
    PutInt16(bytes, 44, diskLabelNames);              // 44: DiskLabelNames
    PutUint8(bytes, 46, reserved46);                  // 46: reserved
    PutText(bytes, 47, FileMaskWidth, fileMask);      // 47: FileMask
    PutInt16(bytes, 60, mailFormat);                  // 60: MailFormat
    PutUint8(bytes, 62, countryLine);                 // 62: CountryLine
    PutUint8(bytes, 63, keepMailLabels);              // 63: KeepMailLabels
    PutText(bytes, 64, DriveWidth, defaultDrive);     // 64: DefaultDrive
    PutInt16(bytes, 66, defaultDiskSize);             // 66: DefaultDiskSize
    PutInt16(bytes, 68, libColour);                   // 68: LibColour
    PutInt16(bytes, 70, boxColour);                   // 70: BoxColour
    PutInt16(bytes, 72, binColour);                   // 72: BinColour
    PutInt16(bytes, 74, diskColour);                  // 74: DiskColour
    PutUint8(bytes, 76, clearDialogs);                // 76: ClearDialogs
    PutInt16(bytes, 77, queuedDiskSize);              // 77: QueuedDiskSize
    PutText(bytes, 79, EditorPathWidth, editorPath);  // 79: EditorPath
    PutUint8(bytes, 159, useAssociation);             // 159: UseAssociation
}

SettingsRecord SettingsRecord::Decode(ConstBytes bytes) {
    SettingsRecord record;
    for (std::size_t kind = 0; kind < IdKindCount; ++kind) {
        record.idCounters[kind] = GetInt32(bytes, 4 * kind);
    }
    record.ticklerOn = GetUint8(bytes, 20);
    record.autoBackup = GetUint8(bytes, 21);
    record.mailAcross = GetInt16(bytes, 22);
    record.mailLabelSize = GetInt16(bytes, 24);
    record.diskLabelSize = GetInt16(bytes, 26);
    record.diskAcross = GetInt16(bytes, 28);
    std::copy_n(bytes.begin() + 30, record.reserved30.size(), record.reserved30.begin());
    record.diskLabelContents = GetInt16(bytes, 42);
    record.diskLabelNames = GetInt16(bytes, 44);
    record.reserved46 = GetUint8(bytes, 46);
    record.fileMask = GetText(bytes, 47, FileMaskWidth);
    record.mailFormat = GetInt16(bytes, 60);
    record.countryLine = GetUint8(bytes, 62);
    record.keepMailLabels = GetUint8(bytes, 63);
    record.defaultDrive = GetText(bytes, 64, DriveWidth);
    record.defaultDiskSize = GetInt16(bytes, 66);
    record.libColour = GetInt16(bytes, 68);
    record.boxColour = GetInt16(bytes, 70);
    record.binColour = GetInt16(bytes, 72);
    record.diskColour = GetInt16(bytes, 74);
    record.clearDialogs = GetUint8(bytes, 76);
    record.queuedDiskSize = GetInt16(bytes, 77);
    record.editorPath = GetText(bytes, 79, EditorPathWidth);
    record.useAssociation = GetUint8(bytes, 159);
    return record;
}

namespace {

template <class Value>
void KeepIfOneOf(Value& value, std::initializer_list<int> allowed, Value fallback) {
    if (std::find(allowed.begin(), allowed.end(), int(value)) == allowed.end()) value = fallback;
}

void KeepFlag(std::uint8_t& flag, std::uint8_t fallback) { KeepIfOneOf(flag, {0, 1}, fallback); }

// Masks and paths are typed text: printable ASCII only.
bool IsPrintable(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

}  // namespace

void SettingsRecord::ReplaceInvalidValues(const SettingsRecord& fallback) {
    for (std::int32_t& counter : idCounters) counter = std::max(counter, std::int32_t(-1));
    KeepFlag(ticklerOn, fallback.ticklerOn);
    KeepFlag(autoBackup, fallback.autoBackup);
    KeepIfOneOf(mailAcross, {106, 107, 108}, fallback.mailAcross);
    KeepIfOneOf(mailLabelSize, {101, 116, 117, 120, 121}, fallback.mailLabelSize);
    KeepIfOneOf(diskLabelSize, {101, 110, 125, 102, -1}, fallback.diskLabelSize);
    KeepIfOneOf(diskAcross, {106, 107, 108}, fallback.diskAcross);
    KeepIfOneOf(diskLabelContents, {107, 105, 112, 113, 9}, fallback.diskLabelContents);
    if ((diskLabelNames & ~(64 | 32 | 16 | 8)) != 0) diskLabelNames = fallback.diskLabelNames;
    if (!IsPrintable(fileMask)) fileMask = fallback.fileMask;
    KeepIfOneOf(mailFormat, {111, 112, 113, 114, -1}, fallback.mailFormat);
    KeepFlag(countryLine, fallback.countryLine);
    KeepFlag(keepMailLabels, fallback.keepMailLabels);
    if (!defaultDrive.empty() && !(defaultDrive[0] >= 'A' && defaultDrive[0] <= 'Z')) {
        defaultDrive = fallback.defaultDrive;
    }
    KeepIfOneOf(defaultDiskSize, {139, 140}, fallback.defaultDiskSize);
    for (auto [value, fallbackValue] : {std::pair{&libColour, fallback.libColour},
                                        std::pair{&boxColour, fallback.boxColour},
                                        std::pair{&binColour, fallback.binColour},
                                        std::pair{&diskColour, fallback.diskColour}}) {
        KeepIfOneOf(*value, {112, 113, 114, 115, 116}, fallbackValue);
    }
    KeepFlag(clearDialogs, fallback.clearDialogs);
    KeepIfOneOf(queuedDiskSize, {0, 3, 5}, fallback.queuedDiskSize);
    if (!IsPrintable(editorPath)) editorPath = fallback.editorPath;
    KeepFlag(useAssociation, fallback.useAssociation);
}

}  // namespace store
