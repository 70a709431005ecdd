// The system side of an atomic save: a temporary file beside the target, written, given
// the old file's attributes, flushed, then swapped in whole.
#ifndef MP2M_PLATFORM_SAVE_STEPS_H
#define MP2M_PLATFORM_SAVE_STEPS_H

#include "file_status.h"

#include <cstddef>
#include <sys/types.h>

namespace platform {

// Creates path exclusively for writing with mode (before the umask), never through a
// link; the descriptor, or -1 with errno set (EEXIST when the name is taken).
int createExclusive(const char* path, mode_t mode);
ssize_t writeFile(int fd, const void* data, size_t size);
// Gives the new file the permission bits of the one it replaces.
int setFileMode(int fd, mode_t mode);
// Hands the new file to the old one's owner where the caller may; failure is no error.
void keepOwner(int fd, const FileStatus& old);
int syncFile(int fd);
int closeWritten(int fd);
// Puts from in the place of to in one step, whether or not to exists.
int replaceFile(const char* from, const char* to);
// Makes the replacement durable where the system syncs folders; 0 where it has no such step.
int syncDirectory(const char* path);
int removeFile(const char* path);
// A number that differs between processes, for temporary names.
unsigned processNumber();

} // namespace platform

#endif
