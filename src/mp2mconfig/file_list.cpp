#include "file_list.h"

#include <cerrno>
#include <cstring>

FileList::~FileList() {
    if (ownsList) {
        std::fclose(list);
    }
}

bool FileList::openList(const std::string& listPath) {
    path = listPath;
    if (path == "-") {
        list = stdin;
        return true;
    }
    list = std::fopen(path.c_str(), "rb");
    if (list == nullptr) {
        readProblem = errno == ENOENT ? "no such file" : std::strerror(errno);
        return false;
    }
    ownsList = true;
    return true;
}

bool FileList::readLine(std::string& line) {
    line.clear();
    while (true) {
        if (blockAt == blockEnd) {
            if (list == nullptr || std::feof(list) || std::ferror(list)) {
                break;
            }
            block.resize(65536);
            blockAt = 0;
            blockEnd = std::fread(block.data(), 1, block.size(), list);
            if (blockEnd == 0) {
                if (std::ferror(list)) {
                    readProblem = std::string(list == stdin ? "read error on standard input: "
                                                            : "read error: ") +
                                  std::strerror(errno);
                }
                break;
            }
        }
        const char* start = block.data() + blockAt;
        const auto* end = static_cast<const char*>(std::memchr(start, '\n', blockEnd - blockAt));
        if (end == nullptr) {
            line.append(start, blockEnd - blockAt);
            blockAt = blockEnd;
            continue;
        }
        line.append(start, static_cast<size_t>(end - start));
        blockAt += static_cast<size_t>(end - start) + 1;
        return true;
    }
    // The last line, without a line break.
    return !line.empty();
}

bool FileList::fetch(std::string& name) {
    if (nextNamed < named.size()) {
        name = named[nextNamed++];
        return true;
    }
    while (readProblem.empty() && readLine(name)) {
        ++linesRead;
        if (!name.empty() && name.back() == '\r') {
            name.pop_back();
        }
        // No file name holds a zero byte: the list is not one name a line (find -print0
        // writes such lists), and the name up to the byte would be another file.
        if (name.find('\0') != std::string::npos) {
            readProblem = "line " + std::to_string(linesRead) +
                          " holds a zero byte; the list takes one name a line";
            return false;
        }
        if (!name.empty()) {
            return true;
        }
    }
    return false;
}

bool FileList::next(std::string& name) {
    if (aheadAt < ahead.size()) {
        name.swap(ahead[aheadAt++]);
    } else if (!fetch(name)) {
        return false;
    }
    ++given;
    return true;
}

bool FileList::many() {
    std::string name;
    while (given + (ahead.size() - aheadAt) < 2 && fetch(name)) {
        ahead.push_back(std::move(name));
    }
    return given + (ahead.size() - aheadAt) >= 2;
}
