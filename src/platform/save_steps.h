// The system side of an atomic save: a temporary file beside the target, written, given
// the old file's attributes, flushed, then swapped in whole.
#ifndef MP2M_PLATFORM_SAVE_STEPS_H
#define MP2M_PLATFORM_SAVE_STEPS_H

#include "file_status.h"

#include <cstddef>
#include <cstdint>
#include <sys/types.h>

namespace platform {

// Creates path exclusively for writing with mode (before the umask), never through a
// link; the descriptor, or -1 with errno set (EEXIST when the name is taken).
int createExclusive(const char* path, mode_t mode);
ssize_t writeFile(int fd, const void* data, size_t size);
// Gives the new file the permission bits of the one it replaces.
int setFileMode(int fd, mode_t mode);
// Hands the file to owner and group (-1 keeps one); 0, or -1 with errno set. Where the
// replacement keeps the old file's owner by itself, this does nothing and answers 0.
int setOwner(int fd, int64_t owner, int64_t group);
// Opens an existing file for writing over it in place: never creates it, never through
// a link, never blocking; -1 with errno set on failure.
int openInPlace(const char* path);
// Cuts or extends the file to length bytes.
int truncateFile(int fd, int64_t length);
int syncFile(int fd);
int closeWritten(int fd);
// Puts from in the place of to in one step, whether or not to exists.
int replaceFile(const char* from, const char* to);
// Makes the replacement durable where the system syncs folders; 0 where it has no such step.
int syncDirectory(const char* path);
int removeFile(const char* path);

} // namespace platform

#endif
