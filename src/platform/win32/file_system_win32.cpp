// Files through the wide C runtime and Win32: binary mode everywhere (text mode would turn
// the writer's CR LF into CR CR LF and end reads at a Ctrl-Z byte), 64-bit sizes, and a
// save that swaps the file in with ReplaceFileW, which keeps the old file's attributes
// and ACL, or MoveFileExW where there is none yet (rename fails over an existing file).
#include "file_reading.h"
#include "file_status.h"
#include "save_steps.h"

#include "wide_text.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

namespace platform {

namespace {

void fill(FileStatus& status, const struct _stat64& info) {
    status.kind = (info.st_mode & _S_IFMT) == _S_IFREG   ? FileKind::Regular
                  : (info.st_mode & _S_IFMT) == _S_IFDIR ? FileKind::Directory
                                                         : FileKind::Other;
    status.size = static_cast<uint64_t>(info.st_size);
    status.mode = static_cast<uint32_t>(info.st_mode & 0777);
}

unsigned chunk(size_t size) {
    return static_cast<unsigned>(size > INT_MAX ? INT_MAX : size);
}

} // namespace

int fileStatus(const char* path, bool followLinks, FileStatus& status) {
    const std::wstring wide = widePath(path);
    if (wide.empty()) {
        return errno;
    }
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data)) {
        return errnoFor(GetLastError());
    }
    if (!followLinks && (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        status = FileStatus{};
        status.kind = FileKind::Link;
        return 0;
    }
    struct _stat64 info {};
    if (_wstat64(wide.c_str(), &info) != 0) {
        return errno;
    }
    fill(status, info);
    return 0;
}

// Links are not walked here: a reparse point is left to the system, and a save refuses it.
bool readLink(const char*, std::string&) {
    return false;
}

// The read-only attribute bars writing for every user, administrators too (Wine run by
// the super-user does not enforce it, so it is read here); then opening answers for the
// ACL and for a sharing lock held by another program.
bool mayRead(const char* path) {
    const std::wstring wide = widePath(path);
    return !wide.empty() && _waccess(wide.c_str(), 4) == 0;
}

// Folder permissions are ACLs here; a folder that exists is taken to accept a new file,
// and a refusal shows when the save tries.
bool mayCreateIn(const char* folder) {
    const std::wstring wide = widePath(folder);
    if (wide.empty()) {
        return false;
    }
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool mayReadAndWrite(const char* path) {
    const std::wstring wide = widePath(path);
    if (wide.empty()) {
        return false;
    }
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        return false;
    }
    HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    CloseHandle(file);
    return true;
}

namespace {

// The volume and file index that identify a file on NTFS and FAT alike.
bool identityOf(const char* path, BY_HANDLE_FILE_INFORMATION& identity) {
    const std::wstring wide = widePath(path);
    if (wide.empty()) {
        return false;
    }
    HANDLE file =
        CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    const bool known = GetFileInformationByHandle(file, &identity) != 0;
    CloseHandle(file);
    return known;
}

} // namespace

bool sameFile(const char* a, const char* b) {
    BY_HANDLE_FILE_INFORMATION first{};
    BY_HANDLE_FILE_INFORMATION second{};
    return identityOf(a, first) && identityOf(b, second) &&
           first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh &&
           first.nFileIndexLow == second.nFileIndexLow;
}

bool standardErrorIsTerminal() {
    return _isatty(_fileno(stderr)) != 0;
}

int openForReading(const char* path, FileStatus& status) {
    const std::wstring wide = widePath(path);
    if (wide.empty()) {
        return -1;
    }
    const int fd = _wopen(wide.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (fd < 0) {
        return -1;
    }
    struct _stat64 info {};
    if (_fstat64(fd, &info) != 0) {
        _close(fd);
        return -1;
    }
    fill(status, info);
    return fd;
}

long long readAt(int fd, void* buffer, size_t size, uint64_t offset) {
    if (_lseeki64(fd, static_cast<long long>(offset), SEEK_SET) < 0) {
        return -1;
    }
    return _read(fd, buffer, chunk(size));
}

int closeFile(int fd) {
    return _close(fd);
}

FILE* streamOf(int fd) {
    return _fdopen(fd, "rb");
}

int nextCharacter(FILE* stream) {
    return _getc_nolock(stream);
}

int createExclusive(const char* path, mode_t) {
    const std::wstring wide = widePath(path);
    if (wide.empty()) {
        return -1;
    }
    return _wopen(wide.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                  _S_IREAD | _S_IWRITE);
}

ssize_t writeFile(int fd, const void* data, size_t size) {
    return _write(fd, data, chunk(size));
}

// ReplaceFileW gives the new file the old one's attributes and ACL.
int setFileMode(int, mode_t) {
    return 0;
}

// ReplaceFileW keeps the old file's owner and ACL.
int setOwner(int, int64_t, int64_t) {
    return 0;
}

int openInPlace(const char* path) {
    const std::wstring wide = widePath(path);
    if (wide.empty()) {
        errno = ENOENT;
        return -1;
    }
    return _wopen(wide.c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT);
}

int truncateFile(int fd, int64_t length) {
    return _chsize_s(fd, length) == 0 ? 0 : -1;
}

int openedFileStatus(int fd, FileStatus& status) {
    struct _stat64 info {};
    if (_fstat64(fd, &info) != 0) {
        return -1;
    }
    fill(status, info);
    return 0;
}

// _stat64 gives no file identity: the open file is taken to be the one checked.
bool sameIdentity(const FileStatus&, const FileStatus&) {
    return true;
}

int syncFile(int fd) {
    return _commit(fd);
}

int closeWritten(int fd) {
    return _close(fd);
}

int replaceFile(const char* from, const char* to) {
    const std::wstring source = widePath(from);
    const std::wstring target = widePath(to);
    if (source.empty() || target.empty()) {
        return -1;
    }
    if (GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES &&
        ReplaceFileW(target.c_str(), source.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                     nullptr, nullptr)) {
        return 0;
    }
    // No file yet, or one that ReplaceFileW could not take over (another volume, a file
    // system without its support): both names are still in place.
    if (MoveFileExW(source.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return 0;
    }
    errno = errnoFor(GetLastError());
    return -1;
}

// NTFS makes a directory entry durable with the file's own flush; there is no folder sync.
int syncDirectory(const char*) {
    return 0;
}

int removeFile(const char* path) {
    const std::wstring wide = widePath(path);
    return wide.empty() ? -1 : _wunlink(wide.c_str());
}

} // namespace platform
