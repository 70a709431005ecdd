// What a document holds besides its nodes: their storage and what the reader found out
// about the file. Lives just before the first node, which identifies the document.
#ifndef MP2M_CONFIG_DOCUMENT_STORE_H
#define MP2M_CONFIG_DOCUMENT_STORE_H

#include "config_arena.h"
#include "config_document.h"

#include <new>

struct LoadedTexts;

struct ConfigDocumentStore {
    ConfigArena arena;
    LoadedTexts* loadedTexts = nullptr;
    bool incomplete = false;
    bool byteOrderMark = false;
    ConfigNode first{};
};

// A document with an empty first node of the given kind; null when memory runs out.
ConfigDocumentStore* newDocumentStore(int32_t kind);
ConfigDocumentStore* storeOf(const ConfigDocument* document);
// A node kept in the document's storage, not yet linked; null when memory runs out.
// Inline: a read makes one per line.
inline ConfigNode* newNodeIn(ConfigDocumentStore& store, int32_t kind) {
    void* room = store.arena.allocateNode(sizeof(ConfigNode));
    if (room == nullptr) {
        return nullptr;
    }
    return new (room) ConfigNode{"", "", "", nullptr, nullptr, 0, kind};
}
// A copy of at most 511 characters of text[0, length) in the document's storage; null when
// memory runs out. A null text is empty.
const char* storeText(ConfigDocumentStore& store, const char* text, size_t length);
const char* storeText(ConfigDocumentStore& store, const char* text);
// The element texts of a "str" array loaded from node: they live until the document is
// released or the key is loaded again. False (and elements released) when memory runs out.
bool keepLoadedTexts(ConfigDocumentStore& store, const ConfigNode* node, void* elements);

#endif
