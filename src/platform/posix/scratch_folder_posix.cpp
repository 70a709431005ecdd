// The private folder through POSIX: mkdtemp makes it 0700, an flock on its descriptor
// marks it in use, and on Linux its files are named through /proc/self/fd, which leads
// to the folder that was opened whatever happens to its name.
#include "scratch_folder.h"

#include "paths.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {
namespace {

bool procFileNames() {
#ifdef __linux__
    struct stat status;
    return stat("/proc/self/fd", &status) == 0;
#else
    return false;
#endif
}

// The regular files and links of the folder opened as fd, then the folder itself.
void removeContents(int fd) {
    const int listing = dup(fd);
    if (listing < 0) {
        return;
    }
    DIR* dir = fdopendir(listing);
    if (dir == nullptr) {
        close(listing);
        return;
    }
    rewinddir(dir);
    std::vector<std::string> names;
    while (dirent* entry = readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            names.push_back(entry->d_name);
        }
    }
    closedir(dir);
    for (const std::string& name : names) {
        unlinkat(fd, name.c_str(), 0);
    }
}

} // namespace

ScratchFolder::~ScratchFolder() {
    remove();
}

bool ScratchFolder::create(const std::string& parent, const std::string& prefix) {
    remove();
    // Until it is locked, a new folder looks like one of a run that ended, and another run's
    // sweep (removeStaleScratchFolders) may take it: then it is made again.
    for (int attempt = 0; attempt < 64; ++attempt) {
        std::string pattern = joinPath(parent, prefix + "XXXXXX");
        if (mkdtemp(pattern.data()) == nullptr) {
            return false;
        }
        const int opened = open(pattern.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (opened < 0) {
            if (errno == ENOENT) {
                continue; // swept away before it was opened
            }
            const int error = errno;
            rmdir(pattern.c_str());
            errno = error;
            return false;
        }
        // A file system without flock leaves the folder unlocked, as it always did.
        if (flock(opened, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            close(opened); // a sweep holds it and removes it
            continue;
        }
        struct stat status;
        if (fstat(opened, &status) == 0 && status.st_nlink == 0) {
            close(opened); // a sweep removed it before the lock was taken
            continue;
        }
        fd = opened;
        folder = pattern;
        made = true;
        return true;
    }
    errno = EBUSY;
    return false;
}

bool ScratchFolder::created() const {
    return made;
}

const std::string& ScratchFolder::path() const {
    return folder;
}

std::string ScratchFolder::fileName(const std::string& name) const {
    if (procFileNames()) {
        return "/proc/self/fd/" + std::to_string(fd) + "/" + name;
    }
    return joinPath(folder, name);
}

int ScratchFolder::descriptor() const {
    return procFileNames() ? fd : -1;
}

int ScratchFolder::moveOut(const std::string& name, const std::string& target) const {
    return renameat(fd, name.c_str(), AT_FDCWD, target.c_str());
}

int ScratchFolder::moveOutWithoutReplacing(const std::string& name,
                                           const std::string& target) const {
    // A hard link never replaces; the name in the folder goes once it is made.
    if (linkat(fd, name.c_str(), AT_FDCWD, target.c_str(), 0) != 0) {
        return -1;
    }
    unlinkat(fd, name.c_str(), 0);
    return 0;
}

void ScratchFolder::remove() {
    if (!made) {
        return;
    }
    removeContents(fd);
    // Only the folder that was made: the name is checked against the descriptor.
    struct stat opened;
    struct stat named;
    if (fstat(fd, &opened) == 0 && lstat(folder.c_str(), &named) == 0 &&
        opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) {
        rmdir(folder.c_str());
    }
    close(fd);
    fd = -1;
    made = false;
    folder.clear();
}

int removeStaleScratchFolders(const std::string& parent, const std::string& prefix) {
    DIR* dir = opendir(parent.c_str());
    if (dir == nullptr) {
        return 0;
    }
    std::vector<std::string> names;
    while (dirent* entry = readdir(dir)) {
        if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0) {
            names.push_back(entry->d_name);
        }
    }
    closedir(dir);
    int removed = 0;
    for (const std::string& name : names) {
        const std::string path = joinPath(parent, name);
        const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        struct stat status;
        // A live run holds the lock; only our own folders, never through a link.
        if (fstat(fd, &status) == 0 && status.st_uid == geteuid() &&
            flock(fd, LOCK_EX | LOCK_NB) == 0) {
            removeContents(fd);
            struct stat named;
            if (lstat(path.c_str(), &named) == 0 && named.st_ino == status.st_ino &&
                named.st_dev == status.st_dev && rmdir(path.c_str()) == 0) {
                ++removed;
            }
        }
        close(fd);
    }
    return removed;
}

std::string temporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    if (folder != nullptr && folder[0] == '/') {
        return folder;
    }
    return "/tmp";
}

int openForWritingThrough(const char* path, bool waitForReader) {
    // Without waiting, a FIFO opens only while something reads it (ENXIO otherwise); the
    // descriptor then blocks as usual, so that a slow reader is waited for, not dropped.
    const int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC | (waitForReader ? 0 : O_NONBLOCK);
    for (;;) {
        const int fd = open(path, flags);
        if (fd >= 0 && !waitForReader) {
            const int status = fcntl(fd, F_GETFL);
            if (status < 0 || fcntl(fd, F_SETFL, status & ~O_NONBLOCK) < 0) {
                const int error = errno;
                close(fd);
                errno = error;
                return -1;
            }
        }
        if (fd >= 0 || errno != EINTR) {
            return fd;
        }
    }
}

bool mayWrite(const char* path) {
    return faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) == 0;
}

bool mayReplaceIn(const std::string& folder, const FileStatus& status) {
    struct stat info;
    if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0) {
        return false;
    }
    const uid_t me = geteuid();
    return (info.st_mode & S_ISVTX) == 0 || me == 0 || info.st_uid == me || status.owner == me;
}

} // namespace platform
