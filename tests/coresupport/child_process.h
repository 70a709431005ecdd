// Programs and pieces of a test run in child processes, POSIX only: a program run as a
// user runs it, its output captured; and a function run in a forked child under a
// watchdog, so that a hang or a crash fails one case instead of stalling the suite.
#ifndef MP2M_TEST_CHILD_PROCESS_H
#define MP2M_TEST_CHILD_PROCESS_H

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace testsupport {

// Where a child's standard output goes (the terminal aside).
enum class OutputSink {
    Captured,   // a pipe, read into out
    Full,       // /dev/full: every write fails with ENOSPC
    Closed,     // descriptor 1 closed: EBADF
    ReaderGone, // a pipe whose reading end is closed before the start: EPIPE or SIGPIPE
    FirstLine,  // a pipe read up to the first line break, then closed, as by head -1
};

// How the child starts out on SIGPIPE: as we have it, at its default (the end of the
// process), or ignored, as some shells and services start their programs.
enum class PipeSignal { Inherited, Default, Ignored };

struct ProgramCall {
    std::vector<std::string> arguments; // the program first
    bool searchPath = false;            // look the program up in PATH
    // Variables the child does not inherit, by name; then NAME=value entries, each
    // replacing what it names.
    std::vector<std::string> dropEnvironment;
    std::vector<std::string> extraEnvironment;
    std::string directory;  // the child's working directory, or ours
    bool terminal = false;  // stdout and stderr on one pseudo-terminal, read into out
    int timeoutSeconds = 0; // killed past this; 0: no limit
    OutputSink output = OutputSink::Captured;
    PipeSignal pipeSignal = PipeSignal::Inherited;
};

struct ProgramRun {
    bool started = false;
    bool finished = false; // false when killed at the time limit
    int exitCode = -1;     // 128 + the signal when a signal ended it
    int signal = 0;
    std::string out;
    std::string err;
};

namespace detail {

inline std::vector<std::string> childEnvironment(const ProgramCall& call) {
    std::vector<std::string> dropped;
    for (const std::string& name : call.dropEnvironment) {
        dropped.push_back(name + "=");
    }
    for (const std::string& entry : call.extraEnvironment) {
        dropped.push_back(entry.substr(0, entry.find('=') + 1));
    }
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        bool keep = true;
        for (const std::string& name : dropped) {
            keep = keep && text.rfind(name, 0) != 0;
        }
        if (keep) {
            environment.push_back(text);
        }
    }
    environment.insert(environment.end(), call.extraEnvironment.begin(),
                       call.extraEnvironment.end());
    return environment;
}

inline std::vector<char*> pointers(std::vector<std::string>& words) {
    std::vector<char*> list;
    list.reserve(words.size() + 1);
    for (std::string& word : words) {
        list.push_back(word.data());
    }
    list.push_back(nullptr);
    return list;
}

// Reads the descriptors to their ends (EIO ends a pseudo-terminal) or the deadline;
// false when the deadline came first.
// The descriptor firstLine names is closed once its text holds a line break, and
// firstLine becomes -1.
inline bool drain(std::vector<int> fds, std::vector<std::string*> into,
                  std::chrono::steady_clock::time_point deadline, bool limited,
                  int* firstLine = nullptr) {
    char buffer[4096];
    while (!fds.empty()) {
        std::vector<pollfd> watched;
        for (int fd : fds) {
            watched.push_back({fd, POLLIN, 0});
        }
        int wait = -1;
        if (limited) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                return false;
            }
            wait = static_cast<int>(left.count());
        }
        const int ready = poll(watched.data(), watched.size(), wait);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready == 0) {
            return false;
        }
        for (size_t i = watched.size(); i-- > 0;) {
            if (watched[i].revents == 0) {
                continue;
            }
            const ssize_t got = read(fds[i], buffer, sizeof buffer);
            if (got > 0) {
                into[i]->append(buffer, static_cast<size_t>(got));
            }
            if (got > 0 && firstLine != nullptr && fds[i] == *firstLine &&
                into[i]->find('\n') != std::string::npos) {
                close(fds[i]);
                *firstLine = -1;
                fds.erase(fds.begin() + static_cast<std::ptrdiff_t>(i));
                into.erase(into.begin() + static_cast<std::ptrdiff_t>(i));
            } else if (got == 0 || (got < 0 && errno != EINTR)) {
                fds.erase(fds.begin() + static_cast<std::ptrdiff_t>(i));
                into.erase(into.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
    return true;
}

inline void reap(pid_t pid, ProgramRun& run) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return;
        }
    }
    if (WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        run.signal = WTERMSIG(status);
        run.exitCode = 128 + run.signal;
    }
}

} // namespace detail

