#include "tree/library_collection.h"

#include <algorithm>

#include "tree/geometry.h"
#include "tree/list_entry.h"
#include "tree/name_order.h"
#include "tree/repository_list.h"

namespace tree {
namespace {

LibraryCollection*& Current() {
    static LibraryCollection* collection = nullptr;
    return collection;
}

win::Rect LibraryRow(const win::Rect& first, std::size_t index) {
    return first.Offset(0, RowPitch * int(index));
}

}  // namespace

LibraryCollection::~LibraryCollection() { DestroyAll(); }

LibNode* LibraryCollection::Find(std::string_view name) const {
    for (const auto& library : libraries_)
        if (NamesEqual(library->Name(), name)) return library.get();
    return nullptr;
}

LibNode* LibraryCollection::Insert(std::unique_ptr<LibNode> library) {
    if (!library || Find(library->Name())) return nullptr;
    auto place = std::upper_bound(libraries_.begin(), libraries_.end(), library->Name(),
                                  [](const std::string& key, const auto& other) {
                                      return CompareNames(key, other->Name()) < 0;
                                  });
    LibNode* inserted = library.get();
    libraries_.insert(place, std::move(library));
    return inserted;
}

std::unique_ptr<LibNode> LibraryCollection::Remove(const RepositoryNode* library) {
    auto found = std::find_if(libraries_.begin(), libraries_.end(),
                              [library](const auto& own) { return own.get() == library; });
    if (found == libraries_.end()) return nullptr;
    std::unique_ptr<LibNode> taken = std::move(*found);
    libraries_.erase(found);
    return taken;
}

bool LibraryCollection::InsertLibrary(std::unique_ptr<LibNode> library) {
    if (!library || Find(library->Name())) return false;
    RepositoryList* list = TheRepositoryList();
    LibNode* node = library.get();
    if (list) list->AddEntry(store::Level::Library, node, RelaidFirstLibrary);
    Insert(std::move(library));
    if (!list) return true;
    list->Pack();
    if (list->EntryCount() > 0) {
        std::vector<LibNode*> expanded;
        for (const auto& each : libraries_) {
            ListEntry* entry = each->Entry();
            if (!entry || !entry->expanded) continue;
            expanded.push_back(each.get());
            entry->visible = false;
            each->Collapse(false);
        }
        for (std::size_t k = 0; k < libraries_.size(); ++k) {
            ListEntry* entry = libraries_[k]->Entry();
            if (!entry) continue;
            const win::Rect row = LibraryRow(RelaidFirstLibrary, k);
            entry->rect.top = row.top;
            entry->rect.bottom = row.bottom;
            entry->visible = true;
        }
        for (LibNode* each : expanded) each->Expand(true, true);
    }
    list->Window().Invalidate(true);
    return true;
}

void LibraryCollection::LayOutAtStartUp() {
    RepositoryList* list = TheRepositoryList();
    if (!list) return;
    for (std::size_t k = 0; k < libraries_.size(); ++k)
        list->AddEntry(store::Level::Library, libraries_[k].get(), LibraryRow(StartUpFirstLibrary, k));
}

void LibraryCollection::ReleaseWithoutDestroying() {
    for (auto& library : libraries_) (void)library.release();
    libraries_.clear();
}

void LibraryCollection::DestroyAll() {
    while (!libraries_.empty()) {
        std::unique_ptr<LibNode> last = std::move(libraries_.back());
        libraries_.pop_back();
        last.reset();
    }
}

LibraryCollection* TheLibraryCollection() { return Current(); }

LibraryCollection& CreateLibraryCollection() {
    DestroyLibraryCollection();
    Current() = new LibraryCollection;
    return *Current();
}

void DestroyLibraryCollection() {
    LibraryCollection* collection = Current();
    Current() = nullptr;
    delete collection;
}

}  // namespace tree
