#pragma once
// Floppy images the desktop handed to the program at its start ("Open with
// Diskwright" on one or several image files): one goes into drive A:,
// several wait for Record Images, which then offers to record them into the
// bin selected instead of a folder.

#include <string>
#include <vector>

#include "archive/image_folder.h"
#include "platform/win/window.h"

namespace archive {

// The images among files of the host (absolute paths with an image
// extension), in the order given.
std::vector<FoundImage> ImagesOfHostFiles(const std::vector<std::string>& hostPaths);

// Takes the host paths of the start's arguments: one image is put into the
// first removable drive (A:) at once; several are kept for Record Images.
// Names without an image extension are left out.
void TakeOpenedImages(const std::vector<std::string>& hostPaths);

// Once the main window is up: with several images waiting, tells the user
// how to record them.
void OfferOpenedImages(win::Window* mainWindow);

// The images waiting, and their end once recorded.
const std::vector<FoundImage>& OpenedImages();
void ClearOpenedImages();

}  // namespace archive
