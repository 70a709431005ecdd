// Files through POSIX: open(2) flags keep descriptors out of children and off FIFOs'
// blocking opens; the save replaces by rename(2), atomic within one file system.
#include "file_reading.h"
#include "file_status.h"
#include "save_steps.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

void fill(FileStatus& status, const struct stat& info) {
    status.kind = S_ISREG(info.st_mode)   ? FileKind::Regular
                  : S_ISDIR(info.st_mode) ? FileKind::Directory
                  : S_ISLNK(info.st_mode) ? FileKind::Link
                                          : FileKind::Other;
    status.size = static_cast<uint64_t>(info.st_size);
    status.mode = static_cast<uint32_t>(info.st_mode & 07777);
    status.owner = static_cast<uint32_t>(info.st_uid);
    status.group = static_cast<uint32_t>(info.st_gid);
    status.device = static_cast<uint64_t>(info.st_dev);
    status.inode = static_cast<uint64_t>(info.st_ino);
}

// The status of an open file, asked as the C library's fstat asks it (fstatat of an empty
// name), but with an empty name of our own: the kernel reads that name, and the library's
// own lies on a page that a program recognising one file would fault in for it alone.
int statusOfOpenFile(int fd, struct stat& info) {
#if defined(AT_EMPTY_PATH)
    static const char noName[] = "";
    return fstatat(fd, noName, &info, AT_EMPTY_PATH);
#else
    return fstat(fd, &info);
#endif
}

} // namespace

int fileStatus(const char* path, bool followLinks, FileStatus& status) {
    struct stat info {};
    if ((followLinks ? stat(path, &info) : lstat(path, &info)) != 0) {
        return errno;
    }
    fill(status, info);
    return 0;
}

bool readLink(const char* path, std::string& target) {
    std::string link(PATH_MAX, '\0');
    const ssize_t length = readlink(path, link.data(), link.size());
    if (length <= 0 || static_cast<size_t>(length) >= link.size()) {
        return false;
    }
    link.resize(static_cast<size_t>(length));
    target = link;
    return true;
}

bool mayReadAndWrite(const char* path) {
    return faccessat(AT_FDCWD, path, R_OK | W_OK, AT_EACCESS) == 0;
}

bool mayRead(const char* path) {
    return faccessat(AT_FDCWD, path, R_OK, AT_EACCESS) == 0;
}

bool mayCreateIn(const char* folder) {
    return faccessat(AT_FDCWD, folder, W_OK | X_OK, AT_EACCESS) == 0;
}

bool sameFile(const char* a, const char* b) {
    struct stat first {};
    struct stat second {};
    return stat(a, &first) == 0 && stat(b, &second) == 0 && first.st_dev == second.st_dev &&
           first.st_ino == second.st_ino;
}

bool standardErrorIsTerminal() {
    return isatty(STDERR_FILENO) != 0;
}

int openForReading(const char* path, FileStatus& status) {
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        return -1;
    }
    struct stat info {};
    if (statusOfOpenFile(fd, info) != 0) {
        close(fd);
        return -1;
    }
    fill(status, info);
    return fd;
}

long long readAt(int fd, void* buffer, size_t size, uint64_t offset) {
    for (;;) {
        const ssize_t got = pread(fd, buffer, size, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        return got;
    }
}

int closeFile(int fd) {
    return close(fd);
}

FILE* streamOf(int fd) {
    return fdopen(fd, "r");
}

int nextCharacter(FILE* stream) {
    return getc_unlocked(stream);
}

int createExclusive(const char* path, mode_t mode) {
    return open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
}

ssize_t writeFile(int fd, const void* data, size_t size) {
    return ::write(fd, data, size);
}

int setFileMode(int fd, mode_t mode) {
    return fchmod(fd, mode);
}

// The super-user may give a file to anyone, others only within their groups. Before the
// mode, which a change of owner would strip of its set-id bits.
int setOwner(int fd, int64_t owner, int64_t group) {
    return fchown(fd, owner < 0 ? static_cast<uid_t>(-1) : static_cast<uid_t>(owner),
                  group < 0 ? static_cast<gid_t>(-1) : static_cast<gid_t>(group));
}

int openInPlace(const char* path) {
    return open(path, O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
}

int truncateFile(int fd, int64_t length) {
    return ftruncate(fd, static_cast<off_t>(length));
}

int openedFileStatus(int fd, FileStatus& status) {
    struct stat info {};
    if (statusOfOpenFile(fd, info) != 0) {
        return -1;
    }
    fill(status, info);
    return 0;
}

bool sameIdentity(const FileStatus& a, const FileStatus& b) {
    return a.device == b.device && a.inode == b.inode;
}

int syncFile(int fd) {
    return fsync(fd);
}

int closeWritten(int fd) {
    return close(fd);
}

int replaceFile(const char* from, const char* to) {
    return ::rename(from, to);
}

int syncDirectory(const char* path) {
    const int fd = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    const int synced = fsync(fd);
    close(fd);
    return synced;
}

int removeFile(const char* path) {
    return unlink(path);
}

} // namespace platform
