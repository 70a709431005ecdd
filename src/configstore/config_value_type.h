// The type names of the typed binding: width in memory, text form and reader.
#ifndef MP2M_CONFIG_VALUE_TYPE_H
#define MP2M_CONFIG_VALUE_TYPE_H

#include <cstddef>
#include <string>

enum class ValueKind { Unsigned, Signed, Int64, Double, Text, Unlisted };

struct ValueType {
    ValueKind kind;
    size_t width; // bytes of one array element
};

// Exact, case-sensitive match; anything else is the unlisted type of width 1.
ValueType valueTypeNamed(const char* typeName);

// Text of the number element at field (not for Text or Unlisted).
std::string formatNumber(ValueType type, const void* field);
// Converts text by the type's reader and stores it at field (not for Text or Unlisted).
void storeNumber(ValueType type, const char* text, void* field);

#endif
