/*
 * Creates, searches, updates and releases documents. A document is handed around as a pointer to
 * its first node, which is embedded in a larger store; storeOf steps back from that node to reach
 * the storage, flags and loaded arrays. Nodes and texts come from the store's arena and are not
 * freed one by one. An update that runs out of memory marks the document incomplete, and
 * cfgFreeDocument ends the life of everything at once.
 */
#include "config_document.h"

#include "config_document_store.h"
#include "config_text.h"

#include <cstdlib>
#include <cstring>
#include <new>

// Element blocks of loaded "str" arrays, one per key, released with the document.
struct LoadedTexts {
    // The node's address serves as the lookup key; nodes keep their place until the document is
    // released.
    const ConfigNode* node;
    void* elements;
    LoadedTexts* next;
};

ConfigDocumentStore* newDocumentStore(int32_t kind) {
    auto* store = new (std::nothrow) ConfigDocumentStore;
    if (store != nullptr) {
        store->first.kind = static_cast<int8_t>(kind);
        // Literals stand for absent texts, so that no reader has to test for null. They lie
        // outside the arena and are not released with it.
        store->first.name = "";
        store->first.value = "";
        store->first.comment = "";
    }
    return store;
}

const char* ConfigNode::verbatim() const {
    if (verbatimLength == 0) {
        return nullptr;
    }
    // Asking the store is valid only for the first node, as storeOf cannot be used on others. The
    // remaining nodes have their line starting in verbatimStart and running on past the end of the
    // struct, so copying such a node by value would lose the line.
    return verbatimApart
               ? storeOf(this)->firstVerbatim
               : reinterpret_cast<const char*>(this) + offsetof(ConfigNode, verbatimStart);
}

// Works by subtracting the offset of the first member, so document must be the first node itself.
// Any later node would lead to an address that is no store.
ConfigDocumentStore* storeOf(const ConfigDocument* document) {
    auto* bytes = reinterpret_cast<const char*>(document) - offsetof(ConfigDocumentStore, first);
    return const_cast<ConfigDocumentStore*>(reinterpret_cast<const ConfigDocumentStore*>(bytes));
}

const char* storeText(ConfigDocumentStore& store, const char* text, size_t length) {
    return store.arena.copyText(text, length < configFieldChars ? length : configFieldChars);
}

const char* storeText(ConfigDocumentStore& store, const char* text) {
    // strnlen stops at the limit, so a long text is not scanned to its end. Null input gives a
    // literal, which leaves a null result to mean that memory ran out.
    return text != nullptr ? storeText(store, text, strnlen(text, configFieldChars)) : "";
}

// Takes over elements whatever the outcome, so the caller must not free them afterwards. Loading
// the same key again frees the earlier block, and pointers from that earlier load then dangle.
bool keepLoadedTexts(ConfigDocumentStore& store, const ConfigNode* node, void* elements) {
    for (LoadedTexts* kept = store.loadedTexts; kept != nullptr; kept = kept->next) {
        if (kept->node == node) {
            std::free(kept->elements);
            kept->elements = elements;
            return true;
        }
    }
    auto* kept = static_cast<LoadedTexts*>(std::malloc(sizeof(LoadedTexts)));
    if (kept == nullptr) {
        std::free(elements);
        return false;
    }
    *kept = LoadedTexts{node, elements, store.loadedTexts};
    store.loadedTexts = kept;
    return true;
}

namespace {

ConfigNode* newDocument(int32_t kind, const char* name, const char* value, const char* comment) {
    ConfigDocumentStore* store = newDocumentStore(kind);
    if (store == nullptr) {
        return nullptr;
    }
    ConfigNode& node = store->first;
    node.name = storeText(*store, name);
    node.value = storeText(*store, value);
    node.comment = storeText(*store, comment);
    if (node.name == nullptr || node.value == nullptr || node.comment == nullptr) {
        // Also releases the texts already stored, since they lie in the document's arena.
        cfgFreeDocument(&node);
        return nullptr;
    }
    return &node;
}

} // namespace

ConfigNode* cfgNewComment(const char* text) {
    return newDocument(CONFIG_COMMENT, text, nullptr, nullptr);
}

ConfigNode* cfgNewSection(const char* name, const char* comment) {
    return newDocument(CONFIG_SECTION, name, nullptr, comment);
}

ConfigNode* cfgNewKey(const char* key, const char* value, const char* comment) {
    return newDocument(CONFIG_KEY, key, value, comment);
}

void cfgFreeDocument(ConfigDocument* document) {
    if (document == nullptr) {
        return;
    }
    ConfigDocumentStore* store = storeOf(document);
    // These blocks come from malloc outside the arena, so they are freed one by one; next is read
    // before its entry goes.
    for (LoadedTexts* kept = store->loadedTexts; kept != nullptr;) {
        LoadedTexts* next = kept->next;
        std::free(kept->elements);
        std::free(kept);
        kept = next;
    }
    delete store;
}

