// The help file format: topic sources and compiled files, their checks,
// merging, links and the compiled form.

#include "platform/help/help_file.h"

#include <gtest/gtest.h>

namespace {

std::optional<help::HelpFile> Parse(std::string_view text, bool compiled = false) {
    help::HelpParseError error;
    auto file = help::HelpFile::Parse(text, compiled, error);
    if (!file) ADD_FAILURE() << "line " << error.line << ": " << error.message;
    return file;
}

TEST(HelpFile, TopicsAreFoundByContextWithTheirBodies) {
    const auto file = Parse("# a comment\n"
                            ".topic 39 New Library\n"
                            "Name: up to 20 characters.\n"
                            "\n"
                            "- an item\n"
                            "## Heading\n"
                            "\n\n"
                            ".topic 1 Contents\n"
                            "See [[39|New Library]].\r\n");
    ASSERT_TRUE(file);
    ASSERT_EQ(file->Topics().size(), 2u);
    const help::HelpTopic* topic = file->Find(39);
    ASSERT_NE(topic, nullptr);
    EXPECT_EQ(topic->title, "New Library");
    EXPECT_EQ(topic->lines, (std::vector<std::string>{"Name: up to 20 characters.", "", "- an item", "## Heading"}));
    EXPECT_EQ(file->Find(1)->lines, (std::vector<std::string>{"See [[39|New Library]]."}));
    EXPECT_EQ(file->Find(2), nullptr);
    EXPECT_FALSE(help::CheckLinks(*file));
}

TEST(HelpFile, MistakesAreReportedWithTheirLine) {
    const struct {
        const char* text;
        bool compiled;
        int line;
    } cases[] = {
        {"Text before any topic\n", false, 1},
        {".topic x Title\n", false, 1},
        {".topic 12\n", false, 1},
        {".topic 99999999999 Title\n", false, 1},
        {".topic -1 Title\n", false, 1},
        {".topic 3 A\n.topic 3 B\n", false, 2},
        {".topic 3 A\n.image x.bmp\n", false, 2},
        {".topic 1 Title\n", true, 1},
        {"", true, 1},
        {"DWHELP 2\n.topic 1 Title\n", true, 1},
    };
    for (const auto& c : cases) {
        help::HelpParseError error;
        EXPECT_FALSE(help::HelpFile::Parse(c.text, c.compiled, error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text << ": " << error.message;
    }
}

TEST(HelpFile, SizesAreBounded) {
    help::HelpParseError error;
    EXPECT_FALSE(help::HelpFile::Parse(".topic 1 T\n" + std::string(help::MaxLineLength + 1, 'x') + "\n", false, error));
    EXPECT_FALSE(help::HelpFile::Parse(".topic 1 " + std::string(help::MaxTitleLength + 1, 't') + "\n", false, error));
    EXPECT_FALSE(help::HelpFile::Parse(std::string(help::MaxHelpFileBytes + 1, '\n'), false, error));
    std::string many;
    for (std::size_t i = 0; i <= help::MaxTopics; ++i) many += ".topic " + std::to_string(i) + " T\n";
    EXPECT_FALSE(help::HelpFile::Parse(many, false, error));
    EXPECT_NE(error.message.find("1000"), std::string::npos);
}

TEST(HelpFile, CompiledTextReadsBackTheSame) {
    auto first = Parse(".topic 20 Glossary\nA [[1|link]].\n\n");
    auto second = Parse(".topic 1 Contents\n- item\n");
    ASSERT_TRUE(first && second);
    std::uint32_t duplicate = 0;
    ASSERT_TRUE(first->Merge(*second, duplicate));
    const std::string compiled = first->Compile();
    EXPECT_EQ(compiled, "DWHELP 1\n.topic 1 Contents\n- item\n\n.topic 20 Glossary\nA [[1|link]].\n\n");
    const auto again = Parse(compiled, true);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->Compile(), compiled);
}

TEST(HelpFile, MergingATopicTwiceNamesIt) {
    auto first = Parse(".topic 5 A\n.topic 6 B\n");
    const auto second = Parse(".topic 7 C\n.topic 6 D\n");
    ASSERT_TRUE(first && second);
    std::uint32_t duplicate = 0;
    EXPECT_FALSE(first->Merge(*second, duplicate));
    EXPECT_EQ(duplicate, 6u);
    EXPECT_EQ(first->Find(7), nullptr) << "nothing is added";
}

TEST(HelpFile, LinksAreCheckedAgainstTheTopics) {
    const struct {
        const char* body;
        bool fine;
    } cases[] = {
        {"See [[1|contents]] and [[2|two]].", true},
        {"No links [here] at all.", true},
        {"See [[3|three]].", false},
        {"See [[1 contents]].", false},
        {"See [[|empty]].", false},
        {"See [[1|]].", false},
        {"See [[1|never closed.", false},
    };
    for (const auto& c : cases) {
        const auto file = Parse(std::string(".topic 1 One\n.topic 2 Two\n") + c.body + "\n");
        ASSERT_TRUE(file);
        EXPECT_EQ(!help::CheckLinks(*file).has_value(), c.fine) << c.body;
    }
    const auto links = help::LinksOf("a [[18|keys]] b [[x|y]] c [[20|words here]]");
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].context, 18u);
    EXPECT_EQ(links[0].text, "keys");
    EXPECT_EQ(links[1].context, 20u);
    EXPECT_EQ(links[1].text, "words here");
}

}  // namespace
