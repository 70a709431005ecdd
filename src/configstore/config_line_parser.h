// Classification of one physical line of a config file into a node.
#ifndef MP2M_CONFIG_LINE_PARSER_H
#define MP2M_CONFIG_LINE_PARSER_H

#include "config_document.h"

#include <cstddef>

// Limits of the format: longer lines or parts are kept verbatim on save.
constexpr size_t CONFIG_LINE_LIMIT = 510;
constexpr size_t CONFIG_PART_LIMIT = 255;

// line[0, length) holds no line break. Null for an empty line (no node) or when memory
// runs out; otherwise a new node, with its verbatim copy set when writing its fields
// back would not reproduce the line.
ConfigNode* parseConfigLine(const char* line, size_t length);

#endif
