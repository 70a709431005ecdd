// In-memory config file: comment lines, section headers and key entries in file order.
#ifndef MP2M_CONFIG_DOCUMENT_H
#define MP2M_CONFIG_DOCUMENT_H

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "facts/config_io_status.h"

enum ConfigNodeKind : int32_t {
    CONFIG_COMMENT = -1,
    CONFIG_SECTION = 0,
    CONFIG_KEY = 1,
};

// A node's texts hold at most CONFIG_TEXT_SIZE - 1 characters; longer parts are cut.
constexpr int configTextSize = 512;
// Larger files are neither read nor replaced: no settings file comes near this, and
// reading one whole would hold the caller for as long as it takes.
constexpr long long configFileMaxBytes = 64ll << 20;
// How long a load or an in-place save waits for another save's lock on the file.
constexpr int configLockWaitMilliseconds = 10000;

// The texts live in the document's storage and are never null (an absent text is empty);
// they stay valid until the document is released or the text is set anew.
struct ConfigNode {
    const char* name;    // section name, key, or the whole comment line
    const char* value;   // key entry: the value
    const char* comment; // text after "#" on a section or key line
    ConfigNode* next;
    // The length of the line exactly as read (without its line break) when writing the
    // texts back would change it, 0 otherwise (a line has at least one character). Cleared
    // when the key is updated.
    uint32_t verbatimLength;
    int8_t kind; // ConfigNodeKind
    // Where verbatim() is: behind the node in its own piece of storage, or, for a
    // document's first node, which lives in the document's fixed part, apart.
    bool verbatimApart;
    // The start of a verbatim line kept behind the node: a file of many short lines holds
    // more nodes than text, so that a node costs the fewest bytes that it can.
    char verbatimStart[2];

    // The line kept verbatim, ending in a zero byte, or null.
    const char* verbatim() const;
};

// A document is identified by its first node and owns the whole list and its texts.
using ConfigDocument = ConfigNode;

// Never null: a missing, unreadable, empty, non-regular or too large file gives the
// single comment line "# config file". A leading UTF-8 byte-order mark is skipped and
// remembered for the write.
ConfigDocument* cfgReadFile(const char* path);
// Replaces the file whole or not at all where its folder allows a new file; where it does
// not but the file itself may be written, writes it in place. 0 when every byte was written
// and synced, 1 when not (always 1 for a document read incompletely). Releases the document.
// aligned 1 pads keys to 31 characters, 0 writes "key=value".
int32_t cfgWriteFile(ConfigDocument* document, const char* path, int aligned);
// The reason for the last cfgReadFile or cfgWriteFile of this thread.
ConfigIoStatus cfgLastStatus();
// A short English phrase for a status ("no such file", "permission denied"...).
const char* cfgStatusText(ConfigIoStatus status);

const char* cfgFindValue(const ConfigDocument* document, const char* section, const char* key);
void cfgSetValue(ConfigDocument* document, const char* section, const char* key, const char* value);
void cfgFreeDocument(ConfigDocument* document);
// True when the document lacks part of its file (a read error, memory ran out while reading
// or updating it): it is never written over a file.
bool cfgDocumentIncomplete(const ConfigDocument* document);
// Bytes the document holds: its nodes, its texts and its fixed part.
size_t cfgDocumentBytes(const ConfigDocument* document);
// True when the file began with a UTF-8 byte-order mark, which the write keeps.
bool cfgDocumentHasByteOrderMark(const ConfigDocument* document);

// Each a new document of one node; texts longer than 511 characters are cut, null texts are
// empty. Null when memory runs out.
ConfigNode* cfgNewComment(const char* text);
ConfigNode* cfgNewSection(const char* name, const char* comment);
ConfigNode* cfgNewKey(const char* key, const char* value, const char* comment);

// Reads up to size - 1 characters, up to and including a LF or CR; null only at end of file.
char* cfgReadLine(char* buffer, int size, FILE* file);

#endif
