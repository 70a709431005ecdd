#include "config_arena.h"

#include "platform/bulk_memory.h"
#include "platform/thread_signals.h"

#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

struct ConfigArenaBlock {
    ConfigArenaBlock* next;
    size_t size;
    // Taken from the system as a bulk block rather than from the heap.
    bool bulk;
    // The block's bytes follow, aligned as max_align_t.
    alignas(std::max_align_t) char data[1];
};

namespace {

// Blocks grow from small (a document made in memory holds a few lines) to a size that
// glibc still serves from its heap rather than by mmap, so that the pages of a released
// document are reused by the next one instead of faulted in again.
constexpr size_t firstBlockBytes = 512;
constexpr size_t largestBlockBytes = size_t{60} * 1024;
// A region past this size belongs to a big document, which a program most likely reads
// once: its pages would be fresh ones either way, and faulting them in one by one was
// most of such a parse. Its further blocks come straight from the system, doubling from
// the first to the largest (whole huge pages from 2 MiB on), which keeps what a block
// leaves unused below what the region already holds.
constexpr size_t bulkAfterBytes = size_t{256} * 1024;
constexpr size_t firstBulkBytes = size_t{256} * 1024;
constexpr size_t largestBulkBytes = size_t{8} << 20;
static_assert(largestBulkBytes % platform::bulkBlockGranule == 0, "whole huge pages");

ConfigBlockSource blockSource = std::malloc;

constexpr size_t blockHeader = offsetof(ConfigArenaBlock, data);

// Bulk blocks of released documents, kept for the next big document of the process (a
// host that reads such a file again, a benchmark): taken again they cost no fault, where
// fresh ones from the system are faulted in anew. Bounded, and given back to the system
// when the library is unloaded.
class SpareBulkBlocks {
public:
    SpareBulkBlocks() = default;
    SpareBulkBlocks(const SpareBulkBlocks&) = delete;
    SpareBulkBlocks& operator=(const SpareBulkBlocks&) = delete;
    ~SpareBulkBlocks() {
        const std::lock_guard<std::mutex> hold(lock);
        closed = true;
        while (blocks != nullptr) {
            ConfigArenaBlock* next = blocks->next;
            platform::releaseBulkBlock(blocks, blockHeader + blocks->size);
            blocks = next;
        }
    }

    // A kept block of blockBytes (header included), or null.
    ConfigArenaBlock* take(size_t blockBytes) {
        const std::lock_guard<std::mutex> hold(lock);
        for (ConfigArenaBlock** link = &blocks; *link != nullptr; link = &(*link)->next) {
            ConfigArenaBlock* block = *link;
            if (blockHeader + block->size == blockBytes) {
                *link = block->next;
                kept -= blockBytes;
                block->next = nullptr;
                return block;
            }
        }
        return nullptr;
    }

    // Keeps block while there is room, else gives it back to the system.
    void give(ConfigArenaBlock* block) {
        const size_t bytes = blockHeader + block->size;
        {
            const std::lock_guard<std::mutex> hold(lock);
            if (!closed && bytes <= keptLimit - kept) {
                block->next = blocks;
                blocks = block;
                kept += bytes;
                return;
            }
        }
        platform::releaseBulkBlock(block, bytes);
    }

private:
    static constexpr size_t keptLimit = size_t{32} << 20;
    std::mutex lock;
    ConfigArenaBlock* blocks = nullptr;
    size_t kept = 0;
    bool closed = false;
};

SpareBulkBlocks spareBulkBlocks;

// Fresh bulk blocks from this size on have their pages filled ahead by a second thread:
// by then the document is big enough that a thread costs far less than its page faults.
constexpr size_t filledAheadFromBytes = size_t{1} << 20;
// What the filler backs in one go: small enough that stopping it waits little.
constexpr size_t fillChunkBytes = size_t{256} * 1024;

} // namespace

// Backs the pages of a big document's newest block of each region on a thread of its own
// while the read writes them. The read fills a block from its start, the filler works
// from the block's end towards its start, so that the two meet instead of faulting the
// same pages; this machine's page faults then take two threads' time side by side
// instead of one after the other. The filler never touches the bytes themselves.
class ConfigPageFiller {
public:
    static constexpr int regionCount = 2;

    ConfigPageFiller() : thread(&ConfigPageFiller::run, this) {}
    ConfigPageFiller(const ConfigPageFiller&) = delete;
    ConfigPageFiller& operator=(const ConfigPageFiller&) = delete;
    ~ConfigPageFiller() {
        {
            const std::lock_guard<std::mutex> hold(lock);
            stopping = true;
        }
        wake.notify_one();
        thread.join();
    }

    // [begin, end) of region's newest block is to be filled; what is left of its previous
    // block no longer is, the read having gone past it. False once filling failed.
    bool fill(int region, char* begin, char* end) {
        {
            const std::lock_guard<std::mutex> hold(lock);
            if (failed) {
                return false;
            }
            targets[region] = Target{begin, end};
        }
        wake.notify_one();
        return true;
    }

private:
    struct Target {
        char* begin = nullptr;
        char* end = nullptr;
        size_t left() const { return static_cast<size_t>(end - begin); }
    };

    void run() {
        std::unique_lock<std::mutex> hold(lock);
        for (;;) {
            wake.wait(hold, [this] { return stopping || pending() != nullptr; });
            if (stopping) {
                return;
            }
            Target* target = pending();
            char* const to = target->end;
            char* const from =
                target->left() > fillChunkBytes ? to - fillChunkBytes : target->begin;
            target->end = from;
            hold.unlock();
            const bool filled = platform::fillBulkPages(from, static_cast<size_t>(to - from));
            hold.lock();
            if (!filled) {
                // The read's own writes back the pages as before.
                failed = true;
                targets[0] = targets[1] = Target{};
            }
        }
    }

