#include "config_document.h"

#include "config_document_store.h"
#include "config_line_parser.h"
#include "config_status.h"

#include "platform/file_lock.h"
#include "platform/file_reading.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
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

    // Skips a UTF-8 byte-order mark (EF BB BF) at the start of the file, as Windows editors
    // write it; true when there was one. Call before the first line.
    bool skipByteOrderMark() {
        end = fread(block, 1, sizeof block, file);
        if (end >= 3 && std::memcmp(block, "\xEF\xBB\xBF", 3) == 0) {
            begin = 3;
            return true;
        }
        return false;
    }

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
        // Most lines are short: a look at their bytes costs less than two calls.
        const char* shortEnd = to - from > 8 ? from + 8 : to;
        for (const char* at = from; at < shortEnd; ++at) {
            if (*at == '\n' || *at == '\r') {
                return at;
            }
        }
        if (shortEnd == to) {
            return nullptr;
        }
        from = shortEnd;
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
// size that a settings file can have. A regular file is read under a shared lock, which a
// save writing it in place holds exclusively: the read sees one whole save.
FILE* openRegularFile(const char* path) {
    platform::FileStatus status;
    const int fd = platform::openForReading(path, status);
    if (fd < 0) {
        setConfigStatus(statusOfErrno(errno));
        return nullptr;
    }
    // A save that holds the lock longer than this has hung; the read goes ahead then.
    if (status.kind == platform::FileKind::Regular &&
        platform::lockFile(fd, false, configLockWaitMilliseconds) == platform::LockResult::Locked &&
        platform::openedFileStatus(fd, status) != 0) {
        setConfigStatus(CONFIG_READ_ERROR);
        platform::closeFile(fd);
        return nullptr;
    }
    if (status.kind != platform::FileKind::Regular ||
        status.size > static_cast<uint64_t>(configFileMaxBytes)) {
        setConfigStatus(status.kind != platform::FileKind::Regular ? CONFIG_NOT_REGULAR
                                                                   : CONFIG_TOO_LARGE);
        platform::closeFile(fd);
        return nullptr;
    }
    FILE* file = platform::streamOf(fd);
    if (file == nullptr) {
        setConfigStatus(CONFIG_OUT_OF_MEMORY);
        platform::closeFile(fd);
    }
    return file;
}

// Lets go of the read lock before the close, which on Windows releases it only later.
void closeRead(FILE* file) {
    platform::unlockFile(fileno(file));
    fclose(file);
}

ConfigDocument* placeholderDocument() {
    return cfgNewComment("# config file");
}

// Reads every line into the document; false when memory ran out part way.
bool readLines(FILE* file, ConfigDocumentStore& store) {
    auto lines = std::unique_ptr<LineSplitter>(new (std::nothrow) LineSplitter(file));
    if (!lines) {
        return false;
    }
    store.byteOrderMark = lines->skipByteOrderMark();
    ConfigNode* last = nullptr;
    const char* line = nullptr;
    size_t length = 0;
    while (lines->next(line, length)) {
        if (length == 0) {
            continue;
        }
        ConfigNode* node = parseConfigLine(store, line, length, last == nullptr);
        if (node == nullptr) {
            return false;
        }
        if (last != nullptr) {
            last->next = node;
        }
        last = node;
    }
    return true;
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
    setConfigStatus(path != nullptr ? CONFIG_OK : CONFIG_BAD_ARGUMENT);
    FILE* file = path != nullptr ? openRegularFile(path) : nullptr;
    if (file == nullptr) {
        return placeholderDocument();
    }
    ConfigDocumentStore* store = newDocumentStore(CONFIG_COMMENT);
    if (store == nullptr) {
        closeRead(file);
        setConfigStatus(CONFIG_OUT_OF_MEMORY);
        return nullptr;
    }
    bool complete = false;
    try {
        complete = readLines(file, *store);
    } catch (...) {
        // A line across blocks longer than memory allows.
    }
    if (!complete) {
        setConfigStatus(CONFIG_OUT_OF_MEMORY);
    } else if (ferror(file) != 0) {
        // A read error ends the lines as the end of the file would; the document must say so.
        setConfigStatus(CONFIG_READ_ERROR);
        complete = false;
    }
    closeRead(file);
    store->arena.finishFilling();
    store->incomplete = !complete;
    if (store->first.name[0] == '\0' && store->first.next == nullptr &&
        store->first.verbatimLength == 0) {
        // No line at all: the placeholder line, keeping what the read found out.
        store->first.name = "# config file";
    }
    return &store->first;
}
