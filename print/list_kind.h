#pragma once
// The kinds of list a Print button prints: which dialog it is on, the
// listing's default file name and the options the Print Options dialog
// leaves out.

#include <cstdint>

namespace print {

enum class ListKind : std::uint8_t {
    RepositoryName = 0,     // repository search by name
    RepositoryComment = 1,  // repository search by comment
    DiskLabel = 2,          // disk search by label
    FileName = 3,           // disk search by file name
    DiskSpace = 4,          // disk search by space
    FileDate = 5,           // disk search by date
    MailedDisks = 6,        // search for mailed disks
    ViewLibrary = 7,
    ViewBox = 8,
    ViewBin = 9,
    Correspondents = 10,    // the Select Correspondent(s) list
    ViewDisk = 11,
};

// "REPNAME", "REPCOMMT", ... "VIEWVOL"; "" for a kind above 11.
const char* DefaultListingName(ListKind kind);
// Whether the kind offers "Subordinates" and "Selected".
bool OffersSubordinates(ListKind kind);
bool OffersSelected(ListKind kind);

}  // namespace print
