// mmap(2): private anonymous mappings are zero-filled on first touch.
#include "zeroed_memory.h"

#include <sys/mman.h>

namespace platform {

void* allocateZeroedPages(size_t size) {
    void* block = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return block == MAP_FAILED ? nullptr : block;
}

void releaseZeroedPages(void* block, size_t size) {
    if (block != nullptr) {
        munmap(block, size);
    }
}

} // namespace platform
