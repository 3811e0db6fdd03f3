// Seeded random runs of write calls, checked against a model of what the
// disk should hold: after every call the driver's view equals the model's,
// every tenth call (and at the end) fsck.fat -n finds the image clean, and
// at the end the mtools read every file back as the model has it.

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>

#include "platform/fat/fat_drive.h"
#include "tests/platform/fat/drive_helpers.h"
#include "tests/support/floppy_formats.h"
#include "tests/support/mtools_image.h"
#include "tests/support/temp_directory.h"

namespace dw::test {
namespace {

// Plays random file and directory operations on a fresh image and keeps a plain in-memory copy of
// the expected tree beside it. SetUp makes the image, opens the drive and seeds the generator.
// Step then picks an operation, works out the expected error from the model alone, makes the same
// call on the drive, and changes the model only when success was expected. ExpectDriveMatchesModel
// walks the drive and compares it with that model. The model must therefore be right before each
// step, so a fatal failure in a step or a check inside the loop ends the run.
constexpr int StepsPerRun = 300;
constexpr int FsckEvery = 10;

// The attributes are the whole byte the directory entry should hold, so Archive is included
// whenever a write would have set it.
struct ModelFile {
    std::string content;
    std::uint8_t attributes = 0;
};

class DiskModel {
public:
    std::map<std::string, ModelFile> files;
    // Paths are absolute, with a backslash before each name. The root is present from the start
    // and is never removed, so this map is never empty and the root, a prefix of every other path,
    // sorts first. PickPath relies on that order to skip it.
    std::map<std::string, std::uint8_t> directories{{"\\", dos::attribute::Directory}};

    // Needs an absolute path. "\D0\F3" has its last backslash at 3 and gives "\D0". "\F3" has it
    // at 0, where the substring would be empty, so the root is returned instead.
    static std::string Parent(const std::string& path)
    {
        std::size_t cut = path.rfind('\\');
        return cut == 0 ? "\\" : path.substr(0, cut);
    }
    bool IsFile(const std::string& path) const { return files.count(path) != 0; }
    bool IsDirectory(const std::string& path) const { return directories.count(path) != 0; }
    bool Exists(const std::string& path) const { return IsFile(path) || IsDirectory(path); }
    bool IsEmptyDirectory(const std::string& path) const
    {
        // The added backslash keeps a directory from counting as its own child. The root would get
        // a doubled backslash that no path starts with, so this is meant for subdirectories.
        std::string prefix = path + "\\";
        for (const auto& [file, unused] : files) {
            if (file.rfind(prefix, 0) == 0)
                return false;
        }
        for (const auto& [directory, unused] : directories) {
            if (directory.rfind(prefix, 0) == 0)
                return false;
        }
        return true;
    }
    // What a call on a missing `path` answers.
    dos::DosError Missing(const std::string& path) const
    {
        // DOS tells the two cases apart: a missing last name is "file not found", a missing
        // directory on the way is "path not found".
        return IsDirectory(Parent(path)) ? dos::error::FileNotFound : dos::error::PathNotFound;
    }
    // An estimate for Affordable, not a count read from the disk. Directories, the root among
    // them, are charged a flat two clusters. File sizes are rounded up: with 1024-byte clusters,
    // 1025 bytes take two and an empty file takes none.
    std::uint64_t ClustersInUse(std::uint32_t bytesPerCluster) const
    {
        std::uint64_t clusters = directories.size() * 2;
        for (const auto& [path, file] : files)
            clusters += (file.content.size() + bytesPerCluster - 1) / bytesPerCluster;
        return clusters;
    }
    // Moves a directory with everything below it. Map keys can't be changed in place, so both maps
    // are rebuilt. Renaming "\D0" to "\D2" turns "\D0\E0\F3" into "\D2\E0\F3". The caller must
    // have checked that the target is free, or entries would overwrite each other.
    void RenameDirectory(const std::string& from, const std::string& to)
    {
        auto moved = [&](const std::string& path) { return to + path.substr(from.size()); };
        std::map<std::string, ModelFile> newFiles;
        for (auto& [path, file] : files)
            newFiles[path.rfind(from + "\\", 0) == 0 ? moved(path) : path] = file;
        files = std::move(newFiles);
        std::map<std::string, std::uint8_t> newDirectories;
        // Unlike the files, the directory itself is a key here, so an exact match has to move too.
        for (auto& [path, attributes] : directories)
            newDirectories[path == from || path.rfind(from + "\\", 0) == 0 ? moved(path) : path] = attributes;
        directories = std::move(newDirectories);
    }
};

class ModelRun : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        image_ = temp_.File("model.img");
        ASSERT_TRUE(MakeTestImage(image_, GetParam(), "MODEL"));
        drive_ = fat::MakeFatDrive(image_);
        dos::DiskSpace space;
        ASSERT_EQ(drive_->GetDiskSpace(space), dos::error::None);
        bytesPerCluster_ = space.BytesPerCluster();
        totalClusters_ = space.totalClusters;
        // The format name gives the seed, so each format has its own sequence, repeatable as long
        // as the standard library hashes the name to the same value. Adding or removing a random
        // draw anywhere shifts everything that follows it.
        random_.seed(std::hash<std::string>()(GetParam()) & 0xFFFFFFFF);
    }

