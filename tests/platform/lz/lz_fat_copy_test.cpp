// Copies between a host drive and a FAT floppy image; every image written is
// checked with fsck.fat afterwards.

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "platform/dos/dos.h"
#include "platform/lz/lz.h"
#include "program_runner.h"
#include "temporary_drives.h"

namespace lz {
namespace {

using dos::testing::HaveProgram;
using dos::testing::RunProgram;
using dos::testing::TemporaryDrives;

std::string RandomContent(std::size_t size, unsigned seed)
{
    std::mt19937 random(seed);
    std::string content(size, '\0');
    for (char& c : content)
        c = static_cast<char>(random() & 0x3F) + ' ';
    return content;
}

class LzFatCopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* tool : {"mkfs.fat", "fsck.fat", "mcopy"}) {
            if (!HaveProgram(tool))
                GTEST_SKIP() << tool << " is not installed";
        }
        setenv("MTOOLS_SKIP_CHECK", "1", 1);
        image = drives.Root() + "/floppy.img";
        ASSERT_EQ(LZStart(), 1);
    }
    void TearDown() override { LZDone(); }

    void MakeFloppy(int kilobytes)
    {
        const auto made = RunProgram({"mkfs.fat", "-C", "-n", "DWTEST", image, std::to_string(kilobytes)});
        ASSERT_EQ(made.exitCode, 0) << made.output;
        drives.Link('a', image);
    }

    void ExpectCleanImage()
    {
        const auto checked = RunProgram({"fsck.fat", "-n", image});
        EXPECT_EQ(checked.exitCode, 0) << checked.output;
    }

    std::string ReadFromImage(const std::string& dosName)
    {
        const std::string out = drives.Root() + "/out-" + std::to_string(++outputs);
        const auto copied = RunProgram({"mcopy", "-n", "-i", image, "::" + dosName, out});
        EXPECT_EQ(copied.exitCode, 0) << copied.output;
        return TemporaryDrives::ReadHostFile(out);
    }

    std::int32_t Copy(const std::string& from, const std::string& to)
    {
        const LzHandle source = LZOpenFile(from, OpenStyle::Read);
        if (source < 0)
            return source;
        const LzHandle destination = LZOpenFile(to, OpenStyle::Create);
        if (destination < 0) {
            LZClose(source);
            return destination;
        }
        const std::int32_t result = CopyLZFile(source, destination);
        LZClose(source);
        LZClose(destination);
        return result;
    }

    TemporaryDrives drives;
    std::string image;
    int outputs = 0;
};

TEST_F(LzFatCopyTest, HostToFloppyAndBack)
{
    MakeFloppy(1440);
    const std::string content = RandomContent(150000, 1);
    TemporaryDrives::WriteHostFile(drives.HostC() + "/report.txt", content);
    ASSERT_EQ(dos::MakeDirectory("A:\\DOCS"), dos::error::None);
    EXPECT_EQ(Copy("C:\\REPORT.TXT", "A:\\DOCS\\REPORT.TXT"), 150000);
    ExpectCleanImage();
    EXPECT_EQ(ReadFromImage("DOCS/REPORT.TXT"), content);

    EXPECT_EQ(Copy("A:\\DOCS\\REPORT.TXT", "C:\\BACK.TXT"), 150000);
    EXPECT_EQ(TemporaryDrives::ReadHostFile(drives.HostC() + "/BACK.TXT"), content);
}

TEST_F(LzFatCopyTest, FloppyFileMadeByMtoolsToHost)
{
    MakeFloppy(1440);
    const std::string content = RandomContent(3000, 2);
    const std::string source = drives.Root() + "/letter.doc";
    TemporaryDrives::WriteHostFile(source, content);
    ASSERT_EQ(RunProgram({"mcopy", "-i", image, source, "::LETTER.DOC"}).exitCode, 0);
    EXPECT_EQ(Copy("A:\\LETTER.DOC", "C:\\LETTER.DOC"), 3000);
    EXPECT_EQ(TemporaryDrives::ReadHostFile(drives.HostC() + "/LETTER.DOC"), content);
}

TEST_F(LzFatCopyTest, ExpandsOntoTheFloppy)
{
    if (!HaveProgram("mscompress"))
        GTEST_SKIP() << "mscompress is not installed";
    MakeFloppy(1440);
    std::string content;
    while (content.size() < 60000)
        content += "A compressed file on the hard disk, expanded onto a floppy. ";
    TemporaryDrives::WriteHostFile(drives.HostC() + "/setup.inf", content);
    ASSERT_EQ(RunProgram({"mscompress", drives.HostC() + "/setup.inf"}).exitCode, 0);
    ASSERT_EQ(rename((drives.HostC() + "/setup.inf_").c_str(), (drives.HostC() + "/setup.in_").c_str()), 0);
    EXPECT_EQ(Copy("C:\\SETUP.IN_", "A:\\SETUP.INF"), static_cast<std::int32_t>(content.size()));
    ExpectCleanImage();
    EXPECT_EQ(ReadFromImage("SETUP.INF"), content);
}

TEST_F(LzFatCopyTest, AFullFloppyIsAWriteErrorAndStaysSound)
{
    MakeFloppy(360);
    const std::string content = RandomContent(500000, 3);
    TemporaryDrives::WriteHostFile(drives.HostC() + "/big.dat", content);
    EXPECT_EQ(Copy("C:\\BIG.DAT", "A:\\BIG.DAT"), error::Write);
    ExpectCleanImage();
    dos::DiskSpace space;
    ASSERT_EQ(dos::GetDiskSpace(1, space), dos::error::None);
    EXPECT_EQ(space.freeClusters, 0u);
}

TEST_F(LzFatCopyTest, AnEmptyDriveCannotBeCopiedTo)
{
    drives.Link('a', "/dev/null/no-disk");
    TemporaryDrives::WriteHostFile(drives.HostC() + "/a.dat", "abc");
    dos::DosError dosError = dos::error::None;
    EXPECT_EQ(LZOpenFile("A:\\A.DAT", OpenStyle::Create, dosError), error::BadOutHandle);
    EXPECT_EQ(dosError, dos::error::DriveNotReady);
}

}  // namespace
}  // namespace lz
