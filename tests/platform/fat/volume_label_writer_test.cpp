// A label given to a floppy that has none: mtools reads it back, fsck.fat
// finds the floppy sound, the files are as they were, and the boot sector's
// label field says the same; a labelled floppy or a full root is left as it
// was, byte for byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/fat/volume_label_writer.h"
#include "tests/platform/fat/drive_helpers.h"
#include "tests/support/dsktrans.h"
#include "tests/support/mtools_image.h"
#include "tests/support/temp_directory.h"

namespace dw::test {
namespace {

// Pads the label with spaces to the fixed length of a short name, as a directory entry holds it.
// The label must be no longer than that, since the copy does not check.
fat::ShortName StoredLabel(const std::string& label)
{
    fat::ShortName stored;
    stored.fill(' ');
    std::copy(label.begin(), label.end(), stored.begin());
    return stored;
}

// FAT packs the date as years since 1980, month and day, so 13 stands for 1993, and the time as
// hours, minutes and two-second steps, here zero.
constexpr dos::DosDateTime Stamp{(13u << 9) | (5u << 5) | 4u, (10u << 11) | (20u << 5)};  // 1993-05-04 10:20

// Reads the 11-byte label field at offset 43 of the boot sector, padding included. The file must
// be a raw image, where the boot sector comes first.
std::string BootLabelOf(const std::string& rawImage)
{
    const std::vector<std::uint8_t> bytes = ReadHostBytes(rawImage);
    return std::string(bytes.begin() + 43, bytes.begin() + 54);
}

class VolumeLabelWriter : public testing::Test {
protected:
    // Leaves two entries in the root, DOCS and B.TXT, which the slot arithmetic of the raw image
    // test counts on. A.TXT takes no root slot because it lies inside DOCS.
    void SetUp() override
    {
        image_ = temp_.File("nolabel.img");
        ASSERT_TRUE(MakeTestImage(image_, "1.44M", ""));
        MtoolsImage tools(image_);
        ASSERT_TRUE(tools.MakeDirectory("\\DOCS"));
        ASSERT_TRUE(tools.WriteFile("\\DOCS\\A.TXT", PatternContent(3000, 1)));
        ASSERT_TRUE(tools.WriteFile("\\B.TXT", PatternContent(700, 2)));
        ASSERT_EQ(tools.Label(), std::optional<std::string>(""));
    }

    // Needs a raw image. The label is checked in both places it is stored, since the root entry
    // and the boot sector could disagree: mtools gives it without padding, while the boot field
    // keeps the eleventh character, a space.
    void ExpectLabelledSoundAndKept(const std::string& rawImage)
    {
        MtoolsImage tools(rawImage);
        EXPECT_EQ(tools.Label(), std::optional<std::string>("GAMES 1993"));
        EXPECT_EQ(BootLabelOf(rawImage), "GAMES 1993 ");
        const FsckReport report = CheckImage(rawImage);
        EXPECT_TRUE(report.clean) << report.text;
        EXPECT_EQ(tools.ReadFile("\\DOCS\\A.TXT"), std::optional<std::string>(PatternContent(3000, 1)));
        EXPECT_EQ(tools.ReadFile("\\B.TXT"), std::optional<std::string>(PatternContent(700, 2)));
    }

    TempDirectory temp_;
    std::string image_;
};

TEST_F(VolumeLabelWriter, ARawImageGetsTheLabelEntryAndTheBootSectorsLabel)
{
    ASSERT_EQ(fat::WriteVolumeLabel(image_, StoredLabel("GAMES 1993"), Stamp), fat::LabelWriteResult::Written);
    ExpectLabelledSoundAndKept(image_);
    // The entry sits in the first free slot, after the two in use, with the time of labelling.
    const std::vector<std::uint8_t> bytes = ReadHostBytes(image_);
    // The root of a 1.44M floppy starts at sector 19, after one boot sector and two FATs of nine
    // sectors each. Entries are 32 bytes, so the third one is at 9728 + 64 = 9792.
    const std::size_t slot = 19 * 512 + 2 * 32;
    EXPECT_EQ(std::string(bytes.begin() + long(slot), bytes.begin() + long(slot) + 11), "GAMES 1993 ");
    // The attribute that marks an entry as a volume label rather than a file.
    EXPECT_EQ(bytes[slot + 11], 0x08);
    // Time and date are stored low byte first, so the byte at the higher offset is shifted up by
    // eight.
    EXPECT_EQ(bytes[slot + 22] | bytes[slot + 23] << 8, Stamp.time);
    EXPECT_EQ(bytes[slot + 24] | bytes[slot + 25] << 8, Stamp.date);
}

TEST_F(VolumeLabelWriter, AnImageDiskImageIsReplacedWholeWithTheLabel)
{
    if (!HaveDsktrans())
        GTEST_SKIP() << "dsktrans (libdsk-utils) is not installed";
    const std::string imd = temp_.File("nolabel.imd");
    std::string errors;
    ASSERT_TRUE(ConvertImage(image_, imd, "imd", &errors)) << errors;
    ASSERT_EQ(fat::WriteVolumeLabel(imd, StoredLabel("GAMES 1993"), Stamp), fat::LabelWriteResult::Written);
    // The checks read sectors at fixed offsets, so the labelled image is turned back into a raw
    // one first.
    const std::string back = temp_.File("back.img");
    ASSERT_TRUE(ConvertImage(imd, back, "raw", &errors)) << errors;
    ExpectLabelledSoundAndKept(back);
}

TEST_F(VolumeLabelWriter, ALabelledFloppyOrAFullRootIsLeftAsItWas)
{
    const std::string labelled = temp_.File("labelled.img");
    ASSERT_TRUE(MakeTestImage(labelled, "1.44M", "KEEP"));
    // 224 empty files fill the root of the other.
    std::vector<std::uint8_t> full = ReadHostBytes(image_);
    // The 224 slots are the whole root, 14 sectors of 16 entries. The entries for DOCS and B.TXT
    // are overwritten too, so no slot stays free.
    for (std::size_t index = 0; index < 224; ++index) {
        std::uint8_t* slot = full.data() + 19 * 512 + index * 32;
        // Zeros give each file a size of zero and no first cluster, so the FAT needs no change for
        // them.
        std::fill(slot, slot + 32, 0);
        // Adding 1000 and cutting the first digit keeps three digits: index 7 gives "007", and the
        // name becomes "F007    TXT", exactly the 11 bytes of the name field.
        const std::string name = "F" + std::to_string(1000 + index).substr(1) + "    TXT";
        std::copy(name.begin(), name.end(), slot);
        slot[11] = 0x20;
    }
    const std::string fullRoot = temp_.File("full.img");
    WriteHostBytes(fullRoot, full);
    const struct {
        std::string image;
        fat::LabelWriteResult result;
    } cases[] = {{labelled, fat::LabelWriteResult::AlreadyLabelled}, {fullRoot, fat::LabelWriteResult::RootFull}};
    // The bytes are taken before the call and compared after it, so a refusal that had already
    // changed the boot sector or the root would show.
    for (const auto& test : cases) {
        const std::vector<std::uint8_t> before = ReadHostBytes(test.image);
        EXPECT_EQ(fat::WriteVolumeLabel(test.image, StoredLabel("OTHER"), Stamp), test.result) << test.image;
        EXPECT_EQ(ReadHostBytes(test.image), before) << test.image;
    }
}

}  // namespace
}  // namespace dw::test
