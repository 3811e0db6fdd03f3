// Copies between a host drive and a FAT floppy image; every image written is
// checked with fsck.fat afterwards.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/dos/dos.h"
#include "platform/dos/drive_table.h"
#include "platform/lz/lz.h"
#include "copy_through_service.h"
#include "temporary_drives.h"
#include "tests/support/floppy_formats.h"
#include "tests/support/mtools_image.h"
#include "tests/support/tool_runner.h"

namespace lz {
namespace {

using dos::testing::TemporaryDrives;
using testing::CopyThroughService;

std::string RandomContent(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::string content(size, '\0');
    for (char& c : content)
        c = static_cast<char>(' ' + (random() & 0x3F));
    return content;
}

class LzFatCopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* tool : {"mkfs.fat", "fsck.fat", "mcopy"}) {
            if (dw::test::FindTool(tool).empty())
                GTEST_SKIP() << tool << " is not installed";
        }
        image = drives.Root() + "/floppy.img";
        ASSERT_EQ(LZStart(), 1);
    }
    void TearDown() override { LZDone(); }

    void MakeFloppy(const std::string& format)
    {
        std::string error;
        ASSERT_TRUE(dw::test::MakeFloppyImage(image, dw::test::FloppyFormatNamed(format), "DWTEST", &error)) << error;
        drives.Link('a', image);
    }

    void ExpectCleanImage()
    {
        const dw::test::FsckReport report = dw::test::CheckImage(image);
        EXPECT_TRUE(report.clean) << report.text;
    }

    std::string ReadFromImage(const std::string& dosPath)
    {
        dw::test::MtoolsImage mtools(image);
        const auto content = mtools.ReadFile(dosPath);
        EXPECT_TRUE(content.has_value()) << mtools.LastError();
        return content.value_or("");
    }

    TemporaryDrives drives;
    std::string image;
};

TEST_F(LzFatCopyTest, HostToFloppyAndBack)
{
    MakeFloppy("1.44M");
    const std::string content = RandomContent(150000, 1);
    TemporaryDrives::WriteHostFile(drives.HostC() + "/report.txt", content);
    ASSERT_EQ(dos::MakeDirectory("A:\\DOCS"), dos::error::None);
    EXPECT_EQ(CopyThroughService("C:\\REPORT.TXT", "A:\\DOCS\\REPORT.TXT"), 150000);
    ExpectCleanImage();
    EXPECT_EQ(ReadFromImage("\\DOCS\\REPORT.TXT"), content);

    EXPECT_EQ(CopyThroughService("A:\\DOCS\\REPORT.TXT", "C:\\BACK.TXT"), 150000);
    EXPECT_EQ(TemporaryDrives::ReadHostFile(drives.HostC() + "/BACK.TXT"), content);
}

TEST_F(LzFatCopyTest, FloppyFileMadeByMtoolsToHost)
{
    MakeFloppy("720K");
    const std::string content = RandomContent(3000, 2);
    dw::test::MtoolsImage mtools(image);
    ASSERT_TRUE(mtools.WriteFile("\\LETTER.DOC", content)) << mtools.LastError();
    EXPECT_EQ(CopyThroughService("A:\\LETTER.DOC", "C:\\LETTER.DOC"), 3000);
    EXPECT_EQ(TemporaryDrives::ReadHostFile(drives.HostC() + "/LETTER.DOC"), content);
}

TEST_F(LzFatCopyTest, ExpandsOntoTheFloppy)
{
    if (dw::test::FindTool("mscompress").empty())
        GTEST_SKIP() << "mscompress is not installed";
    MakeFloppy("1.44M");
    std::string content;
    while (content.size() < 60000)
        content += "A compressed file on the hard disk, expanded onto a floppy. ";
    TemporaryDrives::WriteHostFile(drives.Root() + "/setup.inf", content);
    ASSERT_TRUE(dw::test::CompressSzdd(drives.Root() + "/setup.inf", drives.HostC() + "/setup.in_"));
    EXPECT_EQ(CopyThroughService("C:\\SETUP.IN_", "A:\\SETUP.INF"), static_cast<std::int32_t>(content.size()));
    ExpectCleanImage();
    EXPECT_EQ(ReadFromImage("\\SETUP.INF"), content);
}

TEST_F(LzFatCopyTest, AFullFloppyIsAWriteErrorAndStaysSound)
{
    MakeFloppy("360K");
    const std::string content = RandomContent(500000, 3);
    TemporaryDrives::WriteHostFile(drives.HostC() + "/big.dat", content);
    EXPECT_EQ(CopyThroughService("C:\\BIG.DAT", "A:\\BIG.DAT"), error::Write);
    ExpectCleanImage();
    dos::DiskSpace space;
    ASSERT_EQ(dos::GetDiskSpace(1, space), dos::error::None);
    EXPECT_EQ(space.freeClusters, 0u);
}

TEST_F(LzFatCopyTest, AnEmptyDriveCannotBeCopiedTo)
{
    drives.Link('a', dos::EmptyDriveTarget);
    TemporaryDrives::WriteHostFile(drives.HostC() + "/a.dat", "abc");
    dos::DosError dosError = dos::error::None;
    EXPECT_EQ(LZOpenFile("A:\\A.DAT", OpenStyle::Create, dosError), error::BadOutHandle);
    EXPECT_EQ(dosError, dos::error::DriveNotReady);
}

}  // namespace
}  // namespace lz
