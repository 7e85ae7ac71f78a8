#pragma once
// A list that only grows, kept in fixed blocks: the largest figures keep
// close to a million dots, which a growing vector would copy again and
// again. Each block is the size of a huge page and aligned to one, so that
// filling it faults once rather than once per small page.

#include <cstddef>
#include <memory>
#include <type_traits>
#include <vector>

namespace zorvane {

namespace blocks {
inline constexpr std::size_t BlockBytes = std::size_t(2) << 20;
void *allocate();  // BlockBytes, aligned to BlockBytes
struct Free {
    void operator()(void *block) const;
};
} // namespace blocks

template <typename T>
class BlockList {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "blocks are raw memory: no constructors or destructors run in them");

public:
    static constexpr std::size_t BlockSize = blocks::BlockBytes / sizeof(T);

    void push_back(const T &item)
    {
        if (m_next == m_end)
            grow();
        *m_next++ = item;
    }
    const T &operator[](std::size_t index) const { return block(index / BlockSize)[index % BlockSize]; }
    std::size_t size() const
    {
        return m_blocks.empty() ? 0 : (m_blocks.size() - 1) * BlockSize + std::size_t(m_next - block(m_blocks.size() - 1));
    }
    bool empty() const { return m_blocks.empty(); }

private:
    T *block(std::size_t i) const { return static_cast<T *>(m_blocks[i].get()); }
    void grow()
    {
        m_blocks.emplace_back(blocks::allocate());
        m_next = block(m_blocks.size() - 1);
        m_end = m_next + BlockSize;
    }

    std::vector<std::unique_ptr<void, blocks::Free>> m_blocks;
    T *m_next = nullptr;
    T *m_end = nullptr;
};

} // namespace zorvane
