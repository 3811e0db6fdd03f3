#include "search/mailed_search_dialog.h"

#include "disk/disk_node.h"
#include "search/lines_export.h"
#include "shared/dialog_placement.h"
#include "shared/text_metrics.h"
#include "store/data_files.h"
#include "store/record_glance.h"
#include "store/record_reading.h"
#include "store/vol_record.h"

namespace search {
namespace {

constexpr std::uint32_t MailedSearchHelpContext = 49;
constexpr int ListExtentCharacters = 26;

}  // namespace

SrchForMailedDlg::SrchForMailedDlg()
    : RepositorySearchDlg("SRCHFORMAILEDDLG", RepositorySearchMode::Mailed, MailedSearchHelpContext) {}

void SrchForMailedDlg::SetupWindow() {
    Found().SetHorizontalExtent(ListExtentCharacters * shared::MainWindowTextMetrics().averageCharWidth);
    BeginWait();
    bool found = false;
    store::ForEachWantedRecord<store::VolRecord>(
        store::GetDataFile(store::DataFile::Volume),
        [](store::ConstBytes record) { return store::glance::DiskStatus(record) == store::RecordStatus::Mailed; },
        [this, &found](const store::VolRecord& record) {
            std::unique_ptr<disk::DiskNode> node = disk::DiskNode::Load(record);
            if (!node) return true;
            found = true;
            // A line the list refuses is dropped.
            if (ResultRecords::AddLine(Found(), node->Name(), node.get()) >= 0) records_.Keep(std::move(node));
            return true;
        });
    EndWait();
    shared::DialogPlacement(*this);
    if (found) {
        OfferPrint();
        if (CanExportLines()) EnableItem(control::ExportButton, true);
    } else {
        NothingFound();
    }
}

void SrchForMailedDlg::Command(win::CommandId id, win::Notification notification) {
    switch (id) {
    case win::IdOk:
    case win::IdCancel: EndSearch(); return;
    case control::ViewButton: ViewSelected(); return;
    case control::PrintButton: PrintList(print::ListKind::MailedDisks); return;
    case control::ExportButton: {
        LinesToExport lines;
        for (int index = 0; index < Found().Count(); ++index)
            if (const tree::RepositoryNode* node = ResultRecords::LineNode(Found(), index))
                lines.disks.push_back(node->Identifier());
        ExportLines(*this, std::move(lines));
        SetFocusItem(control::Found);
        return;
    }
    default: Dialog::Command(id, notification);
    }
}

}  // namespace search
