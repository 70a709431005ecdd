// Binary reads of a file named by an 8-bit path. Opening never blocks (a FIFO would wait
// for a writer) and never hands the descriptor to a child process.
#ifndef MP2M_PLATFORM_FILE_READING_H
#define MP2M_PLATFORM_FILE_READING_H

#include "file_status.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace platform {

// A descriptor open for reading, its status taken from the open file; -1 on failure.
int openForReading(const char* path, FileStatus& status);
// Reads up to size bytes at offset; the count, 0 at the end, -1 on an error.
long long readAt(int fd, void* buffer, size_t size, uint64_t offset);
int closeFile(int fd);
// A binary stream over fd, which it then owns; null on failure (fd stays open).
FILE* streamOf(int fd);
// getc without the stream's lock, for a stream that one thread reads.
int nextCharacter(FILE* stream);

} // namespace platform

#endif
