#pragma once
// A catalogue of one library ("Archive"), one box ("Letters") and one bin
// ("1993"), all with identifier 0, so that the main window shows them in its
// first three rows once expanded; and the script that opens New Disk in the
// bin.

#include <string>

#include "program_run.h"
#include "record_bytes.h"
#include "store/bin_record.h"
#include "store/box_record.h"
#include "store/lib_record.h"

namespace app::testing {

inline void WriteOneBinCatalogue(const ProgramRoot& root) {
    store::LibRecord library;
    library.name = "Archive";
    store::BoxRecord box;
    box.name = "Letters";
    store::BinRecord bin;
    bin.name = "1993";
    WriteHostFile(root.StartDirectory() + "/DWLIB.DAT", RecordBytes(library));
    WriteHostFile(root.StartDirectory() + "/DWBOX.DAT", RecordBytes(box));
    WriteHostFile(root.StartDirectory() + "/DWBIN.DAT", RecordBytes(bin));
}

// Expands the library and the box, selects the bin and starts New Disk.
inline const std::string OpenNewDisk =
    "dblclick 22 21\ndblclick 56 55\nlclick 90 89\ncommand 110\ndialog NEWVOLDLG\n";

}  // namespace app::testing
