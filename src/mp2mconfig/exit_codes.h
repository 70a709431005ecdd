// The host program's exit codes: one table, listed by --help and the manual page.
#ifndef MP2MCONFIG_EXIT_CODES_H
#define MP2MCONFIG_EXIT_CODES_H

#include <vector>

enum ExitCode {
    EXIT_OK = 0,
    EXIT_USAGE = 1,
    EXIT_NO_MODULE = 2,
    EXIT_FILE_FAILED = 3,
    EXIT_NO_DIALOG = 4,
    EXIT_CANCELLED = 5,
    // check: warnings but no error; args and mux: the settings are refused
    EXIT_CHECK_WARNINGS = 6,
    EXIT_REFUSED = 6,
    // check: errors (the muxer library refuses the record); mux: not the type asked for
    EXIT_CHECK_ERRORS = 7,
    EXIT_NOT_ASKED_TYPE = 7,
    // mux: the muxer itself calls the stream it wrote invalid, or reports an under-run
    EXIT_MUXER_INVALID = 8,
    EXIT_NOT_INSTALLED = 127,
    EXIT_INTERRUPTED = 130,
};

struct ExitCodeSpec {
    int code;
    const char* meaning;
};

// In increasing order of code.
const std::vector<ExitCodeSpec>& exitCodeTable();

#endif
