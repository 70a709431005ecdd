#include "config_document.h"

#include "config_status.h"
#include "config_text.h"
#include "config_write_steps.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* LINE_BREAK = "\r\n";
constexpr size_t ALIGNED_KEY_WIDTH = 31;
constexpr int MAX_LINK_HOPS = 40;

void appendField(std::string& out, const char* field) {
    out.append(field);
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
        const size_t keyLength = std::strlen(node.name);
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
    if (cfgDocumentHasByteOrderMark(document)) {
        out += "\xEF\xBB\xBF";
    }
    for (const ConfigNode* node = document; node != nullptr; node = node->next) {
        appendNode(out, *node, aligned);
    }
    return out;
}

std::string directoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

struct Target {
    std::string path; // the file that is actually replaced, past any symbolic links
    bool exists = false;
    struct stat status {};
};

// Follows symbolic links so that a linked config keeps its link and the linked file is
// replaced; a dangling link gets its target created.
bool resolveTarget(const char* path, Target& target) {
    target.path = path;
    for (int hops = 0;; ++hops) {
        if (lstat(target.path.c_str(), &target.status) != 0) {
            target.exists = false;
            return errno == ENOENT;
        }
        if (!S_ISLNK(target.status.st_mode)) {
            target.exists = true;
            return true;
        }
        if (hops == MAX_LINK_HOPS) {
            return false;
        }
        std::string link(PATH_MAX, '\0');
        const ssize_t length = readlink(target.path.c_str(), link.data(), link.size());
        if (length < 0 || static_cast<size_t>(length) >= link.size()) {
            return false;
        }
        link.resize(static_cast<size_t>(length));
        if (link[0] == '/' || target.path.find('/') == std::string::npos) {
            target.path = link;
        } else {
            target.path = directoryOf(target.path) + "/" + link;
        }
    }
}

std::string baseNameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

