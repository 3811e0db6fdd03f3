// Floppy images in the imaging tools' formats (ImageDisk, TeleDisk, CopyQM,
// CPCEMU DSK and its extended form), made with libdsk's dsktrans from raw
// images that mkfs.fat and the mtools filled: the driver reads each as it
// reads the raw image, writes back the formats it may write (read back with
// dsktrans and checked by fsck.fat and the mtools) and refuses the others,
// and a read-only medium never changes the image.

#include <gtest/gtest.h>

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "platform/fat/fat_drive.h"
#include "platform/fat/fat_drive_backend.h"
#include "platform/fat/image_format.h"
#include "platform/fat/image_medium.h"
#include "tests/platform/fat/drive_helpers.h"
#include "tests/support/dsktrans.h"
#include "tests/support/mtools_image.h"
#include "tests/support/temp_directory.h"

namespace dw::test {
namespace {

// Holds the FAT driver against outside tools on converted floppy images. For the parameterised
// tests a raw image is filled through the mtools and converted by dsktrans, and the driver then
// reads or writes the converted copy, with the table row telling whether a write should succeed or
// be refused. One write test also converts the result back to raw for fsck and the mtools, so the
// driver's own reader is not the sole witness. The remaining tests take no parameter and cover a
// read-only raw image, signature detection and damaged files.
struct ConvertedFormat {
    const char* dsktransType;
    fat::ImageFormat format;
    bool writable;
};

// The type string serves three times: as the dsktrans argument, as the suffix of the converted
// file and as the test name. The writable flag picks the branch the two write tests take, so a new
// row is enough to run a further format through the whole suite.
constexpr ConvertedFormat ConvertedFormats[] = {
    {"imd", fat::ImageFormat::ImageDisk, true},  {"tele", fat::ImageFormat::TeleDisk, false},
    {"copyqm", fat::ImageFormat::CopyQm, false}, {"dsk", fat::ImageFormat::CpcDsk, true},
    {"edsk", fat::ImageFormat::ExtendedCpcDsk, true},
};

std::string FormatName(const testing::TestParamInfo<ConvertedFormat>& info)
{
    // GoogleTest accepts only letters, digits and underscores here, and the names must be unique;
    // the type strings meet both and need no rewriting.
    return info.param.dsktransType;
}

class ImageFormats : public testing::TestWithParam<ConvertedFormat> {
protected:
    void SetUp() override
    {
        // A skip or a failed assertion in SetUp keeps the test body from running, so the bodies
        // may rely on both images being there.
        if (!HaveDsktrans())
            GTEST_SKIP() << "dsktrans (libdsk-utils) is not installed";
        raw_ = temp_.File("source.img");
        ASSERT_TRUE(MakeTestImage(raw_, "1.44M", "FORMATS"));
        MtoolsImage tools(raw_);
        ASSERT_TRUE(tools.MakeDirectory("\\GAMES"));
        ASSERT_TRUE(tools.MakeDirectory("\\GAMES\\SAVE"));
        ASSERT_TRUE(tools.MakeDirectory("\\EMPTY"));
        // The remainder by three spreads the files over three depths: F0, F3, F6 and F9 go to
        // \GAMES, F1, F4, F7 and F10 to \GAMES\SAVE, and F2, F5, F8 and F11 to the root.
        for (int index = 0; index < 12; ++index) {
            const std::string path = (index % 3 == 0 ? "\\GAMES\\F" : index % 3 == 1 ? "\\GAMES\\SAVE\\F" : "\\F") +
                                     std::to_string(index) + ".DAT";
            // Sizes run from 5 bytes for F0 to 7705 for F11, and the stamps lie one day apart, so
            // a mix-up between two files shows in size, date or content.
            ASSERT_TRUE(tools.WriteFile(path, PatternContent(700 * std::size_t(index) + 5, std::uint32_t(index)),
                                        std::time_t(700000000 + index * 86400)))
                << tools.LastError();
        }
        // Gives one file attributes that differ from the others', so that the comparison of
        // attributes has something to tell apart. Index 2 falls in the root, hence the path.
        ASSERT_TRUE(tools.SetAttributes("\\F2.DAT", "+h +r"));
        converted_ = temp_.File(std::string("converted.") + GetParam().dsktransType);
        std::string errors;
        // Conversion comes last, because the converted image is a copy: whatever is put on the raw
        // image after this point would be absent from it.
        ASSERT_TRUE(ConvertImage(raw_, converted_, GetParam().dsktransType, &errors)) << errors;
    }

