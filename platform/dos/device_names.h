#pragma once
// The names DOS gives its character devices. DOS opens the device, not a
// file, for any of these names whatever the extension ("NUL.TXT" is NUL),
// so a file of such a name cannot be reached on a DOS machine.

#include <array>
#include <string_view>

namespace dos {

// True when the name part of `name` (before its first period, blanks at its
// end dropped, letters of any case) is CON, PRN, AUX, NUL, CLOCK$, COM1 to
// COM4 or LPT1 to LPT3.
inline bool IsDeviceName(std::string_view name)
{
    std::string_view base = name.substr(0, name.find('.'));
    while (!base.empty() && base.back() == ' ')
        base.remove_suffix(1);
    constexpr std::array<std::string_view, 12> Devices = {"CON",  "PRN",  "AUX",  "NUL",  "CLOCK$", "COM1",
                                                          "COM2", "COM3", "COM4", "LPT1", "LPT2",   "LPT3"};
    for (std::string_view device : Devices) {
        if (base.size() != device.size())
            continue;
        bool same = true;
        for (std::size_t i = 0; i < base.size() && same; ++i) {
            char c = base[i];
            if (c >= 'a' && c <= 'z')
                c = char(c - 'a' + 'A');
            same = c == device[i];
        }
        if (same)
            return true;
    }
    return false;
}

}  // namespace dos
