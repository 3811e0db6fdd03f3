/*
 * Takes the recording of images from the first question to the closing summary. The command gets
 * its images either from the list opened at the start or from a folder search, and both ways end
 * in RecordImageFiles. That function opens the data files, sets up a recorder with the drive
 * letters chosen for this run, and has a watcher link the recording loop to the progress window.
 * The bin's children are shown anew and the result boxes opened only after that window is gone.
 */
#include "archive/record_images_command.h"

#include "archive/archive_messages.h"
#include "archive/opened_images.h"
#include "archive/record_images_dialog.h"
#include "archive/record_progress_dialog.h"
#include "archive/record_run.h"
#include "disk/disk_message_box.h"
#include "disk/disk_messages.h"
#include "platform/dos/dos.h"
#include "platform/win/process.h"
#include "platform/win/resources.h"
#include "store/data_files.h"
#include "tree/repository_list.h"

namespace archive {
namespace {

// The progress window's view of the run: the image next, and whether the
// user pressed Cancel meanwhile.
class ProgressWatcher : public RecordWatcher {
public:
    explicit ProgressWatcher(RecordProgressDialog& dialog) : dialog_(dialog) {}
    // Lets waiting input through before each image, so that a Cancel pressed during the previous
    // one is seen by the return below. Cancel ends the dialog, hence the check that it still
    // exists; its flag can be read either way.
    bool BeforeImage(std::size_t index, std::size_t count, const FoundImage& image) override {
        if (dialog_.Exists()) {
            dialog_.ShowImage(index, count, image.fileName);
            win::DispatchWaitingFor(dialog_);
        }
        return !dialog_.UserCanceled();
    }

private:
    RecordProgressDialog& dialog_;
};

// The main window takes no input while the run goes on.
class DisabledWhileRecording {
public:
    explicit DisabledWhileRecording(win::Window* window) : window_(window) {
        // A window that is already disabled is forgotten here, so the destructor enables only what
        // this constructor disabled.
        if (window_ && window_->Exists() && window_->IsEnabled()) window_->EnableWindow(false);
        else window_ = nullptr;
    }
    ~DisabledWhileRecording() {
        if (window_ && window_->Exists()) window_->EnableWindow(true);
    }
    DisabledWhileRecording(const DisabledWhileRecording&) = delete;
    DisabledWhileRecording& operator=(const DisabledWhileRecording&) = delete;

private:
    win::Window* window_;
};

bool DataFilesOpen() {
    if (store::OpenDataFile(store::DataFile::Volume) == store::FileState::Closed) {
        disk::ShowDiskMessage(nullptr, disk::message::DiskFileNotOpened, disk::message::CaptionError,
                              win::BoxButtons::Ok, win::BoxIcon::Exclamation);
        return false;
    }
    if (store::OpenDataFile(store::DataFile::Files) == store::FileState::Closed) {
        disk::ShowDiskMessage(nullptr, disk::message::CannotOpenFiles, disk::message::CaptionError,
                              win::BoxButtons::Ok, win::BoxIcon::Exclamation);
        return false;
    }
    return true;
}

void ShowNewChildren(win::Window* mainWindow, tree::RepositoryNode& bin) {
    if (tree::RepositoryList* list = tree::TheRepositoryList()) list->Pack();
    if (bin.Entry() && bin.Entry()->expanded) bin.Collapse(true);
    bin.Expand(true, true);
    if (mainWindow) mainWindow->Invalidate(true);
}

}  // namespace

RecordChoices ChoicesForRun(bool nameFromFileName, bool labelMissing) {
    RecordChoices choices;
    choices.nameFromFileName = nameFromFileName;
    choices.labelMissing = labelMissing;
    // Goes down from Y to D and stops at the first unused letter: with Y in use and X free, the
    // images are read under X. A, B and C are not tried.
    for (char letter = 'Y'; letter > 'C'; --letter) {
        if (dos::GetDriveType(letter) == dos::DriveType::None) {
            choices.readingDrive = letter;
            break;
        }
    }
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if (dos::GetDriveType(letter) == dos::DriveType::Removable) {
            choices.recordedDrive = letter;
            break;
        }
    }
    return choices;
}

void RecordImageFiles(win::Window* mainWindow, tree::RepositoryNode& bin, const std::vector<FoundImage>& images,
                      bool nameFromFileName, bool labelMissing) {
    if (!DataFilesOpen()) return;
    ImageRecorder recorder(bin, ChoicesForRun(nameFromFileName, labelMissing));
    RecordRunResult run;
    {
        // Declared before the progress dialog and so destroyed after it: the main window takes
        // input again only once the progress window is gone.
        const DisabledWhileRecording disabled(mainWindow);
        RecordProgressDialog progress(mainWindow);
        progress.Create();
        ProgressWatcher watcher(progress);
        run = RecordImageList(images, recorder, &watcher);
        if (progress.Exists()) progress.Destroy();
    }
    ShowNewChildren(mainWindow, bin);
    // A write failure gets a box of its own, and the summary still follows, since it also counts
    // the images recorded before the failure.
    if (run.writeFailed) {
        disk::ShowDiskMessage(nullptr, disk::message::CannotWriteFiles, disk::message::CaptionError,
                              win::BoxButtons::Ok, win::BoxIcon::Exclamation);
    }
    win::MessageBox(mainWindow, run.summary.Text(), win::LoadString(message::Caption), win::BoxButtons::Ok,
                    win::BoxIcon::Information);
}

void RunRecordImagesCommand(win::Window* mainWindow, tree::RepositoryNode& bin) {
    if (!OpenedImages().empty()) {
        const std::string question =
            disk::FillPlaceholder(message::RecordOpenedImages, std::to_string(OpenedImages().size()));
        // An answer other than Yes leaves the images waiting and goes on to the folder dialog, so
        // the question comes again with the next command.
        if (disk::ShowDiskMessage(mainWindow, question, message::Caption, win::BoxButtons::YesNo,
                                  win::BoxIcon::Question, disk::Beep::No) == win::ButtonChoice::Yes) {
            // A copy is needed because OpenedImages returns a reference to the very list that the
            // next line empties.
            const std::vector<FoundImage> images = OpenedImages();
            ClearOpenedImages();
            RecordImageFiles(mainWindow, bin, images, false);
            return;
        }
    }
    // Static because the dialog writes its entries back through a reference: those last accepted
    // are still here at the next command.
    static RecordRequest request;
    RecordImagesDialog dialog(mainWindow, bin, request);
    if (dialog.Execute() != win::IdOk) return;
    const std::vector<FoundImage> images = FindImages(request.folder, request.withSubfolders);
    if (images.empty()) {
        disk::ShowDiskMessage(mainWindow, disk::FillPlaceholder(message::NoImagesIn, request.folder),
                              message::Caption, win::BoxButtons::Ok, win::BoxIcon::Information);
        return;
    }
    RecordImageFiles(mainWindow, bin, images, request.nameFromFileName, request.labelMissing);
}

}  // namespace archive
