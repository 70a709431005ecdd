// Typed binding of one field in memory to one key of a config document.
#ifndef MP2M_CONFIG_BINDING_H
#define MP2M_CONFIG_BINDING_H

#include "config_document.h"

#include <cstdint>

// Type names: "byte", "short", "uint8", "int8", "uint16", "int16", "uint32", "int32", "int",
// "int64", "dbl" and "str".
//
// "str" in memory: a field or array element is a const char* slot. A save writes the text the
// slot points to (null as empty); a load stores a pointer to a text that the document owns and
// releases with itself.

// direction is "load" or "save"; count is null for a single value. On load the field must have
// room for every element the text holds. 0 when done; 1 for a missing key on load, an unknown
// direction, a null argument, or an array text too long for a value.
int32_t cfgBindValue(ConfigDocument* document, const char* direction, const char* section,
                     const char* key, const char* typeName, void* field, int32_t* count);
void cfgFormatScalar(ConfigDocument* document, const char* section, const char* key,
                     const void* field, const char* typeName);
// 1 when the array text would not fit in a value (511 characters) and the key is left as it
// was; otherwise 0, also when nothing is to be written (no element, no field, unlisted type).
int32_t cfgFormatArray(ConfigDocument* document, const char* section, const char* key,
                       const void* field, const char* typeName, int32_t count);
// A new temporary array that the caller releases with free(), or null with count 0. For "str"
// the element texts live in the same allocation.
void* cfgParseArray(const char* text, int32_t* count, const char* typeName);
int32_t cfgParseInt32(const char* text);
int64_t cfgParseInt64(const char* text);

// What a value text reads as under cfgParseInt32 and cfgParseInt64, and how: whole when
// digits were read and only blanks follow them, clamped when the number lay beyond the
// type and was saturated.
struct ConfigNumberReading {
    int64_t value;
    bool whole;
    bool clamped;
};
ConfigNumberReading cfgReadInt32(const char* text);
ConfigNumberReading cfgReadInt64(const char* text);

#endif
