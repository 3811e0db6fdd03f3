#include "floppy_pair_fixture.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "app/main_window.h"
#include "app/scripted_services.h"
#include "diskview/view_disk_dialog.h"
#include "platform/dos/drive_table.h"
#include "platform/shell/program_start.h"
#include "platform/win/process.h"
#include "platform/win/script/script_backend.h"
#include "shared/client_area.h"
#include "shared/removable_drive_map.h"
#include "tests/support/floppy_formats.h"
#include "tests/support/mtools_image.h"
#include "tree/pending_move.h"

namespace diskview_test {
namespace {

// The main window of the runs: a right click hands the disk to the pending
// job, and closing it at the end of the script ends the loop only.
class DropArea : public shared::ClientArea {
public:
    explicit DropArea(disk::DiskNode*& target) : target_(target) {}
    void Paint(win::DeviceContext&, const win::Rect&) override {}
    void VerticalScroll(win::ScrollRequest, int) override {}
    void KeyDown(win::Key, std::uint8_t, win::Modifiers) override {}
    void LeftButtonDown(win::Point, win::KeyState) override {}
    void RightButtonDown(win::Point, win::KeyState) override {
        if (target_) tree::HandDestinationToFileJob(*target_);
    }
    void LeftDoubleClick(win::Point, win::KeyState) override {}

private:
    disk::DiskNode*& target_;
};

class TestMainWindow : public app::MainWindow {
public:
    void Close() override { Destroy(); }
};

void MakeImage(const std::string& path, const std::string& label) {
    std::string error;
    ASSERT_TRUE(dw::test::MakeFloppyImage(path, dw::test::FloppyFormatNamed("1.44M"), label, &error)) << error;
}

}  // namespace

void FloppyPairTest::SetUp() {
    ViewDiskTest::SetUp();
    if (HasFatalFailure()) return;
    lettersImage_ = (start_->ScratchFolder() / "letters.img").string();
    archiveImage_ = (start_->ScratchFolder() / "archive.img").string();
    MakeImage(lettersImage_, "LETTERS");
    MakeImage(archiveImage_, "ARCHIVE");
    if (HasFatalFailure()) return;
    dw::test::MtoolsImage letters(lettersImage_);
    ASSERT_TRUE(letters.WriteFile("\\README.TXT", "What this disk holds\r\n", 738000000));
    ASSERT_TRUE(letters.MakeDirectory("\\LETTERS"));
    ASSERT_TRUE(letters.WriteFile("\\LETTERS\\AUNT.TXT", std::string(2345, 'a'), 738100000));
    ASSERT_TRUE(letters.WriteFile("\\LETTERS\\BANK.TXT", std::string(812, 'b'), 738200000));
    ASSERT_TRUE(letters.SetAttributes("\\LETTERS\\BANK.TXT", "+r"));
    dw::test::MtoolsImage archive(archiveImage_);
    ASSERT_TRUE(archive.MakeDirectory("\\OLD"));
    ASSERT_TRUE(archive.WriteFile("\\OLD\\KEEP.TXT", "keep me", 738300000));
    start_->LinkDrive('A', lettersImage_);
    start_->LinkDrive('B', archiveImage_);
    shared::SetRemovableDriveMap(shared::BuildRemovableDriveMap());
    app::InstallScriptedServices();

    letters_ = MakeDisk("Letters", store::colour::Blue, store::disk_size::ThreeAndAHalfInch, {});
    archive_ = MakeDisk("Archive", store::colour::Black, store::disk_size::ThreeAndAHalfInch, {});
    archive_->SetLabel("ARCHIVE");
    archive_->WriteBack();
    letters_->Update("A");
    archive_->Update("B");
    ASSERT_EQ(letters_->Files()->size(), 3u);
    ASSERT_EQ(archive_->Files()->size(), 1u);
    dropTarget_ = archive_.get();
    lettersBefore_ = FilesOn(lettersImage_);
    archiveBefore_ = FilesOn(archiveImage_);
}

void FloppyPairTest::TearDown() {
    if (letters_) diskview::CloseViewDiskDialogs(*letters_);
    if (archive_) diskview::CloseViewDiskDialogs(*archive_);
    tree::ClearPendingMoves();
    win::script::SetDriveHandlers(nullptr, nullptr);
    shell::InstallProgramLauncher(nullptr);
    shared::SetRemovableDriveMap(std::string(26, shared::NotRemovable));
    letters_.reset();
    archive_.reset();
    ViewDiskTest::TearDown();
}

int FloppyPairTest::Run(const std::string& script, const std::function<void()>& program,
                        const std::function<void()>& afterLoop) {
    win::script::ScriptSession session(script);
    const int code = session.Run([&] {
        TestMainWindow mainWindow;
        ASSERT_TRUE(mainWindow.CreateMainWindow());
        mainWindow.SetClientArea(std::make_unique<DropArea>(dropTarget_));
        if (program) {
            program();
        } else {
            ASSERT_NE(diskview::OpenViewDiskDialog(*letters_), nullptr);
        }
        if (::testing::Test::HasFatalFailure()) return;
        win::RunMessageLoop(mainWindow);
        if (afterLoop) afterLoop();
        diskview::CloseViewDiskDialogs(*letters_);
        diskview::CloseViewDiskDialogs(*archive_);
    });
    transcript_ = session.Transcript();
    return code;
}

std::map<std::string, std::string> FloppyPairTest::FilesOn(const std::string& image) {
    dw::test::MtoolsImage tool(image);
    auto files = tool.ReadAllFiles();
    EXPECT_TRUE(files.has_value()) << tool.LastError();
    return files.value_or(std::map<std::string, std::string>{});
}

std::string FloppyPairTest::MakeDecoy() {
    const std::string decoy = (start_->ScratchFolder() / "decoy.img").string();
    std::filesystem::copy_file(lettersImage_, decoy);
    dw::test::MtoolsImage tool(decoy);
    EXPECT_TRUE(tool.SetLabel("DECOY")) << tool.LastError();
    EXPECT_TRUE(tool.WriteFile("\\DECOY.TXT", "not of Letters")) << tool.LastError();
    return decoy;
}

void FloppyPairTest::ExpectClean(const std::string& image) {
    const dw::test::FsckReport fsck = dw::test::CheckImage(image);
    EXPECT_TRUE(fsck.clean) << image << "\n" << fsck.text;
}

void FloppyPairTest::ExpectCatalogueMatches(const disk::DiskNode& disk, const std::string& image) {
    std::vector<std::string> onFloppy;
    for (const auto& [path, content] : FilesOn(image)) onFloppy.push_back(path);
    std::vector<std::string> recorded;
    ASSERT_NE(disk.Files(), nullptr);
    for (const store::FileRecord& record : *disk.Files()) {
        std::string path = record.directory.substr(2);
        if (path.size() > 1) path += '\\';
        recorded.push_back(path + record.name);
    }
    std::sort(onFloppy.begin(), onFloppy.end());
    std::sort(recorded.begin(), recorded.end());
    EXPECT_EQ(recorded, onFloppy) << disk.Name();

    std::vector<std::string> inMemory, onFile;
    for (const disk::DiskNode* node : {letters_.get(), archive_.get()}) {
        for (const store::FileRecord& record : *node->Files()) {
            inMemory.push_back(std::to_string(record.diskId) + record.directory + "|" + record.name);
        }
    }
    for (const store::FileRecord& record : FileRecordsOnFile()) {
        if (record.status == store::RecordStatus::Active) {
            onFile.push_back(std::to_string(record.diskId) + record.directory + "|" + record.name);
        }
    }
    std::sort(inMemory.begin(), inMemory.end());
    std::sort(onFile.begin(), onFile.end());
    EXPECT_EQ(onFile, inMemory);
}

std::vector<std::string> BoxTexts(const std::string& transcript) {
    std::vector<std::string> boxes;
    std::istringstream lines(transcript);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("box ")) boxes.push_back(line);
    }
    return boxes;
}

}  // namespace diskview_test
