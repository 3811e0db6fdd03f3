// Topics as the help window shows them.

#include "platform/help/help_html.h"

#include <gtest/gtest.h>

namespace {

TEST(HelpHtml, BlocksLinksAndEscapes) {
    help::HelpTopic topic;
    topic.context = 7;
    topic.title = "Search <all> & more";
    topic.lines = {"First line", "goes on.", "", "- one [[1|contents]]", "  continued", "- two", "## Sub \"head\"",
                   "Broken [[x|link]] and <b>text</b>."};
    EXPECT_EQ(help::TopicAsHtml(topic),
              "<h2>Search &lt;all&gt; &amp; more</h2>\n"
              "<p>First line goes on.</p>\n"
              "<ul>\n<li>one <a href=\"topic:1\">contents</a>   continued</li>\n<li>two</li>\n</ul>\n"
              "<h3>Sub &quot;head&quot;</h3>\n"
              "<p>Broken [[x|link]] and &lt;b&gt;text&lt;/b&gt;.</p>\n");
}

}  // namespace
