#include "config_document.h"

#include "config_text.h"

#include <cstdlib>

static ConfigNode* newNode(int32_t kind) {
    auto* node = static_cast<ConfigNode*>(std::calloc(1, sizeof(ConfigNode)));
    if (node != nullptr) {
        node->kind = kind;
    }
    return node;
}

ConfigNode* cfgNewComment(const char* text) {
    ConfigNode* node = newNode(CONFIG_COMMENT);
    if (node != nullptr) {
        copyToField(node->name, text);
    }
    return node;
}

ConfigNode* cfgNewSection(const char* name, const char* comment) {
    ConfigNode* node = newNode(CONFIG_SECTION);
    if (node != nullptr) {
        copyToField(node->name, name);
        copyToField(node->comment, comment);
    }
    return node;
}

ConfigNode* cfgNewKey(const char* key, const char* value, const char* comment) {
    ConfigNode* node = newNode(CONFIG_KEY);
    if (node != nullptr) {
        copyToField(node->name, key);
        copyToField(node->value, value);
        copyToField(node->comment, comment);
    }
    return node;
}

void cfgFreeDocument(ConfigDocument* document) {
    while (document != nullptr) {
        ConfigNode* next = document->next;
        std::free(document->verbatim);
        std::free(document->loadedTexts);
        std::free(document);
        document = next;
    }
}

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

const char* cfgFindValue(const ConfigDocument* document, const char* section, const char* key) {
    const ConfigNode* node = findKeyNode(document, section, key);
    return node != nullptr ? node->value : nullptr;
}

static void insertAfter(ConfigNode* node, ConfigNode* added) {
    if (added != nullptr) {
        added->next = node->next;
        node->next = added;
    }
}

static void updateValue(ConfigNode* node, const char* value) {
    copyToField(node->value, value);
    if (node->kind == CONFIG_KEY) {
        // The key is rewritten in the aligned layout from now on.
        std::free(node->verbatim);
        node->verbatim = nullptr;
        node->verbatimLength = 0;
    }
}

void cfgSetValue(ConfigDocument* document, const char* section, const char* key,
                 const char* value) {
    if (document == nullptr || section == nullptr || key == nullptr || value == nullptr) {
        return;
    }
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
                    insertAfter(node, cfgNewKey(key, value, nullptr));
                    return;
                }
            }
        } else if (inside) {
            if (asciiEqualsIgnoringCase(node->name, key)) {
                updateValue(node, value);
                return;
            }
            if (nextIsSection) {
                insertAfter(node, cfgNewKey(key, value, nullptr));
                return;
            }
        }
        if (last) {
            if (!seen) {
                ConfigNode* header = cfgNewSection(section, nullptr);
                if (header == nullptr) {
                    return;
                }
                insertAfter(node, header);
                node = header;
            }
            insertAfter(node, cfgNewKey(key, value, nullptr));
            return;
        }
    }
}
