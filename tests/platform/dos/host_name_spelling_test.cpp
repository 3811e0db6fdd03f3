// DOS names with letters of the DOS code page on a host drive: made on the
// host in UTF-8 and found, opened, renamed and deleted again under the same
// DOS name (listed as the code page upper-cases it). A DOS name the drive
// could not show as itself is not made at all.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos/dos.h"
#include "platform/dos/host_name_spelling.h"
#include "temporary_drives.h"

namespace dos {
namespace {

using testing::TemporaryDrives;

struct SpelledName {
    const char* dosName;
    const char* hostName;  // in UTF-8
};

constexpr SpelledName Names[] = {
    {"AUN\x90.TXT", "AUN\xc3\x89.TXT"},                                                 // É
    {"\x80\x81\x82.\x83", "\xc3\x87\xc3\xbc\xc3\xa9.\xc3\xa2"},                           // Çüé.â
    {"ABCDEFG\x84.TXT", "ABCDEFG\xc3\xa4.TXT"},                                         // eight letters
    {"\xe1\xff.DAT", "\xc3\x9f\xc2\xa0.DAT"},                                           // ß, no-break space
    {"\xb0\xdb\x9e.\xfe", "\xe2\x96\x91\xe2\x96\x88\xe2\x82\xa7.\xe2\x96\xa0"},          // ░█₧.■
    {"\xe5X", "\xcf\x83X"},                                                             // σ, deleted mark on FAT
};

std::vector<std::string> Search(const std::string& pattern)
{
    std::vector<std::string> names;
    FindState state;
    for (DosError error = FindFirst(pattern, attribute::Directory, state); error == error::None;
         error = FindNext(state))
        names.push_back(state.entry.name);
    return names;
}

DosError WriteFile(const std::string& path, const std::string& content)
{
    FileHandle handle = 0;
    if (DosError error = Create(path, 0, handle))
        return error;
    std::size_t done = 0;
    const DosError error = Write(handle, content.data(), content.size(), done);
    const DosError closed = Close(handle);
    return error != error::None ? error : closed;
}

std::string ReadFile(const std::string& path)
{
    FileHandle handle = 0;
    if (DosError error = Open(path, OpenMode::Read, handle))
        return "<error " + std::to_string(error) + ">";
    std::string content(64, '\0');
    std::size_t done = 0;
    Read(handle, content.data(), content.size(), done);
    Close(handle);
    content.resize(done);
    return content;
}

TEST(HostNameSpelling, SpellsEachDosLetterInUtfEightAndBack)
{
    for (const SpelledName& name : Names) {
        SCOPED_TRACE(name.hostName);
        EXPECT_EQ(HostSpellingOf(name.dosName), name.hostName);
        std::string back;
        ASSERT_TRUE(DosSpellingOf(name.hostName, back));
        EXPECT_EQ(back, name.dosName);
    }
    for (int byte = 0; byte < 256; ++byte) {
        const std::string dosName(1, static_cast<char>(byte));
        std::string back;
        ASSERT_TRUE(DosSpellingOf(HostSpellingOf(dosName), back)) << byte;
        EXPECT_EQ(back, dosName) << byte;
    }
    std::string unused;
    for (const char* notDos : {"\xe2\x82\xac", "\xc3", "\xc3\x28", "\xc1\x81", "\xe0\x83\x89", "\x90", "\xf0\x9f\x98\x80"})
        EXPECT_FALSE(DosSpellingOf(notDos, unused)) << notDos;
}

TEST(HostNameSpelling, AFileMadeUnderADosNameIsFoundOpenedRenamedAndDeletedUnderIt)
{
    TemporaryDrives drives;
    for (const SpelledName& name : Names) {
        SCOPED_TRACE(name.hostName);
        const std::string dosPath = std::string("C:\\") + name.dosName;
        ASSERT_EQ(WriteFile(dosPath, name.hostName), error::None);
        EXPECT_TRUE(TemporaryDrives::HostExists(drives.HostC() + "/" + name.hostName));
        const std::string listed = UpperCaseInCodePage(name.dosName);
        EXPECT_EQ(Search("C:\\*.*"), std::vector<std::string>({listed}));
        EXPECT_EQ(Search(dosPath), std::vector<std::string>({listed}));
        EXPECT_EQ(ReadFile(dosPath), name.hostName);
        EXPECT_EQ(HostPathOf(dosPath), drives.HostC() + "/" + name.hostName);
        // Made again, it is the same file, emptied.
        ASSERT_EQ(WriteFile(dosPath, "again"), error::None);
        EXPECT_EQ(Search("C:\\*.*"), std::vector<std::string>({listed}));

        ASSERT_EQ(Rename(dosPath, "C:\\MOVED\x90.\x9a"), error::None);
        EXPECT_TRUE(TemporaryDrives::HostExists(drives.HostC() + "/MOVED\xc3\x89.\xc3\x9c"));
        EXPECT_EQ(Search("C:\\*.*"), std::vector<std::string>({"MOVED\x90.\x9a"}));
        ASSERT_EQ(Rename("C:\\MOVED\x90.\x9a", dosPath), error::None);
        EXPECT_EQ(ReadFile(dosPath), "again");
        ASSERT_EQ(Delete(dosPath), error::None);
        EXPECT_TRUE(Search("C:\\*.*").empty());
    }
}

TEST(HostNameSpelling, ADirectoryMadeUnderADosNameIsEnteredAndRemovedUnderIt)
{
    TemporaryDrives drives;
    ASSERT_EQ(MakeDirectory("C:\\BRIEFE\x84"), error::None);
    EXPECT_TRUE(TemporaryDrives::HostExists(drives.HostC() + "/BRIEFE\xc3\xa4"));
    EXPECT_EQ(MakeDirectory("C:\\BRIEFE\x84"), error::AccessDenied);
    ASSERT_EQ(WriteFile("C:\\BRIEFE\x84\\AUN\x90.TXT", "aunt"), error::None);
    EXPECT_EQ(TemporaryDrives::ReadHostFile(drives.HostC() + "/BRIEFE\xc3\xa4/AUN\xc3\x89.TXT"), "aunt");
    ASSERT_EQ(ChangeDirectory("C:\\BRIEFE\x84"), error::None);
    std::string current;
    ASSERT_EQ(GetCurrentDirectory('C', current), error::None);
    EXPECT_EQ(current, "BRIEFE\x84");
    EXPECT_EQ(ReadFile("AUN\x90.TXT"), "aunt");
    ASSERT_EQ(Delete("AUN\x90.TXT"), error::None);
    ASSERT_EQ(ChangeDirectory("C:\\"), error::None);
    EXPECT_EQ(RemoveDirectory("C:\\BRIEFE\x84"), error::None);
    EXPECT_FALSE(TemporaryDrives::HostExists(drives.HostC() + "/BRIEFE\xc3\xa4"));
}

TEST(HostNameSpelling, ANameTheDriveWouldShowUnderAnAliasIsNotMade)
{
    // DOS takes a blank inside a name and the DEL character; a host name
    // holding them is shown under an alias, so the file could never be
    // opened again under the name it was made with.
    TemporaryDrives drives;
    ASSERT_EQ(WriteFile("C:\\PLAIN.TXT", "plain"), error::None);
    for (const char* dosName : {"MY FILE.TXT", "A\x7f.TXT", "LETTERS.A B"}) {
        SCOPED_TRACE(dosName);
        const std::string dosPath = std::string("C:\\") + dosName;
        EXPECT_EQ(WriteFile(dosPath, "lost"), error::PathNotFound);
        EXPECT_EQ(MakeDirectory(dosPath), error::PathNotFound);
        EXPECT_EQ(Rename("C:\\PLAIN.TXT", dosPath), error::PathNotFound);
        EXPECT_EQ(Search("C:\\*.*"), std::vector<std::string>({"PLAIN.TXT"}));
    }
    EXPECT_EQ(ReadFile("C:\\PLAIN.TXT"), "plain");
}

}  // namespace
}  // namespace dos
