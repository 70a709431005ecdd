// A per-process scratch directory for fuzzers whose code under test reads files.
#ifndef MP2M_FUZZ_SCRATCH_H
#define MP2M_FUZZ_SCRATCH_H

#include <cstddef>
#include <cstdint>
#include <string>

// Path of a file in the scratch directory (made on first use, removed at exit).
std::string scratchPath(const char* name);
// Replaces the file's contents with the bytes; aborts when it cannot.
void writeScratch(const std::string& path, const uint8_t* data, size_t size);
std::string readScratch(const std::string& path);

#endif