uint32_t nextTemporarySuffix() {
    static uint32_t counter = 0;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    uint32_t mixed = static_cast<uint32_t>(now.tv_nsec) ^ (static_cast<uint32_t>(getpid()) << 16);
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
    return directoryOf(target) + "/." + baseNameOf(target).substr(0, 100) + "." + suffix + ".tmp";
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

// Hands the new file to the old one's owner where we may (the super-user may); otherwise
// to its group where we may (a member of that group may), so that a file shared within a
// group stays writable by the group; otherwise it stays ours. Before the mode, which a
// change of owner would strip of its set-id bits.
void keepOwner(const ConfigWriteSteps& steps, int fd, const struct stat& status) {
    if (steps.setOwner(fd, status.st_uid, status.st_gid) != 0) {
        steps.setOwner(fd, static_cast<uid_t>(-1), status.st_gid);
    }
}

// A folder that refuses a new file (read-only to us) or the rename (sticky, the file
// another user's) while the file itself may be written.
bool folderRefused(int error) {
    return error == EACCES || error == EPERM;
}

// Failures of the write itself, beside those of the folder.
ConfigIoStatus writeStatusOf(int error) {
    return folderRefused(error) || error == EROFS ? CONFIG_PERMISSION
           : error == ENOENT || error == ENOTDIR  ? CONFIG_NO_SUCH_FILE
                                                  : CONFIG_WRITE_ERROR;
}

enum class Replaced { Done, Failed, FolderRefused };

// The old file stays whole until the rename, which swaps in the new one whole.
Replaced replaceFile(const Target& target, const std::string& content) {
    const ConfigWriteSteps& steps = configWriteSteps();
    std::string temporary;
    const int fd = createTemporary(steps, target, temporary);
    if (fd < 0) {
        const int error = errno;
        setConfigStatus(writeStatusOf(error));
        return folderRefused(error) ? Replaced::FolderRefused : Replaced::Failed;
    }
    bool ok = writeAll(steps, fd, content);
    if (ok && target.exists) {
        keepOwner(steps, fd, target.status);
        ok = steps.setMode(fd, target.status.st_mode & 07777) == 0;
    }
    ok = ok && steps.syncFile(fd) == 0;
    ok = steps.close(fd) == 0 && ok;
    if (!ok) {
        setConfigStatus(writeStatusOf(errno));
        steps.remove(temporary.c_str());
        return Replaced::Failed;
    }
    if (steps.rename(temporary.c_str(), target.path.c_str()) != 0) {
        const int error = errno;
        setConfigStatus(writeStatusOf(error));
        steps.remove(temporary.c_str());
        return folderRefused(error) ? Replaced::FolderRefused : Replaced::Failed;
    }
    steps.syncDirectory(directoryOf(target.path).c_str());
    return Replaced::Done;
}

// Where the folder refuses the atomic route: the file itself, written over from its start,
// cut to the new length and synced. Writing over before cutting keeps the old blocks in
// use, so that a full disk can fail the save only where the file grows. Not atomic: a
// crash part way leaves a mixed file, which is why this is only the fallback.
bool writeInPlace(const Target& target, const std::string& content) {
    const ConfigWriteSteps& steps = configWriteSteps();
    const int fd = steps.openInPlace(target.path.c_str());
    if (fd < 0) {
        setConfigStatus(writeStatusOf(errno));
        return false;
    }
    // Only the file that was checked: not one put in its place since.
    struct stat opened {};
    bool ok = fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
              opened.st_dev == target.status.st_dev && opened.st_ino == target.status.st_ino;
    if (!ok) {
        errno = EPERM;
    }
    ok = ok && writeAll(steps, fd, content);
    ok = ok && steps.truncate(fd, static_cast<off_t>(content.size())) == 0;
    ok = ok && steps.syncFile(fd) == 0;
    const int error = errno;
    ok = steps.close(fd) == 0 && ok;
    if (!ok) {
        setConfigStatus(writeStatusOf(error));
    }
    return ok;
}

// Only a regular file is replaced, and only one that could have been opened for writing in
// place: a file made read-only stays as it is. A file we cannot read, or would not read for
// its size, stays too, since the document written over it could not hold what it has.
bool mayReplace(const Target& target) {
    if (!target.exists) {
        return true;
    }
    ConfigIoStatus refusal = CONFIG_OK;
    if (!S_ISREG(target.status.st_mode)) {
        refusal = CONFIG_NOT_REGULAR;
    } else if (target.status.st_size > CONFIG_FILE_MAX_BYTES) {
        refusal = CONFIG_TOO_LARGE;
    } else if (faccessat(AT_FDCWD, target.path.c_str(), R_OK | W_OK, AT_EACCESS) != 0) {
        refusal = CONFIG_PERMISSION;
    }
    setConfigStatus(refusal);
    return refusal == CONFIG_OK;
}

bool writeDocument(const ConfigDocument* document, const char* path, bool aligned) {
    Target target;
    if (!resolveTarget(path, target)) {
        setConfigStatus(writeStatusOf(errno));
        return false;
    }
    if (!mayReplace(target)) {
        return false;
    }
    const std::string content = renderDocument(document, aligned);
    switch (replaceFile(target, content)) {
    case Replaced::Done:
        return true;
    case Replaced::Failed:
        return false;
    case Replaced::FolderRefused:
        return target.exists && writeInPlace(target, content);
    }
    return false;
}

} // namespace

int32_t cfgWriteFile(ConfigDocument* document, const char* path, int aligned) {
    bool written = false;
    if (document == nullptr || path == nullptr || path[0] == '\0') {
        setConfigStatus(CONFIG_BAD_ARGUMENT);
    } else if (cfgDocumentIncomplete(document)) {
        setConfigStatus(CONFIG_READ_INCOMPLETE);
    } else {
        try {
            written = writeDocument(document, path, aligned != 0);
        } catch (...) {
            // The rendered text did not fit in memory: nothing was written.
            setConfigStatus(CONFIG_OUT_OF_MEMORY);
        }
    }
    if (written) {
        setConfigStatus(CONFIG_OK);
    }
    cfgFreeDocument(document);
    return written ? 0 : 1;
}
