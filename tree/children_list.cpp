#include "tree/children_list.h"

#include <algorithm>
#include <iterator>

#include "tree/name_order.h"
#include "tree/repository_node.h"

namespace tree {

ChildrenList::~ChildrenList() { DestroyAll(); }

bool ChildrenList::Contains(const RepositoryNode* node) const {
    return std::any_of(nodes_.begin(), nodes_.end(), [node](const auto& child) { return child.get() == node; });
}

RepositoryNode* ChildrenList::Insert(std::unique_ptr<RepositoryNode> node) {
    if (!node) return nullptr;
    const std::string& name = node->Name();
    if (equalNames_ == EqualNames::Refused &&
        std::any_of(nodes_.begin(), nodes_.end(), [&name](const auto& child) { return NamesEqual(child->Name(), name); }))
        return nullptr;
    auto place = std::upper_bound(nodes_.begin(), nodes_.end(), name, [](const std::string& key, const auto& child) {
        return CompareNames(key, child->Name()) < 0;
    });
    RepositoryNode* inserted = node.get();
    nodes_.insert(place, std::move(node));
    return inserted;
}

void ChildrenList::InsertAll(std::vector<std::unique_ptr<RepositoryNode>> nodes) {
    std::erase(nodes, nullptr);
    if (equalNames_ == EqualNames::Refused) {
        for (auto& node : nodes) Insert(std::move(node));
        return;
    }
    const auto before = [](const auto& a, const auto& b) { return CompareNames(a->Name(), b->Name()) < 0; };
    // Stable, and the list's own before the new ones of an equal name.
    std::stable_sort(nodes.begin(), nodes.end(), before);
    std::vector<std::unique_ptr<RepositoryNode>> merged;
    merged.reserve(nodes_.size() + nodes.size());
    std::merge(std::make_move_iterator(nodes_.begin()), std::make_move_iterator(nodes_.end()),
               std::make_move_iterator(nodes.begin()), std::make_move_iterator(nodes.end()),
               std::back_inserter(merged), before);
    nodes_ = std::move(merged);
}

std::unique_ptr<RepositoryNode> ChildrenList::Remove(const RepositoryNode* node) {
    auto found = std::find_if(nodes_.begin(), nodes_.end(), [node](const auto& child) { return child.get() == node; });
    if (found == nodes_.end()) return nullptr;
    std::unique_ptr<RepositoryNode> taken = std::move(*found);
    nodes_.erase(found);
    return taken;
}

std::unique_ptr<RepositoryNode> ChildrenList::RemoveByPosition(std::int32_t position) {
    auto found = std::find_if(nodes_.begin(), nodes_.end(),
                              [position](const auto& child) { return child->Position() == position; });
    if (found == nodes_.end()) return nullptr;
    std::unique_ptr<RepositoryNode> taken = std::move(*found);
    nodes_.erase(found);
    return taken;
}

void ChildrenList::DestroyAll() {
    // Each child is out of the list before it is destroyed, so that its
    // destructor never finds itself among its parent's children.
    while (!nodes_.empty()) {
        std::unique_ptr<RepositoryNode> last = std::move(nodes_.back());
        nodes_.pop_back();
        last.reset();
    }
}

}  // namespace tree