    // Mostly a directory that exists, sometimes one that may not.
    std::string PickDirectory()
    {
        static const char* const candidates[] = {"\\", "\\D0", "\\D1", "\\D2", "\\D0\\E0", "\\D1\\E1", "\\D3\\E0"};
        // One pick in five comes from the fixed list, which is how calls with a missing parent
        // directory arise. The others are drawn from the model.
        if (random_() % 5 == 0)
            return candidates[random_() % std::size(candidates)];
        auto it = model_.directories.begin();
        std::advance(it, std::ptrdiff_t(random_() % model_.directories.size()));
        return it->first;
    }
    // A name in a picked directory; for an existing entry, mostly one that exists.
    std::string PickPath(bool directoryName, bool existing = false)
    {
        // Three times in four an existing entry is taken. If there is none of the wanted kind,
        // control falls through to a made-up name, which may still happen to exist.
        if (existing && random_() % 4 != 0) {
            if (directoryName && model_.directories.size() > 1) {
                // Starts after the root, so the root is never deleted, renamed or given new
                // attributes.
                auto it = std::next(model_.directories.begin());
                std::advance(it, std::ptrdiff_t(random_() % (model_.directories.size() - 1)));
                return it->first;
            }
            if (!directoryName && !model_.files.empty()) {
                auto it = model_.files.begin();
                std::advance(it, std::ptrdiff_t(random_() % model_.files.size()));
                return it->first;
            }
        }
        std::string directory = PickDirectory();
        // "D1" is in both lists on purpose of the checks below: a file and a directory can then
        // compete for one path. The short lists make repeated names, and so overwrites and
        // refusals, frequent.
        static const char* const files[] = {"F0.TXT", "F1.TXT", "F2.DAT", "F3", "BIG.BIN", "A.B", "D1"};
        static const char* const directories[] = {"D0", "D1", "D2", "D3", "E0", "E1"};
        std::string name = directoryName ? directories[random_() % std::size(directories)]
                                         : files[random_() % std::size(files)];
        return (directory == "\\" ? "\\" : directory + "\\") + name;
    }
    // Mixes tiny files, sizes from nothing to two clusters, exact multiples of a cluster, and
    // longer chains. With 1024-byte clusters these are 0 to 15, 0 to 2048, one of 1024, 2048, 3072
    // or 4096, and 0 to 12287 bytes.
    std::size_t PickSize()
    {
        switch (random_() % 4) {
        case 0: return random_() % 16;
        case 1: return random_() % (bytesPerCluster_ * 2 + 1);
        case 2: return bytesPerCluster_ * (1 + random_() % 4);
        default: return random_() % (bytesPerCluster_ * 12);
        }
    }
    // Keeps the model well inside the disk, so no call runs out of room.
    std::size_t Affordable(std::size_t wanted, std::size_t alreadyThere)
    {
        std::uint64_t inUse = model_.ClustersInUse(bytesPerCluster_);
        // Half of the disk is the limit. The comparison comes first because the subtraction is
        // unsigned and would wrap to a huge budget once the model passes that half. Example: 354
        // clusters in all and 100 in use leave 77 clusters to spend.
        std::uint64_t budget = totalClusters_ / 2 > inUse ? (totalClusters_ / 2 - inUse) * bytesPerCluster_ : 0;
        // The bytes a file already has are counted as in use, so they are allowed on top of the
        // budget.
        return std::size_t(std::min<std::uint64_t>(wanted, alreadyThere + budget));
    }

