// Classification of one physical line of a config file into a node.
#ifndef MP2M_CONFIG_LINE_PARSER_H
#define MP2M_CONFIG_LINE_PARSER_H

#include "config_document_store.h"
#include "config_text.h"

#include <cstddef>
#include <cstdint>

// Limits of the format: longer lines or parts are kept verbatim on save.
constexpr size_t configLineLimit = 510;
constexpr size_t configPartLimit = 255;

// line[0, length) holds at least one character and no line break. Fills the document's
// first node when first is set, else a new node of its storage, not yet linked (kind, texts
// kept in the document's storage, and the verbatim copy when writing its texts back would
// not reproduce the line); null when memory runs out.
ConfigNode* parseConfigLineInFull(ConfigDocumentStore& store, const char* line, size_t length,
                                  bool first);

// The bytes that end a single word, the word breaks, "#" and "=", as bits of one mask:
// all of them lie below 64.
constexpr uint64_t configWordEnds = uint64_t{1} << ' ' | uint64_t{1} << '\t' | uint64_t{1} << '\n' |
                                    uint64_t{1} << '\r' | uint64_t{1} << '\v' |
                                    uint64_t{1} << '\f' | uint64_t{1} << '#' | uint64_t{1} << '=';

// A line that is one word, without "=", and no section header: a key without a value,
// which is always kept verbatim (the writer would add "="), its name the whole verbatim
// copy. Told and taken apart here in one pass and inline, since a file of many short lines
// is mostly such; any other line goes the full way.
inline ConfigNode* parseConfigLine(ConfigDocumentStore& store, const char* line, size_t length,
                                   bool first) {
    if (length > configFieldChars || line[0] == '[') {
        return parseConfigLineInFull(store, line, length, first);
    }
    for (size_t i = 0; i < length; ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c < 64 && (configWordEnds >> c & 1) != 0) {
            return parseConfigLineInFull(store, line, length, first);
        }
    }
    const char* copied = nullptr;
    ConfigNode* node = newVerbatimNode(store, CONFIG_KEY, line, length, first, copied);
    if (node != nullptr) {
        node->name = copied;
    }
    return node;
}
// The same for one line on its own: a document of one node, released with cfgFreeDocument;
// null for an empty line or when memory runs out.
ConfigNode* parseConfigLine(const char* line, size_t length);

#endif
