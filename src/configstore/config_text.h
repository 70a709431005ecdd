// Small text helpers shared by the store's parts.
#ifndef MP2M_CONFIG_TEXT_H
#define MP2M_CONFIG_TEXT_H

#include "config_document.h"

#include <cstddef>

// Longest text a node holds before its terminating zero.
constexpr size_t configFieldChars = configTextSize - 1;

// Equality of names ignoring the case of ASCII letters only, whatever the locale.
bool asciiEqualsIgnoringCase(const char* a, const char* b);

// The node whose value cfgFindValue gives, or null.
ConfigNode* findKeyNode(const ConfigDocument* document, const char* section, const char* key);

#endif
