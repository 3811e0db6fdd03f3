// Send and Receive killed at each of their writes to DWTICKLE.DAT and
// DWVOL.DAT: after the next start every mailed disk has its tickler and
// every tickler its mailed disk.

#include <gtest/gtest.h>

#include <signal.h>

#include <string>

#include "mail_run.h"
#include "store/cor_record.h"
#include "store/settings_record.h"
#include "store/tickler_record.h"

namespace mail_test {
namespace {

using app::testing::ProgramRoot;

const std::string SendWithTickler = std::string(ExpandArcade) + SelectTetrisAndDoom1 +
                                    "command 108\ndialog MAILERDEFINEDLG\nselect 131 \"Smith, John \"\n"
                                    "type 172 \"02/01/2099\"\nclick 1\n";
const std::string Receive = std::string(ExpandArcade) + SelectTetrisAndDoom1 + "command 195\n";

// Every disk out with a tickler has it, active and naming the disk, and
// every active tickler belongs to a disk out with it.
void ExpectDisksAndTicklersAgree(const MailRoot& root, const std::string& when) {
    const auto disks = Decoded<store::VolRecord>(root.File("DWVOL.DAT"));
    const auto ticklers = Decoded<store::TicklerRecord>(root.File("DWTICKLE.DAT"));
    for (const store::VolRecord& disk : disks) {
        if (disk.status != store::RecordStatus::Mailed || disk.ticklerPosition == -1) continue;
        const std::size_t place = std::size_t(disk.ticklerPosition) / store::TicklerRecord::Length;
        ASSERT_LT(place, ticklers.size()) << when << ": " << disk.name;
        EXPECT_EQ(ticklers[place].status, store::RecordStatus::Active) << when << ": " << disk.name;
        EXPECT_EQ(ticklers[place].diskPosition, disk.position) << when << ": " << disk.name;
    }
    for (const store::TicklerRecord& tickler : ticklers) {
        if (tickler.status == store::RecordStatus::Deleted) continue;
        bool named = false;
        for (const store::VolRecord& disk : disks)
            named = named || (disk.position == tickler.diskPosition && disk.status == store::RecordStatus::Mailed &&
                              disk.ticklerPosition == tickler.position);
        EXPECT_TRUE(named) << when << ": tickler at " << tickler.position;
    }
}

class MailKillTest : public ::testing::Test {
protected:
    // John Smith, the tickler option on, no disk out.
    static void Prepare(const MailRoot& root) {
        store::SettingsRecord settings = store::SettingsRecord::FirstRun("");
        settings.ticklerOn = 1;
        root.Put("DW.INI", Bytes(settings));
        store::CorRecord john;
        john.firstName = "John";
        john.lastName = "Smith";
        root.Put("DWCOR.DAT", Bytes(john));
        std::string disks;
        for (store::VolRecord disk : Decoded<store::VolRecord>(root.File("DWVOL.DAT"))) {
            disk.status = store::RecordStatus::Active;
            disk.ticklerPosition = -1;
            disks += Bytes(disk);
        }
        root.Put("DWVOL.DAT", disks);
    }

    // Runs `script` on a fresh catalogue (after `before`) killed at its
    // write number `kill` to the two files, then starts the program again.
    // False once the script ran to its end before that write.
    bool KillAt(const std::string& before, const std::string& script, int kill) {
        MailRoot root;
        Prepare(root);
        if (!before.empty()) {
            EXPECT_EQ(root.Run(before).exitCode, 0);
        }
        int writes = 0;
        bool traced = false;
        const auto run = root.RunTraced(
            script,
            [&](const ProgramRoot::FileCall& call) {
                if (call.kind != ProgramRoot::FileCall::Kind::Write) return false;
                if (!call.path.ends_with("/DWTICKLE.DAT") && !call.path.ends_with("/DWVOL.DAT")) return false;
                return writes++ == kill;
            },
            traced);
        if (!traced) {
            untraceable_ = true;
            return false;
        }
        if (run.signal != SIGKILL) return false;
        const std::string when = "killed at write " + std::to_string(kill);
        const auto next = root.Run("");
        EXPECT_EQ(next.exitCode, 0) << when << "\n" << next.transcript;
        ExpectDisksAndTicklersAgree(root, when);
        return true;
    }

    bool untraceable_ = false;
};

TEST_F(MailKillTest, SendKilledAtAnyWriteLeavesDisksAndTicklersAgreeing) {
    int kills = 0;
    while (KillAt("", SendWithTickler, kills) && kills < 50) ++kills;
    if (untraceable_) GTEST_SKIP() << "no process can be traced here";
    EXPECT_GE(kills, 4) << "two ticklers and two disks written";
}

TEST_F(MailKillTest, ReceiveKilledAtAnyWriteLeavesDisksAndTicklersAgreeing) {
    int kills = 0;
    while (KillAt(SendWithTickler, Receive, kills) && kills < 50) ++kills;
    if (untraceable_) GTEST_SKIP() << "no process can be traced here";
    EXPECT_GE(kills, 4) << "two disks and two ticklers written";
}

}  // namespace
}  // namespace mail_test
