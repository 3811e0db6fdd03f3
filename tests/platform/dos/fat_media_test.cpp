// Removable drives holding FAT images, through the drive table and the DOS calls.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/dos/dos.h"
#include "platform/dos/drive_table.h"
#include "temporary_drives.h"
#include "tests/support/floppy_formats.h"
#include "tests/support/mtools_image.h"
#include "tests/support/tool_runner.h"

namespace dos {
namespace {

using testing::TemporaryDrives;

class FatMediaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* tool : {"mkfs.fat", "fsck.fat"}) {
            if (dw::test::FindTool(tool).empty())
                GTEST_SKIP() << tool << " is not installed";
        }
        drives.Link('a', EmptyDriveTarget);
    }

    std::string MakeImage(const std::string& name, const std::string& label, const std::string& format)
    {
        const std::string image = drives.Root() + "/" + name;
        std::string error;
        EXPECT_TRUE(dw::test::MakeFloppyImage(image, dw::test::FloppyFormatNamed(format), label, &error)) << error;
        return image;
    }

    std::string Label()
    {
        FindState state;
        const DosError error = FindFirst("A:\\*.*", attribute::VolumeLabel, state);
        return error == error::None ? state.entry.name : "error " + std::to_string(error);
    }

    TemporaryDrives drives;
};

TEST_F(FatMediaTest, SwappingFloppiesIsSeenAtTheNextCall)
{
    const std::string first = MakeImage("first.img", "ARCHIVE1995", "1.44M");
    const std::string second = MakeImage("second.img", "LETTERS", "720K");
    DriveTable& table = DriveTable::Instance();
    EXPECT_EQ(GetDriveType('A'), DriveType::Removable);
    EXPECT_EQ(Label(), "error " + std::to_string(error::DriveNotReady));

    ASSERT_TRUE(table.Insert('A', first));
    EXPECT_EQ(ChangeDirectory("A:\\"), error::None);
    EXPECT_EQ(Label(), "ARCHIVE1.995");
    DiskSpace space;
    ASSERT_EQ(GetDiskSpace(1, space), error::None);
    EXPECT_EQ(std::uint64_t(space.totalClusters) * space.BytesPerCluster(), 1457664u);

    ASSERT_TRUE(table.Insert('A', second));
    EXPECT_EQ(Label(), "LETTERS");
    ASSERT_TRUE(table.Eject('A'));
    EXPECT_EQ(ChangeDirectory("A:\\"), error::DriveNotReady);
    EXPECT_EQ(GetDriveType('A'), DriveType::Removable);
}

TEST_F(FatMediaTest, WritesThroughTheDosCallsLeaveASoundImage)
{
    const std::string image = MakeImage("work.img", "WORK", "1.44M");
    drives.Link('a', image);
    ASSERT_EQ(MakeDirectory("A:\\SUB"), error::None);
    FileHandle handle = 0;
    ASSERT_EQ(Create("A:\\SUB\\NOTE.TXT", 0, handle), error::None);
    std::size_t done = 0;
    ASSERT_EQ(Write(handle, "on the floppy", 13, done), error::None);
    ASSERT_EQ(Close(handle), error::None);
    ASSERT_EQ(SetAttributes("A:\\SUB\\NOTE.TXT", attribute::ReadOnly | attribute::Archive), error::None);
    std::uint8_t attributes = 0;
    ASSERT_EQ(GetAttributes("A:\\SUB\\NOTE.TXT", attributes), error::None);
    EXPECT_EQ(attributes, attribute::ReadOnly | attribute::Archive);
    EXPECT_EQ(HostPathOf("A:\\SUB\\NOTE.TXT"), "");
    const dw::test::FsckReport report = dw::test::CheckImage(image);
    EXPECT_TRUE(report.clean) << report.text;
    dw::test::MtoolsImage mtools(image);
    EXPECT_EQ(mtools.ReadFile("\\SUB\\NOTE.TXT").value_or(""), "on the floppy");
    EXPECT_EQ(mtools.Attributes("\\SUB\\NOTE.TXT").value_or(0), attribute::ReadOnly | attribute::Archive);
}

