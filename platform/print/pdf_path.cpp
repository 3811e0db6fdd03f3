#include "platform/print/pdf_path.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace printing {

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
