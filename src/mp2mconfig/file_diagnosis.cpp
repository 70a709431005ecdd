#include "file_diagnosis.h"

#include "configstore/config_document.h"
#include "facts/settings_keys.h"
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

// Why path cannot be opened for reading as a file, or empty; status describes it.
std::string readingProblem(const std::string& path, FileStatus& status) {
    const int error = platform::fileStatus(path.c_str(), true, status);
    if (error != 0) {
        return statFailure(error, "no such file");
    }
    if (status.kind == FileKind::Directory) {
        return "not a regular file: a folder";
    }
    if (status.kind != FileKind::Regular) {
        return "not a regular file";
    }
    if (!platform::mayRead(path.c_str())) {
        return "permission denied";
    }
    return {};
}

// Elementary streams as muxers take them: they hold no settings of their own.
const char* const elementaryExtensions[] = {".m1v", ".m2v", ".mpv", ".h264", ".264", ".avc", ".mp3",
                                            ".mpa", ".ac3", ".aac", ".lpcm", ".wav", nullptr};

// Why the module found no settings in a config file it could open: read as it reads it.
std::string configFileReason(const std::string& path) {
    ConfigDocument* document = cfgReadFile(path.c_str());
    const ConfigIoStatus status = cfgLastStatus();
    std::string reason;
    if (status != CONFIG_OK) {
        reason = cfgStatusText(status);
    } else if (document != nullptr && document->next == nullptr) {
        // The module takes a file of a single line for one it could not read.
        const char* what = document->kind == CONFIG_SECTION ? "a section header"
                           : document->kind == CONFIG_KEY   ? "a key"
                                                            : "a comment";
        reason = std::string("the file holds a single line (") + what +
                 "), and the module reads a file only when it has more: the settings go in "
                 "a [" +
                 facts::settingsSection + "] section, one key a line";
    } else {
        reason = "read error";
    }
    cfgFreeDocument(document);
    return reason;
}

} // namespace

std::string loadFailureReason(const std::string& path) {
    // What the file is comes before what its name says: a missing file or a folder is that,
    // whatever its extension.
    FileStatus status;
    if (const std::string problem = readingProblem(path, status); !problem.empty()) {
        return problem;
    }
    const std::string extension = lowerExtension(path);
    const bool config = isOneOf(extension, facts::configExtensions);
    const bool stream = isOneOf(extension, facts::streamExtensions);
    if (!config && !stream) {
        if (isOneOf(extension, elementaryExtensions)) {
            return "an elementary stream (" + extension +
                   "), which holds no settings: settings come from a " +
                   listOf(facts::configExtensions) + " file or an MPEG file (" +
                   listOf(facts::streamExtensions) + ")";
        }
        return "extension not handled (settings files: " + listOf(facts::configExtensions) +
               "; MPEG files: " + listOf(facts::streamExtensions) + ")";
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
    return configFileReason(path);
}

std::string probeFailureReason(const std::string& path) {
    FileStatus status;
    if (const std::string problem = readingProblem(path, status); !problem.empty()) {
        return problem;
    }
    if (status.size == 0) {
        return "empty file";
    }
    return "no MPEG stream recognised";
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
