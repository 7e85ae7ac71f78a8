#include "blocklist.h"

#include <cstdlib>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace zorvane::blocks {

void *allocate()
{
    void *block = std::aligned_alloc(BlockBytes, BlockBytes);
    if (!block)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    madvise(block, BlockBytes, MADV_HUGEPAGE);
#endif
    return block;
}

void Free::operator()(void *block) const
{
    std::free(block);
}

} // namespace zorvane::blocks
