// A single-drive move killed at its steps (the first and the second call of
// each run of calls to one file: its journal, the work directory, the two
// floppies), then a start: the moved file
// is on the source, on the destination or in the work directory the start
// names, never lost from all of them; the start settles what the journal
// says and names the disks to Update; the images pass fsck.fat.

#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "one_bin_catalogue.h"
#include "program_run.h"
#include "tests/support/floppy_formats.h"
#include "tests/support/mtools_image.h"

namespace {

using app::testing::OpenNewDisk;
using app::testing::ProgramRoot;
using app::testing::ReadHostFile;
using app::testing::WriteOneBinCatalogue;

const std::string Moved(3000, 'a');

// Letters (AUNT.TXT in its root) and Zed (empty) catalogued in one bin, both floppies for drive A.
struct MoveRoot {
    ProgramRoot root;
    std::string letters = root.Path() + "/letters.img";
    std::string zed = root.Path() + "/zed.img";

    bool Prepare() {
        WriteOneBinCatalogue(root);
        std::string error;
        if (!dw::test::MakeFloppyImage(letters, dw::test::FloppyFormatNamed("1.44M"), "LETTERS", &error) ||
            !dw::test::MakeFloppyImage(zed, dw::test::FloppyFormatNamed("1.44M"), "ZED", &error) ||
            !dw::test::MtoolsImage(letters).WriteFile("\\AUNT.TXT", Moved))
            return false;
        root.Link('a', letters);
        if (root.Run(OpenNewDisk + "type 101 \"Letters\"\nclick 1\n").exitCode != 0) return false;
        root.Link('a', zed);
        if (root.Run(OpenNewDisk + "type 101 \"Zed\"\nclick 1\n").exitCode != 0) return false;
        root.Link('a', letters);
        return true;
    }

    // Opens Letters, moves AUNT.TXT to Zed's root through drive A.
    std::string MoveScript() const {
        return "dblclick 22 21\ndblclick 56 55\ndblclick 90 89\ndblclick 124 123\ndialog VIEWVOLBLACK3DLG\n"
               "select 1910 \"A\"\nselectindex 181 1\nclick 1930\nanswer OK\nrclick 124 157\ndialog VVDMCDLG\n"
               "select 1910 \"A\"\nselectindex 181 0\nclick 1\ninsert A \"" +
               zed + "\"\nanswer OK\n";
    }

