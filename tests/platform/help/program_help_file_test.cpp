// The program's own help file, as the build compiles it: every context the
// dialogs and the main window ask for has its topic, and every link resolves.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/help/help_file.h"

namespace {

#ifdef DW_PROGRAM_HELP_FILE
TEST(ProgramHelpFile, HoldsEveryContextTheProgramUses) {
    std::ifstream in(DW_PROGRAM_HELP_FILE, std::ios::binary);
    ASSERT_TRUE(in) << DW_PROGRAM_HELP_FILE;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    help::HelpParseError error;
    const auto file = help::HelpFile::Parse(text, true, error);
    ASSERT_TRUE(file) << error.line << ": " << error.message;
    const std::uint32_t contexts[] = {1, 2, 13, 14, 15, 16, 17, 18, 19, 20, 25, 28, 39,
                                      40, 45, 46, 47, 48, 49, 50, 55, 56, 60, 61};
    for (const std::uint32_t context : contexts) {
        const help::HelpTopic* topic = file->Find(context);
        ASSERT_NE(topic, nullptr) << "context " << context;
        EXPECT_FALSE(topic->lines.empty()) << "context " << context;
    }
    EXPECT_FALSE(help::CheckLinks(*file));
}
#endif

}  // namespace
