// Large zero-filled blocks straight from the system: fresh pages are zero already, so
// nothing is written to clear them, and a page costs a fault only once it is used.
#ifndef MP2M_PLATFORM_ZEROED_MEMORY_H
#define MP2M_PLATFORM_ZEROED_MEMORY_H

#include <cstddef>

namespace platform {

// Null when the system has no room.
void* allocateZeroedPages(size_t size);
// size is the one the block was allocated with.
void releaseZeroedPages(void* block, size_t size);

} // namespace platform

#endif
