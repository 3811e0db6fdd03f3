#pragma once
// The program's help file: topics keyed by context number, each with a
// title and a body, and links between topics. The same text format is the
// topic source (resources/help/*.txt) and, checked and merged by the help
// compiler, the help file DWH3.HLP:
//
//   DWHELP 1                       first line of a compiled help file only
//   # a comment line (sources only)
//   .topic 39 New Library          a topic: context number and title
//   A paragraph runs over lines    body lines; a blank line ends a paragraph
//   until a blank line.
//   - an item of a list            a line starting with "- "
//   ## Heading                     a heading inside the topic
//   See [[18|the accelerators]].   a link to context 18 with its text
//
// Everything read is checked: the size of the file, the number of topics,
// the length of lines and titles, context numbers, and links.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace help {

inline constexpr std::size_t MaxHelpFileBytes = 1024 * 1024;
inline constexpr std::size_t MaxTopics = 1000;
inline constexpr std::size_t MaxLineLength = 2000;
inline constexpr std::size_t MaxTitleLength = 100;
inline constexpr const char* CompiledHeader = "DWHELP 1";

struct HelpTopic {
    std::uint32_t context = 0;
    std::string title;
    std::vector<std::string> lines;  // the body as written
};

struct HelpLink {
    std::uint32_t context = 0;
    std::string text;
};

struct HelpParseError {
    int line = 0;  // 1-based; 0 for the file as a whole
    std::string message;
};

class HelpFile {
public:
    // Reads a compiled file (compiled = true: the header line must come
    // first) or a topic source. A topic defined twice is an error.
    static std::optional<HelpFile> Parse(std::string_view text, bool compiled, HelpParseError& error);

    const std::map<std::uint32_t, HelpTopic>& Topics() const { return topics_; }
    const HelpTopic* Find(std::uint32_t context) const;

    // Adds every topic of another file; false (nothing added) when one of
    // its contexts is already here, which `duplicate` then names.
    bool Merge(const HelpFile& other, std::uint32_t& duplicate);

    // The compiled text: the header line, then the topics in context order.
    std::string Compile() const;

private:
    std::map<std::uint32_t, HelpTopic> topics_;
};

// The links of a body line, in order. Malformed link marks are left as
// text (they are reported by CheckLinks).
std::vector<HelpLink> LinksOf(std::string_view line);

// The first link that names a missing topic or is malformed, as an error
// naming the topic and the link; nullopt when every link resolves.
std::optional<std::string> CheckLinks(const HelpFile& file);

}  // namespace help
