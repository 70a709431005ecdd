// A tiny host that saves settings through the loaded module while the system calls of
// the save can be made to fail. The program's own definitions of the calls come first in
// the process's symbol lookup, so the module's calls land here and are passed on.
//
//   save_fault_host MODULE PATH MPLEX STEP N   fail the N-th STEP call of one save
//   save_fault_host MODULE PATH loop           save two records in turn until killed
//   save_fault_host MODULE PATH load STEP N    load instead of save, with the same faults
//
// STEP: create, write, chmod, fsync, close, rename, eintr (the N-th write is interrupted),
// short (every write takes at most a few bytes), read (reading the old file fails with EIO
// after N bytes), none. Prints "result R hit H".
#include <mp2m/mp2m_module.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Injection {
    bool armed = false;
    const char* step = "none";
    long failAt = 0;
    long calls = 0;
    bool hit = false;
};
Injection injection;

// True when this call of the step is the one to fail; errno is then set.
bool failsNow(const char* step, int error) {
    if (!injection.armed || std::strcmp(injection.step, step) != 0) {
        return false;
    }
    if (++injection.calls != injection.failAt) {
        return false;
    }
    injection.hit = true;
    errno = error;
    return true;
}

template <typename Fn> Fn next(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

int openWith(const char* path, int flags, va_list args) {
    using OpenFn = int (*)(const char*, int, ...);
    static const OpenFn realOpen = next<OpenFn>("open");
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        mode = static_cast<mode_t>(va_arg(args, int));
    }
    if ((flags & O_CREAT) != 0 && failsNow("create", EACCES)) {
        return -1;
    }
    return realOpen(path, flags, mode);
}

// A stream over the descriptor whose reads fail once failAt bytes have been delivered.
struct FailingRead {
    int fd;
    long delivered;
};

ssize_t readUntilFailure(void* cookie, char* buffer, size_t size) {
    auto* state = static_cast<FailingRead*>(cookie);
    const long left = injection.failAt - state->delivered;
    if (left <= 0) {
        injection.hit = true;
        errno = EIO;
        return -1;
    }
    const ssize_t n = read(state->fd, buffer, size < static_cast<size_t>(left) ? size : left);
    if (n > 0) {
        state->delivered += n;
    }
    return n;
}

int closeFailingRead(void* cookie) {
    auto* state = static_cast<FailingRead*>(cookie);
    const int closed = ::close(state->fd);
    delete state;
    return closed;
}

} // namespace

#define INTERPOSED extern "C" __attribute__((visibility("default")))

INTERPOSED int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const int fd = openWith(path, flags, args);
    va_end(args);
    return fd;
}

INTERPOSED int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const int fd = openWith(path, flags, args);
    va_end(args);
    return fd;
}

INTERPOSED FILE* fdopen(int fd, const char* mode) {
    static const auto realFdopen = next<FILE* (*)(int, const char*)>("fdopen");
    if (!injection.armed || std::strcmp(injection.step, "read") != 0) {
        return realFdopen(fd, mode);
    }
    const cookie_io_functions_t functions = {readUntilFailure, nullptr, nullptr, closeFailingRead};
    return fopencookie(new FailingRead{fd, 0}, mode, functions);
}

INTERPOSED ssize_t write(int fd, const void* data, size_t size) {
    static const auto realWrite = next<ssize_t (*)(int, const void*, size_t)>("write");
    if (failsNow("write", ENOSPC) || failsNow("eintr", EINTR)) {
        return -1;
    }
    if (injection.armed && std::strcmp(injection.step, "short") == 0 && size > 3) {
        injection.hit = true;
        size = 3;
    }
    return realWrite(fd, data, size);
}

INTERPOSED int fchmod(int fd, mode_t mode) {
    static const auto realFchmod = next<int (*)(int, mode_t)>("fchmod");
    return failsNow("chmod", EPERM) ? -1 : realFchmod(fd, mode);
}

INTERPOSED int fsync(int fd) {
    static const auto realFsync = next<int (*)(int)>("fsync");
    return failsNow("fsync", EIO) ? -1 : realFsync(fd);
}

INTERPOSED int close(int fd) {
    static const auto realClose = next<int (*)(int)>("close");
    const int closed = realClose(fd); // the descriptor is gone even when close reports EIO
    return failsNow("close", EIO) ? -1 : closed;
}

INTERPOSED int rename(const char* from, const char* to) {
    static const auto realRename = next<int (*)(const char*, const char*)>("rename");
    return failsNow("rename", EXDEV) ? -1 : realRename(from, to);
}

int main(int argc, char** argv) {
    if (argc < 4) {
        return 2;
    }
    void* module = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    const auto getApi =
        module ? reinterpret_cast<MP2MConfigGetAPIExtFn>(dlsym(module, "MP2MConfigGetAPIExt"))
               : nullptr;
    const auto save = getApi ? reinterpret_cast<MP2MConfigSaveFn>(getApi(MP2M_API_SAVE)) : nullptr;
    if (!save) {
        std::fprintf(stderr, "cannot use module %s\n", argv[1]);
        return 2;
    }
    MuxerSettings settings;
    std::memset(&settings, 0, sizeof settings);

    if (std::strcmp(argv[3], "loop") == 0) {
        std::printf("ready\n");
        std::fflush(stdout);
        for (long i = 0;; ++i) {
            settings.mplex_type = i % 2 == 0 ? MPLEX_DVD : MPLEX_SVCD;
            save(&settings, argv[2]);
        }
    }
    if (argc != 6) {
        return 2;
    }
    if (std::strcmp(argv[3], "load") == 0) {
        const auto load = reinterpret_cast<MP2MConfigLoadFn>(getApi(MP2M_API_LOAD));
        injection.step = argv[4];
        injection.failAt = std::atol(argv[5]);
        injection.armed = true;
        const int32_t result = load(&settings, argv[2]);
        injection.armed = false;
        std::printf("result %d hit %d type %d\n", result, injection.hit ? 1 : 0,
                    settings.mplex_type);
        return 0;
    }
    settings.mplex_type = std::atoi(argv[3]);
    injection.step = argv[4];
    injection.failAt = std::atol(argv[5]);
    injection.armed = true;
    const int32_t result = save(&settings, argv[2]);
    injection.armed = false;
    std::printf("result %d hit %d\n", result, injection.hit ? 1 : 0);
    return 0;
}
