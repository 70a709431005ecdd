#include "fuzz_scratch.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
// Never destroyed: the exit handler that removes the directory runs after static
// destructors, so the path must outlive them.
const std::string& scratchDir() {
    static const std::string* dir = [] {
        auto* pattern =
            new std::string(std::filesystem::temp_directory_path() / "mp2m-fuzz-XXXXXX");
        if (!mkdtemp(pattern->data())) {
            std::abort();
        }
        std::atexit([] { std::filesystem::remove_all(*dir); });
        return pattern;
    }();
    return *dir;
}
} // namespace

std::string scratchPath(const char* name) {
    return scratchDir() + "/" + name;
}

void writeScratch(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0) {
        std::abort();
    }
}

std::string readScratch(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
