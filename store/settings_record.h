#pragma once
// The settings record: all user settings and the identifier counters of the
// catalogue, one 160-byte record in DW.INI.
//
// Values are radio-button ids of the dialogs that set them; colours are the
// colour buttons 112 Black ... 116 Red (colour code = id - 112).

#include <array>
#include <cstdint>
#include <string>

#include "store/byte_fields.h"

namespace store {

// The kinds that draw identifiers from the counters, in the record's order.
enum class IdKind { Library = 0, Box = 1, Bin = 2, Disk = 3, Correspondent = 4 };
inline constexpr std::size_t IdKindCount = 5;

// The settings that have a working copy besides the stored value.
struct UserSettings {
    static constexpr std::size_t FileMaskWidth = 13;    // at most 12 characters
    static constexpr std::size_t DriveWidth = 2;        // a letter and a zero
    static constexpr std::size_t EditorPathWidth = 80;  // at most 79 characters

    std::uint8_t ticklerOn = 0;              // show due ticklers at start-up
    std::uint8_t autoBackup = 0;             // back up the data files at start-up
    std::int16_t mailAcross = 106;           // 106 one, 107 two, 108 three across
    std::int16_t mailLabelSize = 116;        // 101, 116, 117, 120 or 121
    std::int16_t diskLabelSize = -1;         // 101, 110, 125 or 102; -1 none chosen
    std::int16_t diskAcross = 106;           // as mailAcross
    std::int16_t diskLabelContents = 107;    // 107 programs, 105 user note, 112 file mask, 113 all files, 9 lines
    std::int16_t diskLabelNames = 0;         // sum of 64 library, 32 box, 16 bin, 8 disk
    std::string fileMask;
    std::int16_t mailFormat = -1;            // 111-114; -1 none chosen
    std::uint8_t countryLine = 0;
    std::uint8_t keepMailLabels = 0;
    std::string defaultDrive;                // one letter, or empty for none
    std::int16_t defaultDiskSize = 139;      // 139 3.5-inch, 140 5.25-inch
    std::int16_t libColour = 112;
    std::int16_t boxColour = 112;
    std::int16_t binColour = 112;
    std::int16_t diskColour = 112;
    std::uint8_t clearDialogs = 0;           // the New dialogs' Next empties them
    std::string editorPath;                  // full DOS path of the text editor
    std::uint8_t useAssociation = 1;         // open files with their associated program

    friend bool operator==(const UserSettings&, const UserSettings&) = default;
};

struct SettingsRecord : UserSettings {
    static constexpr std::size_t Length = 160;

    // The last identifier issued for each kind; -1 before the first.
    std::array<std::int32_t, IdKindCount> idCounters = {-1, -1, -1, -1, -1};
    std::int16_t queuedDiskSize = 0;  // size code of the queued disk labels, 0 none
    // Bytes no part of the program gives a meaning; kept as read.
    std::array<std::uint8_t, 12> reserved30{};
    std::uint8_t reserved46 = 0;

    std::int32_t& IdCounter(IdKind kind) { return idCounters[std::size_t(kind)]; }
    std::int32_t IdCounter(IdKind kind) const { return idCounters[std::size_t(kind)]; }

    // The values of a first run, with the given default editor.
    static SettingsRecord FirstRun(std::string editorPath);

    // `bytes` holds exactly Length bytes.
    void Encode(Bytes bytes) const;
    static SettingsRecord Decode(ConstBytes bytes);
    // Puts the value of `fallback` into every field that holds a value no
    // dialog could have set (a damaged or foreign file).
    void ReplaceInvalidValues(const SettingsRecord& fallback);

    friend bool operator==(const SettingsRecord&, const SettingsRecord&) = default;
};

}  // namespace store
