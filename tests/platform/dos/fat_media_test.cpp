// Removable drives holding FAT images, through the drive table and the DOS calls.

#include <gtest/gtest.h>

#include <cstdlib>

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

}  // namespace
}  // namespace dos
