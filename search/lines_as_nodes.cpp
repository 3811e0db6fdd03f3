/*
 * Swaps a list's item values for node pointers on construction and puts them back on destruction.
 */
#include "search/lines_as_nodes.h"

namespace search {

LinesAsNodes::LinesAsNodes(win::ListBox& list, LineNodeOf lineNode) : list_(list) {
    entries_.reserve(std::size_t(list.Count()));
    for (int index = 0; index < list.Count(); ++index) {
        // Saved before the overwrite; lineNode still needs the entry in place.
        entries_.push_back(list.GetItemData(index));
        list.SetItemData(index, reinterpret_cast<win::ItemData>(lineNode(list, index)));
    }
}

LinesAsNodes::~LinesAsNodes() {
    for (std::size_t index = 0; index < entries_.size(); ++index) list_.SetItemData(int(index), entries_[index]);
}

}  // namespace search
