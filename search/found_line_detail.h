#pragma once
// What the screen shows beside a disk search's list about the selected
// line: where its disk lies and, for a line of a file, the file's
// directory, size and date. The lines themselves stay as they are (the
// printed list and the transcripts read them), so a file-name search's bare
// names can be told apart without opening each disk.
//
//   Games » Arcade » Shooters » Letters
//   Directory: \LETTERS\BANK
//   Size: 2,345 bytes
//   Date: 1993/05/23 14:20:00

#include <optional>
#include <string>

#include "store/file_record.h"
#include "store/vol_record.h"

namespace search {

// "library » box » bin » disk", each level's name read from its file; a
// level whose record cannot be found shows "?".
std::string DiskPlaceText(const store::VolRecord& disk);

// The file's lines of the detail: directory, size and date.
std::string FileDetailText(const store::FileRecord& file);

// The whole detail of a line: the disk's place (when the line shows a disk)
// and the file's lines (when it shows a file), one per line, as a static's
// text ("&" doubled, since a single one marks a mnemonic).
std::string LineDetailText(const store::VolRecord* disk, const std::optional<store::FileRecord>& file);

}  // namespace search
