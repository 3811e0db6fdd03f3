// Update in a View Disk dialog: the floppy in the chosen drive is asked
// for, checked and read again, and the list shows what is on it now.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diskview/view_disk_dialog.h"
#include "diskview/view_disk_registry.h"
#include "platform/dos/drive_table.h"
#include "platform/win/process.h"
#include "platform/win/script/script_session.h"
#include "shared/removable_drive_map.h"
#include "tests/support/floppy_formats.h"
#include "tests/support/mtools_image.h"
#include "view_disk_fixture.h"

namespace diskview_test {
namespace {

using diskview::ViewDiskDlg;
namespace control = diskview::control;

class ViewDiskUpdateTest : public ViewDiskTest {
protected:
    void SetUp() override {
        ViewDiskTest::SetUp();
        if (HasFatalFailure()) return;
        image_ = (start_->ScratchFolder() / "letters.img").string();
        std::string error;
        ASSERT_TRUE(dw::test::MakeFloppyImage(image_, dw::test::FloppyFormatNamed("720K"), "LETTERS", &error))
            << error;
        dw::test::MtoolsImage floppy(image_);
        ASSERT_TRUE(floppy.MakeDirectory("\\DOCS"));
        ASSERT_TRUE(floppy.WriteFile("\\AUTOEXEC.BAT", std::string(400, 'x'), 738000000));
        ASSERT_TRUE(floppy.WriteFile("\\DOCS\\NEW.TXT", "new", 738100000));
        start_->LinkDrive('A', image_);
        start_->LinkDrive('B', dos::EmptyDriveTarget);
        shared::SetRemovableDriveMap(shared::BuildRemovableDriveMap());
    }
    void TearDown() override {
        shared::SetRemovableDriveMap(std::string(26, shared::NotRemovable));
        ViewDiskTest::TearDown();
    }

    std::string image_;
};

TEST_F(ViewDiskUpdateTest, UpdateReadsTheFloppyAgainAndShowsIt) {
    // The catalogue still knows AUTOEXEC.BAT with a comment and a file that
    // has gone from the floppy.
    auto disk = MakeDisk("Letters", store::colour::Black, store::disk_size::FiveAndAQuarterInch,
                         {{" :\\", "AUTOEXEC.BAT", 312, Packed(1993, 5, 17, 14, 3, 22), 0x20, "Start-up"},
                          {" :\\", "GONE.TXT", 5, Packed(1993, 5, 17, 14, 3, 22), 0x20, "lost"}});
    disk->LoadChildren();
    win::script::ScriptSession session(R"(
        dialog VIEWVOLBLACK5DLG
        select 1910 "A"
        click 102
        answer OK
        click 1
    )");
    const int code = RunScripted(
        session,
        [&] {
            ViewDiskDlg* view = diskview::OpenViewDiskDialog(*disk);
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(view->Combo(control::Drive).Count(), 2);
        });
    EXPECT_EQ(code, 0) << session.Transcript();
    const std::string transcript = session.Transcript();
    EXPECT_NE(transcript.find("box caption=\"Waiting for Disk Mount.\" text=\"Please mount disk Letters "
                              "(LETTERS)\\non drive A.\" icon=none buttons=okcancel beep=0 owner=VIEWVOLBLACK5DLG "
                              "-> OK\n"),
              std::string::npos)
        << transcript;

    ASSERT_TRUE(disk->Files());
    std::vector<std::string> names;
    for (const store::FileRecord& record : *disk->Files()) names.push_back(record.directory + "|" + record.name);
    EXPECT_EQ(names, (std::vector<std::string>{" :\\|AUTOEXEC.BAT", " :\\DOCS|NEW.TXT"}));
    // The file still there keeps its comment with its new size.
    EXPECT_EQ((*disk->Files())[0].comment, "Start-up");
    EXPECT_EQ((*disk->Files())[0].size, 400);
    EXPECT_EQ(disk->Capacity(), 730112);
    const dw::test::FsckReport fsck = dw::test::CheckImage(image_);
    EXPECT_TRUE(fsck.clean) << fsck.text;
}

TEST_F(ViewDiskUpdateTest, TheListAfterUpdateShowsTheFloppy) {
    auto disk = MakeDisk("Letters", store::colour::Black, store::disk_size::FiveAndAQuarterInch, {});
    win::script::ScriptSession session(R"(
        dialog VIEWVOLBLACK5DLG
        select 1910 "A"
        click 102
        answer OK
    )");
    std::vector<std::string> lines;
    std::string capacity;
    ViewDiskDlg* view = nullptr;
    const int code = RunScripted(
        session,
        [&] {
            view = diskview::OpenViewDiskDialog(*disk);
            ASSERT_NE(view, nullptr);
        },
        [&] {
            for (const auto& line : view->List(control::Files).Lines()) lines.push_back(line.text);
            capacity = view->GetItemText(control::Capacity, 20);
            diskview::CloseViewDiskDialogs(*disk);
        });
    EXPECT_EQ(code, 0) << session.Transcript();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], " :\\\t\t\t<DIR>");
    EXPECT_TRUE(lines[1].starts_with("     AUTOEXEC.BAT\t400\t")) << lines[1];
    EXPECT_TRUE(lines[1].ends_with(" ...A   \t")) << lines[1];
    EXPECT_EQ(lines[2], " :\\DOCS\t\t\t<DIR>");
    EXPECT_TRUE(lines[3].starts_with("     NEW.TXT\t3\t")) << lines[3];
    EXPECT_EQ(capacity, "730112");
    const dw::test::FsckReport fsck = dw::test::CheckImage(image_);
    EXPECT_TRUE(fsck.clean) << fsck.text;
}

