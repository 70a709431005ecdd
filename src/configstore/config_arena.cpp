#include "config_arena.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

struct ConfigArenaBlock {
    ConfigArenaBlock* next;
    size_t size;
    // The block's bytes follow, aligned as max_align_t.
    alignas(std::max_align_t) char data[1];
};

namespace {

// Blocks grow from small (a document made in memory holds a few lines) to a size that
// glibc still serves from its heap rather than by mmap, so that the pages of a released
// document are reused by the next one instead of faulted in again.
constexpr size_t firstBlockBytes = 512;
constexpr size_t largestBlockBytes = size_t{60} * 1024;

ConfigBlockSource blockSource = std::malloc;

ConfigArenaBlock* newBlock(size_t bytes) {
    const size_t header = offsetof(ConfigArenaBlock, data);
    if (bytes > SIZE_MAX - header) {
        return nullptr;
    }
    auto* block = static_cast<ConfigArenaBlock*>(blockSource(header + bytes));
    if (block != nullptr) {
        block->size = bytes;
        block->next = nullptr;
    }
    return block;
}

void releaseBlocks(ConfigArenaBlock* block) {
    while (block != nullptr) {
        ConfigArenaBlock* next = block->next;
        std::free(block);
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
    releaseBlocks(nodes.blocks);
    releaseBlocks(texts.blocks);
}

char* ConfigArena::allocate(ConfigArenaRegion& region, size_t size, size_t alignment) {
    if (region.cursor != nullptr) {
        const auto at = reinterpret_cast<uintptr_t>(region.cursor);
        const size_t padding = (alignment - at % alignment) % alignment;
        if (padding <= static_cast<size_t>(region.end - region.cursor) &&
            size <= static_cast<size_t>(region.end - region.cursor) - padding) {
            char* result = region.cursor + padding;
            region.cursor = result + size;
            return result;
        }
    }
    if (region.nextBlockSize == 0) {
        region.nextBlockSize = firstBlockBytes;
    }
    const size_t wanted = size + alignment;
    if (wanted < size) {
        return nullptr;
    }
    if (wanted > region.nextBlockSize) {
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
    ConfigArenaBlock* block = newBlock(region.nextBlockSize);
    if (block == nullptr) {
        return nullptr;
    }
    reserved += block->size;
    block->next = region.blocks;
    region.blocks = block;
    region.cursor = block->data;
    region.end = block->data + block->size;
    if (region.nextBlockSize < largestBlockBytes) {
        region.nextBlockSize = region.nextBlockSize * 2 < largestBlockBytes
                                   ? region.nextBlockSize * 2
                                   : largestBlockBytes;
    }
    return allocate(region, size, alignment);
}

void* ConfigArena::allocateNode(size_t size) {
    return allocate(nodes, size, alignof(std::max_align_t));
}

char* ConfigArena::allocateText(size_t size) {
    return allocate(texts, size, 1);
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
