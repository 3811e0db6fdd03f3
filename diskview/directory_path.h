#pragma once
// Making the directories a move or copy needs on its target.

#include <cstddef>
#include <string_view>

namespace diskview {

// Creates every directory of `fullDirectory` ("B:\DEST\LETTERS\1993") that
// cannot be made current, from the first one longer than the `existing`
// characters that are known to exist, down to the full directory; then
// returns to the start directory. Creation errors are not reported: the
// file's creation then fails with its own box.
void MakeDirectoryPath(std::string_view fullDirectory, std::size_t existing);

// True when the directory can be made current (it exists).
bool CanMakeCurrent(std::string_view directory);

}  // namespace diskview
