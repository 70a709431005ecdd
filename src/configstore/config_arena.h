// Storage of a document's nodes and texts: blocks taken from the heap (from the system
// once the document is big) and handed out in order, all released at once with the
// document. A line then costs its node and the bytes of its texts, not three fixed-size
// fields.
#ifndef MP2M_CONFIG_ARENA_H
#define MP2M_CONFIG_ARENA_H

#include <cstddef>
#include <cstdint>

struct ConfigArenaBlock;
class ConfigPageFiller;

// Where the blocks come from: the heap unless a test has put a source in place that runs
// out of memory on purpose.
using ConfigBlockSource = void* (*)(size_t bytes);
// Puts a source in place (null restores malloc) and returns the previous one.
ConfigBlockSource setConfigBlockSource(ConfigBlockSource source);

struct ConfigArenaRegion {
    ConfigArenaBlock* blocks = nullptr;
    char* cursor = nullptr;
    char* end = nullptr;
    size_t nextBlockSize = 0;
    // Bytes of the region's blocks so far.
    size_t bytes = 0;
};

class ConfigArena {
public:
    ConfigArena() = default;
    ConfigArena(const ConfigArena&) = delete;
    ConfigArena& operator=(const ConfigArena&) = delete;
    ~ConfigArena();

    // Room for size bytes aligned for a node; null when memory runs out.
    void* allocateNode(size_t size) { return take(nodes, size, nodeAlignment); }
    static constexpr size_t nodeAlignment = alignof(void*);
    // Room for size bytes of text, unaligned; null when memory runs out.
    char* allocateText(size_t size) { return take(texts, size, 1); }
    // A zero-terminated copy of text[0, length); null when memory runs out.
    const char* copyText(const char* text, size_t length);
    // Bytes taken from the heap or the system so far.
    size_t reservedBytes() const { return reserved; }
    // Stops filling the pages of a big document ahead of use (see allocate); a read calls
    // it when done, so that no thread outlives it.
    void finishFilling();

private:
    // The next piece of the current block, inline since a read takes one or two per line.
    char* take(ConfigArenaRegion& region, size_t size, size_t alignment) {
        if (region.cursor != nullptr) {
            const auto at = reinterpret_cast<uintptr_t>(region.cursor);
            const size_t padding = (alignment - at % alignment) % alignment;
            const auto left = static_cast<size_t>(region.end - region.cursor);
            if (padding <= left && size <= left - padding) {
                char* result = region.cursor + padding;
                region.cursor = result + size;
                return result;
            }
        }
        return allocate(region, size, alignment);
    }
    // From a new block.
    char* allocate(ConfigArenaRegion& region, size_t size, size_t alignment);
    // True when a filler runs or could be started.
    bool startFiller();

    ConfigArenaRegion nodes;
    ConfigArenaRegion texts;
    size_t reserved = 0;
    ConfigPageFiller* filler = nullptr;
    // Set once a filler could not be started or its system call failed: no second try.
    bool fillerFailed = false;
};

#endif