// Two in-memory copies of one disk record, each with a view open (one as
// the tree holds it, one as a View Bin dialog reads it): after an Update
// through one, the other's view shows the records read again, and its disk
// holds the Update's capacity.
TEST_F(ViewDiskUpdateTest, AnUpdateThroughOneCopyOfADiskShowsInTheViewOfAnother) {
    auto disk = MakeDisk("Letters", store::colour::Black, store::disk_size::FiveAndAQuarterInch,
                         {{" :\\", "GONE.TXT", 5, Packed(1993, 5, 17, 14, 3, 22), 0x20, "lost"}});
    disk->LoadChildren();
    std::unique_ptr<disk::DiskNode> copy = disk::DiskNode::Load(DiskRecordsOnFile().at(0));
    ASSERT_TRUE(copy && copy->CreateChildList());
    copy->LoadChildren();
    win::script::ScriptSession session("");
    std::vector<std::string> lines;
    std::string capacity;
    const int code = RunScripted(session, [&] {
        ViewDiskDlg* view = diskview::OpenViewDiskDialog(*disk);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(diskview::OpenViewDiskDialog(*copy), nullptr);
        copy->Update("A");
        diskview::RefreshViewsOf(*copy);
        for (const auto& line : view->List(control::Files).Lines()) lines.push_back(line.text);
        capacity = view->GetItemText(control::Capacity, 20);
        diskview::CloseViewDiskDialogs(*copy);
        diskview::CloseViewDiskDialogs(*disk);
    });
    EXPECT_EQ(code, 0) << session.Transcript();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(lines[1].starts_with("     AUTOEXEC.BAT\t400\t")) << lines[1];
    EXPECT_TRUE(lines[3].starts_with("     NEW.TXT\t3\t")) << lines[3];
    EXPECT_EQ(capacity, "730112");
    // The records behind the lines are the ones the Update wrote.
    ASSERT_TRUE(disk->Files() && copy->Files());
    ASSERT_EQ(disk->Files()->size(), copy->Files()->size());
    for (std::size_t k = 0; k < disk->Files()->size(); ++k)
        EXPECT_EQ((*disk->Files())[k].position, (*copy->Files())[k].position) << k;
}

}  // namespace
}  // namespace diskview_test
