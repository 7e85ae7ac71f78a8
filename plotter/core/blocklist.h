#pragma once
// A list that only grows, kept in fixed blocks: the largest figures keep
// close to a million dots, which a growing vector would copy again and
// again. Each block is the size of a huge page and aligned to one, so that
// filling it faults once rather than once per small page.
//
// One thread appends while another reads: a figure's thread hands its
// primitives to the window's thread this way, without a lock per primitive.
// Blocks never move, the table of blocks never grows, and each push_back
// publishes the new size with a release store; a reader that takes size()
// may read every item below it.

#include <atomic>
#include <cstddef>
#include <iterator>
#include <memory>
#include <type_traits>

namespace zorvane {

namespace blocks {
inline constexpr std::size_t BlockBytes = std::size_t(2) << 20;
// Blocks a list can hold: 8 GB, far beyond the largest figure's 7 MB of dots.
inline constexpr std::size_t MaxBlocks = 4096;
void *allocate();  // BlockBytes, aligned to BlockBytes
void free(void *block);
[[noreturn]] void tooLarge();
}  // namespace blocks

template <typename T>
class BlockList {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "blocks are raw memory: no constructors or destructors run in them");

public:
    static constexpr std::size_t BlockSize = blocks::BlockBytes / sizeof(T);

    BlockList() = default;
    BlockList(const BlockList &) = delete;
    BlockList &operator=(const BlockList &) = delete;
    ~BlockList()
    {
        for (std::size_t i = 0; i < m_blockCount; ++i)
            blocks::free(m_blocks[i]);
    }

    // On the appending thread only.
    void push_back(const T &item)
    {
        if (m_next == m_end)
            grow();
        *m_next++ = item;
        m_size.store(m_size.load(std::memory_order_relaxed) + 1, std::memory_order_release);
    }

    // On either thread.
    std::size_t size() const { return m_size.load(std::memory_order_acquire); }
    bool empty() const { return size() == 0; }
    // Any index below a size() already taken.
    const T &operator[](std::size_t index) const { return block(index / BlockSize)[index % BlockSize]; }

    // Walks the items below the size at the time end() is taken (once, in a
    // range-for).
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T *;
        using reference = const T &;
        const_iterator() = default;
        const_iterator(const BlockList *list, std::size_t index) : m_list(list), m_index(index) {}
        reference operator*() const { return (*m_list)[m_index]; }
        pointer operator->() const { return &(*m_list)[m_index]; }
        const_iterator &operator++()
        {
            ++m_index;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++m_index;
            return before;
        }
        bool operator==(const const_iterator &other) const { return m_index == other.m_index; }

    private:
        const BlockList *m_list = nullptr;
        std::size_t m_index = 0;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

private:
    T *block(std::size_t i) const { return m_blocks[i]; }
    void grow()
    {
        if (!m_blocks)
            m_blocks.reset(new T *[blocks::MaxBlocks]);  // filled as blocks come, never read beyond
        if (m_blockCount == blocks::MaxBlocks)
            blocks::tooLarge();
        // The block is in the table before the size that reaches it is published.
        m_blocks[m_blockCount] = static_cast<T *>(blocks::allocate());
        m_next = m_blocks[m_blockCount];
        m_end = m_next + BlockSize;
        ++m_blockCount;
    }

    std::unique_ptr<T *[]> m_blocks;  // room for MaxBlocks once the first item arrives
    std::atomic<std::size_t> m_size{0};
    // The appending thread's own.
    std::size_t m_blockCount = 0;
    T *m_next = nullptr;
    T *m_end = nullptr;
};

}  // namespace zorvane
