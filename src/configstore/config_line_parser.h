// Classification of one physical line of a config file into a node.
#ifndef MP2M_CONFIG_LINE_PARSER_H
#define MP2M_CONFIG_LINE_PARSER_H

#include "config_document_store.h"

#include <cstddef>

// Limits of the format: longer lines or parts are kept verbatim on save.
constexpr size_t configLineLimit = 510;
constexpr size_t configPartLimit = 255;

// line[0, length) holds at least one character and no line break. Fills node (kind, texts
// kept in the document's storage, and the verbatim copy when writing its texts back would
// not reproduce the line); false when memory runs out.
bool parseConfigLine(ConfigDocumentStore& store, const char* line, size_t length, ConfigNode& node);
// The same for one line on its own: a document of one node, released with cfgFreeDocument;
// null for an empty line or when memory runs out.
ConfigNode* parseConfigLine(const char* line, size_t length);

#endif
