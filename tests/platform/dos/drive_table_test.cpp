#include "platform/dos/drive_table.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/dos/dos.h"
#include "platform/dos/drive_backend.h"
#include "temporary_drives.h"

namespace dos {
namespace {

using testing::TemporaryDrives;

std::string LinkText(const std::string& path)
{
    char buffer[4096];
    const ssize_t length = readlink(path.c_str(), buffer, sizeof buffer);
    return length < 0 ? std::string() : std::string(buffer, static_cast<std::size_t>(length));
}

TEST(DriveTable, EntriesGiveTheDriveTypes)
{
    TemporaryDrives drives;
    const std::string image = drives.Root() + "/floppy.img";
    TemporaryDrives::WriteHostFile(image, std::string(512, '\0'));
    drives.Link('a', EmptyDriveTarget);
    drives.Link('b', image);
    drives.Link('d', "c");  // relative: taken from the dosdevices folder
    TemporaryDrives::MakeHostDirectory(drives.Dosdevices() + "/c");
    ASSERT_EQ(mkfifo((drives.Root() + "/pipe").c_str(), 0600), 0);
    drives.Link('p', drives.Root() + "/pipe");

    DriveTable& table = DriveTable::Instance();
    EXPECT_EQ(table.Entry('A'), DriveEntry::NoDisk);
    EXPECT_EQ(table.Entry('B'), DriveEntry::Medium);
    EXPECT_EQ(table.Entry('C'), DriveEntry::HostDirectory);
    EXPECT_EQ(table.Entry('d'), DriveEntry::HostDirectory);
    EXPECT_EQ(table.Entry('P'), DriveEntry::UnknownMedium);
    EXPECT_EQ(table.Entry('E'), DriveEntry::None);
    EXPECT_EQ(table.Entry('1'), DriveEntry::None);
    EXPECT_EQ(GetDriveType('A'), DriveType::Removable);
    EXPECT_EQ(GetDriveType('B'), DriveType::Removable);
    EXPECT_EQ(GetDriveType('C'), DriveType::Fixed);
    EXPECT_EQ(GetDriveType('E'), DriveType::None);
    EXPECT_EQ(table.HostDirectory('C'), drives.HostC());
    EXPECT_EQ(table.HostDirectory('D'), drives.Dosdevices() + "/c");
    EXPECT_EQ(table.HostDirectory('B'), "");
    EXPECT_EQ(table.Target('B'), image);
    EXPECT_EQ(table.Target('E'), "");
    EXPECT_EQ(table.FixedDrives(), std::vector<char>({'C', 'D'}));
}

TEST(DriveTable, AnEmptyDriveIsNotReadyAndAMissingOneInvalid)
{
    TemporaryDrives drives;
    drives.Link('a', EmptyDriveTarget);
    DiskSpace space;
    EXPECT_EQ(GetDiskSpace(1, space), error::DriveNotReady);
    EXPECT_EQ(ChangeDirectory("A:\\"), error::DriveNotReady);
    FindState state;
    EXPECT_EQ(FindFirst("A:\\*.*", attribute::VolumeLabel, state), error::DriveNotReady);
    FileHandle handle = 0;
    EXPECT_EQ(Open("A:\\X", OpenMode::Read, handle), error::DriveNotReady);
    EXPECT_EQ(Create("A:\\X", 0, handle), error::DriveNotReady);
    EXPECT_EQ(MakeDirectory("A:\\X"), error::DriveNotReady);
    EXPECT_EQ(HostPathOf("A:\\X"), "");
    EXPECT_EQ(SetCurrentDrive('A'), error::None);  // DOS does not read the drive for this

    EXPECT_EQ(GetDiskSpace(5, space), error::InvalidDrive);
    EXPECT_EQ(ChangeDirectory("E:\\"), error::InvalidDrive);
    EXPECT_EQ(FindFirst("E:\\*.*", 0, state), error::InvalidDrive);
    EXPECT_EQ(SetCurrentDrive('E'), error::InvalidDrive);
    std::string directory;
    EXPECT_EQ(GetCurrentDirectory('E', directory), error::InvalidDrive);
}

TEST(DriveTable, InsertAndEjectRepointTheLink)
{
    TemporaryDrives drives;
    drives.Link('a', EmptyDriveTarget);
    const std::string image = drives.Root() + "/disk1.img";
    TemporaryDrives::WriteHostFile(image, std::string(512, '\0'));
    DriveTable& table = DriveTable::Instance();

    ASSERT_TRUE(table.Insert('A', image));
    EXPECT_EQ(LinkText(drives.Dosdevices() + "/a:"), image);
    EXPECT_EQ(table.Entry('A'), DriveEntry::Medium);
    ASSERT_TRUE(table.Eject('A'));
    EXPECT_EQ(LinkText(drives.Dosdevices() + "/a:"), EmptyDriveTarget);
    EXPECT_EQ(table.Entry('A'), DriveEntry::NoDisk);

    EXPECT_FALSE(table.Insert('A', drives.Root() + "/missing.img"));
    EXPECT_FALSE(table.Insert('A', drives.Root()));  // a directory is no medium
    EXPECT_FALSE(table.Insert('C', image));          // a fixed drive takes no medium
    EXPECT_FALSE(table.Eject('C'));
    EXPECT_FALSE(table.Insert('E', image));          // no such drive
    EXPECT_EQ(LinkText(drives.Dosdevices() + "/c:"), drives.HostC());

    // No temporary links are left behind.
    int entries = 0;
    for (char letter = 'a'; letter <= 'z'; ++letter)
        entries += TemporaryDrives::HostExists(drives.Dosdevices() + "/" + letter + ":") ? 1 : 0;
    EXPECT_EQ(entries, 2);
}

TEST(DriveTable, KeepsTheBackendOfAnUnchangedEntry)
{
    TemporaryDrives drives;
    TemporaryDrives::MakeHostDirectory(drives.Root() + "/d1");
    TemporaryDrives::MakeHostDirectory(drives.Root() + "/d2");
    drives.Link('d', drives.Root() + "/d1");
    DriveTable& table = DriveTable::Instance();
    DriveBackend* first = table.Backend('D');
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(table.Backend('D'), first);
    drives.Link('d', drives.Root() + "/d2");
    DriveBackend* second = table.Backend('D');
    EXPECT_NE(second, first);
    drives.Link('d', drives.Root() + "/d1");
    EXPECT_EQ(table.Backend('D'), first);  // swapped back: the first one again
    drives.Unlink('d');
    EXPECT_EQ(table.Backend('D'), nullptr);
}

TEST(DriveTable, ARepointedLinkTakesEffectAtTheNextCall)
{
    TemporaryDrives drives;
    TemporaryDrives::MakeHostDirectory(drives.Root() + "/d1");
    TemporaryDrives::MakeHostDirectory(drives.Root() + "/d2");
    TemporaryDrives::WriteHostFile(drives.Root() + "/d1/one.txt", "1");
    TemporaryDrives::WriteHostFile(drives.Root() + "/d2/two.txt", "2");
    drives.Link('d', drives.Root() + "/d1");
    FileHandle handle = 0;
    ASSERT_EQ(Open("D:\\ONE.TXT", OpenMode::Read, handle), error::None);
    drives.Link('d', drives.Root() + "/d2");
    // The open file still reads from where it was opened.
    char byte = 0;
    std::size_t done = 0;
    ASSERT_EQ(Read(handle, &byte, 1, done), error::None);
    EXPECT_EQ(byte, '1');
    Close(handle);
    std::uint8_t attributes = 0;
    EXPECT_EQ(GetAttributes("D:\\ONE.TXT", attributes), error::FileNotFound);
    EXPECT_EQ(GetAttributes("D:\\TWO.TXT", attributes), error::None);
}

TEST(DriveTable, FirstUseMakesTheDefaultFolder)
{
    TemporaryDrives drives;
    const std::string home = getenv("HOME") ? getenv("HOME") : "";
    TemporaryDrives::MakeHostDirectory(drives.Root() + "/home");
    setenv("HOME", (drives.Root() + "/home").c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("DISKWRIGHT_DOSDEVICES");
    EXPECT_EQ(DriveTable::DefaultFolder(), drives.Root() + "/home/.config/diskwright/dosdevices");
    setenv("XDG_CONFIG_HOME", (drives.Root() + "/config").c_str(), 1);
    const std::string folder = drives.Root() + "/config/diskwright/dosdevices";
    EXPECT_EQ(DriveTable::DefaultFolder(), folder);

    DriveTable::UseFolder("");
    EXPECT_EQ(DriveTable::Instance().Folder(), folder);
    EXPECT_EQ(LinkText(folder + "/a:"), EmptyDriveTarget);
    EXPECT_EQ(LinkText(folder + "/b:"), EmptyDriveTarget);
    EXPECT_EQ(LinkText(folder + "/c:"), drives.Root() + "/home");
    EXPECT_EQ(LinkText(folder + "/z:"), "/");
    EXPECT_EQ(GetDriveType('A'), DriveType::Removable);
    EXPECT_EQ(GetDriveType('Z'), DriveType::Fixed);

    // An existing folder is taken as it is.
    unlink((folder + "/b:").c_str());
    DriveTable::UseFolder("");
    EXPECT_EQ(DriveTable::Instance().Entry('B'), DriveEntry::None);

    setenv("DISKWRIGHT_DOSDEVICES", drives.Dosdevices().c_str(), 1);
    EXPECT_EQ(DriveTable::DefaultFolder(), drives.Dosdevices());
    unsetenv("DISKWRIGHT_DOSDEVICES");
    unsetenv("XDG_CONFIG_HOME");
    setenv("HOME", home.c_str(), 1);
}

}  // namespace
}  // namespace dos
