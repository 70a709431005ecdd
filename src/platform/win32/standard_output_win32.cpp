#include "standard_output.h"

#include <cerrno>
#include <cstdio>

// Through the stream: it keeps the console's and the text mode's translation of the
// program's other output.
bool platform::writeText(std::FILE* stream, const char* data, size_t size) {
    return std::fwrite(data, 1, size, stream) == size;
}

bool platform::finishStandardOutput() {
    if (std::fflush(stdout) != 0) {
        return false;
    }
    if (std::ferror(stdout) != 0) {
        errno = 0;
        return false;
    }
    return true;
}

// A closed standard stream takes no number that a file could get here: the stream itself
// fails its writes.
bool platform::holdClosedStandardDescriptors() {
    return false;
}
