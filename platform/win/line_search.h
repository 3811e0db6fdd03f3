#pragma once
// Inside the layer: the searches and the sorted insertion that list boxes and
// drop-down lists share. Items are any random-access sequence of lines with
// a `text` member.

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/win/text_compare.h"

namespace win::detail {

// The first item after `start` (-1 or out of range: from the top), searching
// round to the start, whose text `matches`; -1 when none does.
template <class Items, class Match>
int FindRound(const Items& items, int start, Match matches) {
    const int count = static_cast<int>(items.size());
    if (count == 0) return -1;
    const int first = (start < 0 || start >= count) ? 0 : start + 1;
    for (int step = 0; step < count; ++step) {
        const int i = (first + step) % count;
        if (matches(std::string_view(items[static_cast<std::size_t>(i)].text))) return i;
    }
    return -1;
}

template <class Items>
int FindPrefixRound(const Items& items, int start, std::string_view prefix) {
    return FindRound(items, start, [prefix](std::string_view text) { return StartsWithNoCase(text, prefix); });
}

template <class Items>
int FindExactRound(const Items& items, int start, std::string_view wanted) {
    return FindRound(items, start, [wanted](std::string_view text) { return EqualNoCase(text, wanted); });
}

// Where `text` goes among items sorted ignoring case: after those equal to it.
// Lines added in the list's own order each go at its end, which the last
// item alone tells.
template <class Items>
std::size_t SortedPosition(const Items& items, std::string_view text) {
    if (items.empty() || CompareNoCase(text, items[items.size() - 1].text) >= 0) return items.size();
    const auto after = std::upper_bound(items.begin(), items.end(), text, [](std::string_view t, const auto& item) {
        return CompareNoCase(t, item.text) < 0;
    });
    return static_cast<std::size_t>(after - items.begin());
}

}  // namespace win::detail
