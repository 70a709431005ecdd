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

// A large zero-filled static object placed behind all the other zero-filled data of its
// library, so that it parts no two small variables onto pages of their own: those stay on
// the page that the loader touches anyway. Where sections cannot be named, an ordinary one.
#if defined(__ELF__) && (defined(__GNUC__) || defined(__clang__))
#define MP2M_ZEROED_DATA_LAST(tag) __attribute__((section(".lbss." tag)))
#else
#define MP2M_ZEROED_DATA_LAST(tag)
#endif

#endif
