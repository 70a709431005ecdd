#include "config_document.h"

#include "config_line_parser.h"

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Stores up to capacity characters, up to and including a LF or CR; returns how many.
size_t readLinePiece(char* buffer, size_t capacity, FILE* file) {
    size_t stored = 0;
    while (stored < capacity) {
        const int c = getc_unlocked(file);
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

bool endsLine(const char* piece, size_t length) {
    return length > 0 && (piece[length - 1] == '\n' || piece[length - 1] == '\r');
}

// One whole physical line of any length, without its line break; false at end of file.
// A CR LF pair gives the line and then an empty one, which yields no node.
bool readWholeLine(FILE* file, std::string& line) {
    line.clear();
    char piece[4096];
    bool any = false;
    for (;;) {
        const size_t length = readLinePiece(piece, sizeof piece, file);
        if (length == 0) {
            return any;
        }
        any = true;
        if (endsLine(piece, length)) {
            line.append(piece, length - 1);
            return true;
        }
        line.append(piece, length);
    }
}

// Opens without blocking (a FIFO would wait for a writer) and accepts regular files only.
FILE* openRegularFile(const char* path) {
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return nullptr;
    }
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(fd);
        return nullptr;
    }
    FILE* file = fdopen(fd, "r");
    if (file == nullptr) {
        close(fd);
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
    std::string line;
    while (readWholeLine(file, line)) {
        ConfigNode* node = parseConfigLine(line.data(), line.size());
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
    fclose(file);
    return document != nullptr ? document : placeholderDocument();
}
