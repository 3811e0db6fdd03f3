#include "print/mail_label_format.h"

namespace print {

MailLabelLines FormatMailLabel(const store::CorRecord& correspondent, std::int16_t mailFormat, bool countryLine) {
    const store::CorRecord& c = correspondent;
    std::string name;
    if (!c.salutation.empty()) name += c.salutation + " ";
    name += c.firstName + " ";
    if (!c.middleName.empty()) name += c.middleName + " ";
    name += c.lastName;
    if (!c.title.empty()) name += "," + c.title;

    MailLabelLines lines;
    switch (mailFormat) {
    case 111: lines = {c.company, name}; break;
    case 112: lines = {name, c.company}; break;
    case 113: lines = {"", c.company}; break;
    case 114: lines = {"", name}; break;
    default: break;
    }
    lines[2] = (c.address.empty() ? "" : c.address + " ") + c.street + (c.unit.empty() ? "" : "," + c.unit);
    lines[3] = c.city;
    if (c.state.empty() || c.state[0] != ' ') lines[3] += "," + c.state;
    if (!c.zip.empty()) lines[3] += " " + c.zip;
    if (countryLine && !c.country.empty()) lines[4] = c.country;
    return lines;
}

int TooWideLines(const MailLabelLines& lines, const std::function<int(std::string_view)>& widthOf, int textWidth) {
    int flags = 0;
    for (std::size_t line = 0; line < lines.size(); ++line)
        if (widthOf(lines[line]) > textWidth) flags |= 1 << line;
    return flags;
}

}  // namespace print
