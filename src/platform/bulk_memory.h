// Large blocks that their owner fills from the start, such as the storage of a big
// document: taken straight from the system in the way that costs the fewest page faults
// where the system offers one (huge pages, or the pages mapped in one go).
#ifndef MP2M_PLATFORM_BULK_MEMORY_H
#define MP2M_PLATFORM_BULK_MEMORY_H

#include <cstddef>

namespace platform {

// Blocks of a multiple of this size get the most out of it.
constexpr size_t bulkBlockGranule = size_t{2} << 20;

// size bytes, zero-filled and aligned as a page at least; null when the system has no room.
void* allocateBulkBlock(size_t size);
// size is the one the block was allocated with.
void releaseBulkBlock(void* block, size_t size);

} // namespace platform

#endif
