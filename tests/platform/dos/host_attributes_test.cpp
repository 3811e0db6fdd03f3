#include "platform/dos/host_attributes.h"

#include <gtest/gtest.h>
#include <sys/xattr.h>

#include <cerrno>

#include "platform/dos/dos.h"
#include "platform/dos/drive_table.h"
#include "temporary_drives.h"

namespace dos {
namespace {

using testing::TemporaryDrives;

TEST(DosAttributeText, ReadsTheSambaForms)
{
    std::uint8_t attributes = 0;
    EXPECT_TRUE(ParseDosAttributeText("0x20", 4, attributes));
    EXPECT_EQ(attributes, 0x20);
    EXPECT_TRUE(ParseDosAttributeText("0x3\0", 4, attributes));  // with its NUL
    EXPECT_EQ(attributes, 0x03);
    EXPECT_TRUE(ParseDosAttributeText("0x22\0\x03\x00more", 10, attributes));  // newer Samba adds data
    EXPECT_EQ(attributes, 0x22);
    EXPECT_TRUE(ParseDosAttributeText("0X1A", 4, attributes));
    EXPECT_EQ(attributes, 0x1A);
    for (const char* bad : {"", "0x", "20", "0xZZ", "0x123456789"})
        EXPECT_FALSE(ParseDosAttributeText(bad, std::char_traits<char>::length(bad), attributes)) << bad;
}

bool HostKeepsUserXattrs(const std::string& path)
{
    if (setxattr(path.c_str(), "user.diskwright-probe", "1", 1, 0) != 0)
        return false;
    removexattr(path.c_str(), "user.diskwright-probe");
    return true;
}

TEST(HostAttributes, AreKeptAcrossRuns)
{
    TemporaryDrives drives;
    TemporaryDrives::WriteHostFile(drives.HostC() + "/keep.txt", "x");
    if (!HostKeepsUserXattrs(drives.HostC() + "/keep.txt"))
        GTEST_SKIP() << "the temporary file system keeps no user extended attributes";

    ASSERT_EQ(SetAttributes("C:\\KEEP.TXT", attribute::Hidden | attribute::System), error::None);
    // A new run: a fresh drive table and process state over the same folder.
    DriveTable::UseFolder(drives.Dosdevices());
    ResetProcessState();
    std::uint8_t attributes = 0;
    ASSERT_EQ(GetAttributes("C:\\KEEP.TXT", attributes), error::None);
    EXPECT_EQ(attributes, attribute::Hidden | attribute::System);

    char text[32] = {};
    const ssize_t length = getxattr((drives.HostC() + "/keep.txt").c_str(), DosAttributeXattrName, text, sizeof text);
    EXPECT_EQ(std::string(text, static_cast<std::size_t>(length)), "0x6");
}

TEST(HostAttributes, ReadOnlyIsTheWritePermission)
{
    TemporaryDrives drives;
    const std::string host = drives.HostC() + "/ro.txt";
    TemporaryDrives::WriteHostFile(host, "x");
    ASSERT_EQ(SetAttributes("C:\\RO.TXT", attribute::ReadOnly | attribute::Archive), error::None);
    struct stat info {};
    ASSERT_EQ(stat(host.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0222, 0u);
    std::uint8_t attributes = 0;
    ASSERT_EQ(GetAttributes("C:\\RO.TXT", attributes), error::None);
    EXPECT_EQ(attributes, attribute::ReadOnly | attribute::Archive);
    FileHandle handle = 0;
    EXPECT_EQ(Open("C:\\RO.TXT", OpenMode::Write, handle), error::AccessDenied);
    EXPECT_EQ(Delete("C:\\RO.TXT"), error::AccessDenied);
    ASSERT_EQ(SetAttributes("C:\\RO.TXT", 0), error::None);
    ASSERT_EQ(stat(host.c_str(), &info), 0);
    EXPECT_NE(info.st_mode & S_IWUSR, 0u);
    EXPECT_EQ(Delete("C:\\RO.TXT"), error::None);
}

TEST(HostAttributes, NewFilesShowTheArchiveBitAndDirectoriesTheDirectoryBit)
{
    TemporaryDrives drives;
    TemporaryDrives::WriteHostFile(drives.HostC() + "/plain.txt", "x");
    TemporaryDrives::MakeHostDirectory(drives.HostC() + "/sub");
    std::uint8_t attributes = 0;
    ASSERT_EQ(GetAttributes("C:\\PLAIN.TXT", attributes), error::None);
    EXPECT_EQ(attributes, attribute::Archive);
    ASSERT_EQ(GetAttributes("C:\\SUB", attributes), error::None);
    EXPECT_EQ(attributes, attribute::Directory);
    EXPECT_EQ(SetAttributes("C:\\PLAIN.TXT", attribute::Directory), error::AccessDenied);
    EXPECT_EQ(SetAttributes("C:\\PLAIN.TXT", attribute::VolumeLabel), error::AccessDenied);
}

}  // namespace
}  // namespace dos
