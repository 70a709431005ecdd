#include "paths.h"

#include <climits>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/auxv.h>
#endif

namespace platform {

std::string directoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseNameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string joinPath(const std::string& directory, const std::string& name) {
    return !directory.empty() && directory.back() == '/' ? directory + name
                                                         : directory + "/" + name;
}

bool hasDirectoryPart(const std::string& path) {
    return path.find('/') != std::string::npos;
}

bool isAbsolutePath(const std::string& path) {
    return !path.empty() && path[0] == '/';
}

const char* libraryExtension() {
    return "so";
}

const char16_t* libraryExtension16() {
    return u"so";
}

namespace {

// An absolute path without "." or ".." components or doubled separators, the form the
// kernel gives for the program file.
bool isPlainAbsolutePath(const char* path) {
    if (path[0] != '/') {
        return false;
    }
    for (const char* at = path; *at != 0; ++at) {
        if (at[0] != '/') {
            continue;
        }
        const char* next = at + 1;
        // By hand: the C library's strcspn reads a table of its own, one more page to fault
        // in at every start of a program.
        size_t length = 0;
        while (next[length] != 0 && next[length] != '/') {
            ++length;
        }
        if (length == 0 || (length == 1 && next[0] == '.') ||
            (length == 2 && next[0] == '.' && next[1] == '.')) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string programDirectory() {
#ifdef __linux__
    // The file name the program was started by names the program file itself when it is a
    // plain absolute path and no symbolic link. Asked first: the process's first look at
    // /proc/self costs it tens of microseconds, the kernel building its entries.
    // The auxiliary vector holds the name's address as a number.
    const auto started =
        reinterpret_cast<const char*>(getauxval(AT_EXECFN)); // NOLINT(performance-no-int-to-ptr)
    struct stat status {};
    if (started != nullptr && isPlainAbsolutePath(started) && lstat(started, &status) == 0 &&
        S_ISREG(status.st_mode)) {
        return directoryOf(started);
    }
#endif
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        return ".";
    }
    const std::string text(path, static_cast<size_t>(length));
    const size_t slash = text.rfind('/');
    return slash == std::string::npos ? std::string(".") : text.substr(0, slash);
}

} // namespace platform
