#include "print/list_kind.h"

namespace print {

const char* DefaultListingName(ListKind kind) {
    switch (kind) {
    case ListKind::RepositoryName: return "REPNAME";
    case ListKind::RepositoryComment: return "REPCOMMT";
    case ListKind::DiskLabel: return "VOLLABEL";
    case ListKind::FileName: return "FILENAME";
    case ListKind::DiskSpace: return "VOLSPACE";
    case ListKind::FileDate: return "FILEDATE";
    case ListKind::MailedDisks: return "VOLMAIL";
    case ListKind::ViewLibrary: return "VIEWLIB";
    case ListKind::ViewBox: return "VIEWBOX";
    case ListKind::ViewBin: return "VIEWBIN";
    case ListKind::Correspondents: return "CORLIST";
    case ListKind::ViewDisk: return "VIEWVOL";
    }
    return "";
}

bool OffersSubordinates(ListKind kind) {
    return kind != ListKind::FileName && kind != ListKind::FileDate && kind != ListKind::Correspondents &&
           kind != ListKind::ViewDisk;
}

bool OffersSelected(ListKind kind) { return kind != ListKind::ViewDisk; }

}  // namespace print
