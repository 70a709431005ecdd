/*
 * Helpers that move configuration text and documents through real files in a ScratchDir, and turn
 * the linked node list into counts and strings that a test can compare.
 */
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

// symlink_status looks at the link itself, so a dangling symbolic link still counts as existing.
bool exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// The iterator's order is unspecified, so sort before comparing more than one name.
std::vector<std::string> listDirectory(const std::string& path) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

ConfigDocument* parseText(const std::string& text) {
    ScratchDir dir;
    const std::string file = dir.path("in.cfg");
    writeBytes(file, text);
    return cfgReadFile(file.c_str());
}

std::string renderDocument(ConfigDocument* document, int aligned) {
    ScratchDir dir;
    const std::string file = dir.path("out.cfg");
    EXPECT_EQ(cfgWriteFile(document, file.c_str(), aligned), 0);
    return readBytes(file);
}

int nodeCount(const ConfigDocument* document) {
    int count = 0;
    for (; document != nullptr; document = document->next) {
        ++count;
    }
    return count;
}

// Index 0 is the head. An index past the end gives null, and a negative one gives the head because
// the loop never runs.
const ConfigNode* nodeAt(const ConfigDocument* document, int index) {
    for (; document != nullptr && index > 0; --index) {
        document = document->next;
    }
    return document;
}

std::vector<std::string> describeNodes(const ConfigDocument* document) {
    std::vector<std::string> nodes;
    for (; document != nullptr; document = document->next) {
        nodes.push_back(std::to_string(document->kind) + "|" + document->name + "|" +
                        document->value + "|" + document->comment);
    }
    return nodes;
}
