#include "standard_output.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

bool platform::writeStandardOutput(const char* data, size_t size) {
    if (std::fflush(stdout) != 0) {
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
