// The program's standard output. Every print goes through here: the first write that
// fails is kept with the system's reason, what would be printed after it is dropped, and
// the program ends on it instead of telling success.
#ifndef MP2MCONFIG_PROGRAM_OUTPUT_H
#define MP2MCONFIG_PROGRAM_OUTPUT_H

#include <string>

#if defined(__GNUC__) && !defined(_WIN32)
#define MP2MCONFIG_PRINTF_LIKE __attribute__((format(printf, 1, 2)))
#else
#define MP2MCONFIG_PRINTF_LIKE
#endif

// Through the C library's stream, which gathers short lines into few writes.
void printOut(const char* format, ...) MP2MCONFIG_PRINTF_LIKE;
void putOut(const std::string& text);
// A whole record or document, in one write.
void writeOut(const std::string& text);
// Before a line on standard error, so that both keep their order where they go to one
// place.
void flushOut();

// True once a write failed: a loop over many files stops there.
bool outputLost();

// For a command that opens files and runs programs: a closed standard output is held on
// the null device, and counts as lost from the start.
void holdClosedOutput();

// The code to end with: code itself, or EXIT_FILE_FAILED with the reason on standard
// error when standard output did not take all that was printed.
int finishOutput(int code);

#endif
