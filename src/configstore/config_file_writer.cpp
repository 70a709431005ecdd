#include "config_document.h"

#include "config_status.h"
#include "config_text.h"
#include "config_write_steps.h"

#include "platform/file_lock.h"
#include "platform/file_status.h"
#include "platform/paths.h"
#include "platform/process_mark.h"
#include "platform/save_steps.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* lineBreak = "\r\n";
constexpr size_t alignedKeyWidth = 31;
constexpr int maxLinkHops = 40;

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
        if (keyLength < alignedKeyWidth) {
            out.append(alignedKeyWidth - keyLength, ' ');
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
        out += lineBreak;
    }
    if (node.verbatimLength != 0) {
        out.append(node.verbatim(), node.verbatimLength);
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
    out += lineBreak;
}

std::string renderDocument(const ConfigDocument* document, bool aligned) {
    std::string out;
    if (cfgDocumentHasByteOrderMark(document)) {
        out += "\xEF\xBB\xBF";
    }
    for (const ConfigNode* node = document; node != nullptr; node = node->next) {
        appendNode(out, *node, aligned);
    }
    if (!cfgDocumentHasByteOrderMark(document) && out.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        // A first line that begins with the mark's bytes (it stood after blank lines) would
        // read back as a mark; a blank line in front keeps it a line.
        out.insert(0, lineBreak);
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
            errno = error;
            return error == ENOENT;
        }
        if (target.status.kind != platform::FileKind::Link) {
            target.exists = true;
            return true;
        }
        if (hops == maxLinkHops) {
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

// Differs between the saves of one process, threads included, and from run to run.
uint32_t nextTemporarySuffix() {
    static std::atomic<uint32_t> counter{0};
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    uint32_t mixed = static_cast<uint32_t>(nanoseconds % 1000000000);
    mixed ^= (counter.fetch_add(1, std::memory_order_relaxed) + 1) * 2654435761u;
    return mixed;
}

// ".NAME." then the saver's host, process number and start time, then a suffix, ".tmp".
std::string temporaryPrefixFor(const std::string& target) {
    return "." + baseNameOf(target).substr(0, 100) + ".";
}

// A hidden name beside the target, so that the rename stays within one file system; it
// says whose it is, so that a later save can remove it if its saver died.
std::string temporaryNameFor(const std::string& target, const platform::ProcessMark& saver) {
    static const char digits[] = "0123456789abcdef";
    std::string suffix;
    for (uint32_t value = nextTemporarySuffix(), i = 0; i < 8; ++i, value >>= 4) {
        suffix += digits[value & 15];
    }
    return platform::joinPath(directoryOf(target), temporaryPrefixFor(target) + saver.host + "." +
                                                       std::to_string(saver.process) + "." +
                                                       std::to_string(saver.started) + "." +
                                                       suffix + ".tmp");
}

bool parseNumber(const std::string& text, uint64_t& value) {
    if (text.empty() || text.size() > 20) {
        return false;
    }
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    return true;
}

// The saver of a temporary of target named as above; false for any other name.
bool saverOf(const std::string& name, const std::string& prefix, platform::ProcessMark& saver) {
    const std::string tail = ".tmp";
    if (name.size() <= prefix.size() + tail.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - tail.size(), tail.size(), tail) != 0) {
        return false;
    }
    std::vector<std::string> fields;
    size_t from = prefix.size();
    const size_t end = name.size() - tail.size();
    while (from <= end) {
        const size_t dot = std::min(name.find('.', from), end);
        fields.push_back(name.substr(from, dot - from));
        from = dot + 1;
    }
    if (fields.size() != 4 || fields[0].empty() || fields[3].size() != 8) {
        return false;
    }
    saver.host = fields[0];
    return parseNumber(fields[1], saver.process) && parseNumber(fields[2], saver.started);
}

// Temporaries of saves of this file that died before their rename (killed, a power cut):
// removed once their saver is surely gone, never while it may still be writing, and only
// those of this host, whose processes can be asked.
void removeDeadTemporaries(const std::string& target, const platform::ProcessMark& self) {
    const std::string folder = directoryOf(target);
    const std::string prefix = temporaryPrefixFor(target);
    std::vector<std::string> names;
    if (!platform::listFolder(folder, prefix, names)) {
        return;
    }
    for (const std::string& name : names) {
        platform::ProcessMark saver;
        if (!saverOf(name, prefix, saver) || saver.host != self.host ||
            (saver.process == self.process && saver.started == self.started) ||
            !platform::processGone(saver.process, saver.started)) {
            continue;
        }
        const std::string path = platform::joinPath(folder, name);
        platform::FileStatus status;
        if (platform::fileStatus(path.c_str(), false, status) == 0 &&
            status.kind == platform::FileKind::Regular) {
            configWriteSteps().remove(path.c_str());
        }
    }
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

int createTemporary(const ConfigWriteSteps& steps, const Target& target,
                    const platform::ProcessMark& self, std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporaryNameFor(target.path, self);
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
void keepOwner(const ConfigWriteSteps& steps, int fd, const platform::FileStatus& status) {
    if (steps.setOwner(fd, status.owner, status.group) != 0) {
        steps.setOwner(fd, -1, status.group);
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
    const platform::ProcessMark self = platform::thisProcess();
    std::string temporary;
    const int fd = createTemporary(steps, target, self, temporary);
    if (fd < 0) {
        const int error = errno;
        setConfigStatus(writeStatusOf(error));
        return folderRefused(error) ? Replaced::FolderRefused : Replaced::Failed;
    }
    bool ok = writeAll(steps, fd, content);
    if (ok && target.exists) {
        keepOwner(steps, fd, target.status);
        ok = steps.setMode(fd, static_cast<mode_t>(target.status.mode)) == 0;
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
    removeDeadTemporaries(target.path, self);
    return Replaced::Done;
}

// Where the folder refuses the atomic route: the file itself, written over from its start,
// cut to the new length and synced, all under the file's exclusive lock, which loads and
// other in-place saves take too: saves follow one another whole, and a load sees one of
// them. Writing over before cutting keeps the old blocks in use, so that a full disk can
// fail the save only where the file grows. Not atomic against a crash part way, which
// leaves a mixed file: this is only the fallback.
bool writeInPlace(const Target& target, const std::string& content) {
    const ConfigWriteSteps& steps = configWriteSteps();
    const int fd = steps.openInPlace(target.path.c_str());
    if (fd < 0) {
        setConfigStatus(writeStatusOf(errno));
        return false;
    }
    // Only the file that was checked: not one put in its place since.
    platform::FileStatus opened;
    bool ok = platform::openedFileStatus(fd, opened) == 0 &&
              opened.kind == platform::FileKind::Regular &&
              platform::sameIdentity(opened, target.status);
    if (!ok) {
        errno = EPERM;
    }
    if (ok && platform::lockFile(fd, true, configLockWaitMilliseconds) ==
                  platform::LockResult::TimedOut) {
        errno = EAGAIN;
        ok = false;
    }
    ok = ok && writeAll(steps, fd, content);
    ok = ok && steps.truncate(fd, static_cast<int64_t>(content.size())) == 0;
    ok = ok && steps.syncFile(fd) == 0;
    const int error = errno;
    platform::unlockFile(fd);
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
    if (target.status.kind != platform::FileKind::Regular) {
        refusal = CONFIG_NOT_REGULAR;
    } else if (target.status.size > static_cast<uint64_t>(configFileMaxBytes)) {
        refusal = CONFIG_TOO_LARGE;
    } else if (!platform::mayReadAndWrite(target.path.c_str())) {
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
