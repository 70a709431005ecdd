// Runs a muxer as a child process, without a shell, and watches it.
#ifndef MP2MCONFIG_MUXER_PROCESS_H
#define MP2MCONFIG_MUXER_PROCESS_H

#include <string>
#include <vector>

struct MuxerRun {
    bool started = false;
    int startError = 0;       // errno of a start that failed (ENOENT: not installed)
    int exitCode = 0;         // the muxer's exit code, or 128 + signal
    bool interrupted = false; // we were asked to stop (SIGINT, SIGTERM, SIGHUP)
    std::string output;       // what the muxer wrote to stdout and stderr, its tail
};

// Runs arguments[0] found on PATH with the arguments as they are. With progress,
// shows on stderr the share of the inputs that the muxer has read so far.
MuxerRun runMuxer(const std::vector<std::string>& arguments, const std::vector<std::string>& inputs,
                  bool progress);

#endif
