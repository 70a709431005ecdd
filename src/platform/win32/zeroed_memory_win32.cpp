// VirtualAlloc: committed pages read as zero and are backed only once touched.
#include "zeroed_memory.h"

#include <windows.h>

namespace platform {

void* allocateZeroedPages(size_t size) {
    return VirtualAlloc(nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
}

void releaseZeroedPages(void* block, size_t /*size*/) {
    if (block != nullptr) {
        VirtualFree(block, 0, MEM_RELEASE);
    }
}

} // namespace platform
