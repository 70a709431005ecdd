#include "file_list.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

void appendLines(FILE* in, std::vector<std::string>& files) {
    std::string line;
    char block[65536];
    size_t got = 0;
    const auto finish = [&]() {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (!line.empty()) {
            files.push_back(line);
        }
        line.clear();
    };
    while ((got = std::fread(block, 1, sizeof block, in)) > 0) {
        for (size_t i = 0; i < got; ++i) {
            if (block[i] == '\n') {
                finish();
            } else {
                line += block[i];
            }
        }
    }
    finish();
}

} // namespace

bool appendFileList(const std::string& path, std::vector<std::string>& files,
                    std::string& problem) {
    if (path == "-") {
        appendLines(stdin, files);
        if (std::ferror(stdin)) {
            problem = "read error on standard input";
            return false;
        }
        return true;
    }
    FILE* in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) {
        problem = errno == ENOENT ? "no such file" : std::strerror(errno);
        return false;
    }
    appendLines(in, files);
    const bool failed = std::ferror(in) != 0;
    std::fclose(in);
    if (failed) {
        problem = "read error";
        return false;
    }
    return true;
}