    static std::unique_ptr<dos::DriveBackend> Drive(const std::string& image, fat::MediumAccess access)
    {
        // The drive takes ownership of the source, which is given only the path and the access;
        // the format is not passed on.
        return std::make_unique<fat::FatDrive>(std::make_unique<fat::ImageMediumSource>(image, access));
    }

    TempDirectory temp_;
    std::string raw_;
    std::string converted_;
};

TEST_P(ImageFormats, EveryFileReadsAsOnTheRawImageAndTheImageStaysAsItWas)
{
    EXPECT_EQ(fat::ImageFormatOfFile(converted_), GetParam().format);
    const std::vector<std::uint8_t> before = ReadHostBytes(converted_);
    auto raw = Drive(raw_, fat::MediumAccess::ReadOnly);
    // Opened for writing on purpose: the final comparison then shows that reading alone leaves the
    // image as it was, even when writes would be allowed.
    auto converted = Drive(converted_, fat::MediumAccess::ReadWrite);
    std::vector<FoundItem> rawItems;
    std::vector<FoundItem> convertedItems;
    ASSERT_EQ(WalkTree(*raw, rawItems), dos::error::None);
    ASSERT_EQ(WalkTree(*converted, convertedItems), dos::error::None);
    // Must stop the test on a mismatch, since the loop below indexes both lists with the raw
    // list's count.
    ASSERT_EQ(convertedItems.size(), rawItems.size());
    // Both walks go through the slots in order, so the same index names the same item on either
    // image and no search by path is needed.
    for (std::size_t index = 0; index < rawItems.size(); ++index) {
        const FoundItem& ours = convertedItems[index];
        const FoundItem& theirs = rawItems[index];
        EXPECT_EQ(ours.path, theirs.path);
        EXPECT_EQ(ours.entry.attributes, theirs.entry.attributes) << ours.path;
        EXPECT_EQ(ours.entry.size, theirs.entry.size) << ours.path;
        EXPECT_EQ(ours.entry.stamp.date, theirs.entry.stamp.date) << ours.path;
        EXPECT_EQ(ours.entry.stamp.time, theirs.entry.stamp.time) << ours.path;
        // Directories have been compared by their entry; there is no file content to read for
        // them.
        if (ours.entry.attributes & dos::attribute::Directory)
            continue;
        std::string ourContent;
        std::string theirContent;
        EXPECT_EQ(ReadWholeFile(*converted, ours.path, ourContent), dos::error::None);
        EXPECT_EQ(ReadWholeFile(*raw, theirs.path, theirContent), dos::error::None);
        EXPECT_EQ(ourContent, theirContent) << ours.path;
    }
    dos::DiskSpace rawSpace;
    dos::DiskSpace convertedSpace;
    ASSERT_EQ(raw->GetDiskSpace(rawSpace), dos::error::None);
    ASSERT_EQ(converted->GetDiskSpace(convertedSpace), dos::error::None);
    EXPECT_EQ(convertedSpace.totalClusters, rawSpace.totalClusters);
    // The free count depends on the FAT's entries, so it can reveal a difference in the table that
    // the files' contents would not.
    EXPECT_EQ(convertedSpace.freeClusters, rawSpace.freeClusters);
    EXPECT_EQ(ReadHostBytes(converted_), before);
}

TEST_P(ImageFormats, AWriteReplacesTheWholeImageOrIsRefusedWithTheImageUnchanged)
{
    const std::vector<std::uint8_t> before = ReadHostBytes(converted_);
    // The old image, held open: a write in place would show through this handle.
    std::FILE* old = std::fopen(converted_.c_str(), "rb");
    // On a POSIX system an open handle stays with the file it was opened on, even after another
    // file takes over the name. That is what lets the test tell replacement from writing in place.
    ASSERT_NE(old, nullptr);
    auto drive = Drive(converted_, fat::MediumAccess::ReadWrite);
    const std::string content = PatternContent(5000, 77);
    const dos::DosError written = WriteWholeFile(*drive, "\\GAMES\\NEW.TXT", content);
    // For a format that is not writable the refusal must reach the caller as an error although the
    // drive was opened for writing, and the bytes must stay as they were.
    if (!GetParam().writable) {
        std::fclose(old);
        EXPECT_EQ(written, dos::error::WriteProtected);
        EXPECT_EQ(ReadHostBytes(converted_), before);
        return;
    }
    ASSERT_EQ(written, dos::error::None);
    // The old file was replaced whole by a new one under its name, never
    // written in place; nothing else is left in the folder.
    std::vector<std::uint8_t> oldBytes(before.size() + 1);
    // The buffer is one byte longer than the old image, so a file that had grown would give a
    // longer result and fail the comparison; shrinking to the count read exposes a shorter one
    // too.
    oldBytes.resize(std::fread(oldBytes.data(), 1, oldBytes.size(), old));
    std::fclose(old);
    EXPECT_EQ(oldBytes, before);
    EXPECT_NE(ReadHostBytes(converted_), before);
    std::size_t entries = 0;
    // Counts the folder before the back conversion adds a file of its own. The two expected
    // entries are source.img and the converted image.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(temp_.Path()))
        ++entries;
    EXPECT_EQ(entries, 2u) << "a temporary image was left behind";
    EXPECT_EQ(fat::ImageFormatOfFile(converted_), GetParam().format);

    const std::string back = temp_.File("back.img");
    std::string errors;
    // dsktrans has to understand what the driver wrote; from here on the checks run on its raw
    // output.
    ASSERT_TRUE(ConvertImage(converted_, back, "raw", &errors)) << errors;
    const FsckReport report = CheckImage(back);
    EXPECT_TRUE(report.clean) << report.text;
    MtoolsImage tools(back);
    const std::optional<std::string> theirs = tools.ReadFile("\\GAMES\\NEW.TXT");
    ASSERT_TRUE(theirs) << tools.LastError();
    EXPECT_EQ(*theirs, content);
    const std::optional<std::string> kept = tools.ReadFile("\\GAMES\\F3.DAT");
    ASSERT_TRUE(kept) << tools.LastError();
    // F3.DAT was not touched by the write. Its 2105 bytes (700 * 3 + 5, seed 3) must come through
    // the rewriting of the whole image.
    EXPECT_EQ(*kept, PatternContent(700 * 3 + 5, 3));

    // A drive opened afresh reads the rewritten image.
    auto again = Drive(converted_, fat::MediumAccess::ReadOnly);
    std::string ours;
    EXPECT_EQ(ReadWholeFile(*again, "\\GAMES\\NEW.TXT", ours), dos::error::None);
    EXPECT_EQ(ours, content);
}

// A link to the image (as a file manager hands it on, or a folder of links
// to an archive) stays a link: the image it names is the one rewritten.
TEST_P(ImageFormats, AWriteThroughALinkRewritesTheImageTheLinkNames)
{
    const std::string link = temp_.File("link-to-image");
    std::filesystem::create_symlink(converted_, link);
    const std::string content = PatternContent(3000, 12);
    // The drive is a temporary and is gone at the end of this statement, so the checks below look
    // at what has reached the image.
    const dos::DosError written = WriteWholeFile(*Drive(link, fat::MediumAccess::ReadWrite), "\\THROUGH.TXT", content);
    // Checked for refused formats as well. Replacing the file under the link's own name would turn
    // the link into a plain file and leave the image behind it old.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(std::filesystem::read_symlink(link), converted_);
    if (!GetParam().writable) {
        EXPECT_EQ(written, dos::error::WriteProtected);
        return;
    }
    ASSERT_EQ(written, dos::error::None);
    std::string ours;
    // Reads by the image's real name, not through the link, to show that the target itself was
    // rewritten.
    EXPECT_EQ(ReadWholeFile(*Drive(converted_, fat::MediumAccess::ReadOnly), "\\THROUGH.TXT", ours), dos::error::None);
    EXPECT_EQ(ours, content);
}

// Runs each of the fixture's tests once per table row; the row's type ends the test name.
INSTANTIATE_TEST_SUITE_P(Dsktrans, ImageFormats, testing::ValuesIn(ConvertedFormats), FormatName);

TEST(ReadOnlyMedium, RefusesEveryWriteAndLeavesARawImageAsItWas)
{
    TempDirectory temp;
    const std::string image = temp.File("raw.img");
    ASSERT_TRUE(MakeTestImage(image, "720K", "READONLY"));
    MtoolsImage tools(image);
    ASSERT_TRUE(tools.WriteFile("\\KEEP.TXT", "kept"));
    // Taken after the mtools have added their file, so a difference at the end can come only from
    // the drive.
    const std::vector<std::uint8_t> before = ReadHostBytes(image);
    fat::FatDrive drive(std::make_unique<fat::ImageMediumSource>(image, fat::MediumAccess::ReadOnly));
    EXPECT_EQ(WriteWholeFile(drive, "\\NEW.TXT", "new"), dos::error::WriteProtected);
    EXPECT_EQ(drive.MakeDirectory("\\SUB"), dos::error::WriteProtected);
    EXPECT_EQ(drive.Delete("\\KEEP.TXT"), dos::error::WriteProtected);
    EXPECT_EQ(drive.SetAttributes("\\KEEP.TXT", dos::attribute::ReadOnly), dos::error::WriteProtected);
    std::string content;
    // Reading must still work after the four refusals.
    EXPECT_EQ(ReadWholeFile(drive, "\\KEEP.TXT", content), dos::error::None);
    EXPECT_EQ(content, "kept");
    EXPECT_EQ(ReadHostBytes(image), before);
}

TEST(ImageFormatOfHeader, TellsEachSignatureAndTakesAnythingElseAsRaw)
{
    struct Case {
        std::string header;
        fat::ImageFormat format;
    };
    // The TeleDisk headers are given with a length because a string built from a bare literal
    // would end at the embedded NUL. "IMD" and "TDX" are near misses that must fall back to raw,
    // as must an empty header.
    const Case cases[] = {
        {"IMD 1.18: 01/01/1990", fat::ImageFormat::ImageDisk},
        {std::string("TD\0\x15", 4), fat::ImageFormat::TeleDisk},
        {std::string("td\0\x15", 4), fat::ImageFormat::TeleDisk},
        {"CQ\x14\0", fat::ImageFormat::CopyQm},
        {"MV - CPCEMU Disk-File\r\n", fat::ImageFormat::CpcDsk},
        {"EXTENDED CPC DSK File\r\n", fat::ImageFormat::ExtendedCpcDsk},
        {"\xEB\x3C\x90MSDOS5.0", fat::ImageFormat::Raw},
        {"IMD", fat::ImageFormat::Raw},  // too short to be the signature
        {"TDX", fat::ImageFormat::Raw},
        {"", fat::ImageFormat::Raw},
    };
    for (const Case& c : cases) {
        // For the empty header this is still a valid pointer, passed with a size of 0.
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(c.header.data());
        EXPECT_EQ(fat::ImageFormatOfHeader(bytes, c.header.size()), c.format) << c.header;
    }
}

TEST(LibdskImage, ADamagedImageThatLibdskCannotReadIsUnreadableAndTheProgramGoesOn)
{
    if (!HaveDsktrans())
        GTEST_SKIP() << "dsktrans (libdsk-utils) is not installed";
    TempDirectory temp;
    const std::string raw = temp.File("raw.img");
    ASSERT_TRUE(MakeTestImage(raw, "1.44M", "DAMAGED"));
    const std::string image = temp.File("damaged.cqm");
    std::string errors;
    ASSERT_TRUE(ConvertImage(raw, image, "copyqm", &errors)) << errors;
    // Three header bytes of a CopyQM image that make libdsk 1.5.9 read
    // outside its buffers (found by mutating dsktrans's output).
    std::vector<std::uint8_t> bytes = ReadHostBytes(image);
    // Guards the writes below, the furthest of which is at offset 57.
    ASSERT_GT(bytes.size(), 64u);
    bytes[16] = 0xE6;
    bytes[45] = 0xB2;
    bytes[57] = 0xDE;
    WriteHostBytes(image, bytes);
    fat::FatDrive drive(std::make_unique<fat::ImageMediumSource>(image, fat::MediumAccess::ReadOnly));
    std::vector<FoundItem> items;
    // Accepts whichever error the drive reports; what counts is that the call returns with one.
    EXPECT_NE(WalkTree(drive, items), dos::error::None);
    dos::DiskSpace space;
    // A second call after the failure must fail cleanly as well, not just the first.
    EXPECT_NE(drive.GetDiskSpace(space), dos::error::None);
}

TEST(LibdskImage, AFileThatOnlyLooksLikeAnImageIsUnreadableNotACrash)
{
    TempDirectory temp;
    const std::string image = temp.File("broken.imd");
    // Starts like an ImageDisk header but breaks off after twelve bytes. It is written by hand, so
    // this test runs without dsktrans.
    WriteHostBytes(image, {'I', 'M', 'D', ' ', '1', '.', '1', '8', 0x1A, 0xFF, 0x00, 0x07});
    fat::FatDrive drive(std::make_unique<fat::ImageMediumSource>(image, fat::MediumAccess::ReadWrite));
    std::vector<FoundItem> items;
    const dos::DosError error = WalkTree(drive, items);
    EXPECT_NE(error, dos::error::None);
    // A failed walk must not hand back items made up from the broken data.
    EXPECT_TRUE(items.empty());
}

}  // namespace
}  // namespace dw::test
