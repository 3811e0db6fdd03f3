#pragma once
// Record Images: every floppy image of a folder recorded as a disk of one
// bin (image_recorder.h), with the progress shown and Cancel offered while
// the images are read, and one box at the end that sums up what was
// recorded and what was skipped, and why. The per-file dialogs and boxes of
// New Disk are not asked: the summary answers for every image.

#include <vector>

#include "archive/image_folder.h"
#include "archive/image_recorder.h"
#include "platform/win/window.h"
#include "tree/repository_node.h"

namespace archive {

// Asks for the folder (RecordImagesDialog) and records its images into `bin`.
void RunRecordImagesCommand(win::Window* mainWindow, tree::RepositoryNode& bin);

// Records the given images into `bin` as the command does once its dialog
// has ended (images opened with the program or dropped onto a bin).
void RecordImageFiles(win::Window* mainWindow, tree::RepositoryNode& bin, const std::vector<FoundImage>& images,
                      bool nameFromFileName, bool labelMissing = false);

// The choices for a run now: the reading drive is the last letter below Z
// that no drive uses, the recorded drive the first removable one (A).
RecordChoices ChoicesForRun(bool nameFromFileName, bool labelMissing = false);

}  // namespace archive
