// mmap(2). A block of whole huge pages is aligned to them and marked for them, so that
// one fault maps 2 MiB where the system has transparent huge pages ("always" or
// "madvise" mode); a smaller block has its pages mapped in one call instead of faulted in
// one by one.
#include "bulk_memory.h"

#include <sys/mman.h>

#include <cstdint>

namespace platform {

namespace {

void* mapPages(size_t size, int extraFlags) {
    void* block = mmap(nullptr, size, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | extraFlags, -1, 0);
    return block == MAP_FAILED ? nullptr : block;
}

// Maps more than asked and gives back the ends, which leaves an aligned block.
void* mapAligned(size_t size, size_t alignment) {
    const size_t mapped = size + alignment;
    if (mapped < size) {
        return nullptr;
    }
    void* raw = mapPages(mapped, 0);
    if (raw == nullptr) {
        return nullptr;
    }
    char* const begin = static_cast<char*>(raw);
    const size_t offset = reinterpret_cast<uintptr_t>(begin) % alignment;
    char* const start = offset == 0 ? begin : begin + (alignment - offset);
    if (start > begin) {
        munmap(begin, static_cast<size_t>(start - begin));
    }
    char* const end = begin + mapped;
    if (end > start + size) {
        munmap(start + size, static_cast<size_t>(end - (start + size)));
    }
    return start;
}

} // namespace

void* allocateBulkBlock(size_t size) {
    if (size == 0) {
        return nullptr;
    }
    if (size % bulkBlockGranule == 0) {
        void* block = mapAligned(size, bulkBlockGranule);
#ifdef MADV_HUGEPAGE
        if (block != nullptr) {
            // Only advice: without huge pages the block is faulted in as usual.
            madvise(block, size, MADV_HUGEPAGE);
        }
#endif
        return block;
    }
#ifdef MAP_POPULATE
    return mapPages(size, MAP_POPULATE);
#else
    return mapPages(size, 0);
#endif
}

void releaseBulkBlock(void* block, size_t size) {
    if (block != nullptr) {
        munmap(block, size);
    }
}

} // namespace platform
