#include "shared/filled_text.h"

namespace shared {

std::string FilledText(std::string text, const std::vector<std::string>& fills) {
    std::size_t mark = 0;
    for (const std::string& fill : fills) {
        mark = text.find('#', mark);
        if (mark == std::string::npos) break;
        text.replace(mark, 1, fill);
        mark += fill.size();
    }
    return text;
}

}  // namespace shared
