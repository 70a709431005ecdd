// Storage of a document's nodes and texts: blocks taken from the heap in a few large
// pieces and handed out in order, all released at once with the document. A line then
// costs its node and the bytes of its texts, not three fixed-size fields.
#ifndef MP2M_CONFIG_ARENA_H
#define MP2M_CONFIG_ARENA_H

#include <cstddef>

struct ConfigArenaBlock;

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

    // Room for size bytes aligned for any node; null when memory runs out.
    void* allocateNode(size_t size);
    // Room for size bytes of text, unaligned; null when memory runs out.
    char* allocateText(size_t size);
    // A zero-terminated copy of text[0, length); null when memory runs out.
    const char* copyText(const char* text, size_t length);
    // Bytes taken from the heap so far.
    size_t reservedBytes() const { return reserved; }

private:
    char* allocate(ConfigArenaRegion& region, size_t size, size_t alignment);

    ConfigArenaRegion nodes;
    ConfigArenaRegion texts;
    size_t reserved = 0;
};

#endif
