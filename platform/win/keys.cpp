#include "platform/win/keys.h"

#include <array>
#include <cctype>

namespace win {
namespace {

struct NamedKey {
    std::string_view name;
    Key key;
};

constexpr std::array<NamedKey, 27> kNamedKeys{{
    {"F1", Key::F1},         {"F2", Key::F2},           {"F3", Key::F3},       {"F4", Key::F4},
    {"F5", Key::F5},         {"F6", Key::F6},           {"F7", Key::F7},       {"F8", Key::F8},
    {"F9", Key::F9},         {"F10", Key::F10},         {"F11", Key::F11},     {"F12", Key::F12},
    {"Enter", Key::Enter},   {"Escape", Key::Escape},   {"Tab", Key::Tab},     {"Backspace", Key::Backspace},
    {"Space", Key::Space},   {"Up", Key::Up},           {"Down", Key::Down},   {"Left", Key::Left},
    {"Right", Key::Right},   {"PageUp", Key::PageUp},   {"PageDown", Key::PageDown},
    {"Home", Key::Home},     {"End", Key::End},         {"Insert", Key::Insert}, {"Delete", Key::Delete},
}};

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// Set-1 scan codes of the letter keys, A to Z.
constexpr std::array<std::uint8_t, 26> kLetterScanCodes{30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                        49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

}  // namespace

Key KeyForCharacter(char c) {
    if (c >= 'a' && c <= 'z') return static_cast<Key>(c - 'a' + 'A');
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<Key>(c);
    return Key::None;
}

std::uint8_t ScanCodeOfKey(Key key) {
    const auto code = static_cast<std::uint16_t>(key);
    if (code >= 'A' && code <= 'Z') return kLetterScanCodes[code - 'A'];
    if (code >= '1' && code <= '9') return static_cast<std::uint8_t>(code - '1' + 2);
    if (code == '0') return 11;
    if (key >= Key::F1 && key <= Key::F10) return static_cast<std::uint8_t>(59 + (code - static_cast<std::uint16_t>(Key::F1)));
    switch (key) {
    case Key::Escape: return 1;
    case Key::Backspace: return 14;
    case Key::Tab: return 15;
    case Key::Enter: return 28;
    case Key::Control: return 29;
    case Key::Shift: return 42;
    case Key::Alt: return 56;
    case Key::Space: return 57;
    case Key::Home: return 71;
    case Key::Up: return 72;
    case Key::PageUp: return 73;
    case Key::Left: return 75;
    case Key::Right: return 77;
    case Key::End: return 79;
    case Key::Down: return 80;
    case Key::PageDown: return 81;
    case Key::Insert: return 82;
    case Key::Delete: return 83;
    case Key::F11: return 87;
    case Key::F12: return 88;
    default: return 0;
    }
}

KeyInput MakeKeyInput(Key key, Modifiers modifiers) {
    KeyInput input;
    input.key = key;
    input.scanCode = ScanCodeOfKey(key);
    input.modifiers = modifiers;
    const auto code = static_cast<std::uint16_t>(key);
    if (code >= 'A' && code <= 'Z') {
        if (modifiers.control)
            input.character = static_cast<char>(code - 'A' + 1);
        else
            input.character = static_cast<char>(modifiers.shift ? code : code - 'A' + 'a');
    } else if (code >= '0' && code <= '9') {
        input.character = modifiers.control ? 0 : static_cast<char>(code);
    } else {
        switch (key) {
        case Key::Space: input.character = ' '; break;
        case Key::Enter: input.character = '\r'; break;
        case Key::Tab: input.character = '\t'; break;
        case Key::Backspace: input.character = '\b'; break;
        case Key::Escape: input.character = 27; break;
        default: break;
        }
    }
    return input;
}

std::optional<KeyInput> ParseKeyName(std::string_view name) {
    Modifiers modifiers;
    for (;;) {
        const auto plus = name.find('+');
        if (plus == std::string_view::npos || plus == 0 || plus + 1 >= name.size()) break;
        const auto prefix = name.substr(0, plus);
        if (EqualNoCase(prefix, "Ctrl") || EqualNoCase(prefix, "Control"))
            modifiers.control = true;
        else if (EqualNoCase(prefix, "Alt"))
            modifiers.alt = true;
        else if (EqualNoCase(prefix, "Shift"))
            modifiers.shift = true;
        else
            return std::nullopt;
        name.remove_prefix(plus + 1);
    }
    if (name.size() == 1) {
        const char c = name[0];
        const Key key = KeyForCharacter(c);
        if (key == Key::None) return std::nullopt;
        if (c >= 'A' && c <= 'Z' && !modifiers.control) modifiers.shift = true;
        return MakeKeyInput(key, modifiers);
    }
    for (const auto& named : kNamedKeys) {
        if (EqualNoCase(named.name, name)) return MakeKeyInput(named.key, modifiers);
    }
    return std::nullopt;
}

std::string KeyName(Key key) {
    for (const auto& named : kNamedKeys) {
        if (named.key == key) return std::string(named.name);
    }
    const auto code = static_cast<std::uint16_t>(key);
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return std::string(1, static_cast<char>(code));
    return "Key" + std::to_string(code);
}

}  // namespace win
