#include "standard_output.h"

#include <cstdio>

// Through the stream: it keeps the console's and the text mode's translation of the
// program's other output.
bool platform::writeText(std::FILE* stream, const char* data, size_t size) {
    return std::fwrite(data, 1, size, stream) == size;
}
