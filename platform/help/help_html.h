#pragma once
// A topic as HTML for the help window: the title as a heading, paragraphs,
// lists and headings of the body, and links as anchors "topic:N". Every
// character of the text is escaped.

#include <string>

#include "platform/help/help_file.h"

namespace help {

inline constexpr const char* TopicLinkScheme = "topic:";

std::string TopicAsHtml(const HelpTopic& topic);

}  // namespace help
