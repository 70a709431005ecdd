// A child process through fork and execve: between the two the child asks to die with
// us (Linux), takes back the default signal mask and its standard descriptors, and keeps
// the dispositions of signals we ignore.
#include "child_process.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

extern char** environ;

namespace platform {
namespace {

constexpr size_t keptOutput = size_t{64} * 1024;
// The longest one turn of the watch loop waits, so also about how late stopRequested, the grace
// and the progress are looked at.
constexpr int tickMs = 200;
constexpr int stopSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int stopSignalCount = sizeof stopSignals / sizeof stopSignals[0];

// One for the whole process, since a handler has nothing else to reach; each run clears it before
// it installs the handlers.
volatile sig_atomic_t stopSignal = 0;

void noteStop(int signal) {
    stopSignal = signal;
}

// Our handlers for the stop signals that were not ignored, without SA_RESTART so that a
// blocking call returns; the old dispositions come back at the end.
struct SignalGuard {
    struct sigaction previous[stopSignalCount];
    bool caught[stopSignalCount] = {};
    SignalGuard() {
        stopSignal = 0;
        struct sigaction action;
        std::memset(&action, 0, sizeof action);
        action.sa_handler = noteStop;
        sigemptyset(&action.sa_mask);
        for (int i = 0; i < stopSignalCount; ++i) {
            sigaction(stopSignals[i], nullptr, &previous[i]);
            // An ignored signal stays ignored, and execve hands that on to the child.
            if (previous[i].sa_handler == SIG_IGN) {
                continue;
            }
            caught[i] = sigaction(stopSignals[i], &action, nullptr) == 0;
        }
    }
    ~SignalGuard() {
        for (int i = 0; i < stopSignalCount; ++i) {
            if (caught[i]) {
                sigaction(stopSignals[i], &previous[i], nullptr);
            }
        }
    }
};

// An input is known by device and inode, so it is recognised by whatever name the child opened it.
// One that is missing or no regular file stays unknown and adds 0 to both sums.
struct InputFile {
    dev_t device = 0;
    ino_t inode = 0;
    uint64_t size = 0;
    uint64_t read = 0; // the furthest position seen
    bool known = false;
};

// The position of each open input, read from /proc/PID/fd and /proc/PID/fdinfo
// (Linux): how far the child has read.
void updatePositions(pid_t pid, std::vector<InputFile>& inputs) {
    const std::string fdDir = "/proc/" + std::to_string(pid) + "/fd";
    DIR* dir = opendir(fdDir.c_str());
    if (!dir) {
        return;
    }
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.') {
            continue;
        }
        struct stat status;
        // Follows the link to the open file itself; it fails when the child has closed the
        // descriptor since the folder was read.
        if (stat((fdDir + "/" + entry->d_name).c_str(), &status) != 0) {
            continue;
        }
        for (InputFile& input : inputs) {
            if (!input.known || input.device != status.st_dev || input.inode != status.st_ino) {
                continue;
            }
            const std::string info = "/proc/" + std::to_string(pid) + "/fdinfo/" + entry->d_name;
            if (FILE* file = std::fopen(info.c_str(), "re")) {
                long long position = 0;
                if (std::fscanf(file, "pos: %lld", &position) == 1 && position > 0) {
                    // Never goes back and never passes the size: for 1000 bytes, position 600
                    // followed by a seek to 200 stays 600, and 1400 counts as 1000.
                    input.read =
                        std::max(input.read, std::min(static_cast<uint64_t>(position), input.size));
                }
                std::fclose(file);
            }
        }
    }
    closedir(dir);
}

void reportProgress(const ChildOptions& options, const std::vector<InputFile>& inputs) {
    if (!options.onProgress) {
        return;
    }
    uint64_t total = 0;
    uint64_t read = 0;
    for (const InputFile& input : inputs) {
        total += input.size;
        read += input.read;
    }
    options.onProgress(read, total);
}

struct Output {
    std::string tail;
    std::string line;
    const ChildOptions* options;

    void take(const char* data, size_t size) {
        tail.append(data, size);
        if (tail.size() > keptOutput) {
            // With 65000 bytes kept and 4096 new ones the tail holds 69096, so the oldest 3560 go
            // and 65536 stay.
            tail.erase(0, tail.size() - keptOutput);
        }
        for (size_t i = 0; i < size; ++i) {
            // ffmpeg ends its progress lines with a carriage return.
            if (data[i] == '\n' || data[i] == '\r') {
                // For "\r\n" this runs twice; the second time the line is empty and is not
                // reported.
                finishLine();
            } else if (line.size() < 4096) {
                // What a line has beyond 4096 bytes is left out of onLine, but the tail still gets
                // it.
                line += data[i];
            }
        }
    }
    void finishLine() {
        if (!line.empty() && options->onLine) {
            options->onLine(line);
        }
        line.clear();
    }
};

