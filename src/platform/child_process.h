// Runs another program as a child process, without a shell, its output collected, and
// stops it with us: a stop signal is passed on, a child that does not end within the
// grace is killed, and the child never outlives this process.
#ifndef MP2M_PLATFORM_CHILD_PROCESS_H
#define MP2M_PLATFORM_CHILD_PROCESS_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct ChildOptions {
    // Files the child reads: onProgress hears how far it has read them (where the system
    // tells another process's file positions).
    std::vector<std::string> watchedInputs;
    std::function<void(uint64_t read, uint64_t total)> onProgress;
    // Each line the child writes to its standard output or error, as it comes.
    std::function<void(const std::string& line)> onLine;
    // Asked on each tick of the watch: true stops the child as a stop signal would (a
    // window's Cancel); the run then counts as stopped, not as interrupted.
    std::function<bool()> stopRequested;
    // How long a child has to end after a stop request before it is killed.
    int graceMs = 5000;
    // Open descriptors the child keeps under the same numbers (POSIX), e.g. the folder
    // it writes into.
    std::vector<int> keptDescriptors;
};

struct ChildRun {
    bool started = false;
    int startError = 0;       // errno of a start that failed (ENOENT: no such program)
    int exitCode = 0;         // the child's exit code, or 128 + its signal
    bool interrupted = false; // this process was asked to stop while the child ran
    bool stopped = false;     // stopRequested asked the child to stop
    int stopSignal = 0;       // which signal asked (POSIX), else 0
    bool killed = false;      // the child did not end within the grace and was killed
    std::string output;       // the tail of what it wrote to stdout and stderr
};

// Runs arguments[0], found on PATH, with the arguments as they are; the standard input
// is empty. Stop requests (SIGINT, SIGTERM, SIGHUP; Ctrl-C and closing the console on
// Windows) that this process ignored when it started stay ignored, for the child too.
ChildRun runChild(const std::vector<std::string>& arguments, const ChildOptions& options = {});

} // namespace platform

#endif