TEST_F(FatMediaTest, CopyRestCopiesBetweenHostFilesAndLeavesAFloppyToReadAndWrite)
{
    const std::string image = MakeImage("work.img", "WORK", "1.44M");
    drives.Link('a', image);
    TemporaryDrives::WriteHostFile(drives.HostC() + "/SOURCE.DAT", "headbody of the file");
    FileHandle source = 0;
    FileHandle copy = 0;
    ASSERT_EQ(Open("C:\\SOURCE.DAT", OpenMode::Read, source), error::None);
    ASSERT_EQ(Create("C:\\COPY.DAT", 0, copy), error::None);
    std::size_t done = 0;
    ASSERT_EQ(Write(copy, ">>", 2, done), error::None);
    std::uint32_t position = 0;
    ASSERT_EQ(Seek(source, 4, SeekOrigin::Begin, position), error::None);
    std::uint64_t copied = 0;
    EXPECT_EQ(CopyRest(source, copy, copied), error::None);
    EXPECT_EQ(copied, 16u);
    ASSERT_EQ(Seek(source, 0, SeekOrigin::Current, position), error::None);
    EXPECT_EQ(position, 20u);
    ASSERT_EQ(Write(copy, "<<", 2, done), error::None);
    ASSERT_EQ(Close(copy), error::None);
    EXPECT_EQ(TemporaryDrives::ReadHostFile(drives.HostC() + "/COPY.DAT"), ">>body of the file<<");

    // A file opened for reading takes nothing; a floppy is read and written instead.
    EXPECT_EQ(CopyRest(source, source, copied), error::AccessDenied);
    FileHandle onFloppy = 0;
    ASSERT_EQ(Create("A:\\COPY.DAT", 0, onFloppy), error::None);
    ASSERT_EQ(Seek(source, 0, SeekOrigin::Begin, position), error::None);
    EXPECT_EQ(CopyRest(source, onFloppy, copied), error::InvalidFunction);
    EXPECT_EQ(copied, 0u);
    ASSERT_EQ(Seek(source, 0, SeekOrigin::Current, position), error::None);
    EXPECT_EQ(position, 0u);
    ASSERT_EQ(Close(onFloppy), error::None);
    ASSERT_EQ(Close(source), error::None);
    EXPECT_TRUE(dw::test::CheckImage(image).clean);
}

TEST_F(FatMediaTest, AFileOpenedBeforeASwapWritesOnlyTheFloppyItWasOpenedOn)
{
    const std::string first = MakeImage("first.img", "FIRST", "1.44M");
    const std::string second = MakeImage("second.img", "SECOND", "1.44M");
    const std::string secondBefore = TemporaryDrives::ReadHostFile(second);
    drives.Link('a', first);
    FileHandle handle = 0;
    ASSERT_EQ(Create("A:\\NOTE.TXT", 0, handle), error::None);

    drives.Link('a', second);
    EXPECT_EQ(Label(), "SECOND");
    std::size_t done = 0;
    EXPECT_EQ(Write(handle, "written late", 12, done), error::None);
    EXPECT_EQ(Close(handle), error::None);

    EXPECT_EQ(TemporaryDrives::ReadHostFile(second), secondBefore);
    std::uint8_t attributes = 0;
    EXPECT_EQ(GetAttributes("A:\\NOTE.TXT", attributes), error::FileNotFound);
    const dw::test::FsckReport report = dw::test::CheckImage(first);
    EXPECT_TRUE(report.clean) << report.text;
    EXPECT_EQ(dw::test::MtoolsImage(first).ReadFile("\\NOTE.TXT").value_or(""), "written late");
}

TEST_F(FatMediaTest, AFileOpenedBeforeItsImageWasReplacedGoesStale)
{
    const std::string image = MakeImage("disk.img", "OLD", "1.44M");
    const std::string replacement = MakeImage("other.img", "NEW", "1.44M");
    const std::string replacementBefore = TemporaryDrives::ReadHostFile(replacement);
    drives.Link('a', image);
    FileHandle handle = 0;
    ASSERT_EQ(Create("A:\\NOTE.TXT", 0, handle), error::None);

    // Another floppy now lies at the same path: the handle must not write to it.
    ASSERT_EQ(std::rename(replacement.c_str(), image.c_str()), 0);
    std::size_t done = 0;
    EXPECT_NE(Write(handle, "lost", 4, done), error::None);
    EXPECT_EQ(done, 0u);
    Close(handle);
    EXPECT_EQ(TemporaryDrives::ReadHostFile(image), replacementBefore);
    EXPECT_EQ(Label(), "NEW");
}

