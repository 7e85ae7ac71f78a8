/*
 * Allocates and frees the raw blocks that BlockList grows by, and throws its length error once a
 * list runs out of block slots.
 */
#include "blocklist.h"

#include <cstdlib>
#include <new>
#include <stdexcept>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace zorvane::blocks {

void *allocate()
{
    // Size and alignment are equal here, so the size is a multiple of the alignment, as
    // aligned_alloc requires.
    void *block = std::aligned_alloc(BlockBytes, BlockBytes);
    if (!block)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    // The huge-page advice is only a hint, and its result is ignored.
    madvise(block, BlockBytes, MADV_HUGEPAGE);
#endif
    return block;
}

void free(void *block)
{
    std::free(block);
}

void tooLarge()
{
    throw std::length_error("BlockList: more than MaxBlocks blocks");
}

}  // namespace zorvane::blocks
