// VirtualAlloc: large pages need a privilege that a user's program lacks, so the block is
// committed in small pages, each backed once it is touched; nothing backs them ahead
// without writing them.
#include "bulk_memory.h"

#include <windows.h>

namespace platform {

void* allocateBulkBlock(size_t size, BulkFill /*fill*/) {
    return VirtualAlloc(nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
}

void releaseBulkBlock(void* block, size_t /*size*/) {
    if (block != nullptr) {
        VirtualFree(block, 0, MEM_RELEASE);
    }
}

bool canFillBulkPages() {
    return false;
}

bool fillBulkPages(void* /*begin*/, size_t /*size*/) {
    return false;
}

} // namespace platform
