#pragma once
// A fresh start directory with the five catalogue files open, the program's
// resources, and a main window with its RepositoryList and LibraryCollection
// for every test; helpers that find nodes and entries by name.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "catalogue_builder.h"
#include "app/main_window.h"
#include "platform/win/recording_device_context.h"
#include "temporary_start_directory.h"
#include "tree/list_entry.h"
#include "tree/repository_node.h"

namespace tree {
class RepositoryList;
class LibraryCollection;
}  // namespace tree

namespace tree_test {

class TreeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the program's main window (maximized, with its menu, scroll bar
    // and accelerators) with the list as its client area, the collection, and
    // loads the libraries from DWLIB.DAT. Run it inside a scripted session
    // when the test answers message boxes.
    void OpenMainWindow();
    // Runs `program` under the script; returns the transcript. The session
    // must end with exit code 0.
    std::string RunScripted(const std::string& script, const std::function<void()>& program);
    // Opens the main window and runs its message loop under the script: the
    // script's clicks, keys and commands reach the list and the dispatch.
    // The run ends as the program does, through Shutdown (the data files
    // are closed then: ReopenDataFiles before reading them).
    std::string RunMainWindow(const std::string& script);
    void ReopenDataFiles();

    tree::RepositoryList& List() const;
    tree::LibraryCollection& Libraries() const;
    // The node shown or loaded with that name (searched through every loaded
    // level); fails the test when there is none.
    tree::RepositoryNode& Node(const std::string& name) const;
    tree::RepositoryNode* FindNode(const std::string& name) const;
    // The entry rectangle of the node of that name.
    win::Rect RectOf(const std::string& name) const;
    // The names of the shown entries from top to bottom, each indented by
    // two blanks per level below the libraries.
    std::string Layout() const;
    // Paints the whole client area into a recording context.
    std::vector<std::string> PaintCalls() const;
    // A point inside the entry of the node (screen coordinates).
    win::Point PointOn(const std::string& name) const;

    std::unique_ptr<store_test::TemporaryStartDirectory> start_;
    CatalogueBuilder catalogue_;
    std::unique_ptr<app::MainWindow> window_;
};

}  // namespace tree_test