    // Creating and writing have two of the nine numbers each, the other operations one. The order
    // of the tests for an expected error matters, since it decides which error wins when several
    // apply. Lookups with [] come only after the path is known to exist, as [] would otherwise add
    // an empty entry to the model.
    void Step(int step)
    {
        std::string path;
        dos::DosError expected = dos::error::None;
        dos::DosError actual = dos::error::None;
        int operation = int(random_() % 9);
        switch (operation) {
        case 0:
        case 7: {  // create and write
            path = PickPath(false);
            // Half of the files get no attribute. The read-only ones make later writes and deletes
            // fail until an attribute step clears the bit.
            static const std::uint8_t choices[] = {0, 0, 0, dos::attribute::Hidden, dos::attribute::System,
                                                   dos::attribute::ReadOnly};
            std::uint8_t attributes = choices[random_() % std::size(choices)];
            // Zero bytes are passed as already there even if the file exists, so an overwrite is
            // budgeted as if the old clusters stayed in use.
            std::string content = PatternContent(Affordable(PickSize(), 0), std::uint32_t(step));
            if (!model_.IsDirectory(DiskModel::Parent(path)))
                expected = dos::error::PathNotFound;
            else if (model_.IsDirectory(path) ||
                     (model_.IsFile(path) && (model_.files[path].attributes & dos::attribute::ReadOnly)))
                expected = dos::error::AccessDenied;
            actual = WriteWholeFile(*drive_, path, content, attributes);
            // An overwrite replaces the old attributes as well as the content, and a written file
            // always gains Archive.
            if (expected == dos::error::None)
                model_.files[path] = ModelFile{content, std::uint8_t(attributes | dos::attribute::Archive)};
            break;
        }
        case 1:
        case 2: {  // write into a file: append, overwrite, cut or grow
            path = PickPath(false, true);
            if (!model_.IsFile(path))
                expected = model_.IsDirectory(path) ? dos::error::AccessDenied : model_.Missing(path);
            else if (model_.files[path].attributes & dos::attribute::ReadOnly)
                expected = dos::error::AccessDenied;
            std::unique_ptr<dos::BackendFile> file;
            actual = drive_->Open(path, dos::OpenMode::ReadWrite, file);
            // A refused open leaves no file to write to. The comparison after the switch still
            // catches a wrong answer.
            if (actual != dos::error::None || expected != dos::error::None)
                break;
            ModelFile& model = model_.files[path];
            // May land up to 599 bytes past the end, so that seeking beyond the file is covered.
            std::uint32_t position = std::uint32_t(random_() % (model.content.size() + 600));
            // A third of the writes have no bytes, which in DOS sets the file's length to the
            // current position.
            std::size_t count = random_() % 3 == 0 ? 0 : Affordable(PickSize(), model.content.size()) / 2;
            // Only a write that passes the old end needs new room. It is shortened to end where
            // the budget ends, or to nothing if the position is already beyond that.
            if (position + count > model.content.size())
                count = Affordable(position + count, model.content.size()) > position
                            ? Affordable(position + count, model.content.size()) - position
                            : 0;
            std::string data = PatternContent(count, std::uint32_t(step) + 7);
            std::uint32_t at = 0;
            actual = file->Seek(position, dos::SeekOrigin::Begin, at);
            std::size_t done = 0;
            if (actual == dos::error::None)
                actual = file->Write(data.data(), data.size(), done);
            if (actual == dos::error::None)
                actual = file->Close();
            if (count == 0) {
                // Cuts the file or extends it with zeros, depending on the side of the old end the
                // position is on.
                model.content.resize(position, '\0');
            } else {
                // The gap between the old end and the position is expected to read as zeros.
                if (model.content.size() < position)
                    model.content.resize(position, '\0');
                // Only bytes that exist are replaced; the rest of the data lengthens the string.
                // With 10 bytes, position 8 and 5 new bytes, 2 are replaced and the size becomes
                // 13.
                model.content.replace(position, std::min(count, model.content.size() - position), data);
            }
            model.attributes |= dos::attribute::Archive;
            break;
        }
        case 3: {  // delete
            // One time in four a directory is aimed at, which Delete has to refuse.
            path = PickPath(random_() % 4 == 0, true);
            if (model_.IsDirectory(path))
                expected = dos::error::AccessDenied;
            else if (!model_.IsFile(path))
                expected = model_.Missing(path);
            else if (model_.files[path].attributes & dos::attribute::ReadOnly)
                expected = dos::error::AccessDenied;
            actual = drive_->Delete(path);
            if (expected == dos::error::None)
                model_.files.erase(path);
            break;
        }
        case 4: {  // rename
            bool directory = random_() % 3 == 0;
            path = PickPath(directory, true);
            // Half the time a new name in the same directory, else anywhere.
            std::string target = PickPath(directory);
            if (random_() % 2) {
                std::string parent = DiskModel::Parent(path);
                // Keeps the last name of the target but puts it beside the source: "\D0\F3" with
                // target "\D1\A.B" becomes "\D0\A.B". Without this, directory renames would seldom
                // succeed, since they may not change parent.
                target = (parent == "\\" ? "\\" : parent + "\\") + target.substr(target.rfind('\\') + 1);
            }
            if (!model_.Exists(path))
                expected = model_.Missing(path);
            else if (!model_.IsDirectory(DiskModel::Parent(target)))
                expected = dos::error::PathNotFound;
            else if (model_.Exists(target))
                expected = dos::error::AccessDenied;
            else if (model_.IsDirectory(path) && DiskModel::Parent(path) != DiskModel::Parent(target))
                expected = dos::error::AccessDenied;
            actual = drive_->Rename(path, target);
            if (expected == dos::error::None) {
                if (model_.IsDirectory(path)) {
                    model_.RenameDirectory(path, target);
                } else {
                    model_.files[target] = model_.files[path];
                    model_.files.erase(path);
                }
            }
            path += " -> " + target;
            break;
        }
        case 5: {  // attributes
            path = PickPath(random_() % 4 == 0, true);
            static const std::uint8_t choices[] = {0, dos::attribute::ReadOnly, dos::attribute::Hidden,
                                                   dos::attribute::System | dos::attribute::Hidden,
                                                   dos::attribute::Archive};
            std::uint8_t attributes = choices[random_() % std::size(choices)];
            if (!model_.Exists(path))
                expected = model_.Missing(path);
            actual = drive_->SetAttributes(path, attributes);
            if (expected == dos::error::None) {
                // The given byte replaces the old one, so Archive is lost unless chosen. A
                // directory keeps its Directory bit whatever is passed.
                if (model_.IsDirectory(path))
                    model_.directories[path] = attributes | dos::attribute::Directory;
                else
                    model_.files[path].attributes = attributes;
            }
            break;
        }
        case 6: {  // make a directory
            path = PickPath(true);
            if (!model_.IsDirectory(DiskModel::Parent(path)))
                expected = dos::error::PathNotFound;
            else if (model_.Exists(path))
                expected = dos::error::AccessDenied;
            actual = drive_->MakeDirectory(path);
            if (expected == dos::error::None)
                model_.directories[path] = dos::attribute::Directory;
            break;
        }
        default: {  // remove a directory
            path = PickPath(true, true);
            // A file by that name is answered like a missing directory.
            if (!model_.IsDirectory(path))
                expected = dos::error::PathNotFound;
            else if (!model_.IsEmptyDirectory(path) || (model_.directories[path] & dos::attribute::ReadOnly))
                expected = dos::error::AccessDenied;
            actual = drive_->RemoveDirectory(path);
            if (expected == dos::error::None)
                model_.directories.erase(path);
            break;
        }
        }
        // Returns from Step only; the test has to check for the fatal failure itself.
        ASSERT_EQ(actual, expected) << "step " << step << " operation " << operation << " on " << path;
    }

