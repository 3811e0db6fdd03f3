#pragma once
// How the searches compare texts: a substring found without regard to the
// case of "A" to "Z" (no other letter changes, no wildcards: "*" and "?" are
// ordinary characters).

#include <string>
#include <string_view>

namespace search {

// The text with "A" to "Z" turned into "a" to "z".
std::string LowerCase(std::string_view text);

// Whether `loweredTarget` (already lower case) lies inside `field`, whose
// case is ignored. An empty target matches nothing.
bool ContainsText(std::string_view field, std::string_view loweredTarget);

}  // namespace search
