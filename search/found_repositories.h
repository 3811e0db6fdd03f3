#pragma once
// The repositories a search by name or comment lists. A found repository is
// only its record's bytes and position; the record is decoded, and the
// repository's node made, when its line is viewed or the list is printed.
// A line's item value is its repository's entry here (0: the line shows
// none). The nodes only describe what was found: nothing writes them back,
// and View opens the tree's own node.
//
//   FoundRepositories::Repository* found = repositories.Keep(level, bytes, position);
//   list.AddString(text, FoundRepositories::ItemOf(found));
//   if (const tree::RepositoryNode* node = repositories.LineNode(list, index)) ...

#include <array>
#include <cstdint>
#include <memory>

#include "platform/win/list_box.h"
#include "search/stable_entries.h"
#include "store/byte_fields.h"
#include "store/record_codes.h"
#include "store/vol_record.h"
#include "tree/repository_node.h"

namespace search {

// The status of a library, box, bin or disk record, from its head's bytes.
inline store::RecordStatus RepositoryStatus(store::ConstBytes record) { return store::RecordStatus(record[7]); }

class FoundRepositories {
public:
    struct Repository {
        store::Level level;
        // The record's bytes (its level's Length of them; a disk's record is the longest).
        std::array<std::uint8_t, store::VolRecord::Length> bytes;
        std::int32_t position;
        std::unique_ptr<tree::RepositoryNode> node;  // made on first use
    };

    FoundRepositories() = default;
    FoundRepositories(const FoundRepositories&) = delete;
    FoundRepositories& operator=(const FoundRepositories&) = delete;

    // Keeps a found repository's record of `level`, read at `position`;
    // the entry stays where it is until Clear.
    Repository* Keep(store::Level level, store::ConstBytes bytes, std::int32_t position);
    static win::ItemData ItemOf(const Repository* repository) { return reinterpret_cast<win::ItemData>(repository); }
    // The node of the repository a line shows, made when first asked for;
    // nullptr when the line shows none or the node cannot be made.
    static tree::RepositoryNode* LineNode(const win::ListBox& list, int index);
    void Clear() { repositories_.Clear(); }

private:
    static tree::RepositoryNode* NodeOf(Repository& repository);

    StableEntries<Repository> repositories_;
};

}  // namespace search