    // Attributes and sizes are compared on each call, file contents only on request, since that
    // reads the whole disk.
    void ExpectDriveMatchesModel(bool contents)
    {
        std::vector<FoundItem> items;
        ASSERT_EQ(WalkTree(*drive_, items), dos::error::None);
        std::size_t files = 0;
        for (const FoundItem& item : items) {
            SCOPED_TRACE(item.path);
            if (item.entry.attributes & dos::attribute::Directory) {
                ASSERT_TRUE(model_.IsDirectory(item.path));
                EXPECT_EQ(item.entry.attributes, model_.directories[item.path]);
                continue;
            }
            ++files;
            ASSERT_TRUE(model_.IsFile(item.path));
            const ModelFile& model = model_.files[item.path];
            EXPECT_EQ(item.entry.size, model.content.size());
            EXPECT_EQ(item.entry.attributes, model.attributes);
            if (contents) {
                std::string content;
                ASSERT_EQ(ReadWholeFile(*drive_, item.path, content), dos::error::None);
                // Compared as a bool so that a mismatch doesn't print two long strings.
                EXPECT_TRUE(content == model.content);
            }
        }
        EXPECT_EQ(files, model_.files.size());
        // Each item was found in the model, so equal totals show that the drive lacks nothing
        // either. One is taken off for the root, which the walk doesn't list.
        EXPECT_EQ(items.size(), model_.files.size() + model_.directories.size() - 1);
    }

