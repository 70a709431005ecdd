#include "standard_output.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Only a stream that holds text is flushed: the flush's code lies on a page of the C
// library that a program printing nothing else through the stream never faults in.
// glibc keeps a stream's pending output between these two fields of its FILE, as its
// __fpending reports it.
bool holdsText(std::FILE* stream) {
#if defined(__GLIBC__)
    return stream->_IO_write_ptr > stream->_IO_write_base;
#else
    (void)stream;
    return true;
#endif
}

// The stream's error flag; glibc's unlocked test reads the flag in place.
bool failedBefore(std::FILE* stream) {
#if defined(__GLIBC__)
    return ferror_unlocked(stream) != 0;
#else
    return std::ferror(stream) != 0;
#endif
}

} // namespace

bool platform::writeText(std::FILE* stream, const char* data, size_t size) {
    if (stream != stdout) {
        return std::fwrite(data, 1, size, stream) == size;
    }
    if (holdsText(stdout) && std::fflush(stdout) != 0) {
        return false;
    }
    while (size > 0) {
        const ssize_t written = ::write(STDOUT_FILENO, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool platform::finishStandardOutput() {
    if (holdsText(stdout) && std::fflush(stdout) != 0) {
        return false;
    }
    if (failedBefore(stdout)) {
        errno = 0;
        return false;
    }
    return true;
}

bool platform::holdClosedStandardDescriptors() {
    bool outputClosed = false;
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        // The lowest free number is this one.
        const int held = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (held >= 0 && held != fd) {
            ::close(held);
        }
        outputClosed = outputClosed || fd == STDOUT_FILENO;
    }
    return outputClosed;
}
