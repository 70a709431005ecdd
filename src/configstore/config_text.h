// Small text helpers shared by the store's parts.
#ifndef MP2M_CONFIG_TEXT_H
#define MP2M_CONFIG_TEXT_H

#include "config_document.h"

#include <cstddef>

// Longest text a node field holds before its terminating zero.
constexpr size_t CONFIG_FIELD_CHARS = CONFIG_TEXT_SIZE - 1;

// Copies at most CONFIG_FIELD_CHARS characters of text[0, length) and terminates the field.
void copyToField(char* field, const char* text, size_t length);
// Copies a zero-terminated text, or clears the field for null.
void copyToField(char* field, const char* text);
// Length of a node field, never past its end even when it lacks a terminating zero.
size_t fieldLength(const char* field);
// Equality of names ignoring the case of ASCII letters only, whatever the locale.
bool asciiEqualsIgnoringCase(const char* a, const char* b);

// The node whose value cfgFindValue gives, or null.
ConfigNode* findKeyNode(const ConfigDocument* document, const char* section, const char* key);

#endif
