#include "mux_job.h"

#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int tickMs = 100;
// How long a muxer has to end after SIGTERM before it is killed.
constexpr int graceMs = 3000;

struct InputFile {
    dev_t device = 0;
    ino_t inode = 0;
    long long size = 0;
    long long read = 0; // the furthest position seen
};

// How far the muxer has read each input, from /proc/PID/fdinfo (Linux).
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
            if (input.device != status.st_dev || input.inode != status.st_ino) {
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

double shareRead(const std::vector<InputFile>& inputs) {
    long long total = 0;
    long long read = 0;
    for (const InputFile& input : inputs) {
        total += input.size;
        read += input.read;
    }
    return total > 0 ? static_cast<double>(read) / static_cast<double>(total) : 0.0;
}

} // namespace

MuxJob::MuxJob(std::vector<std::string> arguments, QStringList inputs, QObject* parent)
    : QObject(parent), arguments(std::move(arguments)), inputs(std::move(inputs)) {
    qRegisterMetaType<MuxOutcome>();
}

MuxJob::~MuxJob() {
    if (thread) {
        cancel();
        thread->wait();
        delete thread;
    }
}

void MuxJob::start() {
    thread = QThread::create([this] {
        const MuxOutcome outcome = run();
        emit finished(outcome);
    });
    thread->start();
}

void MuxJob::cancel() {
    cancelRequested = true;
}

void MuxJob::wait() {
    if (thread) {
        thread->wait();
    }
}

bool MuxJob::running() const {
    return thread && thread->isRunning();
}

MuxOutcome MuxJob::run() {
    MuxOutcome outcome;
    std::vector<InputFile> files;
    for (const QString& input : inputs) {
        struct stat status;
        if (stat(QFile::encodeName(input).constData(), &status) == 0 && S_ISREG(status.st_mode)) {
            files.push_back({status.st_dev, status.st_ino, status.st_size, 0});
        }
    }
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        outcome.startError = errno;
        return outcome;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    // The muxer starts with the usual signal dispositions and an empty mask, whatever
    // the window's threads have set.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
        sigaddset(&defaults, signal);
    }
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        outcome.startError = spawned;
        return outcome;
    }
    outcome.started = true;
    fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);

    std::string pending;
    auto flushLines = [&](bool all) {
        size_t start = 0;
        for (size_t i = 0; i < pending.size(); ++i) {
            // ffmpeg ends its status lines with a carriage return
            if (pending[i] == '\n' || pending[i] == '\r') {
                if (i > start) {
                    emit messageLine(QString::fromLocal8Bit(pending.data() + start,
                                                            static_cast<int>(i - start)));
                }
                start = i + 1;
            }
        }
        pending.erase(0, start);
        if (all && !pending.empty()) {
            emit messageLine(
                QString::fromLocal8Bit(pending.data(), static_cast<int>(pending.size())));
            pending.clear();
        }
    };
    bool open = true;
    bool terminated = false;
    int sinceTerminated = 0;
    int status = 0;
    double lastShare = -1;
    for (;;) {
        pollfd watch = {pipeEnds[0], POLLIN, 0};
        poll(&watch, open ? 1 : 0, tickMs);
        char buffer[4096];
        ssize_t got = 0;
        while (open && (got = read(pipeEnds[0], buffer, sizeof buffer)) != 0) {
            if (got < 0) {
                if (errno != EINTR) {
                    break;
                }
                continue;
            }
            pending.append(buffer, static_cast<size_t>(got));
        }
        if (got == 0) {
            open = false;
        }
        flushLines(false);
        const pid_t waited = waitpid(pid, &status, WNOHANG);
        if (waited == pid || (waited < 0 && errno != EINTR)) {
            break;
        }
        if (cancelRequested && !terminated) {
            kill(pid, SIGTERM);
            terminated = true;
        } else if (terminated && (sinceTerminated += tickMs) >= graceMs) {
            kill(pid, SIGKILL);
        }
        updatePositions(pid, files);
        const double share = shareRead(files);
        if (share != lastShare) {
            lastShare = share;
            emit progress(share);
        }
    }
    ssize_t got = 0;
    char buffer[4096];
    while (open && (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        pending.append(buffer, static_cast<size_t>(got));
    }
    close(pipeEnds[0]);
    flushLines(true);
    outcome.cancelled = cancelRequested;
    if (WIFEXITED(status)) {
        outcome.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        outcome.exitCode = 128 + WTERMSIG(status);
    }
    if (outcome.exitCode == 0 && !outcome.cancelled) {
        emit progress(1.0);
    }
    return outcome;
}
