#pragma once
// The five lines of a mail label, from a correspondent's record and the
// working label format and country-line settings:
//   name = [salutation " "] first " " [middle " "] last ["," title]
//   lines 1 and 2 by the format: 111 company, name; 112 name, company;
//   113 empty, company; 114 empty, name; any other (-1: never set up) empty
//   line 3 = [address " "] street ["," unit]
//   line 4 = city ["," state, unless the state begins with a blank] [" " zip]
//   line 5 = the country with the country line on, else empty

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "store/cor_record.h"

namespace print {

using MailLabelLines = std::array<std::string, 5>;

MailLabelLines FormatMailLabel(const store::CorRecord& correspondent, std::int16_t mailFormat, bool countryLine);

// The flags of the lines wider than `textWidth`: 1 line 1, 2 line 2, 4 line
// 3, 8 line 4, 16 line 5; 0 when every line fits.
int TooWideLines(const MailLabelLines& lines, const std::function<int(std::string_view)>& widthOf, int textWidth);

}  // namespace print
