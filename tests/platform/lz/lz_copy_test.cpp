#include "platform/lz/lz.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <cstdint>
#include <random>
#include <string>

#include "platform/dos/dos.h"
#include "copy_through_service.h"
#include "temporary_drives.h"
#include "tests/support/mtools_image.h"
#include "tests/support/tool_runner.h"

namespace lz {
namespace {

using dos::testing::TemporaryDrives;
using testing::CopyThroughService;

// Text with repeats (so that it compresses) and some noise.
std::string SampleContent(std::size_t size)
{
    std::mt19937 random(7);
    std::string content;
    while (content.size() < size) {
        content += "Diskwright keeps a catalogue of floppy disks. ";
        content.push_back(static_cast<char>(random() & 0xFF));
    }
    content.resize(size);
    return content;
}

class LzCopyTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(LZStart(), 1); }
    void TearDown() override
    {
        LZDone();
        LZLimitMemory(SIZE_MAX);
    }

    std::string Host(const std::string& relative) const { return drives.HostC() + "/" + relative; }

    TemporaryDrives drives;
};

TEST_F(LzCopyTest, CopiesAPlainFileAsItIs)
{
    const std::string content = SampleContent(100000);
    TemporaryDrives::WriteHostFile(Host("dwlib.dat"), content);
    EXPECT_EQ(CopyThroughService("C:\\DWLIB.DAT", "C:\\DWLIB.BAK"), 100000);
    EXPECT_EQ(TemporaryDrives::ReadHostFile(Host("DWLIB.BAK")), content);

    TemporaryDrives::WriteHostFile(Host("empty.dat"), "");
    EXPECT_EQ(CopyThroughService("C:\\EMPTY.DAT", "C:\\EMPTY.BAK"), 0);
    EXPECT_EQ(TemporaryDrives::ReadHostFile(Host("EMPTY.BAK")), "");
    TemporaryDrives::WriteHostFile(Host("tiny.dat"), "SZ");  // shorter than any header
    EXPECT_EQ(CopyThroughService("C:\\TINY.DAT", "C:\\TINY.BAK"), 2);
    EXPECT_EQ(TemporaryDrives::ReadHostFile(Host("TINY.BAK")), "SZ");
}

TEST_F(LzCopyTest, ACopyReplacesALongerFileAndKeepsTheDate)
{
    TemporaryDrives::WriteHostFile(Host("dw.ini"), "new settings");
    TemporaryDrives::WriteHostFile(Host("dwini.bak"), std::string(5000, 'o'));
    const dos::DosDateTime stamp{static_cast<std::uint16_t>(((1993 - 1980) << 9) | (3 << 5) | 9),
                                 static_cast<std::uint16_t>((8 << 11) | (15 << 5))};
    dos::FileHandle handle = 0;
    ASSERT_EQ(dos::Open("C:\\DW.INI", dos::OpenMode::ReadWrite, handle), dos::error::None);
    ASSERT_EQ(dos::SetFileDateTime(handle, stamp), dos::error::None);
    ASSERT_EQ(dos::Close(handle), dos::error::None);

    EXPECT_EQ(CopyThroughService("C:\\DW.INI", "C:\\DWINI.BAK"), 12);
    EXPECT_EQ(TemporaryDrives::ReadHostFile(Host("dwini.bak")), "new settings");
    dos::FindState state;
    ASSERT_EQ(dos::FindFirst("C:\\DWINI.BAK", 0, state), dos::error::None);
    EXPECT_EQ(state.entry.stamp, stamp);
}

