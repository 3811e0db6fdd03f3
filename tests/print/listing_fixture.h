#pragma once
// The listings' tests: the View Disk catalogue (one library, box and bin,
// disks with file records), a dialog with the lists a Print button reads
// (181 and 131), and a run of the Print Options dialog over it under a script.

#include <memory>
#include <string>
#include <vector>

#include "platform/print/recording/recording_printer.h"
#include "platform/win/dialog.h"
#include "print/print_options.h"
#include "view_disk_fixture.h"

namespace print_test {

class ListingTest : public diskview_test::ViewDiskTest {
protected:
    void SetUp() override;
    void TearDown() override;

    struct Line {
        std::string text;
        win::ItemData data = 0;
        bool selected = false;
    };

    // Runs the Print Options dialog for a list of these lines under the
    // script; returns the transcript.
    std::string RunPrintOptions(const std::string& script, print::ListKind kind, const std::vector<Line>& lines,
                                const print::ListingSource& source = {});
    // The host file of the start directory as text ("" when it is missing).
    std::string Listing(const std::string& fileName) const;

    static win::ItemData Item(tree::RepositoryNode* node) { return reinterpret_cast<win::ItemData>(node); }

    std::unique_ptr<printing::PrinterDriver> previousDriver_;
};

}  // namespace print_test