bool cfgDocumentIncomplete(const ConfigDocument* document) {
    return document != nullptr && storeOf(document)->incomplete;
}

// Blocks of loaded "str" arrays are not counted, as they lie outside the arena.
size_t cfgDocumentBytes(const ConfigDocument* document) {
    return document != nullptr
               ? sizeof(ConfigDocumentStore) + storeOf(document)->arena.reservedBytes()
               : 0;
}

bool cfgDocumentHasByteOrderMark(const ConfigDocument* document) {
    return document != nullptr && storeOf(document)->byteOrderMark;
}

// Gives the first match, ignoring ASCII case. Entries before the first header belong to no section
// and are not found, while a section that appears twice is searched in both places.
ConfigNode* findKeyNode(const ConfigDocument* document, const char* section, const char* key) {
    if (document == nullptr || section == nullptr || key == nullptr) {
        return nullptr;
    }
    bool inside = false;
    for (const ConfigNode* node = document; node != nullptr; node = node->next) {
        if (node->kind == CONFIG_SECTION) {
            inside = asciiEqualsIgnoringCase(node->name, section);
        } else if (inside && asciiEqualsIgnoringCase(node->name, key)) {
            return const_cast<ConfigNode*>(node);
        }
    }
    return nullptr;
}

// Null means that the key is missing; a key without a value gives an empty text.
const char* cfgFindValue(const ConfigDocument* document, const char* section, const char* key) {
    const ConfigNode* node = findKeyNode(document, section, key);
    return node != nullptr ? node->value : nullptr;
}

namespace {

// A document that could not take an update no longer says what the caller set: it is
// marked so that it is never written.
bool insertKeyAfter(ConfigDocumentStore& store, ConfigNode* node, const char* key,
                    const char* value) {
    ConfigNode* added = newNodeIn(store, CONFIG_KEY);
    // The node is linked only after both texts are stored, so a failure leaves the list as it was.
    if (added == nullptr || (added->name = storeText(store, key)) == nullptr ||
        (added->value = storeText(store, value)) == nullptr) {
        store.incomplete = true;
        return false;
    }
    added->next = node->next;
    node->next = added;
    return true;
}

void updateValue(ConfigDocumentStore& store, ConfigNode* node, const char* value) {
    // The old text stays in the storage until the document goes: an update is rare
    // beside the lines a read keeps.
    const char* copy = storeText(store, value);
    if (copy == nullptr) {
        store.incomplete = true;
        return;
    }
    // Replaced only after the copy succeeded, so a failure keeps the old value. As the old text
    // stays in storage, value may itself point to it, and pointers loaded earlier remain readable.
    node->value = copy;
    if (node->kind == CONFIG_KEY) {
        // The key is rewritten in the aligned layout from now on.
        node->verbatimLength = 0;
        node->verbatimApart = false;
    }
}

} // namespace

// One walk either updates the key or adds it at the end of its section. With [a], x, [b], setting
// y in a puts it after x. A section that appears twice is settled at its first appearance, where
// findKeyNode will also look first.
void cfgSetValue(ConfigDocument* document, const char* section, const char* key,
                 const char* value) {
    if (document == nullptr || section == nullptr || key == nullptr || value == nullptr) {
        return;
    }
    ConfigDocumentStore& store = *storeOf(document);
    bool inside = false;
    bool seen = false;
    for (ConfigNode* node = document; node != nullptr; node = node->next) {
        const bool last = node->next == nullptr;
        const bool nextIsSection = !last && node->next->kind == CONFIG_SECTION;
        if (node->kind == CONFIG_SECTION) {
            inside = asciiEqualsIgnoringCase(node->name, section);
            if (inside) {
                seen = true;
                if (last || nextIsSection) {
                    insertKeyAfter(store, node, key, value);
                    return;
                }
            }
        } else if (inside) {
            if (asciiEqualsIgnoringCase(node->name, key)) {
                updateValue(store, node, value);
                return;
            }
            // The section ends here without the key, so this is the last place where it can be
            // added to it.
            if (nextIsSection) {
                insertKeyAfter(store, node, key, value);
                return;
            }
        }
        if (last) {
            // If the section was seen, the walk is still inside it, since leaving it would have
            // returned above; the key then simply goes last. Otherwise a new header is appended
            // first.
            if (!seen) {
                ConfigNode* header = newNodeIn(store, CONFIG_SECTION);
                if (header == nullptr || (header->name = storeText(store, section)) == nullptr) {
                    store.incomplete = true;
                    return;
                }
                // Linked once its name is stored, so that no node in the list has a null name;
                // node moves on so that the key lands behind the header.
                node->next = header;
                node = header;
            }
            insertKeyAfter(store, node, key, value);
            return;
        }
    }
}
