// The suites' scratch folder, and documents read and written through files, for the
// store's tests.
#ifndef CONFIGSTORE_SCRATCH_DIR_H
#define CONFIGSTORE_SCRATCH_DIR_H

#include "configstore/config_document.h"
#include "test_files.h"

#include <string>
#include <vector>

using testfiles::ScratchDir;

inline void writeBytes(const std::string& path, const std::string& bytes) {
    testfiles::writeFile(path, bytes);
}
inline std::string readBytes(const std::string& path) {
    return testfiles::readFile(path);
}
bool exists(const std::string& path);
// Names in a directory other than "." and "..".
std::vector<std::string> listDirectory(const std::string& path);

// Reads text through a file, as the store does.
ConfigDocument* parseText(const std::string& text);
// Writes a document through a file and gives the bytes (releases the document).
std::string renderDocument(ConfigDocument* document, int aligned = 1);

int nodeCount(const ConfigDocument* document);
// "kind|name|value|comment" for every node in order.
std::vector<std::string> describeNodes(const ConfigDocument* document);
const ConfigNode* nodeAt(const ConfigDocument* document, int index);

#endif
