#include "config_document.h"

#include "config_text.h"
#include "config_write_steps.h"

#include "platform/file_status.h"
#include "platform/paths.h"
#include "platform/save_steps.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <string>

namespace {

constexpr const char* LINE_BREAK = "\r\n";
constexpr size_t ALIGNED_KEY_WIDTH = 31;
constexpr int MAX_LINK_HOPS = 40;

void appendField(std::string& out, const char* field) {
    out.append(field, fieldLength(field));
}

void appendComment(std::string& out, const ConfigNode& node) {
    if (node.comment[0] != '\0') {
        out += " #";
        appendField(out, node.comment);
    }
}

void appendKey(std::string& out, const ConfigNode& node, bool aligned) {
    appendField(out, node.name);
    if (aligned) {
        const size_t keyLength = fieldLength(node.name);
        if (keyLength < ALIGNED_KEY_WIDTH) {
            out.append(ALIGNED_KEY_WIDTH - keyLength, ' ');
        }
        out += " = ";
    } else {
        out += '=';
    }
    appendField(out, node.value);
    appendComment(out, node);
}

void appendNode(std::string& out, const ConfigNode& node, bool aligned) {
    if (node.kind == CONFIG_SECTION) {
        out += LINE_BREAK;
    }
    if (node.verbatim != nullptr) {
        out.append(node.verbatim, node.verbatimLength);
    } else if (node.kind == CONFIG_SECTION) {
        out += '[';
        appendField(out, node.name);
        out += ']';
        appendComment(out, node);
    } else if (node.kind == CONFIG_KEY) {
        appendKey(out, node, aligned);
    } else {
        appendField(out, node.name);
    }
    out += LINE_BREAK;
}

std::string renderDocument(const ConfigDocument* document, bool aligned) {
    std::string out;
    for (const ConfigNode* node = document; node != nullptr; node = node->next) {
        appendNode(out, *node, aligned);
    }
    return out;
}

using platform::baseNameOf;
using platform::directoryOf;

struct Target {
    std::string path; // the file that is actually replaced, past any symbolic links
    bool exists = false;
    platform::FileStatus status;
};

// Follows symbolic links so that a linked config keeps its link and the linked file is
// replaced; a dangling link gets its target created.
bool resolveTarget(const char* path, Target& target) {
    target.path = path;
    for (int hops = 0;; ++hops) {
        const int error = platform::fileStatus(target.path.c_str(), false, target.status);
        if (error != 0) {
            target.exists = false;
            return error == ENOENT;
        }
        if (target.status.kind != platform::FileKind::Link) {
            target.exists = true;
            return true;
        }
        if (hops == MAX_LINK_HOPS) {
            return false;
        }
        std::string link;
        if (!platform::readLink(target.path.c_str(), link)) {
            return false;
        }
        if (platform::isAbsolutePath(link) || !platform::hasDirectoryPart(target.path)) {
            target.path = link;
        } else {
            target.path = platform::joinPath(directoryOf(target.path), link);
        }
    }
}

uint32_t nextTemporarySuffix() {
    static uint32_t counter = 0;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    uint32_t mixed = static_cast<uint32_t>(nanoseconds % 1000000000) ^
                     (static_cast<uint32_t>(platform::processNumber()) << 16);
    mixed ^= ++counter * 2654435761u;
    return mixed;
}

// A hidden name beside the target, so that the rename stays within one file system.
std::string temporaryNameFor(const std::string& target) {
    static const char digits[] = "0123456789abcdef";
    std::string suffix;
    for (uint32_t value = nextTemporarySuffix(), i = 0; i < 8; ++i, value >>= 4) {
        suffix += digits[value & 15];
    }
    return platform::joinPath(directoryOf(target),
                              "." + baseNameOf(target).substr(0, 100) + "." + suffix + ".tmp");
}

bool writeAll(const ConfigWriteSteps& steps, int fd, const std::string& content) {
    size_t written = 0;
    while (written < content.size()) {
        const ssize_t n = steps.write(fd, content.data() + written, content.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

int createTemporary(const ConfigWriteSteps& steps, const Target& target, std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporaryNameFor(target.path);
        const int fd = steps.create(name.c_str(), 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// The old file stays whole until the rename, which swaps in the new one whole.
bool replaceFile(const Target& target, const std::string& content) {
    const ConfigWriteSteps& steps = configWriteSteps();
    std::string temporary;
    const int fd = createTemporary(steps, target, temporary);
    if (fd < 0) {
        return false;
    }
    bool ok = writeAll(steps, fd, content);
    if (ok && target.exists) {
        platform::keepOwner(fd, target.status);
        ok = steps.setMode(fd, static_cast<mode_t>(target.status.mode)) == 0;
    }
    ok = ok && steps.syncFile(fd) == 0;
    ok = steps.close(fd) == 0 && ok;
    ok = ok && steps.rename(temporary.c_str(), target.path.c_str()) == 0;
    if (!ok) {
        steps.remove(temporary.c_str());
        return false;
    }
    steps.syncDirectory(directoryOf(target.path).c_str());
    return true;
}

// Only a regular file is replaced, and only one that could have been opened for writing in
// place: a file made read-only stays as it is. A file we cannot read, or would not read for
// its size, stays too, since the document written over it could not hold what it has.
bool mayReplace(const Target& target) {
    if (!target.exists) {
        return true;
    }
    return target.status.kind == platform::FileKind::Regular &&
           target.status.size <= static_cast<uint64_t>(CONFIG_FILE_MAX_BYTES) &&
           platform::mayReadAndWrite(target.path.c_str());
}

} // namespace

int32_t cfgWriteFile(ConfigDocument* document, const char* path, int aligned) {
    int32_t result = 1;
    Target target;
    if (document != nullptr && !document->readIncomplete && path != nullptr && path[0] != '\0' &&
        resolveTarget(path, target) && mayReplace(target)) {
        result = replaceFile(target, renderDocument(document, aligned != 0)) ? 0 : 1;
    }
    cfgFreeDocument(document);
    return result;
}
