#include "config_write_steps.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int createExclusive(const char* path, mode_t mode) {
    return open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
}

int syncDirectoryOf(const char* path) {
    const int fd = open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    const int synced = fsync(fd);
    close(fd);
    return synced;
}

int openForWriting(const char* path) {
    return open(path, O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
}

const ConfigWriteSteps systemSteps = {
    createExclusive, ::write,  ::fchmod,       ::fsync,     ::close,  ::rename,
    syncDirectoryOf, ::unlink, openForWriting, ::ftruncate, ::fchown,
};

const ConfigWriteSteps* activeSteps = &systemSteps;

} // namespace

const ConfigWriteSteps& systemConfigWriteSteps() {
    return systemSteps;
}

const ConfigWriteSteps& configWriteSteps() {
    return *activeSteps;
}

const ConfigWriteSteps* setConfigWriteSteps(const ConfigWriteSteps* steps) {
    const ConfigWriteSteps* previous = activeSteps;
    activeSteps = steps != nullptr ? steps : &systemSteps;
    return previous;
}
