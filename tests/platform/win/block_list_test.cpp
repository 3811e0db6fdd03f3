// The blocks behind a list box's lines: every insertion and removal, across
// block splits and emptied blocks, leaves the same sequence a plain vector
// would hold, reached by index, by iteration and by binary search.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/win/block_list.h"

namespace win {
namespace {

TEST(BlockList, KeepsTheSequenceAVectorWouldHold) {
    detail::BlockList<int> blocks;
    std::vector<int> plain;
    const auto same = [&] {
        ASSERT_EQ(blocks.size(), plain.size());
        EXPECT_TRUE(std::equal(blocks.begin(), blocks.end(), plain.begin(), plain.end()));
        for (std::size_t k = 0; k < plain.size(); k += 37) EXPECT_EQ(blocks[k], plain[k]);
    };
    // Fronts, backs and scattered places, many more than a block holds.
    std::uint32_t seed = 12345;
    for (int k = 0; k < 3000; ++k) {
        seed = seed * 1103515245u + 12345u;
        const std::size_t at = k % 3 == 0 ? 0 : k % 3 == 1 ? plain.size() : seed % (plain.size() + 1);
        blocks.insert(blocks.begin() + std::ptrdiff_t(at), k);
        plain.insert(plain.begin() + std::ptrdiff_t(at), k);
    }
    same();
    for (int k = 0; k < 2900; ++k) {
        seed = seed * 1103515245u + 12345u;
        const std::size_t at = k % 2 == 0 ? 0 : seed % plain.size();
        blocks.erase(blocks.begin() + std::ptrdiff_t(at));
        plain.erase(plain.begin() + std::ptrdiff_t(at));
    }
    same();
    for (int& value : blocks) value *= 2;
    for (int& value : plain) value *= 2;
    same();
    blocks.clear();
    EXPECT_TRUE(blocks.empty());
    blocks.push_back(7);
    EXPECT_EQ(blocks[0], 7);
}

TEST(BlockList, AListFilledInOrderStillTakesElementsAnywhere) {
    // Elements added at the end fill whole blocks; a block filled that way
    // must still split when one more goes into its middle.
    detail::BlockList<int> blocks;
    std::vector<int> plain;
    for (int k = 0; k < 1000; ++k) {
        blocks.push_back(k);
        plain.push_back(k);
    }
    for (const std::size_t at : {std::size_t(0), std::size_t(128), std::size_t(129), std::size_t(500), std::size_t(999)}) {
        blocks.insert(blocks.begin() + std::ptrdiff_t(at), -1);
        plain.insert(plain.begin() + std::ptrdiff_t(at), -1);
    }
    blocks.erase(blocks.begin() + 256);
    plain.erase(plain.begin() + 256);
    blocks.push_back(2000);
    plain.push_back(2000);
    ASSERT_EQ(blocks.size(), plain.size());
    EXPECT_TRUE(std::equal(blocks.begin(), blocks.end(), plain.begin(), plain.end()));
    for (std::size_t k = 0; k < plain.size(); ++k) EXPECT_EQ(blocks[k], plain[k]) << k;
}

TEST(BlockList, SortedInsertionByBinarySearchPutsEqualsInArrivalOrder) {
    detail::BlockList<std::pair<int, int>> blocks;
    for (int k = 0; k < 1000; ++k) {
        const std::pair<int, int> value{(k * 7919) % 50, k};
        const auto place = std::upper_bound(blocks.begin(), blocks.end(), value,
                                            [](const auto& a, const auto& b) { return a.first < b.first; });
        blocks.insert(place, value);
    }
    EXPECT_TRUE(std::is_sorted(blocks.begin(), blocks.end()));
}

}  // namespace
}  // namespace win
