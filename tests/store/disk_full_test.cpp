// Writing to a data file on a full floppy: the DOS write fails, the stream
// reports it, the user is told, and the image stays sound.

#include <gtest/gtest.h>

#include "platform/dos/dos.h"
#include "store/records.h"
#include "store_fixture.h"
#include "tests/support/floppy_formats.h"
#include "tests/support/mtools_image.h"

namespace store_test {
namespace {

class DiskFullTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        imagePath_ = (start_->ScratchFolder() / "full.img").string();
        std::string error;
        ASSERT_TRUE(dw::test::MakeFloppyImage(imagePath_, dw::test::FloppyFormatNamed("160K"), "FULL", &error)) << error;
        start_->LinkDrive('A', imagePath_);
        dw::test::MtoolsImage image(imagePath_);
        ASSERT_TRUE(image.WriteFile("\\DWLIB.DAT", "")) << image.LastError();

        dos::DiskSpace space;
        ASSERT_EQ(dos::GetDiskSpace(1, space), 0);
        std::uint32_t freeBytes = space.freeClusters * space.BytesPerCluster();
        ASSERT_TRUE(image.WriteFile("\\FILLER.BIN", std::string(freeBytes, 'F'))) << image.LastError();
        ASSERT_EQ(dos::GetDiskSpace(1, space), 0);
        ASSERT_EQ(space.freeClusters, 0u);
        store::SetStartDirectory("A:\\");
    }

    std::string imagePath_;
};

TEST_F(DiskFullTest, AFailedWriteIsReportedWithTheRepositorysName) {
    ASSERT_EQ(store::OpenDataFile(store::DataFile::Library), store::FileState::Empty);
    store::LibRecord library;
    library.name = "Games";
    EXPECT_EQ(store::WriteRecord(store::GetDataFile(store::DataFile::Library), library), store::StreamError::Write);
    EXPECT_FALSE(store::WriteRepositoryRecord(library));
    ASSERT_EQ(reporter_.messages.size(), 1u);
    EXPECT_EQ(reporter_.messages[0].textId, store::message::CannotUpdateLibrary);
    EXPECT_EQ(reporter_.messages[0].appendedText, " Games.");
    EXPECT_EQ(store::StateOf(store::DataFile::Library), store::FileState::Empty);
    EXPECT_TRUE(store::GetDataFile(store::DataFile::Library).Stream().Good());

    store::CloseDataFiles();
    dw::test::FsckReport report = dw::test::CheckImage(imagePath_);
    EXPECT_TRUE(report.clean) << report.text;
}

}  // namespace
}  // namespace store_test
