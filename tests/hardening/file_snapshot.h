// What a path on disk is and holds, to tell whether an operation left it alone.
#ifndef MP2M_HARDENING_FILE_SNAPSHOT_H
#define MP2M_HARDENING_FILE_SNAPSHOT_H

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace hardening {

// Contents are compared up to this size; larger (sparse) files by size and identity.
constexpr off_t snapshotContentLimit = 64 << 20;

struct FileSnapshot {
    bool exists = false;
    mode_t mode = 0; // type and permission bits, of the path itself (links not followed)
    ino_t inode = 0;
    off_t size = 0;
    std::string content; // regular files up to the limit
    std::string linkTarget;

    bool operator==(const FileSnapshot& other) const {
        return exists == other.exists && mode == other.mode && inode == other.inode &&
               size == other.size && content == other.content && linkTarget == other.linkTarget;
    }
};

inline std::string readWholeFile(const std::string& path) {
    std::string content;
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return content;
    }
    char buffer[65536];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
        content.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return content;
}

inline FileSnapshot snapshotOf(const std::string& path) {
    FileSnapshot snapshot;
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0) {
        return snapshot;
    }
    snapshot.exists = true;
    snapshot.mode = status.st_mode;
    snapshot.inode = status.st_ino;
    snapshot.size = status.st_size;
    if (S_ISREG(status.st_mode) && status.st_size <= snapshotContentLimit) {
        snapshot.content = readWholeFile(path);
    }
    if (S_ISLNK(status.st_mode)) {
        char target[4096];
        const ssize_t n = readlink(path.c_str(), target, sizeof target);
        snapshot.linkTarget.assign(target, n > 0 ? static_cast<size_t>(n) : 0);
    }
    return snapshot;
}

} // namespace hardening

#endif