TEST_F(FatMediaTest, OneImageInTwoDrivesIsOneMedium)
{
    const std::string image = MakeImage("shared.img", "SHARED", "1.44M");
    drives.Link('a', image);
    drives.Link('b', "../shared.img");  // the same file by a relative link
    FileHandle handle = 0;
    ASSERT_EQ(Create("A:\\FIRST.TXT", 0, handle), error::None);
    std::size_t done = 0;
    ASSERT_EQ(Write(handle, "first part ", 11, done), error::None);

    // The file is open through A:, so B: may neither delete, rename nor empty
    // it, and its clusters can never go to another file while the handle writes on.
    EXPECT_EQ(Delete("B:\\FIRST.TXT"), error::AccessDenied);
    EXPECT_EQ(Rename("B:\\FIRST.TXT", "B:\\OTHER.TXT"), error::AccessDenied);
    FileHandle other = 0;
    EXPECT_EQ(Create("B:\\FIRST.TXT", 0, other), error::AccessDenied);
    ASSERT_EQ(Create("B:\\SECOND.TXT", 0, other), error::None);
    ASSERT_EQ(Write(other, std::string(5000, 'b').data(), 5000, done), error::None);
    ASSERT_EQ(Close(other), error::None);
    ASSERT_EQ(Write(handle, std::string(5000, 'a').data(), 5000, done), error::None);
    ASSERT_EQ(Close(handle), error::None);

    const dw::test::FsckReport report = dw::test::CheckImage(image);
    EXPECT_TRUE(report.clean) << report.text;
    EXPECT_FALSE(report.crossLinked);
    dw::test::MtoolsImage mtools(image);
    EXPECT_EQ(mtools.ReadFile("\\FIRST.TXT").value_or(""), "first part " + std::string(5000, 'a'));
    EXPECT_EQ(mtools.ReadFile("\\SECOND.TXT").value_or(""), std::string(5000, 'b'));
}

TEST_F(FatMediaTest, ADriveSharingAMediumKeepsItWhenTheOtherPathIsReplaced)
{
    const std::string image = MakeImage("shared.img", "SHARED", "1.44M");
    const std::string alias = drives.Root() + "/alias.img";
    ASSERT_EQ(link(image.c_str(), alias.c_str()), 0);
    const std::string replacement = MakeImage("other.img", "OTHER", "720K");
    drives.Link('a', image);
    drives.Link('b', alias);
    auto labelOf = [](const char* pattern) {
        FindState state;
        const DosError error = FindFirst(pattern, attribute::VolumeLabel, state);
        return error == error::None ? state.entry.name : "error " + std::to_string(error);
    };
    EXPECT_EQ(labelOf("A:\\*.*"), "SHARED");
    EXPECT_EQ(labelOf("B:\\*.*"), "SHARED");

    ASSERT_EQ(std::rename(replacement.c_str(), image.c_str()), 0);
    EXPECT_EQ(labelOf("A:\\*.*"), "OTHER");
    EXPECT_EQ(labelOf("B:\\*.*"), "SHARED");
    EXPECT_EQ(labelOf("A:\\*.*"), "OTHER");
}

TEST_F(FatMediaTest, TheLabelComesAloneOnlyForTheLabelBitAlone)
{
    const std::string image = MakeImage("scan.img", "SCANME", "720K");
    dw::test::MtoolsImage mtools(image);
    ASSERT_TRUE(mtools.WriteFile("\\README.TXT", "text")) << mtools.LastError();
    ASSERT_TRUE(mtools.MakeDirectory("\\SUB")) << mtools.LastError();
    drives.Link('a', image);
    auto names = [](std::uint8_t mask) {
        std::string joined;
        FindState state;
        for (DosError error = FindFirst("A:\\*.*", mask, state); error == error::None; error = FindNext(state))
            joined += state.entry.name + " ";
        return joined;
    };
    EXPECT_EQ(names(0x3F), "SCANME README.TXT SUB ");
    EXPECT_EQ(names(attribute::VolumeLabel), "SCANME ");
    EXPECT_EQ(names(0), "README.TXT ");
}

}  // namespace
}  // namespace dos
