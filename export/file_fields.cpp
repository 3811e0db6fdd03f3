/*
 * Turns the packed and code-page fields of a file record into the text an export shows. The Append
 * functions add to the caller's string and leave what it already holds, so a writer can build a
 * row in one buffer. DirectoryFromRoot returns a view instead, valid as long as the stored bytes
 * are.
 */
#include "export/file_fields.h"

#include "platform/dos/host_name_spelling.h"

namespace exporting {
namespace {

// Fills exactly `width` places from the right with leading zeros: 5 in width 2 gives "05". Higher
// digits that do not fit are dropped.
void PutDigits(unsigned value, int width, char* at) {
    for (int place = width - 1; place >= 0; --place) {
        at[place] = char('0' + value % 10);
        value /= 10;
    }
}

// The month has to be 1 to 12, as it indexes the table; AppendIsoDateTime tests it first.
unsigned DaysInMonth(unsigned year, unsigned month) {
    static constexpr unsigned Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : Days[month - 1];
}

}  // namespace

// " :\DOCS" gives "\DOCS", and " :" alone gives "\".
std::string_view DirectoryFromRoot(std::string_view stored) {
    if (stored.size() >= 2 && stored[1] == ':') stored.remove_prefix(2);
    return stored.empty() ? std::string_view("\\") : stored;
}

// The high word is the DOS date, the low word the time in two-second steps. 0x1A2573C0 splits into
// 0x1A25 (year 13, month 1, day 5) and 0x73C0 (14:30, 0), giving "1993-01-05T14:30:00". The bit
// fields can hold more than a clock or calendar does, such as month 15 or second 62, hence the
// range test.
void AppendIsoDateTime(std::uint32_t dateTime, std::string& out) {
    const unsigned date = dateTime >> 16;
    const unsigned time = dateTime & 0xFFFF;
    const unsigned year = 1980 + (date >> 9);
    const unsigned month = (date >> 5) & 0x0F;
    const unsigned day = date & 0x1F;
    const unsigned hour = time >> 11;
    const unsigned minute = (time >> 5) & 0x3F;
    const unsigned second = (time & 0x1F) * 2;
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 || minute > 59 ||
        second > 59)
        return;
    char text[] = "YYYY-MM-DDTHH:MM:SS";
    PutDigits(year, 4, text);
    PutDigits(month, 2, text + 5);
    PutDigits(day, 2, text + 8);
    PutDigits(hour, 2, text + 11);
    PutDigits(minute, 2, text + 14);
    PutDigits(second, 2, text + 17);
    out.append(text, sizeof text - 1);
}

// 0x21 gives "RA"; the bits 0x40 and 0x80 have no letter and are passed over.
void AppendAttributeLetters(std::uint8_t attributes, std::string& out) {
    static constexpr struct {
        std::uint8_t bit;
        char letter;
    } Letters[] = {{0x01, 'R'}, {0x02, 'H'}, {0x04, 'S'}, {0x08, 'V'}, {0x10, 'D'}, {0x20, 'A'}};
    char letters[sizeof Letters / sizeof Letters[0]];
    std::size_t count = 0;
    for (const auto& entry : Letters)
        if (attributes & entry.bit) letters[count++] = entry.letter;
    out.append(letters, count);
}

void AppendText(std::string_view codePageText, std::string& out) { dos::AppendHostSpelling(codePageText, out); }

}  // namespace exporting
