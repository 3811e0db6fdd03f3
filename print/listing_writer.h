#pragma once
// Writes the listing of a list: the lines of the opening dialog's list, one
// after the other, in the listing of its kind, and on request the
// repositories, disks and files below them.
//
// Children that a listed node has in memory are listed as they are; a node
// without them has them read for the listing and released afterwards, so the
// listing leaves every node as it found it (a View Disk dialog keeps the files
// it shows).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/list_box.h"
#include "print/list_kind.h"
#include "print/text_file_writer.h"
#include "store/cor_record.h"

namespace tree {
class RepositoryNode;
}

namespace print {

// What a listing needs besides the list's lines.
struct ListingSource {
    // Kinds 7, 8, 9: the viewed library, box or bin; 11: the viewed disk.
    tree::RepositoryNode* viewed = nullptr;
    // Kind 10: the correspondent a line's item value stands for; unset, the
    // value is a `const store::CorRecord*`.
    std::function<std::optional<store::CorRecord>(win::ItemData)> correspondentOf;
};

struct ListingLine {
    std::string text;
    win::ItemData data = 0;  // a tree::RepositoryNode*, or what the kind says
};

void WriteListing(TextFileWriter& out, ListKind kind, const ListingSource& source,
                  const std::vector<ListingLine>& lines, bool subordinates);

}  // namespace print
