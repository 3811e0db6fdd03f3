#include "hooklib/dwlink.h"

#include <cctype>
#include <cstddef>
#include <cstdint>

namespace {

// The one main window; 0 until DWLINKINIT stores it.
std::uint16_t g_mainWindow = 0;

// The letter tables: each letter and the value returned for it.
constexpr unsigned char UpperLetters[26] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M',
                                            'N', 'O', 'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z'};
constexpr std::int16_t UpperValues[26] = {65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77,
                                          78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89, 90};
constexpr unsigned char LowerLetters[26] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l', 'm',
                                            'n', 'o', 'p', 'q', 'r', 's', 't', 'u', 'v', 'w', 'x', 'y', 'z'};
constexpr std::int16_t LowerValues[26] = {97,  98,  99,  100, 101, 102, 103, 104, 105, 106, 107, 108, 109,
                                          110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122};

std::int16_t LookUp(unsigned char letter, const unsigned char (&letters)[26], const std::int16_t (&values)[26]) {
    for (std::size_t n = 0; n < 26; ++n)
        if (letters[n] == letter) return values[n];
    return -1;
}

}  // namespace

extern "C" {

void DWLINKINIT(uint16_t main_window) { g_mainWindow = main_window; }

int32_t DWMSGFILTER(int16_t code, uint16_t, dw_message_record* message) {
    if (code < 0 || message == nullptr) return 0;
    if (message->message != DW_MESSAGE_KEYDOWN || message->word_param != DW_KEY_F1) return 0;
    dw_post_message(g_mainWindow, DWLINK_HELP_REQUEST_MESSAGE, static_cast<uint16_t>(code), 0);
    return 1;
}

int16_t DWALPHATOINTEGER(const char* text) {
    if (text == nullptr) return -2;
    const unsigned char first = static_cast<unsigned char>(text[0]);
    if (!std::isalpha(first)) return -2;
    if (std::islower(first)) return LookUp(first, LowerLetters, LowerValues);
    return LookUp(first, UpperLetters, UpperValues);
}

int16_t WEP(int16_t) { return 1; }

}  // extern "C"
