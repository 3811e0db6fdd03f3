#pragma once
// What the repository dialogs' tests share: the program's resources, a start
// directory C:\DISKWRT with the five catalogue files open, first-run
// settings, and a scripted run with the main window, the repository list and
// the library collection made as start-up makes them.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "store/data_files.h"
#include "store/keep_deleted.h"
#include "store/record_reading.h"
#include "temporary_start_directory.h"
#include "tree/lib_node.h"

namespace tree {
class BoxNode;
class BinNode;
}  // namespace tree

namespace repodlg::testing {

// The program's main window, except that closing it (the end of a script)
// only destroys it instead of shutting the program down.
class TestMainWindow : public app::MainWindow {
public:
    void Close() override { Destroy(); }
};

class RepositoryDialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs `program` in a scripted session with the main window, the
    // repository list and the library collection up; returns the exit code
    // and keeps the transcript. Views still open afterwards are closed.
    int Run(const std::string& script, const std::function<void(TestMainWindow&)>& program);

    // Every record a data file yields now.
    template <class Record>
    std::vector<Record> Records(store::DataFile file) {
        return store::ReadAllRecords<Record>(store::GetDataFile(file));
    }
    // Deleted ones too.
    template <class Record>
    std::vector<Record> AllRecords(store::DataFile file) {
        store::SetKeepDeleted(true);
        std::vector<Record> records = Records<Record>(file);
        store::SetKeepDeleted(false);
        return records;
    }

    // Inside Run: a library made as the New Library dialog makes it.
    tree::LibNode& MakeLibrary(const std::string& name, std::uint8_t colour = 0);
    // Inside Run: a box or bin made as the New dialogs make them, shown below
    // its parent only when the parent is expanded again.
    tree::BoxNode& MakeBox(tree::LibNode& library, const std::string& name);
    tree::BinNode& MakeBin(tree::BoxNode& box, const std::string& name);

    // Names of a node's children, in list order.
    static std::vector<std::string> ChildNames(const tree::RepositoryNode& node);

    std::unique_ptr<store_test::TemporaryStartDirectory> start_;
    std::vector<std::string> transcript_;
};

}  // namespace repodlg::testing
