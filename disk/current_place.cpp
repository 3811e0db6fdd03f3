#include "disk/current_place.h"

#include <cctype>

#include "platform/dos/dos.h"

namespace disk {
namespace {

std::string RootedDirectory(char drive, const std::string& directory) {
    return std::string(1, drive) + ":\\" + directory;
}

}  // namespace

CurrentPlace::CurrentPlace(char otherDrive) {
    drive_ = dos::GetCurrentDrive();
    if (dos::GetCurrentDirectory(drive_, directory_) != dos::error::None) directory_.clear();
    otherDrive_ = char(std::toupper(static_cast<unsigned char>(otherDrive)));
    if (otherDrive_ == drive_) otherDrive_ = 0;
    if (otherDrive_ != 0 && dos::GetCurrentDirectory(otherDrive_, otherDirectory_) != dos::error::None) {
        otherDrive_ = 0;
    }
}

void CurrentPlace::Restore() const {
    if (otherDrive_ != 0) dos::ChangeDirectory(RootedDirectory(otherDrive_, otherDirectory_));
    dos::ChangeDirectory(RootedDirectory(drive_, directory_));
    dos::SetCurrentDrive(drive_);
}

}  // namespace disk
