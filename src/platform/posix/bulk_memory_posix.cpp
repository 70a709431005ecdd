// mmap(2). A block of whole huge pages is aligned to them and marked for them, so that
// one fault maps 2 MiB where the system has transparent huge pages ("always" or
// "madvise" mode); a smaller block, or any block once huge pages came slowly (below), has
// its pages mapped in one call instead of faulted in one by one. A block that its owner
// has filled on a second thread (MADV_POPULATE_WRITE) is mapped in small pages and left
// to it: two threads' faults side by side cost less than fresh huge pages here.
#include "bulk_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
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

// A huge page normally costs about what clearing its 2 MiB costs. In a virtual machine
// whose host takes back the guest's free huge pages (free page reporting), a fresh one
// is backed anew by the host and takes several milliseconds, more than the same memory
// in small pages, which come from the recently freed ones. The first huge page of a
// block is mapped at once and timed; once one came slowly, the process keeps to small
// pages, mapped in one call.
std::atomic<bool> hugePagesComeSlowly{false};

#ifdef MADV_HUGEPAGE
void checkFirstHugePage(char* block, size_t size) {
#ifdef MADV_POPULATE_WRITE
    constexpr auto slowHugePage = std::chrono::microseconds(1000);
    const auto start = std::chrono::steady_clock::now();
    if (madvise(block, bulkBlockGranule, MADV_POPULATE_WRITE) != 0 ||
        std::chrono::steady_clock::now() - start < slowHugePage) {
        return;
    }
    hugePagesComeSlowly.store(true, std::memory_order_relaxed);
    if (size > bulkBlockGranule) {
        madvise(block + bulkBlockGranule, size - bulkBlockGranule, MADV_NOHUGEPAGE);
        madvise(block + bulkBlockGranule, size - bulkBlockGranule, MADV_POPULATE_WRITE);
    }
#else
    (void)block;
    (void)size;
#endif
}
#endif

} // namespace

void* allocateBulkBlock(size_t size, BulkFill fill) {
    if (size == 0) {
        return nullptr;
    }
    if (fill == BulkFill::later) {
        void* block = mapPages(size, 0);
#ifdef MADV_NOHUGEPAGE
        // Only advice, for systems that give huge pages unasked.
        if (block != nullptr) {
            madvise(block, size, MADV_NOHUGEPAGE);
        }
#endif
        return block;
    }
    if (size % bulkBlockGranule == 0 && !hugePagesComeSlowly.load(std::memory_order_relaxed)) {
        void* block = mapAligned(size, bulkBlockGranule);
#ifdef MADV_HUGEPAGE
        // Only advice: without huge pages the block is faulted in as usual.
        if (block != nullptr && madvise(block, size, MADV_HUGEPAGE) == 0) {
            checkFirstHugePage(static_cast<char*>(block), size);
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

bool canFillBulkPages() {
#ifdef MADV_POPULATE_WRITE
    return true;
#else
    return false;
#endif
}

bool fillBulkPages(void* begin, size_t size) {
#ifdef MADV_POPULATE_WRITE
    // madvise wants the start of a page; the page around begin is the block's own.
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    char* const start = static_cast<char*>(begin);
    const size_t intoPage = reinterpret_cast<uintptr_t>(start) % page;
    return madvise(start - intoPage, size + intoPage, MADV_POPULATE_WRITE) == 0;
#else
    (void)begin;
    (void)size;
    return false;
#endif
}

} // namespace platform
