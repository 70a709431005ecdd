/*
 * Holds the exit codes with their meanings in one table, built on the first call and shared by
 * reference with every later caller.
 */
#include "exit_codes.h"

// Codes 6 and 7 each have two names in the enum but one row here, so that row's text must cover
// both uses: EXIT_REFUSED, for instance, is explained under EXIT_CHECK_WARNINGS. A new row goes
// where its number keeps the codes increasing.
const std::vector<ExitCodeSpec>& exitCodeTable() {
    static const std::vector<ExitCodeSpec> table = {
        {EXIT_OK, "success; for check, nothing to report"},
        {EXIT_USAGE, "bad arguments"},
        {EXIT_NO_MODULE, "the module (or, for probe, the stream-info library) is not usable"},
        {EXIT_FILE_FAILED, "a file could not be loaded or saved, or standard output could not be "
                           "written (whatever else the call found); for probe, no MPEG stream "
                           "was recognised"},
        {EXIT_NO_DIALOG, "the dialog could not be shown"},
        {EXIT_CANCELLED, "the dialog was cancelled"},
        {EXIT_CHECK_WARNINGS, "check: warnings, but no error; args and mux: the settings are "
                              "refused, or no muxer makes their type"},
        {EXIT_CHECK_ERRORS, "check: errors, the muxer library refuses the record; mux: the "
                            "stream is not the type asked for or breaks its rules, and OUT is "
                            "left as it was; conform: a stream breaks its type's rules"},
        {EXIT_MUXER_INVALID,
         "mux: the muxer calls the stream it wrote invalid, or a buffer under-run"},
        {EXIT_NOT_INSTALLED, "args and mux: the muxer is not installed"},
        {EXIT_INTERRUPTED, "mux: interrupted"},
    };
    return table;
}
