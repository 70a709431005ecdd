// In-memory config file: comment lines, section headers and key entries in file order.
#ifndef MP2M_CONFIG_DOCUMENT_H
#define MP2M_CONFIG_DOCUMENT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>

enum ConfigNodeKind : int32_t {
    CONFIG_COMMENT = -1,
    CONFIG_SECTION = 0,
    CONFIG_KEY = 1,
};

constexpr int CONFIG_TEXT_SIZE = 512;
// Larger files are neither read nor replaced: no settings file comes near this, and
// reading one whole would hold the caller for as long as it takes.
constexpr long long CONFIG_FILE_MAX_BYTES = 64ll << 20;

struct ConfigNode {
    int32_t kind;                   // ConfigNodeKind
    char name[CONFIG_TEXT_SIZE];    // section name, key, or the whole comment line
    char value[CONFIG_TEXT_SIZE];   // key entry: the value
    char comment[CONFIG_TEXT_SIZE]; // text after "#" on a section or key line
    ConfigNode* next;
    // The line exactly as read (without its line break) when writing the fields back
    // would change it; null otherwise. Owned by the node, cleared when the key is updated.
    char* verbatim;
    size_t verbatimLength;
    // Element texts of the last "str" array loaded from this key; owned by the node.
    void* loadedTexts;
    // Set on the first node when reading the file failed part way: the document lacks the
    // rest of the file, so it is never written over a file.
    bool readIncomplete;
};

// A document is identified by its first node and owns the whole list.
using ConfigDocument = ConfigNode;

// Never null: a missing, unreadable, empty, non-regular or too large file gives the
// single comment line "# config file".
ConfigDocument* cfgReadFile(const char* path);
// Replaces the file whole or not at all; 0 when written, 1 when not (always 1 for a document
// read incompletely). Releases the document.
// aligned 1 pads keys to 31 characters, 0 writes "key=value".
int32_t cfgWriteFile(ConfigDocument* document, const char* path, int aligned);
const char* cfgFindValue(const ConfigDocument* document, const char* section, const char* key);
void cfgSetValue(ConfigDocument* document, const char* section, const char* key, const char* value);
void cfgFreeDocument(ConfigDocument* document);

// Zero-filled nodes; texts longer than 511 characters are cut, null texts are empty.
ConfigNode* cfgNewComment(const char* text);
ConfigNode* cfgNewSection(const char* name, const char* comment);
ConfigNode* cfgNewKey(const char* key, const char* value, const char* comment);

// Reads up to size - 1 characters, up to and including a LF or CR; null only at end of file.
char* cfgReadLine(char* buffer, int size, FILE* file);

#endif
