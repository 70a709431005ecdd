#include "config_document.h"

#include "config_line_parser.h"

#include "platform/file_reading.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

// Stores up to capacity characters, up to and including a LF or CR; returns how many.
size_t readLinePiece(char* buffer, size_t capacity, FILE* file) {
    size_t stored = 0;
    while (stored < capacity) {
        const int c = platform::nextCharacter(file);
        if (c == EOF) {
            break;
        }
        buffer[stored++] = static_cast<char>(c);
        if (c == '\n' || c == '\r') {
            break;
        }
    }
    return stored;
}

// Splits a file into physical lines of any length, each without its line break, reading
// it in large blocks. A CR LF pair gives the line and then an empty one, which yields no node.
class LineSplitter {
public:
    explicit LineSplitter(FILE* file) : file(file) {}

    // False at end of file; otherwise data[0, length) is the line, valid until the next call.
    bool next(const char*& data, size_t& length) {
        carry.clear();
        for (;;) {
            const char* start = block + begin;
            const char* stop = firstBreak(start, block + end);
            if (stop != nullptr) {
                begin = static_cast<size_t>(stop - block) + 1;
                if (carry.empty()) {
                    data = start;
                    length = static_cast<size_t>(stop - start);
                } else {
                    carry.append(start, static_cast<size_t>(stop - start));
                    data = carry.data();
                    length = carry.size();
                }
                return true;
            }
            carry.append(start, static_cast<size_t>(block + end - start));
            begin = 0;
            end = fread(block, 1, sizeof block, file);
            if (end == 0) {
                data = carry.data();
                length = carry.size();
                return length > 0;
            }
        }
    }

private:
    static const char* firstBreak(const char* from, const char* to) {
        const size_t size = static_cast<size_t>(to - from);
        const void* lf = std::memchr(from, '\n', size);
        const size_t before = lf ? static_cast<size_t>(static_cast<const char*>(lf) - from) : size;
        const void* cr = std::memchr(from, '\r', before);
        return static_cast<const char*>(cr ? cr : lf);
    }

    FILE* file;
    char block[65536];
    size_t begin = 0;
    size_t end = 0;
    std::string carry;
};

// Opens without blocking (a FIFO would wait for a writer) and accepts regular files of a
// size that a settings file can have.
FILE* openRegularFile(const char* path) {
    platform::FileStatus status;
    const int fd = platform::openForReading(path, status);
    if (fd < 0) {
        return nullptr;
    }
    if (status.kind != platform::FileKind::Regular ||
        status.size > static_cast<uint64_t>(CONFIG_FILE_MAX_BYTES)) {
        platform::closeFile(fd);
        return nullptr;
    }
    FILE* file = platform::streamOf(fd);
    if (file == nullptr) {
        platform::closeFile(fd);
    }
    return file;
}

ConfigDocument* placeholderDocument() {
    return cfgNewComment("# config file");
}

} // namespace

char* cfgReadLine(char* buffer, int size, FILE* file) {
    if (buffer == nullptr || size <= 0 || file == nullptr) {
        return nullptr;
    }
    const size_t stored = readLinePiece(buffer, static_cast<size_t>(size) - 1, file);
    buffer[stored] = '\0';
    if (stored == 0 && size > 1) {
        return nullptr;
    }
    return buffer;
}

ConfigDocument* cfgReadFile(const char* path) {
    FILE* file = path != nullptr ? openRegularFile(path) : nullptr;
    if (file == nullptr) {
        return placeholderDocument();
    }
    ConfigDocument* document = nullptr;
    ConfigNode* last = nullptr;
    auto lines = std::make_unique<LineSplitter>(file);
    const char* line = nullptr;
    size_t length = 0;
    while (lines->next(line, length)) {
        ConfigNode* node = parseConfigLine(line, length);
        if (node == nullptr) {
            continue;
        }
        if (last == nullptr) {
            document = node;
        } else {
            last->next = node;
        }
        last = node;
    }
    // A read error ends the lines as the end of the file would; the document must say so.
    const bool incomplete = ferror(file) != 0;
    fclose(file);
    if (document == nullptr) {
        document = placeholderDocument();
    }
    if (document != nullptr) {
        document->readIncomplete = incomplete;
    }
    return document;
}
