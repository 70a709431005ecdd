// The host program's exit codes, listed in --help and the manual page.
#ifndef MP2MCONFIG_EXIT_CODES_H
#define MP2MCONFIG_EXIT_CODES_H

enum ExitCode {
    EXIT_OK = 0,
    EXIT_USAGE = 1,
    EXIT_NO_MODULE = 2,
    EXIT_FILE_FAILED = 3,
    EXIT_NO_DIALOG = 4,
    EXIT_CANCELLED = 5,
    // check: warnings but no error; errors (the muxer library refuses the record)
    EXIT_CHECK_WARNINGS = 6,
    EXIT_CHECK_ERRORS = 7,
    // mux: the muxer itself calls the stream it wrote invalid, or reports an under-run
    EXIT_MUXER_INVALID = 8,
};

#endif
