#pragma once
// Readable names for the cases of parameterized tests.

#include <cctype>
#include <string>
#include <string_view>

namespace dw::test {

// A case's text as a test name: letters and digits kept, every other run of
// characters one underscore, none at the ends (test names take nothing else).
inline std::string TestNameOf(std::string_view text) {
    std::string name;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_') name.pop_back();
    return name;
}

}  // namespace dw::test
