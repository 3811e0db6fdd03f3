#pragma once
// A DOS search pattern ("*.*", "DW*.DAT", "?.TXT") in the 11-byte form:
// "*" fills the rest of its part with "?", and "?" matches any character,
// the padding included. So "*.*" matches every name, "*" only names without
// an extension.

#include <optional>
#include <string_view>

#include "platform/fat/directory_record.h"

namespace fat {

class NamePattern {
public:
    // Nothing for an empty pattern, a second period or a character DOS does not allow.
    static std::optional<NamePattern> Parse(std::string_view text);

    bool Matches(const ShortName& name) const;

private:
    ShortName pattern_{};
};

}  // namespace fat
