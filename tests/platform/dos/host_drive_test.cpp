// The host-directory drive seen through the DOS calls.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/link_zone.h"
#include "temporary_drives.h"

namespace dos {
namespace {

using testing::TemporaryDrives;

std::vector<std::string> Search(const std::string& pattern, std::uint8_t mask, DosError* firstError = nullptr)
{
    std::vector<std::string> names;
    FindState state;
    DosError error = FindFirst(pattern, mask, state);
    if (firstError != nullptr)
        *firstError = error;
    if (error != error::None)
        return names;
    while (error == error::None) {
        names.push_back(state.entry.name);
        error = FindNext(state);
    }
    EXPECT_EQ(error, error::NoMoreFiles);
    return names;
}

std::string ReadAll(const std::string& path)
{
    FileHandle handle = 0;
    if (Open(path, OpenMode::Read, handle) != error::None)
        return "<cannot open>";
    std::string content;
    char buffer[7];
    std::size_t done = 0;
    while (Read(handle, buffer, sizeof buffer, done) == error::None && done > 0)
        content.append(buffer, done);
    Close(handle);
    return content;
}

class HostDriveTest : public ::testing::Test {
protected:
    TemporaryDrives drives;
    std::string Host(const std::string& relative) const { return drives.HostC() + "/" + relative; }
};

TEST_F(HostDriveTest, MatchesNamesWithoutRegardToCase)
{
    TemporaryDrives::MakeHostDirectory(Host("Games/Doom"));
    TemporaryDrives::WriteHostFile(Host("Games/Doom/readme.Txt"), "hello");
    EXPECT_EQ(ReadAll("C:\\GAMES\\DOOM\\README.TXT"), "hello");
    EXPECT_EQ(ReadAll("c:\\games\\doom\\readme.txt"), "hello");
    EXPECT_EQ(ReadAll("C:/Games/Doom/ReadMe.TXT"), "hello");
    FileHandle handle = 0;
    EXPECT_EQ(Open("C:\\GAMES\\DOOM\\NOPE.TXT", OpenMode::Read, handle), error::FileNotFound);
    EXPECT_EQ(Open("C:\\GAMES\\NODIR\\README.TXT", OpenMode::Read, handle), error::PathNotFound);
    EXPECT_EQ(Open("C:\\GAMES\\DOOM\\README.TXT\\X", OpenMode::Read, handle), error::PathNotFound);
    EXPECT_EQ(HostPathOf("C:\\GAMES\\DOOM\\README.TXT"), Host("Games/Doom/readme.Txt"));
}

TEST_F(HostDriveTest, ShortAliasesRoundTrip)
{
    TemporaryDrives::MakeHostDirectory(Host("My Documents"));
    TemporaryDrives::WriteHostFile(Host("My Documents/Quarterly report.html"), "q");
    TemporaryDrives::WriteHostFile(Host("My Documents/Quarterly review.html"), "r");
    EXPECT_EQ(Search("C:\\*.*", attribute::Directory), std::vector<std::string>({"MYDOCU~1"}));
    EXPECT_EQ(Search("C:\\MYDOCU~1\\*.HTM", 0), std::vector<std::string>({"QUARTE~1.HTM", "QUARTE~2.HTM"}));
    EXPECT_EQ(ReadAll("C:\\MYDOCU~1\\QUARTE~1.HTM"), "q");
    EXPECT_EQ(ReadAll("C:\\MYDOCU~1\\QUARTE~2.HTM"), "r");
    EXPECT_EQ(HostPathOf("C:\\MYDOCU~1\\QUARTE~2.HTM"), Host("My Documents/Quarterly review.html"));
    ASSERT_EQ(ChangeDirectory("C:\\MYDOCU~1"), error::None);
    std::string current;
    ASSERT_EQ(GetCurrentDirectory('C', current), error::None);
    EXPECT_EQ(current, "MYDOCU~1");
}

TEST_F(HostDriveTest, AliasesStayWithTheirFilesWhileAJobWorksFromAnEarlierListing)
{
    // Three names DOS takes for one: CAF\x90.TXT goes to the first in byte order.
    TemporaryDrives::MakeHostDirectory(Host("src"));
    TemporaryDrives::WriteHostFile(Host("src/CAF\xc3\x89.TXT"), "capitals");
    TemporaryDrives::WriteHostFile(Host("src/Caf\xc3\xa9.txt"), "mixed");
    TemporaryDrives::WriteHostFile(Host("src/caf\xc3\xa9.txt"), "small");
    const std::vector<std::string> listed = Search("C:\\SRC\\*.*", 0);
    ASSERT_EQ(listed, std::vector<std::string>({"CAF_~1.TXT", "CAF_~2.TXT", "CAF\x90.TXT"}));

    // A move of the first two works from the end of that listing: each file
    // is read and then deleted, and the folder is listed afresh each time.
    for (const char* selected : {"C:\\SRC\\CAF\x90.TXT", "C:\\SRC\\CAF_~1.TXT"}) {
        EXPECT_NE(ReadAll(selected), "small") << selected;
        EXPECT_EQ(Delete(selected), error::None) << selected;
    }
    EXPECT_FALSE(TemporaryDrives::HostExists(Host("src/CAF\xc3\x89.TXT")));
    EXPECT_FALSE(TemporaryDrives::HostExists(Host("src/Caf\xc3\xa9.txt")));
    EXPECT_EQ(TemporaryDrives::ReadHostFile(Host("src/caf\xc3\xa9.txt")), "small");
    // The file left keeps its alias, and the names of the two gone files
    // name nothing rather than another file.
    EXPECT_EQ(Search("C:\\SRC\\*.*", 0), std::vector<std::string>({"CAF_~2.TXT"}));
    EXPECT_EQ(ReadAll("C:\\SRC\\CAF_~2.TXT"), "small");
    EXPECT_EQ(ReadAll("C:\\SRC\\CAF_~1.TXT"), "<cannot open>");
    EXPECT_EQ(ReadAll("C:\\SRC\\CAF\x90.TXT"), "<cannot open>");
}

TEST_F(HostDriveTest, CreatesUnderTheDosNameAndTruncatesAnExistingFile)
{
    FileHandle handle = 0;
    ASSERT_EQ(Create("C:\\new.dat", 0, handle), error::None);
    std::size_t done = 0;
    ASSERT_EQ(Write(handle, "abcdef", 6, done), error::None);
    EXPECT_EQ(done, 6u);
    ASSERT_EQ(Close(handle), error::None);
    EXPECT_EQ(TemporaryDrives::ReadHostFile(Host("NEW.DAT")), "abcdef");

    TemporaryDrives::WriteHostFile(Host("old.txt"), "old content");
    ASSERT_EQ(Create("C:\\OLD.TXT", 0, handle), error::None);
    ASSERT_EQ(Write(handle, "n", 1, done), error::None);
    ASSERT_EQ(Close(handle), error::None);
    EXPECT_EQ(TemporaryDrives::ReadHostFile(Host("old.txt")), "n");
    EXPECT_FALSE(TemporaryDrives::HostExists(Host("OLD.TXT")));

    EXPECT_EQ(Create("C:\\NODIR\\X.TXT", 0, handle), error::PathNotFound);
    TemporaryDrives::MakeHostDirectory(Host("adir"));
    EXPECT_EQ(Create("C:\\ADIR", 0, handle), error::AccessDenied);
    EXPECT_EQ(Open("C:\\ADIR", OpenMode::Read, handle), error::AccessDenied);
}

TEST_F(HostDriveTest, CreateGivesItsAttributesAtClose)
{
    FileHandle handle = 0;
    ASSERT_EQ(Create("C:\\RO.DAT", attribute::ReadOnly, handle), error::None);
    std::size_t done = 0;
    ASSERT_EQ(Write(handle, "x", 1, done), error::None);  // the handle itself may write
    ASSERT_EQ(Close(handle), error::None);
    std::uint8_t attributes = 0;
    ASSERT_EQ(GetAttributes("C:\\RO.DAT", attributes), error::None);
    EXPECT_EQ(attributes & (attribute::ReadOnly | attribute::Archive), attribute::ReadOnly | attribute::Archive);
    EXPECT_EQ(Create("C:\\RO.DAT", 0, handle), error::AccessDenied);
}

TEST_F(HostDriveTest, AttributesAtCloseGoToTheOpenFileEvenWhenItWasRenamed)
{
    FileHandle handle = 0;
    ASSERT_EQ(Create("C:\\FIRST.DAT", attribute::ReadOnly, handle), error::None);
    ASSERT_EQ(rename(Host("FIRST.DAT").c_str(), Host("second.dat").c_str()), 0);
    TemporaryDrives::WriteHostFile(Host("FIRST.DAT"), "another file");
    ASSERT_EQ(Close(handle), error::None);
    std::uint8_t attributes = 0;
    ASSERT_EQ(GetAttributes("C:\\SECOND.DAT", attributes), error::None);
    EXPECT_NE(attributes & attribute::ReadOnly, 0);
    ASSERT_EQ(GetAttributes("C:\\FIRST.DAT", attributes), error::None);
    EXPECT_EQ(attributes & attribute::ReadOnly, 0);
}

TEST_F(HostDriveTest, ReadWriteSeekAndLength)
{
    FileHandle handle = 0;
    ASSERT_EQ(Create("C:\\DATA.BIN", 0, handle), error::None);
    std::size_t done = 0;
    ASSERT_EQ(Write(handle, "0123456789", 10, done), error::None);
    std::uint32_t position = 0;
    ASSERT_EQ(Seek(handle, 4, SeekOrigin::Begin, position), error::None);
    EXPECT_EQ(position, 4u);
    ASSERT_EQ(Write(handle, "xy", 2, done), error::None);
    ASSERT_EQ(Seek(handle, -3, SeekOrigin::End, position), error::None);
    EXPECT_EQ(position, 7u);
    char buffer[8] = {};
    ASSERT_EQ(Read(handle, buffer, sizeof buffer, done), error::None);
    EXPECT_EQ(std::string(buffer, done), "789");
    ASSERT_EQ(Seek(handle, 3, SeekOrigin::Begin, position), error::None);
    ASSERT_EQ(Write(handle, nullptr, 0, done), error::None);  // truncates here
    std::uint32_t length = 0;
    ASSERT_EQ(Length(handle, length), error::None);
    EXPECT_EQ(length, 3u);
    EXPECT_EQ(Seek(handle, -4, SeekOrigin::Current, position), error::InvalidFunction);
    ASSERT_EQ(Close(handle), error::None);
    EXPECT_EQ(TemporaryDrives::ReadHostFile(Host("DATA.BIN")), "012");

    ASSERT_EQ(Open("C:\\DATA.BIN", OpenMode::Read, handle), error::None);
    EXPECT_EQ(Write(handle, "z", 1, done), error::AccessDenied);
    ASSERT_EQ(Close(handle), error::None);
    ASSERT_EQ(Open("C:\\DATA.BIN", OpenMode::Write, handle), error::None);
    EXPECT_EQ(Read(handle, buffer, 1, done), error::AccessDenied);
    ASSERT_EQ(Close(handle), error::None);
    EXPECT_EQ(Close(handle), error::InvalidHandle);
}

TEST_F(HostDriveTest, ACopyLongerThanOnePieceArrivesWholeAndInOrder)
{
    // A long host copy goes in pieces of 8 MB; every byte names its place.
    std::string content(17u * 1024 * 1024 + 5, '\0');
    for (std::size_t index = 0; index < content.size(); ++index)
        content[index] = static_cast<char>((index * 7 + index / 4096) & 0xFF);
    TemporaryDrives::WriteHostFile(Host("LONG.DAT"), content);
    FileHandle source = 0;
    FileHandle copy = 0;
    ASSERT_EQ(Open("C:\\LONG.DAT", OpenMode::Read, source), error::None);
    ASSERT_EQ(Create("C:\\COPY.DAT", 0, copy), error::None);
    std::uint32_t position = 0;
    ASSERT_EQ(Seek(source, 3, SeekOrigin::Begin, position), error::None);
    std::uint64_t copied = 0;
    EXPECT_EQ(CopyRest(source, copy, copied), error::None);
    EXPECT_EQ(copied, content.size() - 3);
    ASSERT_EQ(Seek(copy, 0, SeekOrigin::Current, position), error::None);
    EXPECT_EQ(position, content.size() - 3);
    ASSERT_EQ(Close(copy), error::None);
    ASSERT_EQ(Close(source), error::None);
    EXPECT_TRUE(TemporaryDrives::ReadHostFile(Host("COPY.DAT")) == content.substr(3));
}

TEST_F(HostDriveTest, FileTimeIsSetAtClose)
{
    FileHandle handle = 0;
    ASSERT_EQ(Create("C:\\STAMP.TXT", 0, handle), error::None);
    DosDateTime stamp;
    stamp.date = ((1994 - 1980) << 9) | (7 << 5) | 4;
    stamp.time = (12 << 11) | (30 << 5) | 5;
    ASSERT_EQ(SetFileDateTime(handle, stamp), error::None);
    ASSERT_EQ(Close(handle), error::None);
    FindState state;
    ASSERT_EQ(FindFirst("C:\\STAMP.TXT", 0, state), error::None);
    EXPECT_EQ(state.entry.stamp, stamp);
    ASSERT_EQ(Open("C:\\STAMP.TXT", OpenMode::Read, handle), error::None);
    DosDateTime read;
    ASSERT_EQ(GetFileDateTime(handle, read), error::None);
    EXPECT_EQ(read, stamp);
    Close(handle);
}

TEST_F(HostDriveTest, FindFollowsTheAttributeMask)
{
    TemporaryDrives::WriteHostFile(Host("normal.txt"), "12345");
    TemporaryDrives::WriteHostFile(Host("hidden.txt"), "");
    TemporaryDrives::WriteHostFile(Host("system.sys"), "");
    TemporaryDrives::MakeHostDirectory(Host("sub"));
    TemporaryDrives::WriteHostFile(Host("sub/inner.txt"), "");
    ASSERT_EQ(SetAttributes("C:\\HIDDEN.TXT", attribute::Hidden), error::None);
    ASSERT_EQ(SetAttributes("C:\\SYSTEM.SYS", attribute::System), error::None);
    std::uint8_t attributes = 0;
    ASSERT_EQ(GetAttributes("C:\\HIDDEN.TXT", attributes), error::None);
    if (attributes != attribute::Hidden)
        GTEST_SKIP() << "the temporary file system keeps no user extended attributes";

    EXPECT_EQ(Search("C:\\*.*", 0), std::vector<std::string>({"NORMAL.TXT"}));
    EXPECT_EQ(Search("C:\\*.*", attribute::Hidden), std::vector<std::string>({"HIDDEN.TXT", "NORMAL.TXT"}));
    EXPECT_EQ(Search("C:\\*.*", attribute::Directory), std::vector<std::string>({"NORMAL.TXT", "SUB"}));
    EXPECT_EQ(Search("C:\\*.*", 0x3F),
              std::vector<std::string>({"HIDDEN.TXT", "NORMAL.TXT", "SUB", "SYSTEM.SYS"}));
    EXPECT_EQ(Search("C:\\*.TXT", 0x3F), std::vector<std::string>({"HIDDEN.TXT", "NORMAL.TXT"}));
    EXPECT_EQ(Search("C:\\SUB\\*.*", 0x3F), std::vector<std::string>({".", "..", "INNER.TXT"}));
    EXPECT_EQ(Search("C:\\SUB\\*.*", 0), std::vector<std::string>({"INNER.TXT"}));
    DosError first = error::None;
    EXPECT_TRUE(Search("C:\\*.*", attribute::VolumeLabel, &first).empty());  // a host drive has no label
    EXPECT_EQ(first, error::NoMoreFiles);
    EXPECT_TRUE(Search("C:\\NOTHERE.*", 0x3F, &first).empty());
    EXPECT_EQ(first, error::NoMoreFiles);
    EXPECT_TRUE(Search("C:\\NODIR\\*.*", 0x3F, &first).empty());
    EXPECT_EQ(first, error::PathNotFound);

    FindState state;
    ASSERT_EQ(FindFirst("C:\\NORMAL.TXT", 0, state), error::None);
    EXPECT_EQ(state.entry.size, 5u);
    EXPECT_EQ(state.entry.attributes, attribute::Archive);
    EXPECT_EQ(FindNext(state), error::NoMoreFiles);
    EXPECT_EQ(FindNext(state), error::NoMoreFiles);
}

TEST_F(HostDriveTest, HidesWhatIsNeitherFileNorDirectory)
{
    TemporaryDrives::WriteHostFile(Host("file.txt"), "");
    ASSERT_EQ(mkfifo(Host("pipe").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/nonexistent/target", Host("dangling").c_str()), 0);
    ASSERT_EQ(symlink("file.txt", Host("link.txt").c_str()), 0);
    EXPECT_EQ(Search("C:\\*.*", 0x3F), std::vector<std::string>({"FILE.TXT", "LINK.TXT"}));
    FileHandle handle = 0;
    EXPECT_EQ(Open("C:\\PIPE", OpenMode::Read, handle), error::FileNotFound);
    EXPECT_EQ(Create("C:\\DANGLING", 0, handle), error::AccessDenied);
    EXPECT_FALSE(TemporaryDrives::HostExists("/nonexistent/target"));
}

// A job's folder swapped for a link while the job waits, and links inside
// it: no call of the job goes through them; outside the zone links are
// followed as before.
TEST_F(HostDriveTest, AJobsFolderFollowsNoLink)
{
    TemporaryDrives::MakeHostDirectory(Host("WORK/SUB"));
    TemporaryDrives::WriteHostFile(Host("WORK/SUB/MINE.TXT"), "mine");
    TemporaryDrives::MakeHostDirectory(Host("OTHER/SUB"));
    TemporaryDrives::WriteHostFile(Host("OTHER/SUB/MINE.TXT"), "someone else's");
    TemporaryDrives::WriteHostFile(Host("OTHER/SECRET.TXT"), "secret");
    ASSERT_EQ(symlink(Host("OTHER/SECRET.TXT").c_str(), Host("WORK/LINK.TXT").c_str()), 0);
    ASSERT_EQ(symlink(Host("OTHER").c_str(), Host("WORK/LINKDIR").c_str()), 0);
    {
        const NoLinksBelow zone("C:\\WORK");
        // Links inside the folder are neither shown nor followed.
        EXPECT_EQ(Search("C:\\WORK\\*.*", 0x3F), std::vector<std::string>({".", "..", "SUB"}));
        EXPECT_EQ(ReadAll("C:\\WORK\\LINK.TXT"), "<cannot open>");
        EXPECT_NE(Delete("C:\\WORK\\LINK.TXT"), error::None);
        EXPECT_NE(SetAttributes("C:\\WORK\\LINK.TXT", attribute::Hidden), error::None);
        EXPECT_NE(ChangeDirectory("C:\\WORK\\LINKDIR"), error::None);
        FileHandle handle = 0;
        EXPECT_NE(Create("C:\\WORK\\LINKDIR\\NEW.TXT", 0, handle), error::None);
        EXPECT_EQ(ReadAll("C:\\WORK\\SUB\\MINE.TXT"), "mine");

        // The folder itself swapped for a link to another.
        ASSERT_EQ(rename(Host("WORK").c_str(), Host("WORK.OLD").c_str()), 0);
        ASSERT_EQ(symlink(Host("OTHER").c_str(), Host("WORK").c_str()), 0);
        DosError first = error::None;
        EXPECT_TRUE(Search("C:\\WORK\\*.*", 0x3F, &first).empty());
        EXPECT_EQ(first, error::PathNotFound);
        EXPECT_EQ(ReadAll("C:\\WORK\\SUB\\MINE.TXT"), "<cannot open>");
        EXPECT_NE(Delete("C:\\WORK\\SUB\\MINE.TXT"), error::None);
        EXPECT_NE(Delete("C:\\WORK\\SECRET.TXT"), error::None);
        EXPECT_NE(Create("C:\\WORK\\NEW.TXT", 0, handle), error::None);
        EXPECT_NE(RemoveDirectory("C:\\WORK\\SUB"), error::None);
        EXPECT_NE(RemoveDirectory("C:\\WORK"), error::None);

        // Swapped for another real folder, it is not the job's either.
        ASSERT_EQ(unlink(Host("WORK").c_str()), 0);
        TemporaryDrives::MakeHostDirectory(Host("WORK/SUB"));
        EXPECT_EQ(ReadAll("C:\\WORK\\SUB\\MINE.TXT"), "<cannot open>");
        EXPECT_NE(MakeDirectory("C:\\WORK\\SUB\\NEW"), error::None);
        ASSERT_EQ(rmdir(Host("WORK/SUB").c_str()), 0);
        ASSERT_EQ(rmdir(Host("WORK").c_str()), 0);
        ASSERT_EQ(rename(Host("WORK.OLD").c_str(), Host("WORK").c_str()), 0);
        EXPECT_EQ(ReadAll("C:\\WORK\\SUB\\MINE.TXT"), "mine") << "the folder itself, put back, is the job's";
    }
    EXPECT_EQ(TemporaryDrives::ReadHostFile(Host("OTHER/SUB/MINE.TXT")), "someone else's");
    EXPECT_EQ(TemporaryDrives::ReadHostFile(Host("OTHER/SECRET.TXT")), "secret");
    // Once the job is over, links are followed as the host follows them.
    EXPECT_EQ(ReadAll("C:\\WORK\\LINK.TXT"), "secret");
}

TEST_F(HostDriveTest, DeleteRenameAndDirectories)
{
    TemporaryDrives::WriteHostFile(Host("a.txt"), "a");
    TemporaryDrives::WriteHostFile(Host("b.txt"), "b");
    EXPECT_EQ(Rename("C:\\A.TXT", "C:\\B.TXT"), error::AccessDenied);
    EXPECT_EQ(Rename("C:\\A.TXT", "A:\\B.TXT"), error::NotSameDevice);
    ASSERT_EQ(MakeDirectory("C:\\DIR"), error::None);
    EXPECT_EQ(MakeDirectory("C:\\DIR"), error::AccessDenied);
    EXPECT_EQ(MakeDirectory("C:\\NODIR\\SUB"), error::PathNotFound);
    ASSERT_EQ(Rename("C:\\A.TXT", "C:\\DIR\\MOVED.TXT"), error::None);
    EXPECT_EQ(TemporaryDrives::ReadHostFile(Host("DIR/MOVED.TXT")), "a");
    EXPECT_EQ(Rename("C:\\NONE.TXT", "C:\\X.TXT"), error::FileNotFound);
    EXPECT_EQ(RemoveDirectory("C:\\DIR"), error::AccessDenied);  // not empty
    EXPECT_EQ(Delete("C:\\DIR"), error::AccessDenied);
    ASSERT_EQ(Delete("C:\\DIR\\MOVED.TXT"), error::None);
    EXPECT_EQ(Delete("C:\\DIR\\MOVED.TXT"), error::FileNotFound);
    ASSERT_EQ(ChangeDirectory("C:\\DIR"), error::None);
    EXPECT_EQ(RemoveDirectory("C:\\DIR"), error::RemoveCurrentDirectory);
    ASSERT_EQ(ChangeDirectory(".."), error::None);
    EXPECT_EQ(RemoveDirectory("DIR"), error::None);
    EXPECT_EQ(RemoveDirectory("DIR"), error::PathNotFound);
    EXPECT_EQ(RemoveDirectory("C:\\"), error::AccessDenied);
    EXPECT_EQ(RemoveDirectory("B.TXT"), error::PathNotFound);
}

TEST_F(HostDriveTest, DiskSpaceIsCappedAsDosReportedIt)
{
    DiskSpace space;
    ASSERT_EQ(GetDiskSpace(3, space), error::None);
    EXPECT_EQ(space.bytesPerSector, 512);
    EXPECT_EQ(space.sectorsPerCluster, 64);
    EXPECT_LE(space.totalClusters, 65535u);
    EXPECT_LE(space.freeClusters, space.totalClusters);
    EXPECT_LE(std::uint64_t(space.freeClusters) * space.BytesPerCluster(), 2147483648ull - 32768);
    EXPECT_EQ(GetDiskSpace(0, space), error::None);  // current drive C:
    EXPECT_EQ(GetDiskSpace(5, space), error::InvalidDrive);
    EXPECT_EQ(GetDiskSpace(27, space), error::InvalidDrive);
}

}  // namespace
}  // namespace dos
