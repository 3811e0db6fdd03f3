// Which lines of a View Disk list a command works on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diskview/file_list_line.h"
#include "diskview/selection_builder.h"

namespace {

using win::ListBox;

// A list described line by line: "D" a directory line, "F" a file line,
// a following "*" marks the line selected.
struct Listing {
    std::vector<store::FileRecord> records;
    ListBox::LineList lines;

    explicit Listing(const std::vector<std::string>& shape) {
        records.resize(shape.size());
        for (std::size_t i = 0; i < shape.size(); ++i) {
            ListBox::Line line;
            line.selected = shape[i].size() > 1 && shape[i][1] == '*';
            if (shape[i][0] == 'D') {
                line.text = " :\\DIR" + std::to_string(i) + "\t\t\t<DIR>";
                line.data = diskview::DirectoryLineValue;
            } else {
                line.text = "     F" + std::to_string(i) + "\t1\t1980/01/01 00:00:00 ....   \t";
                line.data = diskview::FileLineValue(&records[i]);
            }
            lines.push_back(line);
        }
    }
};

std::vector<std::uint16_t> FileLines(const diskview::FileSelection& files) {
    std::vector<std::uint16_t> numbers;
    for (const auto& item : files.Items()) numbers.push_back(item.line);
    return numbers;
}

std::vector<std::uint16_t> DirectoryLines(const diskview::DirectorySelection& directories) {
    std::vector<std::uint16_t> numbers;
    for (const auto& item : directories.Items()) numbers.push_back(item.line);
    return numbers;
}

TEST(SelectionBuilder, Cases) {
    struct Case {
        const char* what;
        std::vector<std::string> shape;
        std::vector<std::uint16_t> files;
        std::vector<std::uint16_t> directories;
    };
    const Case cases[] = {
        {"single files", {"D", "F*", "F", "F*"}, {1, 3}, {}},
        {"a directory takes its files, selected or not", {"D*", "F", "F*", "D", "F"}, {1, 2}, {0}},
        {"a subdirectory's files only with its own line",
         {"D", "D*", "F", "F", "D", "F", "F*"}, {2, 3, 6}, {1}},
        {"a selected directory line starts the next run", {"D*", "F", "D*", "F", "D", "F"}, {1, 3}, {0, 2}},
        {"an empty directory adds only itself", {"D*", "D", "F"}, {}, {0}},
        {"a file selected inside a run joins once", {"D*", "F*"}, {1}, {0}},
    };
    for (const Case& c : cases) {
        Listing listing(c.shape);
        diskview::FileSelection files;
        diskview::DirectorySelection directories;
        EXPECT_TRUE(diskview::BuildSelections(listing.lines, files, directories)) << c.what;
        EXPECT_EQ(FileLines(files), c.files) << c.what;
        EXPECT_EQ(DirectoryLines(directories), c.directories) << c.what;
        for (const auto& item : files.Items()) EXPECT_EQ(item.record, &listing.records[item.line]) << c.what;
    }
}

TEST(SelectionBuilder, NothingSelectedAddsNothing) {
    Listing listing({"D", "F", "F"});
    diskview::FileSelection files;
    diskview::DirectorySelection directories;
    EXPECT_FALSE(diskview::BuildSelections(listing.lines, files, directories));
    EXPECT_TRUE(files.IsEmpty());
    EXPECT_TRUE(directories.IsEmpty());
}

TEST(SelectionBuilder, DirectoryItemKeepsThePathUpToTheFirstTab) {
    ListBox::LineList lines(1);
    lines[0].text = " :\\GAMES\\SAVE\t\t\t<DIR>";
    lines[0].data = diskview::DirectoryLineValue;
    lines[0].selected = true;
    diskview::FileSelection files;
    diskview::DirectorySelection directories;
    ASSERT_TRUE(diskview::BuildSelections(lines, files, directories));
    ASSERT_EQ(directories.Count(), 1u);
    EXPECT_EQ(directories.Items()[0].path, " :\\GAMES\\SAVE");

    // A path longer than the field is cut to it.
    directories.Clear();
    lines[0].text = " :\\" + std::string(90, 'A') + "\t\t\t<DIR>";
    ASSERT_TRUE(diskview::BuildSelections(lines, files, directories));
    EXPECT_EQ(directories.Items()[0].path.size(), diskview::DirectorySelection::PathLimit);
}

}  // namespace