    void ExpectClean(int step)
    {
        // The drive is still open here, so the check sees only what has already reached the image
        // file.
        FsckReport report = CheckImage(image_);
        ASSERT_TRUE(report.clean) << "after step " << step << ":\n" << report.text;
    }

    // Members are destroyed in reverse order, so the drive goes before the directory that holds
    // its image.
    TempDirectory temp_;
    std::string image_;
    std::unique_ptr<dos::DriveBackend> drive_;
    std::mt19937 random_;
    DiskModel model_;
    std::uint32_t bytesPerCluster_ = 0;
    std::uint32_t totalClusters_ = 0;
};

TEST_P(ModelRun, DriveFollowsTheModel)
{
    for (int step = 0; step < StepsPerRun; ++step) {
        ASSERT_NO_FATAL_FAILURE(Step(step));
        // Contents are read at steps 0, 10, 20 and so on, while fsck runs at 9, 19, 29, which
        // spreads the slow checks.
        ASSERT_NO_FATAL_FAILURE(ExpectDriveMatchesModel(step % FsckEvery == 0));
        if (step % FsckEvery == FsckEvery - 1) {
            ASSERT_NO_FATAL_FAILURE(ExpectClean(step));
        }
    }
    // The last step, 299, had its contents left out in the loop.
    ASSERT_NO_FATAL_FAILURE(ExpectDriveMatchesModel(true));
    ExpectClean(StepsPerRun);

    MtoolsImage tools(image_);
    for (const auto& [path, file] : model_.files) {
        SCOPED_TRACE(path);
        // An unreadable file becomes a mismatch instead of an access to an empty optional. 0xFF
        // does the same for attributes, as no file in the model has all bits set.
        EXPECT_TRUE(tools.ReadFile(path).value_or("<unreadable>") == file.content);
        EXPECT_EQ(tools.Attributes(path).value_or(0xFF), file.attributes);
    }
    dos::DiskSpace space;
    ASSERT_EQ(drive_->GetDiskSpace(space), dos::error::None);
    EXPECT_EQ(std::uint64_t(space.freeClusters) * space.BytesPerCluster(), tools.List("\\")->freeBytes);
}

// The value chooses both the disk and the seed, so a new format leaves the sequences of the others
// unchanged.
INSTANTIATE_TEST_SUITE_P(Floppies, ModelRun, testing::Values("160K", "360K", "720K", "1.2M", "1.44M", "2.88M", "FAT16"),
                         FormatTestName);

}  // namespace
}  // namespace dw::test
