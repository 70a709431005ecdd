// Typed binding of one field in memory to one key of a config document.
#ifndef MP2M_CONFIG_BINDING_H
#define MP2M_CONFIG_BINDING_H

#include "config_document.h"

#include <cstdint>

// direction is "load" or "save"; count is null for a single value.
int32_t cfgBindValue(ConfigDocument* document, const char* direction, const char* section,
                     const char* key, const char* typeName, void* field, int32_t* count);
void cfgFormatScalar(ConfigDocument* document, const char* section, const char* key,
                     const void* field, const char* typeName);
void cfgFormatArray(ConfigDocument* document, const char* section, const char* key,
                    const void* field, const char* typeName, int32_t count);
// A new temporary array that the caller releases with free(), or null with count 0.
void* cfgParseArray(const char* text, int32_t* count, const char* typeName);
int32_t cfgParseInt32(const char* text);
int64_t cfgParseInt64(const char* text);

#endif
