// Text for a stream. For standard output it is written to the descriptor itself rather
// than through the C library's stream: a program that prints one record is spared the
// stream's set-up at its first use (a status and a terminal query of the descriptor, a
// buffer, and the stream's code faulted in), which costs more than the write itself.
// Whatever the stream already holds goes out first, so that output keeps its order.
#ifndef MP2M_PLATFORM_STANDARD_OUTPUT_H
#define MP2M_PLATFORM_STANDARD_OUTPUT_H

#include <cstddef>
#include <cstdio>

namespace platform {

// False when the stream took less than all of it (closed, full); what it took stays.
bool writeText(std::FILE* stream, const char* data, size_t size);

} // namespace platform

#endif