TEST_F(LzCopyTest, ExpandsSzddCompressedSources)
{
    if (dw::test::FindTool("mscompress").empty())
        GTEST_SKIP() << "mscompress is not installed";
    const std::string content = SampleContent(70000);
    TemporaryDrives::WriteHostFile(Host("readme.txt"), content);
    ASSERT_TRUE(dw::test::CompressSzdd(Host("readme.txt"), Host("readme.tx_")));
    struct stat compressed {};
    ASSERT_EQ(stat(Host("readme.tx_").c_str(), &compressed), 0);
    ASSERT_LT(compressed.st_size, 70000);

    EXPECT_EQ(CopyThroughService("C:\\README.TX_", "C:\\EXPANDED.TXT"), 70000);
    EXPECT_EQ(TemporaryDrives::ReadHostFile(Host("EXPANDED.TXT")), content);
    // Without LZStart as well.
    LZDone();
    EXPECT_EQ(CopyThroughService("C:\\README.TX_", "C:\\AGAIN.TXT"), 70000);
    EXPECT_EQ(TemporaryDrives::ReadHostFile(Host("AGAIN.TXT")), content);
}

TEST_F(LzCopyTest, DamagedCompressedDataIsAReadError)
{
    if (dw::test::FindTool("mscompress").empty())
        GTEST_SKIP() << "mscompress is not installed";
    TemporaryDrives::WriteHostFile(Host("data.txt"), SampleContent(20000));
    ASSERT_TRUE(dw::test::CompressSzdd(Host("data.txt"), Host("data.tx_")));
    std::string compressed = TemporaryDrives::ReadHostFile(Host("data.tx_"));
    TemporaryDrives::WriteHostFile(Host("cut.tx_"), compressed.substr(0, compressed.size() / 2));
    EXPECT_EQ(CopyThroughService("C:\\CUT.TX_", "C:\\CUT.TXT"), error::Read);

    compressed[8] = 'B';  // a method other than 'A'
    TemporaryDrives::WriteHostFile(Host("other.tx_"), compressed);
    EXPECT_EQ(CopyThroughService("C:\\OTHER.TX_", "C:\\OTHER.TXT"), error::UnknownAlgorithm);
}

TEST_F(LzCopyTest, BadHandles)
{
    TemporaryDrives::WriteHostFile(Host("a.dat"), "abc");
    const LzHandle source = LZOpenFile("C:\\A.DAT", OpenStyle::Read);
    ASSERT_GT(source, 0);
    const LzHandle destination = LZOpenFile("C:\\B.DAT", OpenStyle::Create);
    ASSERT_GT(destination, 0);
    EXPECT_EQ(LZCopy(0, destination), error::BadInHandle);
    EXPECT_EQ(LZCopy(-1, destination), error::BadInHandle);
    EXPECT_EQ(LZCopy(source, 0), error::BadOutHandle);
    EXPECT_EQ(LZCopy(source, 9999), error::BadOutHandle);
    LZClose(destination);
    EXPECT_EQ(LZCopy(source, destination), error::BadOutHandle);  // closed
    LZClose(source);
    EXPECT_EQ(LZCopy(source, source), error::BadInHandle);
}

TEST_F(LzCopyTest, WritingToAReadOnlyHandleIsAWriteError)
{
    TemporaryDrives::WriteHostFile(Host("a.dat"), "abc");
    TemporaryDrives::WriteHostFile(Host("b.dat"), "");
    const LzHandle source = LZOpenFile("C:\\A.DAT", OpenStyle::Read);
    const LzHandle destination = LZOpenFile("C:\\B.DAT", OpenStyle::Read);
    ASSERT_GT(source, 0);
    ASSERT_GT(destination, 0);
    EXPECT_EQ(LZCopy(source, destination), error::Write);
    LZClose(source);
    LZClose(destination);
}

