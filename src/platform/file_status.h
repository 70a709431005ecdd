// What the system says about a file, with 64-bit sizes everywhere.
#ifndef MP2M_PLATFORM_FILE_STATUS_H
#define MP2M_PLATFORM_FILE_STATUS_H

#include <cstdint>
#include <string>

namespace platform {

enum class FileKind { Regular, Directory, Link, Other };

struct FileStatus {
    FileKind kind = FileKind::Other;
    uint64_t size = 0;
    uint32_t mode = 0; // permission bits, where the system has them
    uint32_t owner = 0;
    uint32_t group = 0;
    // Which file it is, where the system tells (device and inode); 0 where it does not.
    uint64_t device = 0;
    uint64_t inode = 0;
};

// 0 and status filled, or the errno value of the failure (ENOENT for a missing file).
// With followLinks false a symbolic link is reported as a link.
int fileStatus(const char* path, bool followLinks, FileStatus& status);
// The status of an open descriptor; 0, or -1 with errno set.
int openedFileStatus(int fd, FileStatus& status);
// True when both statuses were taken of one file (always, where the system gives no
// identity).
bool sameIdentity(const FileStatus& a, const FileStatus& b);
// The text of a symbolic link; false when path is none or it cannot be read.
bool readLink(const char* path, std::string& target);
// True when the caller may open path for both reading and writing.
bool mayReadAndWrite(const char* path);
// True when the caller may open path for reading.
bool mayRead(const char* path);
// True when the caller may make a new file in the folder.
bool mayCreateIn(const char* folder);
// True when both paths name one existing file, by whatever names and links.
bool sameFile(const char* a, const char* b);
// True when the standard error stream goes to a terminal (a console on Windows).
bool standardErrorIsTerminal();

} // namespace platform

#endif
