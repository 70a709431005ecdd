#include "muxer_process.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr size_t keptOutput = size_t{64} * 1024;
constexpr int tickMs = 200;

volatile sig_atomic_t stopSignal = 0;

void noteStop(int signal) {
    stopSignal = signal;
}

struct InputFile {
    dev_t device = 0;
    ino_t inode = 0;
    long long size = 0;
    long long read = 0; // the furthest position seen
    bool known = false;
};

// The position of each open input, read from /proc/PID/fd and /proc/PID/fdinfo
// (Linux): how far the muxer has read.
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
        if (stat((fdDir + "/" + entry->d_name).c_str(), &status) != 0) {
            continue;
        }
        for (InputFile& input : inputs) {
            if (!input.known || input.device != status.st_dev || input.inode != status.st_ino) {
                continue;
            }
            const std::string info = "/proc/" + std::to_string(pid) + "/fdinfo/" + entry->d_name;
            if (FILE* file = std::fopen(info.c_str(), "r")) {
                long long position = 0;
                if (std::fscanf(file, "pos: %lld", &position) == 1) {
                    input.read = std::max(input.read, std::min(position, input.size));
                }
                std::fclose(file);
            }
        }
    }
    closedir(dir);
}

void showProgress(const char* program, const std::vector<InputFile>& inputs, bool done) {
    long long total = 0;
    long long read = 0;
    for (const InputFile& input : inputs) {
        total += input.size;
        read += done ? input.size : input.read;
    }
    const int percent = total > 0 ? static_cast<int>(read * 100 / total) : (done ? 100 : 0);
    std::fprintf(stderr, "\r%s: %3d%% of the input read", program, percent);
    if (done) {
        std::fputc('\n', stderr);
    }
    std::fflush(stderr);
}

void keep(std::string& output, const char* data, size_t size) {
    output.append(data, size);
    if (output.size() > keptOutput) {
        output.erase(0, output.size() - keptOutput);
    }
}

// Reads what is there; false at the end of the pipe or when nothing more comes now.
bool drain(int descriptor, std::string& output) {
    char buffer[4096];
    const ssize_t got = read(descriptor, buffer, sizeof buffer);
    if (got > 0) {
        keep(output, buffer, static_cast<size_t>(got));
        return true;
    }
    return got < 0 && errno == EINTR;
}

struct SignalGuard {
    struct sigaction previous[3];
    const int signals[3] = {SIGINT, SIGTERM, SIGHUP};
    SignalGuard() {
        stopSignal = 0;
        struct sigaction action;
        std::memset(&action, 0, sizeof action);
        action.sa_handler = noteStop;
        sigemptyset(&action.sa_mask);
        for (int i = 0; i < 3; ++i) {
            sigaction(signals[i], &action, &previous[i]);
        }
    }
    ~SignalGuard() {
        for (int i = 0; i < 3; ++i) {
            sigaction(signals[i], &previous[i], nullptr);
        }
    }
};

} // namespace

MuxerRun runMuxer(const std::vector<std::string>& arguments, const std::vector<std::string>& inputs,
                  bool progress) {
    MuxerRun run;
    std::vector<InputFile> files(inputs.size());
    for (size_t i = 0; i < inputs.size(); ++i) {
        struct stat status;
        if (stat(inputs[i].c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
            files[i].device = status.st_dev;
            files[i].inode = status.st_ino;
            files[i].size = status.st_size;
            files[i].known = true;
        }
    }

    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        run.startError = errno;
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);

    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);

    SignalGuard guard;
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        run.startError = spawned;
        return run;
    }
    run.started = true;

    const char* program = arguments[0].c_str();
    if (progress) {
        showProgress(program, files, false);
    }
    // Until the muxer exits; a descendant that keeps the pipe open does not hold us.
    bool open = true;
    bool killed = false;
    bool exited = false;
    int status = 0;
    while (!exited) {
        pollfd watch = {pipeEnds[0], POLLIN, 0};
        const int ready = poll(&watch, open ? 1 : 0, tickMs);
        if (stopSignal != 0 && !killed) {
            kill(pid, SIGTERM);
            killed = true;
        }
        if (open && ready > 0) {
            open = drain(pipeEnds[0], run.output);
        }
        const pid_t waited = waitpid(pid, &status, WNOHANG);
        exited = waited == pid || (waited < 0 && errno != EINTR);
        if (progress && !exited) {
            updatePositions(pid, files);
            showProgress(program, files, false);
        }
    }
    if (open) {
        fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
        while (drain(pipeEnds[0], run.output)) {
        }
    }
    close(pipeEnds[0]);

    run.interrupted = stopSignal != 0;
    if (WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        run.exitCode = 128 + WTERMSIG(status);
    }
    if (progress) {
        if (run.exitCode == 0 && !run.interrupted) {
            showProgress(program, files, true);
        } else {
            std::fputc('\n', stderr);
        }
    }
    return run;
}
