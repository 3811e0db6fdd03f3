// The built program stopped where a user's machine stops it: killed in the
// middle of a scan, held to a file-size limit, started on a damaged
// catalogue file. The next start must find a catalogue that matches the
// floppies: no records handed to the wrong disk, nothing lost unsaid.

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <string>
#include <vector>

#include "one_bin_catalogue.h"
#include "program_run.h"
#include "record_bytes.h"
#include "store/file_record.h"
#include "store/lib_record.h"
#include "store/vol_record.h"
#include "tests/support/floppy_formats.h"
#include "tests/support/mtools_image.h"

namespace {

using app::testing::HostFileExists;
using app::testing::OpenNewDisk;
using app::testing::ProgramRoot;
using app::testing::RecordBytes;
using app::testing::ReadHostFile;
using app::testing::WriteHostFile;
using app::testing::WriteOneBinCatalogue;

// Every whole record of a data file, deleted ones included.
template <class Record>
std::vector<Record> RecordsIn(const std::string& path) {
    const std::string content = ReadHostFile(path);
    std::vector<Record> records;
    for (std::size_t at = 0; at + Record::Length <= content.size(); at += Record::Length) {
        std::array<std::uint8_t, Record::Length> bytes{};
        std::copy(content.begin() + std::ptrdiff_t(at), content.begin() + std::ptrdiff_t(at + Record::Length),
                  bytes.begin());
        records.push_back(Record::Decode(bytes));
    }
    return records;
}

std::string Floppy(const ProgramRoot& root, const std::string& name, const std::string& label, int files) {
    const std::string image = root.Path() + "/" + name;
    std::string error;
    EXPECT_TRUE(dw::test::MakeFloppyImage(image, dw::test::FloppyFormatNamed("1.44M"), label, &error)) << error;
    dw::test::MtoolsImage tools(image);
    for (int i = 0; i < files; ++i) EXPECT_TRUE(tools.WriteFile("\\F" + std::to_string(i) + ".TXT", "f"));
    return image;
}

std::vector<store::FileRecord> ActiveFilesOf(const ProgramRoot& root, std::int32_t diskId) {
    std::vector<store::FileRecord> files;
    for (const auto& record : RecordsIn<store::FileRecord>(root.StartDirectory() + "/DWFILES.DAT")) {
        if (record.diskId == diskId && record.status != store::RecordStatus::Deleted) files.push_back(record);
    }
    return files;
}

TEST(InterruptedRuns, AScanKilledBetweenTwoRecordsHandsNoneOfThemToTheNextDisk) {
    ProgramRoot root;
    WriteOneBinCatalogue(root);
    root.Link('a', Floppy(root, "big.img", "BIG", 200));
    // Comment Files: every file stops at its dialog, and each adds to the transcript.
    std::string script = OpenNewDisk + "type 101 \"Big\"\ncheck 144\nclick 1\n";
    for (int i = 0; i < 200; ++i) script += "dialog NVDFILECOMMENTDLG\nclick 1\n";
    const auto killed = root.RunAndKill(script, "dialog NVDFILECOMMENTDLG open modal");
    ASSERT_EQ(killed.signal, SIGKILL) << "the run was not stopped mid-scan\n" << killed.transcript;
    EXPECT_TRUE(RecordsIn<store::VolRecord>(root.StartDirectory() + "/DWVOL.DAT").empty());
    const std::size_t leftBehind = ActiveFilesOf(root, 0).size();
    ASSERT_GT(leftBehind, 0u);
    ASSERT_LT(leftBehind, 200u);

    root.Link('a', Floppy(root, "small.img", "SMALL", 3));
    const auto next = root.Run(OpenNewDisk + "type 101 \"Small\"\nclick 1\n");
    ASSERT_EQ(next.exitCode, 0) << next.transcript;
    const auto disks = RecordsIn<store::VolRecord>(root.StartDirectory() + "/DWVOL.DAT");
    ASSERT_EQ(disks.size(), 1u);
    EXPECT_EQ(disks[0].name, "Small");
    EXPECT_NE(disks[0].identifier, 0) << "the new disk took the dead scan's identifier";
    EXPECT_EQ(ActiveFilesOf(root, disks[0].identifier).size(), 3u);
}

TEST(InterruptedRuns, AFileSizeLimitEndsTheScanWithOneMessageAndTheProgramGoesOn) {
    ProgramRoot root;
    WriteOneBinCatalogue(root);
    root.Link('a', Floppy(root, "many.img", "MANY", 20));
    // DWFILES.DAT is the largest file the program writes: deleted records up
    // to the limit less room for five.
    constexpr std::size_t Limit = 32768;
    std::string files;
    store::FileRecord deleted;
    deleted.status = store::RecordStatus::Deleted;
    while (files.size() + 6 * store::FileRecord::Length <= Limit) {
        deleted.position = std::int32_t(files.size());
        files += RecordBytes(deleted);
    }
    WriteHostFile(root.StartDirectory() + "/DWFILES.DAT", files);
    const auto run = root.Run(OpenNewDisk + "type 101 \"Many\"\nclick 1\nanswer OK\n", "", Limit);
    EXPECT_EQ(run.signal, 0) << "the limit killed the program";
    EXPECT_EQ(run.exitCode, 0) << run.transcript;
    std::size_t boxes = 0;
    for (std::size_t at = run.transcript.find("box "); at != std::string::npos; at = run.transcript.find("box ", at + 1))
        ++boxes;
    EXPECT_EQ(boxes, 1u) << run.transcript;
    EXPECT_NE(run.transcript.find("text=\"Unable to write to DWFile.Dat.\""), std::string::npos) << run.transcript;
    EXPECT_TRUE(RecordsIn<store::VolRecord>(root.StartDirectory() + "/DWVOL.DAT").empty());
    EXPECT_TRUE(ActiveFilesOf(root, 0).empty());
    EXPECT_TRUE(HostFileExists(root.StartDirectory() + "/DW.INI"));
}

TEST(InterruptedRuns, ADamagedLibraryFileIsNamedAtStartUpAndKept) {
    ProgramRoot root;
    store::LibRecord library;
    library.name = "Archive";
    store::LibRecord second = library;
    second.identifier = 1;
    second.position = store::LibRecord::Length;
    second.name = "Behind";
    const std::string damaged =
        RecordBytes(library) + std::string(store::LibRecord::Length, '\x7F') + RecordBytes(second);
    WriteHostFile(root.StartDirectory() + "/DWLIB.DAT", damaged);
    const auto run = root.Run("answer OK\n");
    EXPECT_EQ(run.exitCode, 0) << run.transcript;
    EXPECT_NE(run.transcript.find("box caption=\"Warning!\" text=\"DWLIB.DAT is damaged from byte 85 on: what lies "
                                  "there cannot be read as records. Its bytes are kept in DWLIB.BAD,"),
              std::string::npos)
        << run.transcript;
    EXPECT_EQ(ReadHostFile(root.StartDirectory() + "/DWLIB.BAD"), damaged);
    const auto libraries = RecordsIn<store::LibRecord>(root.StartDirectory() + "/DWLIB.DAT");
    ASSERT_EQ(libraries.size(), 3u);
    EXPECT_EQ(libraries[2].name, "Behind");

    const auto again = root.Run("");
    EXPECT_EQ(again.exitCode, 0) << again.transcript;
    EXPECT_EQ(again.transcript.find("box "), std::string::npos) << "told twice\n" << again.transcript;
}

}  // namespace
