#include "file_diagnosis.h"

#include "configstore/config_document.h"
#include "facts/stream_extensions.h"
#include "platform/file_status.h"
#include "platform/paths.h"

#include <cerrno>
#include <cstring>

namespace {

using platform::FileKind;
using platform::FileStatus;

std::string lowerExtension(const std::string& path) {
    const std::string name = platform::baseNameOf(path);
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) {
        return {};
    }
    std::string extension = name.substr(dot);
    for (char& c : extension) {
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return extension;
}

bool isOneOf(const std::string& extension, const char* const* list) {
    for (; *list; ++list) {
        if (extension == *list) {
            return true;
        }
    }
    return false;
}

std::string listOf(const char* const* list) {
    std::string text;
    for (; *list; ++list) {
        text += (text.empty() ? "" : ", ") + std::string(*list);
    }
    return text;
}

uint64_t configLimit() {
    return static_cast<uint64_t>(configFileMaxBytes);
}

std::string statFailure(int error, const char* missing) {
    if (error == ENOENT || error == ENOTDIR) {
        return missing;
    }
    if (error == EACCES) {
        return "permission denied";
    }
    return std::strerror(error);
}

// What keeps an existing file from being written over, or empty.
std::string existingFileObstacle(const std::string& path, const FileStatus& status) {
    if (status.kind != FileKind::Regular) {
        return "not a regular file";
    }
    if (status.size > configLimit()) {
        return "larger than the 64 MiB limit";
    }
    // The module never writes over what it could not read whole.
    if (!platform::mayReadAndWrite(path.c_str())) {
        return "permission denied";
    }
    return {};
}

} // namespace

std::string loadFailureReason(const std::string& path) {
    const std::string extension = lowerExtension(path);
    const bool config = isOneOf(extension, facts::configExtensions);
    const bool stream = isOneOf(extension, facts::streamExtensions);
    if (!config && !stream) {
        return "extension not handled (settings files: " + listOf(facts::configExtensions) +
               "; MPEG files: " + listOf(facts::streamExtensions) + ")";
    }
    FileStatus status;
    const int error = platform::fileStatus(path.c_str(), true, status);
    if (error != 0) {
        return statFailure(error, "no such file");
    }
    if (status.kind != FileKind::Regular) {
        return "not a regular file";
    }
    if (!platform::mayRead(path.c_str())) {
        return "permission denied";
    }
    if (stream) {
        return "not recognised as an MPEG stream, or no stream-info library installed";
    }
    if (status.size > configLimit()) {
        return "larger than the 64 MiB limit";
    }
    if (status.size == 0) {
        return "empty file";
    }
    return "read error, or no settings in the file";
}

std::string saveObstacle(const std::string& path) {
    if (!isOneOf(lowerExtension(path), facts::configExtensions)) {
        return "extension not handled (settings are saved to " + listOf(facts::configExtensions) +
               " files)";
    }
    FileStatus status;
    const int error = platform::fileStatus(path.c_str(), true, status);
    if (error == 0) {
        return existingFileObstacle(path, status); // in place at worst
    }
    if (error != ENOENT) {
        return statFailure(error, "no such folder");
    }
    const std::string folder = platform::directoryOf(path);
    FileStatus folderStatus;
    const int folderError = platform::fileStatus(folder.c_str(), true, folderStatus);
    if (folderError != 0) {
        return statFailure(folderError, "no such folder");
    }
    if (folderStatus.kind != FileKind::Directory) {
        return "no such folder";
    }
    if (!platform::mayCreateIn(folder.c_str())) {
        return "permission denied (the folder does not allow a new file)";
    }
    return {};
}

std::string saveFailureReason(const std::string& path) {
    const std::string obstacle = saveObstacle(path);
    return obstacle.empty() ? "write error (disk full, or an input/output error)" : obstacle;
}
