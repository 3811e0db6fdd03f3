#include "listing_fixture.h"

#include <fstream>
#include <sstream>

#include "platform/shell/program_start.h"
#include "platform/win/resources.h"
#include "platform/win/script/script_session.h"
#include "store/settings.h"

namespace print_test {
namespace {

constexpr const char* OpenerTemplate = R"(
LISTOPENERDLG DIALOG 10, 10, 200, 120
STYLE POPUP | CAPTION
CAPTION "Opener"
BEGIN
    LISTBOX 181, 4, 4, 90, 100, EXTENDEDSEL | VSCROLL
    LISTBOX 131, 100, 4, 90, 100, EXTENDEDSEL | VSCROLL
END
)";

}  // namespace

void ListingTest::SetUp() {
    ViewDiskTest::SetUp();
    if (!win::Resources::Instance().FindDialog("LISTOPENERDLG")) {
        ASSERT_EQ(win::Resources::Instance().AddScript(OpenerTemplate, "listing_fixture.rc"), std::nullopt);
    }
    store::WorkingSettings().editorPath = "C:\\DISKWRT\\EDITOR.EXE";
    shell::InstallProgramLauncher(shell::MakeTranscriptLauncher());
}

void ListingTest::TearDown() {
    shell::InstallProgramLauncher(nullptr);
    ViewDiskTest::TearDown();
}

std::string ListingTest::RunPrintOptions(const std::string& script, print::ListKind kind,
                                         const std::vector<Line>& lines, const print::ListingSource& source) {
    win::script::ScriptSession session(script);
    const int code = session.Run([&] {
        win::Dialog opener(nullptr, "LISTOPENERDLG");
        ASSERT_TRUE(opener.Create());
        win::ListBox& list = opener.List(kind == print::ListKind::Correspondents ? 131 : 181);
        for (const Line& line : lines) {
            const int index = list.AddString(line.text, line.data);
            if (line.selected) list.SetSel(true, index);
        }
        print::OpenPrintOptions(opener, kind, source);
        opener.Destroy();
    });
    EXPECT_EQ(code, 0) << session.Transcript();
    return session.Transcript();
}

std::string ListingTest::Listing(const std::string& fileName) const {
    if (!start_->HostFileExists(fileName)) return {};
    const std::vector<std::uint8_t> bytes = start_->ReadHostFile(fileName);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace print_test