// Reads what is there; false at the end of the pipe or when nothing more comes now.
bool drain(int descriptor, Output& output) {
    char buffer[4096];
    // One read only, which waits on an empty pipe: call it after poll has reported something, or
    // with the pipe set to not block.
    const ssize_t got = read(descriptor, buffer, sizeof buffer);
    if (got > 0) {
        output.take(buffer, static_cast<size_t>(got));
        return true;
    }
    return got < 0 && errno == EINTR;
}

// The program as execve needs it: a name with a slash as it is, else the first
// executable file of that name on PATH.
std::string findProgram(const std::string& name, int& error) {
    // Searched in the parent, because building strings is not allowed between fork and execve. A
    // name with a slash is not checked here; execve reports what is wrong with it.
    error = 0;
    if (name.find('/') != std::string::npos) {
        return name;
    }
    const char* pathVariable = std::getenv("PATH");
    const std::string path = pathVariable ? pathVariable : "/usr/bin:/bin";
    error = ENOENT;
    size_t start = 0;
    for (;;) {
        const size_t end = path.find(':', start);
        std::string folder = path.substr(start, end == std::string::npos ? end : end - start);
        // An empty entry, as in "/bin::/usr/bin", means the current directory.
        if (folder.empty()) {
            folder = ".";
        }
        std::string candidate = folder;
        candidate += "/";
        candidate += name;
        struct stat status;
        if (stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
            if (access(candidate.c_str(), X_OK) == 0) {
                error = 0;
                return candidate;
            }
            // The search goes on, as a later folder may hold one that can run; EACCES is reported
            // only if none does.
            error = EACCES;
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return {};
}

long long nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// In the child between fork and execve: async-signal-safe calls only.
[[noreturn]] void becomeChild(const char* program, char* const* argv, int outputEnd, int reportEnd,
                              pid_t parent, const std::vector<int>& kept, const bool* caught) {
#ifdef __linux__
    prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
    // The parent died before the request took hold.
    if (getppid() != parent) {
        _exit(128 + SIGKILL);
    }
    // Must come before the mask is lifted: a stop signal that waited since the fork then ends the
    // child instead of running noteStop in it.
    for (int i = 0; i < stopSignalCount; ++i) {
        if (caught[i]) {
            signal(stopSignals[i], SIG_DFL);
        }
    }
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    const int nothing = open("/dev/null", O_RDONLY);
    // The copies dup2 makes stay open across execve, while the pipe's own descriptors close there.
    if (nothing < 0 || dup2(nothing, STDIN_FILENO) < 0 || dup2(outputEnd, STDOUT_FILENO) < 0 ||
        dup2(outputEnd, STDERR_FILENO) < 0) {
        const int error = errno;
        (void)!write(reportEnd, &error, sizeof error);
        _exit(127);
    }
    for (int descriptor : kept) {
        const int flags = fcntl(descriptor, F_GETFD);
        if (flags >= 0) {
            fcntl(descriptor, F_SETFD, flags & ~FD_CLOEXEC);
        }
    }
    execve(program, argv, environ);
    const int error = errno;
    (void)!write(reportEnd, &error, sizeof error);
    // Not exit, which would run the parent's exit handlers and flush its copied stream buffers a
    // second time.
    _exit(127);
}

} // namespace

// Starts the program, learns through a second pipe whether execve worked, then loops over output,
// stop requests and the child's end until the child is reaped.
ChildRun runChild(const std::vector<std::string>& arguments, const ChildOptions& options) {
    ChildRun run;
    if (arguments.empty()) {
        run.startError = EINVAL;
        return run;
    }
    const std::string program = findProgram(arguments[0], run.startError);
    if (program.empty()) {
        return run;
    }
    std::vector<InputFile> files(options.watchedInputs.size());
    for (size_t i = 0; i < files.size(); ++i) {
        struct stat status;
        if (stat(options.watchedInputs[i].c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
            files[i].device = status.st_dev;
            files[i].inode = status.st_ino;
            files[i].size = static_cast<uint64_t>(status.st_size);
            files[i].known = true;
        }
    }
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) {
        // These point into the caller's strings, which outlive the fork; execve does not change
        // them.
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    int outputPipe[2];
    int reportPipe[2];
    // Close-on-exec keeps both pipes out of the program, and for the report pipe it is the very
    // sign that execve succeeded.
    if (pipe2(outputPipe, O_CLOEXEC) != 0) {
        run.startError = errno;
        return run;
    }
    if (pipe2(reportPipe, O_CLOEXEC) != 0) {
        run.startError = errno;
        close(outputPipe[0]);
        close(outputPipe[1]);
        return run;
    }

    // Lives until the return, so each way out below restores the old handlers.
    SignalGuard guard;
    // No stop signal is handled in the child before it has reset them.
    sigset_t stops;
    sigset_t previousMask;
    sigemptyset(&stops);
    for (int signal : stopSignals) {
        sigaddset(&stops, signal);
    }
    sigprocmask(SIG_BLOCK, &stops, &previousMask);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0) {
        becomeChild(program.c_str(), argv.data(), outputPipe[1], reportPipe[1], parent,
                    options.keptDescriptors, guard.caught);
    }
    // Saved first, as the calls that follow may change errno.
    const int forkError = errno;
    sigprocmask(SIG_SETMASK, &previousMask, nullptr);
    // While we held a write end ourselves, the reads would never see the end of either pipe.
    close(outputPipe[1]);
    close(reportPipe[1]);
    if (pid < 0) {
        close(outputPipe[0]);
        close(reportPipe[0]);
        run.startError = forkError;
        return run;
    }
    // execve closed the report pipe, or the child wrote why it could not run.
    int childError = 0;
    ssize_t got;
    do {
        got = read(reportPipe[0], &childError, sizeof childError);
    } while (got < 0 && errno == EINTR);
    close(reportPipe[0]);
    if (got == static_cast<ssize_t>(sizeof childError)) {
        int status = 0;
        // Reaps the child that could not run, so that no zombie is left.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        close(outputPipe[0]);
        run.startError = childError;
        return run;
    }
    run.started = true;

    Output output{{}, {}, &options};
    reportProgress(options, files);
    // Until the child exits; a descendant that keeps the pipe open does not hold us.
    bool open = true;
    int forwarded = 0;
    long long stopAt = 0;
    bool exited = false;
    int status = 0;
    while (!exited) {
        pollfd watch = {outputPipe[0], POLLIN, 0};
        // Once the pipe has ended this watches nothing and is just the pause between ticks. A
        // caught signal cuts it short.
        const int ready = poll(&watch, open ? 1 : 0, tickMs);
        int asked = stopSignal;
        if (asked == 0 && !run.stopped && options.stopRequested && options.stopRequested()) {
            run.stopped = true;
        }
        if (asked == 0 && run.stopped) {
            asked = SIGTERM;
        }
        // Each signal is passed on once, a different later one too, but the grace runs from the
        // first: SIGINT at 0 ms and SIGTERM at 3000 ms still mean SIGKILL at about 5000 ms by
        // default.
        if (asked != 0 && asked != forwarded) {
            kill(pid, asked);
            if (forwarded == 0) {
                stopAt = nowMs();
            }
            forwarded = asked;
        }
        if (forwarded != 0 && !run.killed && nowMs() - stopAt >= options.graceMs) {
            kill(pid, SIGKILL);
            run.killed = true;
        }
        if (open && ready > 0) {
            open = drain(outputPipe[0], output);
        }
        const pid_t waited = waitpid(pid, &status, WNOHANG);
        // An error other than EINTR ends the watch too, as there is then no child left to wait
        // for.
        exited = waited == pid || (waited < 0 && errno != EINTR);
        if (!exited && options.onProgress) {
            updatePositions(pid, files);
            reportProgress(options, files);
        }
    }
    if (open) {
        // Collects what was written just before the exit. A descendant may still hold the write
        // end, and a blocking read would wait for it.
        fcntl(outputPipe[0], F_SETFL, O_NONBLOCK);
        while (drain(outputPipe[0], output)) {
        }
    }
    // Reports a last line that came without a line end.
    output.finishLine();
    close(outputPipe[0]);
    run.output = output.tail;
    run.stopSignal = stopSignal;
    // Stays false when only stopRequested stopped the child, since that path sends SIGTERM without
    // setting stopSignal.
    run.interrupted = stopSignal != 0;
    if (WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        // A child ended by SIGTERM (15) gives 143, one killed after the grace (9) gives 137.
        run.exitCode = 128 + WTERMSIG(status);
    }
    return run;
}

} // namespace platform
