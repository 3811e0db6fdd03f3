#include "platform/help/help_html.h"

namespace help {
namespace {

std::string Escape(std::string_view text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out.push_back(c);
        }
    }
    return out;
}

// A body line with its links made anchors.
std::string Inline(std::string_view line) {
    std::string out;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t open = line.find("[[", at);
        if (open == std::string_view::npos) break;
        const std::vector<HelpLink> links = LinksOf(line.substr(open));
        const std::size_t close = line.find("]]", open);
        if (links.empty() || close == std::string_view::npos || line.find("[[", open + 2) < close) {
            out += Escape(line.substr(at, open + 2 - at));
            at = open + 2;
            continue;
        }
        out += Escape(line.substr(at, open - at));
        out += "<a href=\"" + std::string(TopicLinkScheme) + std::to_string(links.front().context) + "\">" +
               Escape(links.front().text) + "</a>";
        at = close + 2;
    }
    out += Escape(line.substr(at));
    return out;
}

}  // namespace

std::string TopicAsHtml(const HelpTopic& topic) {
    std::string html = "<h2>" + Escape(topic.title) + "</h2>\n";
    enum class Block { None, Paragraph, List } block = Block::None;
    auto close = [&] {
        if (block == Block::Paragraph) html += "</p>\n";
        if (block == Block::List) html += "</ul>\n";
        block = Block::None;
    };
    for (const std::string& line : topic.lines) {
        if (line.empty()) {
            close();
        } else if (line.starts_with("## ")) {
            close();
            html += "<h3>" + Inline(std::string_view(line).substr(3)) + "</h3>\n";
        } else if (line.starts_with("- ")) {
            if (block != Block::List) {
                close();
                html += "<ul>\n";
                block = Block::List;
            }
            html += "<li>" + Inline(std::string_view(line).substr(2)) + "</li>\n";
        } else if (block == Block::List) {
            // A line under an item continues it.
            html.insert(html.size() - 6, " " + Inline(line));
        } else {
            if (block != Block::Paragraph) {
                html += "<p>";
                block = Block::Paragraph;
            } else {
                html += " ";
            }
            html += Inline(line);
        }
    }
    close();
    return html;
}

}  // namespace help
