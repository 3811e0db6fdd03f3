#include "diskview/address_block.h"

#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace diskview {
namespace {

// Joins the non-empty parts; each part after the first present one is
// preceded by its own separator.
std::string JoinPresent(std::initializer_list<std::pair<std::string_view, std::string_view>> parts) {
    std::string text;
    for (const auto& [separator, field] : parts) {
        if (field.empty()) continue;
        if (!text.empty()) text += separator;
        text += field;
    }
    return text;
}

}  // namespace

std::string AddressBlock(const store::CorRecord& c) {
    std::string telephone;
    if (!c.areaCode.empty()) telephone = "(" + c.areaCode + ") ";
    telephone += c.telephone;

    const std::vector<std::string> lines = {
        JoinPresent({{"", c.salutation}, {" ", c.firstName}, {" ", c.lastName}}),
        c.title,
        c.company,
        JoinPresent({{"", c.address}, {" ", c.street}, {", ", c.unit}}),
        JoinPresent({{"", c.city}, {", ", c.state}, {" ", c.zip}}),
        telephone,
    };
    std::string block;
    for (const std::string& line : lines) {
        if (line.empty()) continue;
        if (!block.empty()) block += '\n';
        block += line;
    }
    return block;
}

}  // namespace diskview
