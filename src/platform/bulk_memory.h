// Large blocks that their owner fills from the start, such as the storage of a big
// document: taken straight from the system in the way that costs the fewest page faults
// where the system offers one (huge pages, or the pages mapped in one go).
#ifndef MP2M_PLATFORM_BULK_MEMORY_H
#define MP2M_PLATFORM_BULK_MEMORY_H

#include <cstddef>

namespace platform {

// Blocks of a multiple of this size get the most out of it.
constexpr size_t bulkBlockGranule = size_t{2} << 20;

// When a block's pages are backed: all at once as it is taken, or as they are first
// written or filled by fillBulkPages (a second thread filling them ahead of the owner).
enum class BulkFill { now, later };

// size bytes, zero-filled and aligned as a page at least; null when the system has no room.
void* allocateBulkBlock(size_t size, BulkFill fill = BulkFill::now);
// size is the one the block was allocated with.
void releaseBulkBlock(void* block, size_t size);
// True where fillBulkPages can back pages without writing them.
bool canFillBulkPages();
// Backs the whole pages of [begin, begin + size), part of a bulk block, as writing them
// would, but without touching their bytes, so that another thread may write them at the
// same time. False when the system refused.
bool fillBulkPages(void* begin, size_t size);

} // namespace platform

#endif