    std::string Work() const { return root.StartDirectory() + "/DWSDWORK"; }
    std::string Journal() const { return root.StartDirectory() + "/DWJOB.$$$"; }
};

// The calls of the job: its journal, the work directory, the two floppies.
bool IsJobCall(const ProgramRoot::FileCall& call) {
    const std::string& path = call.path;
    return path.ends_with(".img") || path.find("/DWSDWORK") != std::string::npos ||
           path.ends_with("/DWJOB.$$$");
}

// The job's calls, seen as runs of calls to one file (how many writes a
// floppy takes varies by a sector with the clock); a kill point is the first
// or the second call of a run of a few.
struct KillPoint {
    int run = 0;
    int call = 0;
};

class CallSequence {
public:
    // Whether `call` is the one of `point`; counts it.
    bool Reaches(const ProgramRoot::FileCall& call, const KillPoint& point) {
        if (!IsJobCall(call)) return false;
        const std::string key = std::to_string(int(call.kind)) + call.path;
        if (key != last_) {
            last_ = key;
            ++run_;
            call_ = 0;
        } else {
            ++call_;
        }
        lengths_.resize(std::size_t(run_ + 1));
        lengths_[std::size_t(run_)] = call_ + 1;
        return run_ == point.run && call_ == point.call;
    }
    const std::vector<int>& RunLengths() const { return lengths_; }

private:
    std::string last_;
    int run_ = -1;
    int call_ = 0;
    std::vector<int> lengths_;
};

std::vector<KillPoint> KillPoints(bool& traced) {
    MoveRoot move;
    if (!move.Prepare()) return {};
    CallSequence sequence;
    move.root.RunTraced(
        move.MoveScript(), [&](const ProgramRoot::FileCall& call) { return sequence.Reaches(call, {-1, -1}); },
        traced);
    std::vector<KillPoint> points;
    for (std::size_t run = 0; run < sequence.RunLengths().size(); ++run) {
        points.push_back({int(run), 0});
        // A second call only where there are a few: how many calls one
        // write takes varies by one from run to run.
        if (sequence.RunLengths()[run] > 2) points.push_back({int(run), 1});
    }
    return points;
}

const std::vector<KillPoint>& Points(bool& traced) {
    static bool wasTraced = false;
    static const std::vector<KillPoint> points = KillPoints(wasTraced);
    traced = wasTraced;
    return points;
}

std::optional<std::string> FileOn(const std::string& image, const std::string& path) {
    auto files = dw::test::MtoolsImage(image).ReadAllFiles();
    if (!files || !files->count(path)) return std::nullopt;
    return files->at(path);
}

class KilledMove : public ::testing::TestWithParam<int> {};

// The next start answers what the journal it finds calls for; then the
// moved file is somewhere, the disks are named and the images are sound.
void StartAndCheck(const MoveRoot& move, const std::string& kill) {
    // A journal cut short was written before the job touched anything, and is dropped unsaid.
    std::string journalText;
    for (const std::string& path : {move.Journal(), move.root.StartDirectory() + "/DWJOB.$$N"}) {
        if (journalText.empty() && std::filesystem::exists(path) && ReadHostFile(path).ends_with("END\r\n"))
            journalText = ReadHostFile(path);
    }
    const bool journal = !journalText.empty();
    const bool staged = journalText.find("STAGED") != std::string::npos;
    const std::string workCopy = move.Work() + "/AUNT.TXT";
    const bool waiting = staged && std::filesystem::exists(workCopy);
    std::string script;
    if (waiting) {
        const std::optional<std::string> there = FileOn(move.zed, "\\AUNT.TXT");
        script += "answer YES\ninsert A \"" + move.zed + "\"\nanswer OK\n";
        // A copy the kill cut short stays where it is, and so does the whole one.
        if (there && *there != ReadHostFile(workCopy)) script += "answer OK\n";
    }
    if (journal) script += "answer OK\n";
    const auto next = move.root.Run(script);
    ASSERT_EQ(next.exitCode, 0) << "killed at job call " << kill << "\n" << next.transcript;
    if (journal) {
        EXPECT_NE(next.transcript.find("Update them to bring the catalogue in line with their floppies:\\nLetters "
                                       "(LETTERS)"),
                  std::string::npos)
            << next.transcript;
    }

    const bool onLetters = FileOn(move.letters, "\\AUNT.TXT") == Moved;
    const bool onZed = FileOn(move.zed, "\\AUNT.TXT") == Moved;
    const bool inWork = std::filesystem::exists(workCopy) && ReadHostFile(workCopy) == Moved;
    EXPECT_TRUE(onLetters || onZed || inWork) << "killed at job call " << kill << "\n" << next.transcript;
    if (inWork) {
        EXPECT_TRUE(std::filesystem::exists(move.Journal())) << "the files wait unsaid";
    }
    // A kill between the two FAT copies' writes leaves them differing, both intact.
    for (const std::string& image : {move.letters, move.zed}) {
        const dw::test::FsckReport report = dw::test::CheckImage(image);
        const bool copiesDiffer = report.text.find("FATs differ but appear to be intact.") != std::string::npos &&
                                  report.text.find("Leaving filesystem unchanged.") != std::string::npos &&
                                  std::count(report.text.begin(), report.text.end(), '\n') <= 6;
        EXPECT_TRUE(report.clean || copiesDiffer) << image << " killed at job call " << kill << "\n" << report.text;
    }
}

TEST_P(KilledMove, LosesNoFileAndTheNextStartSettlesIt) {
    bool traced = false;
    const std::vector<KillPoint>& points = Points(traced);
    if (!traced) GTEST_SKIP() << "no process can be traced here";
    if (std::size_t(GetParam()) >= points.size()) GTEST_SKIP() << "the move has fewer steps";
    const KillPoint point = points[std::size_t(GetParam())];
    const std::string kill = std::to_string(point.run) + "." + std::to_string(point.call);

    MoveRoot move;
    ASSERT_TRUE(move.Prepare());
    CallSequence sequence;
    const auto killed = move.root.RunTraced(
        move.MoveScript(), [&](const ProgramRoot::FileCall& call) { return sequence.Reaches(call, point); },
        traced);
    ASSERT_EQ(killed.signal, SIGKILL) << killed.transcript;
    StartAndCheck(move, kill);
}

INSTANTIATE_TEST_SUITE_P(Steps, KilledMove, ::testing::Range(0, 10));

// A second kill, while the start puts the waiting file on the destination
// (or back on the source), at each of its steps; then another start.
class KilledRecovery : public ::testing::TestWithParam<std::tuple<bool, int>> {
protected:
    // The move killed at its first write to the destination floppy: its
    // file waits in the work directory, its source deleted.
    static bool KillWhileWaiting(MoveRoot& move, bool& traced) {
        if (!move.Prepare()) return false;
        const auto killed = move.root.RunTraced(
            move.MoveScript(), [&](const ProgramRoot::FileCall& call) { return call.path == move.zed; }, traced);
        return killed.signal == SIGKILL && std::filesystem::exists(move.Work() + "/AUNT.TXT");
    }
    static std::string RecoveryScript(const MoveRoot& move, bool finish) {
        return (finish ? "answer YES\ninsert A \"" + move.zed : "answer NO\nanswer YES\ninsert A \"" + move.letters) +
               "\"\nanswer OK\nanswer OK\n";
    }
    static const std::vector<KillPoint>& RecoveryPoints(bool finish, bool& traced) {
        static std::vector<KillPoint> points[2];
        static bool done[2] = {false, false};
        static bool wasTraced[2] = {false, false};
        if (!done[finish]) {
            done[finish] = true;
            MoveRoot move;
            if (KillWhileWaiting(move, wasTraced[finish])) {
                CallSequence sequence;
                move.root.RunTraced(
                    RecoveryScript(move, finish),
                    [&](const ProgramRoot::FileCall& call) { return sequence.Reaches(call, {-1, -1}); },
                    wasTraced[finish]);
                for (std::size_t run = 0; run < sequence.RunLengths().size(); ++run) {
                    points[finish].push_back({int(run), 0});
                    if (sequence.RunLengths()[run] > 2) points[finish].push_back({int(run), 1});
                }
            }
        }
        traced = wasTraced[finish];
        return points[finish];
    }
};

TEST_P(KilledRecovery, LosesNoFileAndTheStartAfterSettlesIt) {
    const auto [finish, index] = GetParam();
    bool traced = false;
    const std::vector<KillPoint>& points = RecoveryPoints(finish, traced);
    if (!traced) GTEST_SKIP() << "no process can be traced here";
    if (std::size_t(index) >= points.size()) GTEST_SKIP() << "the recovery has fewer steps";
    const KillPoint point = points[std::size_t(index)];
    const std::string kill =
        std::string(finish ? "finishing" : "undoing") + ", at call " + std::to_string(point.run) + "." +
        std::to_string(point.call);

    MoveRoot move;
    ASSERT_TRUE(KillWhileWaiting(move, traced));
    CallSequence sequence;
    const auto killed = move.root.RunTraced(
        RecoveryScript(move, finish),
        [&](const ProgramRoot::FileCall& call) { return sequence.Reaches(call, point); }, traced);
    ASSERT_EQ(killed.signal, SIGKILL) << killed.transcript;
    StartAndCheck(move, kill);
}

INSTANTIATE_TEST_SUITE_P(Steps, KilledRecovery, ::testing::Combine(::testing::Bool(), ::testing::Range(0, 6)));

}  // namespace
