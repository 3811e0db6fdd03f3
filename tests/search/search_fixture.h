#pragma once
// What the search dialogs' tests share: the program's resources, a start
// directory with the search catalogue (search_catalogue.h) in its five data
// files, and a scripted run with the main window, the repository list and
// the libraries loaded as start-up loads them.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "platform/win/list_box.h"
#include "temporary_start_directory.h"

namespace search_test {

// The program's main window, except that closing it (the end of a script)
// only destroys it instead of shutting the program down.
class TestMainWindow : public app::MainWindow {
public:
    void Close() override { Destroy(); }
};

class SearchTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs `program` in a scripted session with the main window up; returns
    // the exit code and keeps the transcript. Dialogs still open afterwards
    // are closed.
    int Run(const std::string& script, const std::function<void(TestMainWindow&)>& program);

    // The texts of a list's lines, in list order.
    static std::vector<std::string> Texts(const win::ListBox& list);
    // The transcript's message boxes ("box ..." lines).
    std::vector<std::string> Boxes() const;
    // Every data file's bytes, to show that a search changes none.
    std::vector<std::vector<std::uint8_t>> DataFileBytes() const;

    std::unique_ptr<store_test::TemporaryStartDirectory> start_;
    std::vector<std::string> transcript_;
};

}  // namespace search_test
