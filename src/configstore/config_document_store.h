// What a document holds besides its nodes: their storage and what the reader found out
// about the file. Lives just before the first node, which identifies the document.
#ifndef MP2M_CONFIG_DOCUMENT_STORE_H
#define MP2M_CONFIG_DOCUMENT_STORE_H

#include "config_arena.h"
#include "config_document.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

struct LoadedTexts;

struct ConfigDocumentStore {
    ConfigArena arena;
    LoadedTexts* loadedTexts = nullptr;
    // The first node's verbatim line, which cannot lie behind it.
    const char* firstVerbatim = nullptr;
    bool incomplete = false;
    bool byteOrderMark = false;
    ConfigNode first{};
};

// A document with an empty first node of the given kind; null when memory runs out.
ConfigDocumentStore* newDocumentStore(int32_t kind);
ConfigDocumentStore* storeOf(const ConfigDocument* document);
// An empty node of kind made in room.
inline ConfigNode* emptyNodeAt(void* room, int32_t kind) {
    return new (room) ConfigNode{"", "", "", nullptr, 0, static_cast<int8_t>(kind), false, {}};
}

// A node kept in the document's storage, not yet linked; null when memory runs out.
// Inline: a read makes one per line.
inline ConfigNode* newNodeIn(ConfigDocumentStore& store, int32_t kind) {
    void* room = store.arena.allocateNode(sizeof(ConfigNode));
    return room != nullptr ? emptyNodeAt(room, kind) : nullptr;
}

// Bytes of a node that keeps a verbatim line of length characters (and its zero byte)
// behind it.
inline size_t nodeBytesWithVerbatim(size_t length) {
    const size_t bytes = offsetof(ConfigNode, verbatimStart) + length + 1;
    return bytes < sizeof(ConfigNode) ? sizeof(ConfigNode) : bytes;
}

// A node of kind, or the document's first node when first is set, with room for a copy of
// line[0, length) as its verbatim line, the copy made and its zero byte set, and copied
// set to it (what verbatim() gives, without a call per line); null when memory runs out.
// length is at least 1 and fits verbatimLength.
inline ConfigNode* newVerbatimNode(ConfigDocumentStore& store, int32_t kind, const char* line,
                                   size_t length, bool first, const char*& copied) {
    ConfigNode* node = &store.first;
    char* copy = nullptr;
    if (first) {
        copy = store.arena.allocateText(length + 1);
        if (copy == nullptr) {
            return nullptr;
        }
        store.firstVerbatim = copy;
        node->kind = static_cast<int8_t>(kind);
        node->verbatimApart = true;
    } else {
        void* room = store.arena.allocateNode(nodeBytesWithVerbatim(length));
        if (room == nullptr) {
            return nullptr;
        }
        node = emptyNodeAt(room, kind);
        copy = reinterpret_cast<char*>(node) + offsetof(ConfigNode, verbatimStart);
    }
    std::memcpy(copy, line, length);
    copy[length] = '\0';
    node->verbatimLength = static_cast<uint32_t>(length);
    copied = copy;
    return node;
}
// A copy of at most 511 characters of text[0, length) in the document's storage; null when
// memory runs out. A null text is empty.
const char* storeText(ConfigDocumentStore& store, const char* text, size_t length);
const char* storeText(ConfigDocumentStore& store, const char* text);
// The element texts of a "str" array loaded from node: they live until the document is
// released or the key is loaded again. False (and elements released) when memory runs out.
bool keepLoadedTexts(ConfigDocumentStore& store, const ConfigNode* node, void* elements);

#endif
