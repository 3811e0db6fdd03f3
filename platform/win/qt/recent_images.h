#pragma once
// The drive bay's memory of the images each drive held lately, newest
// first, a few per drive, kept in a small text file ("A /path/to/image.img"
// a line) so that it lasts from one start to the next. A file that is
// missing or damaged gives an empty or shorter list, never an error.
// Free of Qt.

#include <map>
#include <string>
#include <vector>

namespace win::qt {

class RecentImages {
public:
    static constexpr std::size_t PerDrive = 5;

    // Reads the list from `file` ("" keeps it in memory only).
    explicit RecentImages(std::string file = {});

    // The images drive `letter` held, newest first.
    std::vector<std::string> Of(char letter) const;
    // Notes that the drive now holds `image` and writes the file.
    void Add(char letter, const std::string& image);

private:
    void Save() const;

    std::string file_;
    std::map<char, std::vector<std::string>> images_;
};

}  // namespace win::qt