// Runs the program with stdin on /dev/null and waits for it. A program that cannot be
// started gives started == false.
inline ProgramRun runProgram(const ProgramCall& call) {
    ProgramRun run;
    if (call.arguments.empty()) {
        return run;
    }
    std::vector<std::string> words = call.arguments;
    std::vector<char*> argv = detail::pointers(words);
    std::vector<std::string> environment = detail::childEnvironment(call);
    std::vector<char*> envp = detail::pointers(environment);
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(call.timeoutSeconds);
    const bool limited = call.timeoutSeconds > 0;

    pid_t pid = -1;
    std::vector<int> fds;
    if (call.terminal) {
        int master = -1;
        pid = forkpty(&master, nullptr, nullptr, nullptr);
        if (pid == 0) {
            if (!call.directory.empty() && chdir(call.directory.c_str()) != 0) {
                _exit(126);
            }
            if (call.searchPath) {
                environ = envp.data();
                execvp(argv[0], argv.data());
            } else {
                execve(argv[0], argv.data(), envp.data());
            }
            _exit(127);
        }
        if (pid < 0) {
            return run;
        }
        fds = {master};
    } else {
        // Standard output goes to a pipe that is read, one whose reader is gone before the
        // start, or nowhere pipe-like at all.
        const bool outputPipe =
            call.output != OutputSink::Full && call.output != OutputSink::Closed;
        int outPipe[2] = {-1, -1};
        int errPipe[2];
        if (outputPipe && pipe(outPipe) != 0) {
            return run;
        }
        if (pipe(errPipe) != 0) {
            if (outputPipe) {
                close(outPipe[0]);
                close(outPipe[1]);
            }
            return run;
        }
        if (call.output == OutputSink::ReaderGone) {
            close(outPipe[0]);
            outPipe[0] = -1;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        if (call.output == OutputSink::Full) {
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
        } else if (call.output == OutputSink::Closed) {
            posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
        } else {
            posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
        }
        posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
        if (outPipe[0] >= 0) {
            posix_spawn_file_actions_addclose(&actions, outPipe[0]);
        }
        posix_spawn_file_actions_addclose(&actions, errPipe[0]);
        if (!call.directory.empty()) {
            posix_spawn_file_actions_addchdir_np(&actions, call.directory.c_str());
        }
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        struct sigaction ours {};
        const bool ignoring = call.pipeSignal == PipeSignal::Ignored;
        if (call.pipeSignal == PipeSignal::Default) {
            sigset_t pipeSignal;
            sigemptyset(&pipeSignal);
            sigaddset(&pipeSignal, SIGPIPE);
            posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
            posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
        } else if (ignoring) {
            // An ignored signal stays ignored across the start of a program.
            struct sigaction ignore;
            std::memset(&ignore, 0, sizeof ignore);
            ignore.sa_handler = SIG_IGN;
            sigaction(SIGPIPE, &ignore, &ours);
        }
        const int spawned =
            call.searchPath
                ? posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), envp.data())
                : posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
        if (ignoring) {
            sigaction(SIGPIPE, &ours, nullptr);
        }
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        if (outputPipe) {
            close(outPipe[1]);
        }
        close(errPipe[1]);
        if (spawned != 0) {
            if (outPipe[0] >= 0) {
                close(outPipe[0]);
            }
            close(errPipe[0]);
            return run;
        }
        if (outPipe[0] >= 0) {
            fds = {outPipe[0], errPipe[0]};
        } else {
            fds = {errPipe[0]};
        }
    }
    run.started = true;
    std::vector<std::string*> into = {&run.out};
    if (fds.size() == 2) {
        into.push_back(&run.err);
    } else if (!call.terminal) {
        into = {&run.err};
    }
    const bool firstLine = !call.terminal && call.output == OutputSink::FirstLine;
    int reader = firstLine ? fds[0] : -1;
    run.finished = detail::drain(fds, into, deadline, limited, firstLine ? &reader : nullptr);
    if (!run.finished) {
        kill(pid, SIGKILL);
    }
    for (int fd : fds) {
        // Unless the first-line reader closed its end already.
        if (!(firstLine && reader < 0 && fd == fds[0])) {
            close(fd);
        }
    }
    detail::reap(pid, run);
    return run;
}

// Generous against a loaded machine and the sanitizers' slowdown; every bounded case is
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

// Runs the body in a forked child whose alarm ends it after the given seconds. The body
// gets a descriptor to write its report to and returns the child's exit code.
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

} // namespace testsupport

#endif
