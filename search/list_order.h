#pragma once
// The order of a sorted list's lines, worked out before they go in: a
// search that lists many lines sorts them once and appends each at the
// list's end, instead of having the list find each one's place. The order
// is the list's own (texts compared with the case of each byte folded as
// the list folds it); equal texts keep the order given, as the list puts
// an added line after those equal to it.

#include <cstddef>
#include <string_view>
#include <vector>

namespace search {

// The indices of `texts` in list order.
std::vector<std::size_t> ListOrder(const std::vector<std::string_view>& texts);

}  // namespace search
