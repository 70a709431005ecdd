// Process numbers from getpid(2), start times from /proc (clock ticks since boot, field 22
// of /proc/PID/stat), and the host name from gethostname(2). File locks are open file
// description locks (fcntl F_OFD_SETLK), which threads of one process do not share.
#include "file_lock.h"
#include "process_mark.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {

// 0 when /proc does not say (no /proc, or the process is gone).
uint64_t startTimeOf(uint64_t process) {
    const std::string path = "/proc/" + std::to_string(process) + "/stat";
    FILE* file = std::fopen(path.c_str(), "re");
    if (file == nullptr) {
        return 0;
    }
    char line[1024];
    const size_t length = std::fread(line, 1, sizeof line - 1, file);
    std::fclose(file);
    line[length] = '\0';
    // The command name in parentheses may hold blanks and ")": count from the last one.
    const char* field = std::strrchr(line, ')');
    if (field == nullptr) {
        return 0;
    }
    // Fields 3 to 21 come before the start time.
    for (int skipped = 0; skipped < 20 && field != nullptr; ++skipped) {
        field = std::strchr(field + 1, ' ');
    }
    unsigned long long started = 0;
    return field != nullptr && std::sscanf(field, " %llu", &started) == 1 ? started : 0;
}

std::string hostName() {
    char name[256] = {};
    std::string host;
    if (gethostname(name, sizeof name - 1) == 0) {
        for (const char* c = name; *c != '\0' && *c != '.' && host.size() < 32; ++c) {
            const bool plain = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') ||
                               (*c >= '0' && *c <= '9') || *c == '-';
            host += plain ? *c : '-';
        }
    }
    return host.empty() ? std::string("host") : host;
}

// One attempt; false with errno set when the lock is held elsewhere or not kept here.
bool tryLock(int fd, bool exclusive) {
#ifdef F_OFD_SETLK
    struct flock lock {};
    lock.l_type = exclusive ? F_WRLCK : F_RDLCK;
    lock.l_whence = SEEK_SET;
    return fcntl(fd, F_OFD_SETLK, &lock) == 0;
#else
    // flock(2) locks also belong to the open file, not to the process.
    return flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0;
#endif
}

} // namespace

ProcessMark thisProcess() {
    ProcessMark mark;
    mark.host = hostName();
    mark.process = static_cast<uint64_t>(getpid());
    mark.started = startTimeOf(mark.process);
    return mark;
}

bool processGone(uint64_t process, uint64_t started) {
    if (process == 0 || process > static_cast<uint64_t>(INT32_MAX)) {
        return false;
    }
    if (kill(static_cast<pid_t>(process), 0) != 0 && errno == ESRCH) {
        return true;
    }
    const uint64_t now = startTimeOf(process);
    return started != 0 && now != 0 && now != started;
}

bool listFolder(const std::string& folder, const std::string& prefix,
                std::vector<std::string>& names) {
    DIR* directory = opendir(folder.c_str());
    if (directory == nullptr) {
        return false;
    }
    // Compared in place: a folder of thousands of files costs no copy of each name.
    while (const dirent* entry = readdir(directory)) {
        const char* name = entry->d_name;
        if (std::strncmp(name, prefix.c_str(), prefix.size()) == 0 && std::strcmp(name, ".") != 0 &&
            std::strcmp(name, "..") != 0) {
            names.emplace_back(name);
        }
    }
    closedir(directory);
    return true;
}

LockResult lockFile(int fd, bool exclusive, int timeoutMilliseconds) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    auto pause = std::chrono::microseconds(50);
    for (;;) {
        if (tryLock(fd, exclusive)) {
            return LockResult::Locked;
        }
        if (errno != EINTR && errno != EAGAIN && errno != EACCES && errno != EWOULDBLOCK) {
            return LockResult::Unsupported;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return LockResult::TimedOut;
        }
        // Saves hold the lock for a write and a sync: short waits first, never long ones.
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(5000));
    }
}

void unlockFile(int fd) {
#ifdef F_OFD_SETLK
    struct flock lock {};
    lock.l_type = F_UNLCK;
    lock.l_whence = SEEK_SET;
    fcntl(fd, F_OFD_SETLK, &lock);
#else
    flock(fd, LOCK_UN);
#endif
}

} // namespace platform
