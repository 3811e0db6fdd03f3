#include "search/result_records.h"

namespace search {

tree::RepositoryNode* ResultRecords::Keep(std::unique_ptr<tree::RepositoryNode> node) {
    if (!node) return nullptr;
    nodes_.push_back(std::move(node));
    return nodes_.back().get();
}

int ResultRecords::AddLine(win::ListBox& list, std::string_view text, tree::RepositoryNode* node) {
    return list.AddString(text, reinterpret_cast<win::ItemData>(node));
}

tree::RepositoryNode* ResultRecords::LineNode(const win::ListBox& list, int index) {
    const win::ItemData data = list.GetItemData(index);
    if (data == win::ListError || data == 0) return nullptr;
    return reinterpret_cast<tree::RepositoryNode*>(data);
}

void ResultRecords::Release(win::ListBox& list) {
    list.ResetContent();
    nodes_.clear();
}

}  // namespace search
