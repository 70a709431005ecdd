#include "standard_output.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

bool platform::writeText(std::FILE* stream, const char* data, size_t size) {
    if (stream != stdout) {
        return std::fwrite(data, 1, size, stream) == size;
    }
    // Only a stream that holds text is flushed: the flush's code lies on a page of the C
    // library that a program printing nothing else through the stream never faults in.
    // glibc keeps a stream's pending output between these two fields of its FILE, as its
    // __fpending reports it.
#if defined(__GLIBC__)
    const bool pending = stdout->_IO_write_ptr > stdout->_IO_write_base;
#else
    const bool pending = true;
#endif
    if (pending && std::fflush(stdout) != 0) {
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
