#include "platform/dos/host_name_spelling.h"

#include <array>
#include <cstdint>
#include <utility>

namespace dos {

namespace {

// The Unicode characters of code page 437's bytes 128 to 255.
constexpr std::array<std::uint16_t, 128> UpperHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

void AppendUtf8(char32_t character, std::string& out)
{
    if (character < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (character >> 6)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (character >> 12)));
        out.push_back(static_cast<char>(0x80 | ((character >> 6) & 0x3F)));
    }
    out.push_back(static_cast<char>(0x80 | (character & 0x3F)));
}

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// Reads one character of at most three bytes (every character of the code
// page fits) from `text` at `position`; false for anything else, an overlong
// form included, so that each DOS name has exactly one host spelling.
bool ReadUtf8(std::string_view text, std::size_t& position, char32_t& character)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(position);
    if (lead >= 0xC2 && lead <= 0xDF) {
        if (position + 1 >= text.size() || !IsContinuation(byte(position + 1)))
            return false;
        character = (char32_t(lead & 0x1F) << 6) | (byte(position + 1) & 0x3F);
        position += 2;
        return true;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (position + 2 >= text.size() || !IsContinuation(byte(position + 1)) || !IsContinuation(byte(position + 2)))
            return false;
        character = (char32_t(lead & 0x0F) << 12) | (char32_t(byte(position + 1) & 0x3F) << 6) |
                    (byte(position + 2) & 0x3F);
        position += 3;
        return character >= 0x800;
    }
    return false;
}

// The small letters of the upper half and their capitals in the code page.
constexpr std::array<std::pair<unsigned char, unsigned char>, 8> SmallAndCapital = {{
    {0x81, 0x9A},  // ü Ü
    {0x82, 0x90},  // é É
    {0x84, 0x8E},  // ä Ä
    {0x86, 0x8F},  // å Å
    {0x87, 0x80},  // ç Ç
    {0x91, 0x92},  // æ Æ
    {0x94, 0x99},  // ö Ö
    {0xA4, 0xA5},  // ñ Ñ
}};

}  // namespace

std::string UpperCaseInCodePage(std::string_view dosName)
{
    std::string out(dosName);
    for (char& c : out) {
        const auto byte = static_cast<unsigned char>(c);
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
            continue;
        }
        for (const auto& [small, capital] : SmallAndCapital) {
            if (byte == small)
                c = static_cast<char>(capital);
        }
    }
    return out;
}

std::string HostSpellingOf(std::string_view dosName)
{
    std::string out;
    out.reserve(dosName.size());
    AppendHostSpelling(dosName, out);
    return out;
}

void AppendHostSpelling(std::string_view dosName, std::string& out)
{
    std::size_t start = 0;
    for (std::size_t at = 0; at < dosName.size(); ++at) {
        const auto byte = static_cast<unsigned char>(dosName[at]);
        if (byte < 0x80)
            continue;
        // The bytes below 128 before it go over as they are, in one piece.
        out.append(dosName.data() + start, at - start);
        AppendUtf8(UpperHalf[byte - 0x80], out);
        start = at + 1;
    }
    out.append(dosName.data() + start, dosName.size() - start);
}

bool DosSpellingOf(std::string_view hostName, std::string& dosName)
{
    dosName.clear();
    std::size_t position = 0;
    while (position < hostName.size()) {
        if (static_cast<unsigned char>(hostName[position]) < 0x80) {
            dosName.push_back(hostName[position++]);
            continue;
        }
        char32_t character = 0;
        if (!ReadUtf8(hostName, position, character))
            return false;
        std::size_t index = 0;
        while (index < UpperHalf.size() && UpperHalf[index] != character)
            ++index;
        if (index == UpperHalf.size())
            return false;
        dosName.push_back(static_cast<char>(0x80 + index));
    }
    return true;
}

}  // namespace dos
