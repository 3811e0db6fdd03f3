#pragma once
// LibraryCollection: every library node, in name order (compared without
// regard to case; equal names are not admitted). It owns the libraries; one
// collection lives from start-up to shutdown (TheLibraryCollection).

#include <cstddef>
#include <memory>
#include <vector>

#include "tree/lib_node.h"

namespace tree {

class LibraryCollection {
public:
    LibraryCollection() = default;
    ~LibraryCollection();
    LibraryCollection(const LibraryCollection&) = delete;
    LibraryCollection& operator=(const LibraryCollection&) = delete;

    std::size_t Count() const { return libraries_.size(); }
    LibNode& At(std::size_t index) const { return *libraries_[index]; }
    // The library of that name (ignoring case), nullptr when none.
    LibNode* Find(std::string_view name) const;

    // Takes the library at its place in name order. A library whose name is
    // already there (ignoring case) is destroyed and nullptr returned.
    LibNode* Insert(std::unique_ptr<LibNode> library);
    // Takes the library out and hands it back (nullptr when it is not here).
    std::unique_ptr<LibNode> Remove(const RepositoryNode* library);

    // A new library (the New Library dialog): its entry is made and the
    // library joins the collection; then every library is laid out again
    // from the top (row 1), the expanded ones collapsed and expanded again,
    // and the main window repainted. False (the node destroyed, nothing
    // shown) when a library of that name is already there.
    bool InsertLibrary(std::unique_ptr<LibNode> library);
    // The start-up layout: every library gets an entry, the first at
    // (10, 9, 35, 34), each next one a row lower.
    void LayOutAtStartUp();

    // Shutdown: the collection is emptied without destroying its libraries
    // (their records were written when they changed).
    void ReleaseWithoutDestroying();
    // Destroys every library (tests, and a new start in-process).
    void DestroyAll();

private:
    std::vector<std::unique_ptr<LibNode>> libraries_;
};

// The collection of the program; nullptr before start-up made it.
LibraryCollection* TheLibraryCollection();
LibraryCollection& CreateLibraryCollection();
// Destroys the collection and its libraries.
void DestroyLibraryCollection();

}  // namespace tree