    // The target with the most left to fill, or null.
    Target* pending() {
        Target* most = targets[0].left() >= targets[1].left() ? &targets[0] : &targets[1];
        return most->left() > 0 ? most : nullptr;
    }

    std::mutex lock;
    std::condition_variable wake;
    Target targets[regionCount];
    bool stopping = false;
    bool failed = false;
    // Last, so that it starts once the rest is in place.
    std::thread thread;
};

namespace {

ConfigArenaBlock* newBlock(size_t bytes) {
    if (bytes > SIZE_MAX - blockHeader) {
        return nullptr;
    }
    auto* block = static_cast<ConfigArenaBlock*>(blockSource(blockHeader + bytes));
    if (block != nullptr) {
        block->size = bytes;
        block->next = nullptr;
        block->bulk = false;
    }
    return block;
}

// blockBytes counts the header as well. A kept block, or one of a test's block source
// (which serves these blocks too, so that running out of memory is tried on big
// documents as well); reused false when the block is to come fresh from the system.
ConfigArenaBlock* reusedBulkBlock(size_t blockBytes, bool& reused) {
    reused = true;
    if (blockSource != std::malloc) {
        return newBlock(blockBytes - blockHeader);
    }
    ConfigArenaBlock* spare = spareBulkBlocks.take(blockBytes);
    reused = spare != nullptr;
    return spare;
}

ConfigArenaBlock* freshBulkBlock(size_t blockBytes, platform::BulkFill fill) {
    auto* block = static_cast<ConfigArenaBlock*>(platform::allocateBulkBlock(blockBytes, fill));
    if (block != nullptr) {
        block->size = blockBytes - blockHeader;
        block->next = nullptr;
        block->bulk = true;
    }
    return block;
}

void releaseBlocks(ConfigArenaBlock* block) {
    while (block != nullptr) {
        ConfigArenaBlock* next = block->next;
        if (block->bulk) {
            spareBulkBlocks.give(block);
        } else {
            std::free(block);
        }
        block = next;
    }
}

} // namespace

ConfigBlockSource setConfigBlockSource(ConfigBlockSource source) {
    const ConfigBlockSource previous = blockSource;
    blockSource = source != nullptr ? source : std::malloc;
    return previous;
}

ConfigArena::~ConfigArena() {
    finishFilling();
    releaseBlocks(nodes.blocks);
    releaseBlocks(texts.blocks);
}

char* ConfigArena::allocate(ConfigArenaRegion& region, size_t size, size_t alignment) {
    const bool bulk = region.bytes >= bulkAfterBytes;
    if (region.nextBlockSize == 0) {
        region.nextBlockSize = firstBlockBytes;
    } else if (bulk && region.nextBlockSize < firstBulkBytes) {
        region.nextBlockSize = firstBulkBytes;
    }
    // A bulk block's size counts its header, so that it stays whole pages.
    const size_t capacity = bulk ? region.nextBlockSize - blockHeader : region.nextBlockSize;
    const size_t wanted = size + alignment;
    if (wanted < size) {
        return nullptr;
    }
    if (wanted > capacity) {
        // A piece larger than a block (a very long verbatim line) gets a block of its own,
        // behind the current one, which stays in use.
        ConfigArenaBlock* own = newBlock(size);
        if (own == nullptr) {
            return nullptr;
        }
        reserved += size;
        if (region.blocks != nullptr) {
            own->next = region.blocks->next;
            region.blocks->next = own;
        } else {
            region.blocks = own;
        }
        return own->data;
    }
    ConfigArenaBlock* block = nullptr;
    bool fillAhead = false;
    if (!bulk) {
        block = newBlock(region.nextBlockSize);
    } else {
        bool reused = false;
        block = reusedBulkBlock(region.nextBlockSize, reused);
        if (!reused) {
            // Only fresh blocks have pages to fill, so only they start the filler.
            fillAhead = region.nextBlockSize >= filledAheadFromBytes && startFiller();
            block = freshBulkBlock(region.nextBlockSize,
                                   fillAhead ? platform::BulkFill::later : platform::BulkFill::now);
        }
    }
    if (block == nullptr) {
        return nullptr;
    }
    if (fillAhead &&
        !filler->fill(&region == &nodes ? 0 : 1, block->data, block->data + block->size)) {
        fillerFailed = true;
    }
    reserved += block->size;
    region.bytes += block->size;
    block->next = region.blocks;
    region.blocks = block;
    region.cursor = block->data;
    region.end = block->data + block->size;
    const size_t largest = bulk ? largestBulkBytes : largestBlockBytes;
    if (region.nextBlockSize < largest) {
        region.nextBlockSize =
            region.nextBlockSize * 2 < largest ? region.nextBlockSize * 2 : largest;
    }
    return take(region, size, alignment);
}

bool ConfigArena::startFiller() {
    if (filler != nullptr) {
        return !fillerFailed;
    }
    if (fillerFailed || !platform::canFillBulkPages()) {
        fillerFailed = true;
        return false;
    }
    try {
        // The thread runs inside a host's process: none of the host's signals go to it.
        const platform::SignalsHeldForNewThread quiet;
        filler = new ConfigPageFiller();
    } catch (const std::exception&) {
        // No thread or no memory for one: the blocks are backed as they are taken.
        fillerFailed = true;
        return false;
    }
    return true;
}

void ConfigArena::finishFilling() {
    delete filler;
    filler = nullptr;
    fillerFailed = true;
}

const char* ConfigArena::copyText(const char* text, size_t length) {
    if (length == 0) {
        return "";
    }
    char* copy = allocateText(length + 1);
    if (copy != nullptr) {
        std::memcpy(copy, text, length);
        copy[length] = '\0';
    }
    return copy;
}
