#include "platform/win/qt/recent_images.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace win::qt {
namespace {

// Longer lines are no paths this list wrote.
constexpr std::size_t MaxLineLength = 4096;
constexpr std::size_t MaxLines = 26 * RecentImages::PerDrive;

}  // namespace

RecentImages::RecentImages(std::string file) : file_(std::move(file)) {
    if (file_.empty()) return;
    std::ifstream in(file_);
    std::string line;
    for (std::size_t count = 0; count < MaxLines && std::getline(in, line); ++count) {
        if (line.size() < 4 || line.size() > MaxLineLength || line[1] != ' ' || line[2] != '/') continue;
        const char letter = line[0];
        if (letter < 'A' || letter > 'Z') continue;
        std::vector<std::string>& list = images_[letter];
        const std::string image = line.substr(2);
        if (list.size() < PerDrive && std::find(list.begin(), list.end(), image) == list.end()) list.push_back(image);
    }
}

std::vector<std::string> RecentImages::Of(char letter) const {
    const auto found = images_.find(letter);
    return found == images_.end() ? std::vector<std::string>{} : found->second;
}

void RecentImages::Add(char letter, const std::string& image) {
    if (letter < 'A' || letter > 'Z' || image.empty() || image[0] != '/' || image.size() > MaxLineLength - 2 ||
        image.find('\n') != std::string::npos)
        return;
    std::vector<std::string>& list = images_[letter];
    std::erase(list, image);
    list.insert(list.begin(), image);
    if (list.size() > PerDrive) list.resize(PerDrive);
    Save();
}

void RecentImages::Save() const {
    if (file_.empty()) return;
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(file_).parent_path(), error);
    // Written aside and renamed over, so that a crash never leaves half a list.
    const std::string part = file_ + ".part";
    {
        std::ofstream out(part, std::ios::trunc);
        for (const auto& [letter, list] : images_) {
            for (const std::string& image : list) out << letter << ' ' << image << '\n';
        }
        if (!out) return;
    }
    std::filesystem::rename(part, file_, error);
}

}  // namespace win::qt
