#pragma once
// Inside the layer: a sequence kept in blocks of a few hundred elements, so
// that putting an element in or taking one out anywhere moves at most one
// block's elements and the blocks' start indices, never the whole sequence.
// Elements are reached by index (a binary search over the blocks) and by
// random-access iterators that hold an index; an iterator stays valid across
// changes as an index does. The list boxes keep their lines in one.

#include <algorithm>
#include <compare>
#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

namespace win::detail {

template <class T>
class BlockList {
    // A block is split in two when it grows past twice this.
    static constexpr std::size_t BlockSize = 64;

    template <bool Const>
    class Iterator {
        using List = std::conditional_t<Const, const BlockList, BlockList>;

    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<Const, const T*, T*>;
        using reference = std::conditional_t<Const, const T&, T&>;

        Iterator() = default;
        Iterator(List* list, std::size_t index) : list_(list), index_(index) {}
        // A position to change at may be given where one to read is asked.
        template <bool OtherConst>
            requires(Const && !OtherConst)
        Iterator(const Iterator<OtherConst>& other) : list_(other.list_), index_(other.index_) {}

        reference operator*() const { return (*list_)[index_]; }
        pointer operator->() const { return &(*list_)[index_]; }
        reference operator[](difference_type n) const { return (*list_)[std::size_t(difference_type(index_) + n)]; }
        Iterator& operator++() { ++index_; return *this; }
        Iterator operator++(int) { Iterator before = *this; ++index_; return before; }
        Iterator& operator--() { --index_; return *this; }
        Iterator operator--(int) { Iterator before = *this; --index_; return before; }
        Iterator& operator+=(difference_type n) { index_ = std::size_t(difference_type(index_) + n); return *this; }
        Iterator& operator-=(difference_type n) { return *this += -n; }
        friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
        friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
        friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const Iterator& a, const Iterator& b) {
            return difference_type(a.index_) - difference_type(b.index_);
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.index_ == b.index_; }
        friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.index_ <=> b.index_; }

        std::size_t Index() const { return index_; }

    private:
        template <bool>
        friend class Iterator;

        List* list_ = nullptr;
        std::size_t index_ = 0;
    };

public:
    using value_type = T;
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    BlockList() = default;
    explicit BlockList(std::size_t count) {
        for (std::size_t k = 0; k < count; ++k) push_back(T{});
    }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    T& operator[](std::size_t index) {
        const auto [block, offset] = Locate(index);
        return blocks_[block][offset];
    }
    const T& operator[](std::size_t index) const {
        const auto [block, offset] = Locate(index);
        return blocks_[block][offset];
    }

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, size_}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }

    // Puts `value` before the element at `position` (end(): after the last).
    iterator insert(const_iterator position, T value) {
        const std::size_t index = position.Index();
        // An element put after a full last block (a list filled in order)
        // starts a new block with room for a full one, so that elements
        // added at the end are never moved, neither by a split nor by a
        // block's vector growing.
        if (blocks_.empty() || (index == size_ && blocks_.back().size() >= 2 * BlockSize)) {
            blocks_.emplace_back().reserve(2 * BlockSize + 1);
            starts_.push_back(size_);
        }
        // At the end, the last block takes it; elsewhere the block that holds the index.
        auto [block, offset] = index == size_ ? std::pair(blocks_.size() - 1, blocks_.back().size()) : Locate(index);
        std::vector<T>& into = blocks_[block];
        into.insert(into.begin() + std::ptrdiff_t(offset), std::move(value));
        ++size_;
        if (into.size() > 2 * BlockSize) {
            std::vector<T> upper(std::make_move_iterator(into.begin() + BlockSize), std::make_move_iterator(into.end()));
            into.resize(BlockSize);
            blocks_.insert(blocks_.begin() + std::ptrdiff_t(block) + 1, std::move(upper));
            starts_.insert(starts_.begin() + std::ptrdiff_t(block) + 1, 0);
        }
        Renumber(block);
        return {this, index};
    }
    void push_back(T value) { insert(end(), std::move(value)); }

    // Takes out the element at `position`; returns the position after it.
    iterator erase(const_iterator position) {
        const std::size_t index = position.Index();
        const auto [block, offset] = Locate(index);
        blocks_[block].erase(blocks_[block].begin() + std::ptrdiff_t(offset));
        --size_;
        if (blocks_[block].empty()) {
            blocks_.erase(blocks_.begin() + std::ptrdiff_t(block));
            starts_.erase(starts_.begin() + std::ptrdiff_t(block));
        }
        Renumber(block);
        return {this, index};
    }

    void clear() {
        blocks_.clear();
        starts_.clear();
        size_ = 0;
    }

private:
    // The block holding `index` (below size()) and the place in it.
    std::pair<std::size_t, std::size_t> Locate(std::size_t index) const {
        const auto after = std::upper_bound(starts_.begin(), starts_.end(), index);
        const std::size_t block = std::size_t(after - starts_.begin()) - 1;
        return {block, index - starts_[block]};
    }
    // The start indices from `block` on, after its size changed.
    void Renumber(std::size_t block) {
        for (std::size_t k = block; k < blocks_.size(); ++k) {
            starts_[k] = k == 0 ? 0 : starts_[k - 1] + blocks_[k - 1].size();
        }
    }

    std::vector<std::vector<T>> blocks_;
    std::vector<std::size_t> starts_;  // the index of each block's first element
    std::size_t size_ = 0;
};

}  // namespace win::detail
