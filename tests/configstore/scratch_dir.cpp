#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

ScratchDir::ScratchDir() {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate =
            std::filesystem::temp_directory_path() /
            ("configstore-test-" + std::to_string(random()) + std::to_string(random()));
        std::error_code error;
        if (std::filesystem::create_directory(candidate, error)) {
            std::filesystem::permissions(candidate, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, error);
            root_ = candidate.string();
            return;
        }
    }
    ADD_FAILURE() << "cannot make a scratch directory";
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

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
