// The system calls by which a config file is replaced, behind a seam so that a test can
// make any one of them fail.
#ifndef MP2M_CONFIG_WRITE_STEPS_H
#define MP2M_CONFIG_WRITE_STEPS_H

#include <cstddef>
#include <cstdint>
#include <sys/types.h>

struct ConfigWriteSteps {
    // Creates the temporary file exclusively with the given mode (before the umask).
    int (*create)(const char* path, mode_t mode);
    ssize_t (*write)(int fd, const void* data, size_t size);
    // Gives the new file the permission bits of the one it replaces.
    int (*setMode)(int fd, mode_t mode);
    int (*syncFile)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
    // Makes the rename durable; called after it, so its failure no longer matters.
    int (*syncDirectory)(const char* path);
    int (*remove)(const char* path);
    // Opens the existing file for writing in place, where its folder refuses a new file or
    // the rename; never creates it or follows a symbolic link.
    int (*openInPlace)(const char* path);
    // Cuts the file written in place to the new content's length.
    int (*truncate)(int fd, int64_t length);
    // Hands the new file to an owner and group (-1 keeps one); 0 where the system keeps
    // owners by other means.
    int (*setOwner)(int fd, int64_t owner, int64_t group);
};

// The steps in use: the system's own unless a test has put others in place.
const ConfigWriteSteps& configWriteSteps();
// Puts steps in place (null restores the system's own) and returns the previous ones.
const ConfigWriteSteps* setConfigWriteSteps(const ConfigWriteSteps* steps);
const ConfigWriteSteps& systemConfigWriteSteps();

#endif