// A file longer than the copy buffer, between host files of two file systems
// (copied by reading and writing) and within one, onto a small file system
// that fills: the copy is a write error that leaves the start of the source,
// and one that fits is whole.
TEST_F(LzCopyTest, CopiesOntoAFullOrAnotherFileSystemAsByReadingAndWriting)
{
    const std::string small = drives.Root() + "/small";
    TemporaryDrives::MakeHostDirectory(small);
    if (mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no small file system can be mounted here";
    const struct Unmount {
        const std::string& path;
        ~Unmount() { umount2(path.c_str(), MNT_DETACH); }
    } unmount{small};
    drives.Link('d', small);
    const auto isStartOf = [](const std::string& part, const std::string& whole) {
        return part.size() < whole.size() && whole.compare(0, part.size(), part) == 0;
    };
    const std::string content = SampleContent(200000);
    TemporaryDrives::WriteHostFile(Host("big.dat"), content);
    EXPECT_EQ(CopyThroughService("C:\\BIG.DAT", "D:\\BIG.BAK"), error::Write);
    EXPECT_TRUE(isStartOf(TemporaryDrives::ReadHostFile(small + "/BIG.BAK"), content));
    ASSERT_EQ(dos::Delete("D:\\BIG.BAK"), dos::error::None);

    const std::string fits = content.substr(0, 40000);
    TemporaryDrives::WriteHostFile(Host("fits.dat"), fits);
    EXPECT_EQ(CopyThroughService("C:\\FITS.DAT", "D:\\FITS.DAT"), 40000);
    EXPECT_EQ(TemporaryDrives::ReadHostFile(small + "/FITS.DAT"), fits);
    EXPECT_EQ(CopyThroughService("D:\\FITS.DAT", "D:\\FITS.BAK"), error::Write);
    EXPECT_TRUE(isStartOf(TemporaryDrives::ReadHostFile(small + "/FITS.BAK"), fits));
    ASSERT_EQ(dos::Delete("D:\\FITS.BAK"), dos::error::None);
    EXPECT_EQ(CopyThroughService("D:\\FITS.DAT", "D:\\FITS.BAK"), error::Write);
    drives.Unlink('d');
}

TEST_F(LzCopyTest, OpenFileStyles)
{
    TemporaryDrives::WriteHostFile(Host("here.dat"), "x");
    dos::DosError dosError = dos::error::None;
    EXPECT_EQ(LZOpenFile("C:\\MISSING.DAT", OpenStyle::Read, dosError), error::BadInHandle);
    EXPECT_EQ(dosError, dos::error::FileNotFound);
    EXPECT_EQ(LZOpenFile("C:\\NODIR\\X.DAT", OpenStyle::Create, dosError), error::BadOutHandle);
    EXPECT_EQ(dosError, dos::error::PathNotFound);
    EXPECT_EQ(LZOpenFile("", OpenStyle::Read, dosError), error::BadInHandle);

    ASSERT_EQ(dos::SetAttributes("C:\\HERE.DAT", dos::attribute::ReadOnly), dos::error::None);
    EXPECT_EQ(LZOpenFile("C:\\HERE.DAT", OpenStyle::Create, dosError), error::BadOutHandle);
    EXPECT_EQ(dosError, dos::error::AccessDenied);
    EXPECT_EQ(LZOpenFile("C:\\HERE.DAT", OpenStyle::Delete, dosError), error::BadInHandle);
    EXPECT_EQ(dosError, dos::error::AccessDenied);
    ASSERT_EQ(dos::SetAttributes("C:\\HERE.DAT", 0), dos::error::None);
    EXPECT_EQ(LZOpenFile("C:\\HERE.DAT", OpenStyle::Delete, dosError), 0);
    EXPECT_FALSE(TemporaryDrives::HostExists(Host("here.dat")));
}

TEST_F(LzCopyTest, OutOfMemory)
{
    LZDone();
    LZLimitMemory(1000);
    EXPECT_EQ(LZStart(), error::GlobalAlloc);
    TemporaryDrives::WriteHostFile(Host("a.dat"), "abc");
    EXPECT_EQ(CopyThroughService("C:\\A.DAT", "C:\\B.DAT"), error::GlobalAlloc);
    LZLimitMemory(SIZE_MAX);
    EXPECT_EQ(LZStart(), 1);
}

}  // namespace
}  // namespace lz
