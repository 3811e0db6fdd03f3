#pragma once
// The two kinds of disk search: over the disk records of DWVOL.DAT (by
// label, by available space: a line per matching disk) and over the file
// records of DWFILES.DAT (by file name, by file date: a line per matching
// file, showing the disk that holds it, disk_lookup.h). Deleted records
// are never matched (the disk file's are skipped by the store's reading). The dialogs themselves are in
// disk_search_dialogs.h.

#include <string>

#include "search/disk_search_dialog.h"
#include "store/vol_record.h"

namespace search {

class DiskRecordSearchDlg : public DiskSearchDlg {
protected:
    using DiskSearchDlg::DiskSearchDlg;

    // Offers Export once something was found.
    bool ReadMatches() override;
    // The disks listed, in the list's order, each with its files, through
    // the Export dialog.
    void ExportLines() override;
    // Whether a disk record matches, judged from its bytes.
    virtual bool Matches(store::ConstBytes record) const = 0;
    // The line of a matching disk record, from its bytes.
    virtual std::string LineText(store::ConstBytes disk) const = 0;
};

class FileRecordSearchDlg : public DiskSearchDlg {
protected:
    using DiskSearchDlg::DiskSearchDlg;

    // Offers Export once something was found.
    bool ReadMatches() override;
    // The files the criterion matches, as the list shows them, through the
    // Export dialog.
    void ExportLines() override;
    // Whether an active file record matches, judged from its bytes.
    virtual bool Matches(store::ConstBytes record) const = 0;
};

}  // namespace search
