#include "platform/print/pdf_path.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace printing {
namespace {

// The length of the UTF-8 sequence at `at` and its character, or 0 where
// the bytes there are no such sequence.
std::size_t Utf8Sequence(const std::string& text, std::size_t at, char32_t& character) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    if (first < 0x80) {
        character = first;
        return 1;
    }
    const std::size_t length = first >= 0xF0 && first < 0xF5 ? 4 : first >= 0xE0 ? 3 : first >= 0xC2 ? 2 : 0;
    if (length == 0 || first >= 0xF5 || at + length > text.size()) return 0;
    character = first & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
        character = (character << 6) | (byte(at + i) & 0x3F);
    }
    static constexpr char32_t Least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (character < Least[length] || character > 0x10FFFF || (character >= 0xD800 && character < 0xE000)) return 0;
    return length;
}

bool IsUtf8(const std::string& text) {
    char32_t character = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8Sequence(text, at, character);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

}  // namespace

std::string PathAsDialogText(const std::string& hostPath) {
    std::string text;
    char32_t character = 0;
    for (std::size_t at = 0; at < hostPath.size();) {
        const std::size_t length = Utf8Sequence(hostPath, at, character);
        if (length == 0 || character > 0xFF) return hostPath;
        text += static_cast<char>(character);
        at += length;
    }
    return text;
}

std::string HostPathOfDialogText(const std::string& text) {
    // A text that is UTF-8 already is a path shown as its bytes.
    if (IsUtf8(text)) return text;
    std::string path;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            path += c;
        } else {
            path += static_cast<char>(0xC0 | (byte >> 6));
            path += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return path;
}

PdfPathCheck CheckPdfPath(const std::string& hostPath) {
    const std::filesystem::path path(hostPath);
    std::string name = path.filename().string();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name.size() <= 4 || !name.ends_with(".pdf")) return PdfPathCheck::NotPdf;
    struct stat status {};
    if (lstat(hostPath.c_str(), &status) == 0)
        return S_ISREG(status.st_mode) ? PdfPathCheck::ExistingFile : PdfPathCheck::NotAFile;
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    if (stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) return PdfPathCheck::NoFolder;
    return PdfPathCheck::New;
}

}  // namespace printing
