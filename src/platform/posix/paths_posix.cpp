#include "paths.h"

#include <climits>
#include <unistd.h>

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

std::string programDirectory() {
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
