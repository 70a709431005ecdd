// Runs a piece of a test in a forked child under a watchdog, so that a hang or a crash
// fails that one case with a clear message instead of stalling or killing the suite.
#ifndef MP2M_HARDENING_BOUNDED_CHILD_H
#define MP2M_HARDENING_BOUNDED_CHILD_H

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace hardening {

// Generous against a loaded machine and the sanitizers' slowdown; every case here is
// expected to finish well within a second.
#ifdef MP2M_SANITIZED_BUILD
constexpr unsigned watchdogSeconds = 10;
#else
constexpr unsigned watchdogSeconds = 2;
#endif

// Exit code by which a child says it could not set itself up (for example drop privileges).
constexpr int childSetupFailed = 77;

struct ChildOutcome {
    bool exited = false;
    int exitCode = -1;
    int signal = 0;     // the signal that ended the child, if any
    std::string output; // what the child wrote to its report pipe

    bool hung() const { return signal == SIGALRM; }
    std::string describe() const {
        if (exited) {
            return "exit " + std::to_string(exitCode);
        }
        return hung() ? "hung past the watchdog" : "killed by signal " + std::to_string(signal);
    }
};

// The body gets a descriptor to write its report to and returns the child's exit code.
inline ChildOutcome runBounded(const std::function<int(int reportFd)>& body,
                               unsigned seconds = watchdogSeconds) {
    ChildOutcome outcome;
    int report[2];
    if (pipe(report) != 0) {
        return outcome;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        alarm(seconds);
        const int code = body(report[1]);
        close(report[1]);
        _exit(code);
    }
    close(report[1]);
    char buffer[4096];
    for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            break;
        }
        outcome.output.append(buffer, static_cast<size_t>(n));
    }
    close(report[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) {
        return outcome;
    }
    outcome.exited = WIFEXITED(status);
    outcome.exitCode = outcome.exited ? WEXITSTATUS(status) : -1;
    outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return outcome;
}

inline void writeReport(int fd, const void* data, size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, bytes, size);
        if (n <= 0) {
            return;
        }
        bytes += n;
        size -= static_cast<size_t>(n);
    }
}

} // namespace hardening

#endif
