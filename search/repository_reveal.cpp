#include "search/repository_reveal.h"

#include "tree/list_entry.h"
#include "tree/repository_list.h"
#include "tree/repository_node.h"

namespace search {
namespace {

void ExpandShown(store::Level level, std::int32_t identifier) {
    if (identifier == tree::NoIdentifier) return;
    if (tree::ListEntry* entry = FindShownEntry(level, identifier)) entry->node->Expand(true, false);
}

}  // namespace

tree::ListEntry* FindShownEntry(store::Level level, std::int32_t identifier) {
    tree::RepositoryList* list = tree::TheRepositoryList();
    if (!list) return nullptr;
    for (tree::ListEntry* entry : list->Entries())
        if (entry->level == level && entry->node && entry->node->Identifier() == identifier) return entry;
    return nullptr;
}

bool RevealAndView(const tree::RepositoryNode& found, win::Window* caller) {
    const store::Level level = found.Level();
    for (store::Level ancestor : {store::Level::Library, store::Level::Box, store::Level::Bin}) {
        if (ancestor >= level) break;
        ExpandShown(ancestor, found.OwnerId(ancestor));
    }
    tree::ListEntry* entry = FindShownEntry(level, found.Identifier());
    if (!entry) return false;
    entry->node->View(caller);
    return true;
}

}  // namespace search
