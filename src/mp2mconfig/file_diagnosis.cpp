#include "file_diagnosis.h"

#include "facts/stream_extensions.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The module reads and replaces no config file larger than this.
constexpr long long CONFIG_FILE_MAX_BYTES = 64ll << 20;

std::string lowerExtension(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string extension = path.substr(dot);
    for (char& c : extension)
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    return extension;
}

bool isOneOf(const std::string& extension, const char* const* list) {
    for (; *list; ++list)
        if (extension == *list)
            return true;
    return false;
}

std::string listOf(const char* const* list) {
    std::string text;
    for (; *list; ++list)
        text += (text.empty() ? "" : ", ") + std::string(*list);
    return text;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool mayAccess(const std::string& path, int mode) {
    return faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0;
}

std::string statFailure(int error, const char* missing) {
    if (error == ENOENT || error == ENOTDIR)
        return missing;
    if (error == EACCES)
        return "permission denied";
    return std::strerror(error);
}

// What keeps an existing file from being written over, or empty.
std::string existingFileObstacle(const std::string& path, const struct stat& status) {
    if (!S_ISREG(status.st_mode))
        return "not a regular file";
    if (status.st_size > CONFIG_FILE_MAX_BYTES)
        return "larger than the 64 MiB limit";
    // The module never writes over what it could not read whole.
    if (!mayAccess(path, R_OK | W_OK))
        return "permission denied";
    return {};
}

} // namespace

std::string loadFailureReason(const std::string& path) {
    const std::string extension = lowerExtension(path);
    const bool config = isOneOf(extension, facts::configExtensions);
    const bool stream = isOneOf(extension, facts::streamExtensions);
    if (!config && !stream)
        return "extension not handled (settings files: " + listOf(facts::configExtensions) +
               "; MPEG files: " + listOf(facts::streamExtensions) + ")";
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return statFailure(errno, "no such file");
    if (!S_ISREG(status.st_mode))
        return "not a regular file";
    if (!mayAccess(path, R_OK))
        return "permission denied";
    if (stream)
        return "not recognised as an MPEG stream, or no stream-info library installed";
    if (status.st_size > CONFIG_FILE_MAX_BYTES)
        return "larger than the 64 MiB limit";
    if (status.st_size == 0)
        return "empty file";
    return "read error, or no settings in the file";
}

std::string saveObstacle(const std::string& path) {
    if (!isOneOf(lowerExtension(path), facts::configExtensions))
        return "extension not handled (settings are saved to " + listOf(facts::configExtensions) +
               " files)";
    struct stat status {};
    if (stat(path.c_str(), &status) == 0)
        return existingFileObstacle(path, status); // in place at worst
    if (errno != ENOENT)
        return statFailure(errno, "no such folder");
    const std::string folder = folderOf(path);
    struct stat folderStatus {};
    if (stat(folder.c_str(), &folderStatus) != 0)
        return statFailure(errno, "no such folder");
    if (!S_ISDIR(folderStatus.st_mode))
        return "no such folder";
    if (!mayAccess(folder, W_OK | X_OK))
        return "permission denied (the folder does not allow a new file)";
    return {};
}

std::string saveFailureReason(const std::string& path) {
    const std::string obstacle = saveObstacle(path);
    return obstacle.empty() ? "write error (disk full, or an input/output error)" : obstacle;
}
