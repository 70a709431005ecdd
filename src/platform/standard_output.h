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

// False when the stream took less than all of it (closed, full); what it took stays, and
// errno tells why.
bool writeText(std::FILE* stream, const char* data, size_t size);

// Writes out what the stream of standard output still holds. False when that, or an
// earlier write through the stream, failed: errno tells why, or is 0 when the failure
// came earlier and its reason is gone.
bool finishStandardOutput();

// Opens the null device on each of the three standard descriptors that is closed, so that
// no file the program opens later takes its number (a muxer's scratch folder, a child's
// output). True when standard output was one of them: nothing printed reaches anyone.
bool holdClosedStandardDescriptors();

} // namespace platform

#endif
