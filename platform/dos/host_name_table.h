#pragma once
// The DOS names of the entries of one host directory.
//
// A host name that is a valid 8.3 name once upper-cased as the code page
// does it is shown as that ("readme.txt" is README.TXT); letters of the DOS
// code page count, read from UTF-8 as host_name_spelling.h says ("aunÉ.txt"
// and "auné.txt" are both "AUN\x90.TXT"). Every other name, a DOS device
// name ("CON", "nul.txt": DOS would open the device), and a second name that
// upper-cases to one already taken ("README.TXT" beside "readme.txt") is
// shown under a short alias NAME~N.EXT: up to six characters of the name
// (without blanks, periods and characters DOS does not allow, which become
// "_"), "~", a number, and up to three characters of the last extension.
// The names are numbered in the byte order of the host names, separately for
// each NAME and EXT, skipping aliases that a real name already holds; so a
// directory whose entries do not change always shows the same aliases.
//
// A table built from the directory's earlier table keeps what that one gave,
// as a FAT directory keeps its stored short names: a host name listed before
// keeps its DOS name, and no other file gets a name while its holder is
// there, so a job working from an earlier listing never opens another file
// under a name it saw. The name of a file that went is held back from every
// other file's alias, so that such a job finds nothing rather than another
// file; only a new file whose own 8.3 name it is takes it (as on DOS, where
// a file made under a freed name is that name's file), and the host name
// coming back gets it again. At most MaxGoneNames are held, the oldest
// going first.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

class HostNameTable {
public:
    struct Entry {
        std::string hostName;
        std::string dosName;
    };

    // Builds the table from the directory's host names ("." and ".." left
    // out), keeping the names `earlier` (the directory's table before) gave.
    explicit HostNameTable(std::vector<std::string> hostNames, const HostNameTable* earlier = nullptr);

    // The entries in the order of their DOS names.
    const std::vector<Entry>& Entries() const { return entries_; }

    // The entry shown under `dosName` (upper case), or nullptr.
    const Entry* FindByDosName(std::string_view dosName) const;
    // The entry of a host name, or nullptr.
    const Entry* FindByHostName(std::string_view hostName) const;

    // The host names listed before that are gone, with the names held for
    // them, the longest gone first.
    const std::vector<Entry>& GoneEntries() const { return gone_; }

    // The most names of gone files one table holds back.
    static constexpr std::size_t MaxGoneNames = 4096;

private:
    std::vector<Entry> entries_;
    std::vector<Entry> gone_;
};

// The alias stem and extension of a host name, before numbering: "My Documents"
// gives "MYDOCU" and "", "archive.tar.gz" "ARCHIV" and "GZ".
void AliasParts(std::string_view hostName, std::string& stem, std::string& extension);

}  // namespace dos
