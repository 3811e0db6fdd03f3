/*
 * Keeps the image files among the host paths given at the start and decides where they go. A lone
 * image goes straight into a drive, while several are kept in one list shared by the functions
 * below. TakeOpenedImages has to fill that list before OfferOpenedImages can announce it, and the
 * images stay there until ClearOpenedImages is called.
 */
#include "archive/opened_images.h"

#include "archive/archive_messages.h"
#include "disk/disk_message_box.h"
#include "platform/dos/dos.h"
#include "platform/dos/drive_table.h"

namespace archive {
namespace {

std::vector<FoundImage>& Waiting() {
    static std::vector<FoundImage> images;
    return images;
}

}  // namespace

std::vector<FoundImage> ImagesOfHostFiles(const std::vector<std::string>& hostPaths) {
    std::vector<FoundImage> images;
    for (const std::string& path : hostPaths) {
        if (path.empty() || path[0] != '/') continue;
        // The check above leaves only paths with a slash, so rfind finds one: "/home/GAMES.IMG"
        // gives "GAMES.IMG".
        const std::string fileName = path.substr(path.rfind('/') + 1);
        if (IsImageFileName(fileName)) images.push_back(FoundImage{"", path, fileName});
    }
    return images;
}

void TakeOpenedImages(const std::vector<std::string>& hostPaths) {
    std::vector<FoundImage> images = ImagesOfHostFiles(hostPaths);
    if (images.size() == 1) {
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            if (dos::GetDriveType(letter) != dos::DriveType::Removable) continue;
            dos::DriveTable::Instance().Insert(letter, images.front().hostPath);
            break;
        }
        return;
    }
    // Replaces whatever was waiting, so the list holds either nothing or at least two images.
    Waiting() = std::move(images);
}

void OfferOpenedImages(win::Window* mainWindow) {
    if (Waiting().size() < 2) return;
    disk::ShowDiskMessage(mainWindow, disk::FillPlaceholder(message::ImagesOpened, std::to_string(Waiting().size())),
                          message::Caption, win::BoxButtons::Ok, win::BoxIcon::Information, disk::Beep::No);
}

const std::vector<FoundImage>& OpenedImages() { return Waiting(); }

void ClearOpenedImages() { Waiting().clear(); }

}  // namespace archive
