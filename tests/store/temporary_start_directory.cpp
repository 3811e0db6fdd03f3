#include "temporary_start_directory.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/dos/drive_table.h"
#include "store/data_files.h"
#include "store/keep_deleted.h"
#include "store/record_registry.h"
#include "store/settings.h"
#include "store/start_directory.h"

namespace store_test {

namespace fs = std::filesystem;

TemporaryStartDirectory::TemporaryStartDirectory() {
    std::string pattern = (fs::temp_directory_path() / "dw-store-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) throw std::runtime_error("mkdtemp failed");
    root_ = buffer.data();
    fs::path drive = root_ / "c";
    startFolder_ = drive / "DISKWRT";
    fs::create_directories(startFolder_);
    fs::path dosdevices = root_ / "dosdevices";
    fs::create_directories(dosdevices);
    fs::create_directory_symlink(drive, dosdevices / "c:");
    dos::DriveTable::UseFolder(dosdevices.string());
    store::SetStartDirectory("C:\\DISKWRT");
}

TemporaryStartDirectory::~TemporaryStartDirectory() {
    store::CloseDataFiles();
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

std::vector<std::uint8_t> TemporaryStartDirectory::ReadHostFile(const std::string& fileName) const {
    std::ifstream in(HostPath(fileName), std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void TemporaryStartDirectory::WriteHostFile(const std::string& fileName, const std::vector<std::uint8_t>& bytes) const {
    std::ofstream out(HostPath(fileName), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void TemporaryStartDirectory::LinkDrive(char letter, const std::filesystem::path& target) const {
    std::string entry = std::string(1, char(letter - 'A' + 'a')) + ":";
    fs::create_symlink(target, root_ / "dosdevices" / entry);
}

bool TemporaryStartDirectory::HostFileExists(const std::string& fileName) const {
    return fs::exists(HostPath(fileName));
}

void TemporaryStartDirectory::ResetStore() {
    store::CloseDataFiles();
    store::RecordRegistry::Instance().RegisterRecordTypes();
    store::SetKeepDeleted(false);
    store::StoredSettings() = store::SettingsRecord::FirstRun("");
    store::WorkingSettings() = store::StoredSettings();
}

}  // namespace store_test
