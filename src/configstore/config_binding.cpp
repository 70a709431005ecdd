/*
 * Moves a single value or an array between a field in memory and the text of one key in a
 * document. A load finds the key's node and turns its text into numbers or text pointers; a save
 * builds a text from the field and hands it to cfgSetValue. Both first look up the type name,
 * whose kind and width steer the conversion. Loaded text pointers lead into memory that the
 * document owns, so such fields must not be used once it is released.
 */
#include "config_binding.h"

#include "config_document_store.h"
#include "config_text.h"
#include "config_value_type.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Spaces and commas both separate, and a run of them counts as one: "{1, 2,,3}" gives "1", "2" and
// "3". A text that does not start with a brace gives no elements; without a closing brace the rest
// of the text is taken.
std::vector<std::string> arrayElements(const char* text) {
    std::vector<std::string> elements;
    if (text == nullptr || text[0] != '{') {
        return elements;
    }
    const char* end = std::strchr(text + 1, '}');
    const std::string inner = end != nullptr ? std::string(text + 1, end) : std::string(text + 1);
    size_t position = 0;
    while (position < inner.size()) {
        const size_t begin = inner.find_first_not_of(" ,", position);
        if (begin == std::string::npos) {
            break;
        }
        size_t stop = inner.find_first_of(" ,", begin);
        if (stop == std::string::npos) {
            stop = inner.size();
        }
        elements.push_back(inner.substr(begin, stop - begin));
        position = stop;
    }
    return elements;
}

// One allocation: the element pointers, then the zero-terminated texts they point to.
void* packTexts(const std::vector<std::string>& elements) {
    // With 8-byte pointers, "ab" and "c" take 16 bytes of slots and 3 + 2 bytes of text, 21 in
    // all. The slots come first so that they keep the alignment calloc gives.
    size_t size = elements.size() * sizeof(char*);
    for (const std::string& element : elements) {
        size += element.size() + 1;
    }
    auto* block = static_cast<char*>(std::calloc(1, size));
    if (block == nullptr) {
        return nullptr;
    }
    auto** slots = reinterpret_cast<char**>(block);
    char* text = block + elements.size() * sizeof(char*);
    for (size_t i = 0; i < elements.size(); ++i) {
        slots[i] = text;
        std::memcpy(text, elements[i].c_str(), elements[i].size() + 1);
        text += elements[i].size() + 1;
    }
    return block;
}

std::string elementText(ValueType type, const void* field, int32_t index) {
    const auto* element = static_cast<const char*>(field) + static_cast<size_t>(index) * type.width;
    if (type.kind != ValueKind::Text) {
        return formatNumber(type, element);
    }
    // The slot is copied out bytewise, so the field need not be aligned for a pointer.
    const char* text = nullptr;
    std::memcpy(&text, element, sizeof text);
    return text != nullptr ? std::string(text) : std::string();
}

int32_t loadScalar(const char* text, ValueType type, void* field) {
    if (field == nullptr) {
        return 1;
    }
    if (type.kind == ValueKind::Text) {
        // The field receives the node's own pointer, not a copy, so the caller must not free it.
        std::memcpy(field, &text, sizeof text);
    } else {
        storeNumber(type, text, field);
    }
    return 0;
}

int32_t loadArray(ConfigDocument* document, ConfigNode* node, const char* typeName, ValueType type,
                  void* field, int32_t* count) {
    // The count is set even for a null field, which lets a caller learn how much room the elements
    // need before loading them.
    void* elements = cfgParseArray(node->value, count, typeName);
    if (field != nullptr && elements != nullptr && type.kind != ValueKind::Unlisted) {
        std::memcpy(field, elements, static_cast<size_t>(*count) * type.width);
    }
    if (type.kind == ValueKind::Text && field != nullptr && elements != nullptr) {
        // The loaded pointers lead into the block, which now lives with the document.
        if (!keepLoadedTexts(*storeOf(document), node, elements)) {
            *count = 0;
            return 1;
        }
    } else {
        // Numbers were copied by value, so the temporary array has served its purpose; free
        // accepts null.
        std::free(elements);
    }
    return 0;
}

} // namespace

void* cfgParseArray(const char* text, int32_t* count, const char* typeName) {
    int32_t ignored = 0;
    int32_t& elementCount = count != nullptr ? *count : ignored;
    // Zeroed before anything can fail and set to the real number only once the array is filled, so
    // a null result goes with a count of 0.
    elementCount = 0;
    const std::vector<std::string> elements = arrayElements(text);
    if (elements.empty() || elements.size() > INT32_MAX) {
        return nullptr;
    }
    const ValueType type = valueTypeNamed(typeName);
    void* array = type.kind == ValueKind::Text ? packTexts(elements)
                                               : std::calloc(elements.size(), type.width);
    if (array == nullptr) {
        return nullptr;
    }
    if (type.kind != ValueKind::Text) {
        for (size_t i = 0; i < elements.size(); ++i) {
            storeNumber(type, elements[i].c_str(), static_cast<char*>(array) + i * type.width);
        }
    }
    elementCount = static_cast<int32_t>(elements.size());
    return array;
}

void cfgFormatScalar(ConfigDocument* document, const char* section, const char* key,
                     const void* field, const char* typeName) {
    const ValueType type = valueTypeNamed(typeName);
    std::string text;
    // A null field or an unlisted type leaves the text empty, and the key is still set, to that
    // empty text.
    if (field != nullptr && type.kind != ValueKind::Unlisted) {
        text = elementText(type, field, 0);
    }
    cfgSetValue(document, section, key, text.c_str());
}

int32_t cfgFormatArray(ConfigDocument* document, const char* section, const char* key,
                       const void* field, const char* typeName, int32_t count) {
    const ValueType type = valueTypeNamed(typeName);
    if (count <= 0 || field == nullptr || type.kind == ValueKind::Unlisted) {
        return 0;
    }
    std::string text = "{";
    for (int32_t i = 0; i < count; ++i) {
        if (i > 0) {
            text += ',';
        }
        text += elementText(type, field, i);
        // Stopping at the limit keeps one character free for the closing brace: with a limit of
        // 511, a text of 510 passes and the brace makes it exactly 511.
        if (text.size() >= configFieldChars) {
            // A cut array would read back with a wrong last element.
            return 1;
        }
    }
    text += '}';
    cfgSetValue(document, section, key, text.c_str());
    return 0;
}

int32_t cfgBindValue(ConfigDocument* document, const char* direction, const char* section,
                     const char* key, const char* typeName, void* field, int32_t* count) {
    if (document == nullptr || direction == nullptr || section == nullptr || key == nullptr) {
        return 1;
    }
    const ValueType type = valueTypeNamed(typeName);
    if (std::strcmp(direction, "load") == 0) {
        ConfigNode* node = findKeyNode(document, section, key);
        // A missing key leaves field and count untouched, so defaults put there beforehand
        // survive.
        if (node == nullptr) {
            return 1;
        }
        if (count == nullptr) {
            return type.kind == ValueKind::Unlisted ? 0 : loadScalar(node->value, type, field);
        }
        return loadArray(document, node, typeName, type, field, count);
    }
    if (std::strcmp(direction, "save") == 0) {
        if (count == nullptr) {
            // Refused here because cfgFormatScalar would replace the key's value with an empty
            // text.
            if (field == nullptr) {
                return 1;
            }
            cfgFormatScalar(document, section, key, field, typeName);
            return 0;
        }
        return cfgFormatArray(document, section, key, field, typeName, *count);
    }
    return 1;
}
