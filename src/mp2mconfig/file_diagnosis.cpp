/*
 * Finds out after the fact, or before a save, why a path cannot be loaded or saved, by testing the
 * file system and, for settings files, reading the file again. The diagnose functions return the
 * first obstacle as a status, so the order of their tests decides which cause is reported. The
 * functions that return text call them and put the status into words, adding detail where the
 * status alone says too little. Each call looks at the disk anew, so the answer describes the file
 * as it is then.
 */
#include "file_diagnosis.h"

#include "configstore/config_document.h"
#include "configstore/config_status.h"
#include "facts/settings_keys.h"
#include "facts/stream_extensions.h"
#include "platform/file_status.h"
#include "platform/paths.h"

#include <cerrno>

namespace {

using platform::FileKind;
using platform::FileStatus;

// The list must end with a null pointer; {".m1v", ".m2v", nullptr} gives ".m1v, .m2v".
std::string listOf(const char* const* list) {
    std::string text;
    for (; *list; ++list) {
        text += (text.empty() ? "" : ", ") + std::string(*list);
    }
    return text;
}

// A file of exactly configFileMaxBytes still passes.
bool largerThanTheLimit(const FileStatus& status) {
    return status.size > static_cast<uint64_t>(configFileMaxBytes);
}

// Nothing was read yet: what keeps the name from reaching a file is said as such.
ConfigIoStatus statFailure(int error, ConfigIoStatus missing) {
    // ENOTDIR means that a part of the path taken for a folder is not one. The caller picks the
    // status, as the same error means a missing file for a load and a missing folder for a save.
    if (error == ENOENT || error == ENOTDIR) {
        return missing;
    }
    if (error == ENAMETOOLONG) {
        return CONFIG_NAME_TOO_LONG;
    }
    if (error == ELOOP) {
        return CONFIG_LINK_LOOP;
    }
    return statusOfErrno(error);
}

// What keeps an existing file from being written over, or CONFIG_OK.
ConfigIoStatus existingFileObstacle(const std::string& path, const FileStatus& status) {
    if (status.kind != FileKind::Regular) {
        return CONFIG_NOT_REGULAR;
    }
    if (largerThanTheLimit(status)) {
        return CONFIG_TOO_LARGE;
    }
    // The module never writes over what it could not read whole.
    if (!platform::mayReadAndWrite(path.c_str())) {
        return CONFIG_PERMISSION;
    }
    return CONFIG_OK;
}

// Elementary streams as muxers take them: they hold no settings of their own.
const char* const elementary[] = {".m1v", ".m2v", ".mpv", ".h264", ".264", ".avc", ".mp3",
                                  ".mpa", ".ac3", ".aac", ".lpcm", ".wav", nullptr};

// The module takes a file of a single line for one it could not read: which line it is,
// and where the settings go.
std::string singleLineReason(const std::string& path) {
    // The file is read again to see its shape. A null document, or one with a second entry, keeps
    // the general wording set on the next line.
    ConfigDocument* document = cfgReadFile(path.c_str());
    std::string reason = cfgStatusText(CONFIG_NO_SETTINGS);
    if (document != nullptr && document->next == nullptr) {
        const char* what = document->kind == CONFIG_SECTION ? "a section header"
                           : document->kind == CONFIG_KEY   ? "a key"
                                                            : "a comment";
        reason = std::string("no settings: the file holds a single line (") + what +
                 "), and the module reads a file only when it has more; the settings go in "
                 "a [" +
                 facts::settingsSection + "] section, one key a line";
    }
    // The reason already holds its own copy of the text, so the document can go.
    cfgFreeDocument(document);
    return reason;
}

} // namespace

ConfigIoStatus diagnoseLoad(const std::string& path) {
    // What the file is comes before what its name says: a missing file or a folder is that,
    // whatever its extension.
    FileStatus status;
    const int error = platform::fileStatus(path.c_str(), true, status);
    if (error != 0) {
        return statFailure(error, CONFIG_NO_SUCH_FILE);
    }
    if (status.kind != FileKind::Regular) {
        return CONFIG_NOT_REGULAR;
    }
    // Access is tested before the extension, so an unreadable file is reported as such even when
    // its name would not be handled either.
    if (!platform::mayRead(path.c_str())) {
        return CONFIG_PERMISSION;
    }
    const bool config = facts::isConfigPath(path.c_str());
    const bool stream = facts::isStreamPath(path.c_str());
    if (!config && !stream) {
        return CONFIG_UNHANDLED_EXTENSION;
    }
    // Nothing in it, whatever it was meant to hold.
    if (status.size == 0) {
        return CONFIG_EMPTY_FILE;
    }
    // A stream's diagnosis ends here: the size limit below applies to settings files only.
    if (stream) {
        return CONFIG_STREAM_NOT_RECOGNISED;
    }
    if (largerThanTheLimit(status)) {
        return CONFIG_TOO_LARGE;
    }
    // Read as the module reads it, for what only the reading tells.
    ConfigDocument* document = cfgReadFile(path.c_str());
    // The status is taken right after the read, before another cfg call can come between.
    const ConfigIoStatus read = cfgLastStatus();
    cfgFreeDocument(document);
    // A file that reads well still failed to load, so the cause left is that it holds no settings.
    // This keeps CONFIG_OK from being returned.
    return read != CONFIG_OK ? read : CONFIG_NO_SETTINGS;
}

// Unlike a load, the extension is tested first, since the target need not exist yet.
ConfigIoStatus diagnoseSave(const std::string& path) {
    if (!facts::isConfigPath(path.c_str())) {
        return CONFIG_UNHANDLED_EXTENSION;
    }
    FileStatus status;
    const int error = platform::fileStatus(path.c_str(), true, status);
    if (error == 0) {
        return existingFileObstacle(path, status); // in place at worst
    }
    // Only ENOENT goes on to the folder, as a new file may be created there. Other errors, such as
    // a link loop, are already the answer.
    if (error != ENOENT) {
        return statFailure(error, CONFIG_NO_SUCH_FOLDER);
    }
    const std::string folder = platform::directoryOf(path);
    FileStatus folderStatus;
    const int folderError = platform::fileStatus(folder.c_str(), true, folderStatus);
    if (folderError != 0) {
        return statFailure(folderError, CONFIG_NO_SUCH_FOLDER);
    }
    if (folderStatus.kind != FileKind::Directory) {
        return CONFIG_NO_SUCH_FOLDER;
    }
    // The folder's permission matters only for a new file; an existing one was settled above by
    // its own access.
    if (!platform::mayCreateIn(folder.c_str())) {
        return CONFIG_FOLDER_PERMISSION;
    }
    return CONFIG_OK;
}

std::string fileStatusReason(ConfigIoStatus status, bool save) {
    std::string reason = cfgStatusText(status);
    if (status == CONFIG_UNHANDLED_EXTENSION) {
        reason += save ? " (settings are saved to " + listOf(facts::configExtensions) + " files)"
                       : " (settings files: " + listOf(facts::configExtensions) +
                             "; MPEG files: " + listOf(facts::streamExtensions) + ")";
    }
    return reason;
}

// Starts from diagnoseLoad and refines three cases: a folder, an elementary stream and a file
// without settings. For example, if "clip.m2v" is diagnosed as an unhandled extension, the text
// names .m2v and lists the files that do hold settings.
std::string loadFailureReason(const std::string& path) {
    const ConfigIoStatus status = diagnoseLoad(path);
    FileStatus file;
    // The status does not say which kind of non-regular file it was, so the file is looked up
    // again.
    platform::fileStatus(path.c_str(), true, file);
    if (status == CONFIG_NOT_REGULAR && file.kind == FileKind::Directory) {
        return fileStatusReason(status, false) + ": a folder";
    }
    if (status == CONFIG_UNHANDLED_EXTENSION && facts::hasExtensionIn(path.c_str(), elementary)) {
        return std::string("an elementary stream (") + facts::extensionOf(path.c_str()) +
               "), which holds no settings: settings come from a " +
               listOf(facts::configExtensions) + " file or an MPEG file (" +
               listOf(facts::streamExtensions) + ")";
    }
    if (status == CONFIG_NO_SETTINGS) {
        return singleLineReason(path);
    }
    return fileStatusReason(status, false);
}

std::string probeFailureReason(const std::string& path) {
    const ConfigIoStatus status = diagnoseLoad(path);
    // Only causes that keep the file from being read are taken from the load diagnosis. The
    // others, such as an unhandled extension, concern loading settings and would mislead here.
    if (status == CONFIG_NO_SUCH_FILE || status == CONFIG_NOT_REGULAR ||
        status == CONFIG_PERMISSION) {
        return loadFailureReason(path);
    }
    FileStatus file;
    platform::fileStatus(path.c_str(), true, file);
    return file.size == 0 ? cfgStatusText(CONFIG_EMPTY_FILE) : "no MPEG stream recognised";
}

std::string saveObstacle(const std::string& path) {
    const ConfigIoStatus status = diagnoseSave(path);
    return status == CONFIG_OK ? std::string() : fileStatusReason(status, true);
}

// Called once a save has failed, so finding no obstacle cannot mean success: CONFIG_OK becomes a
// write error. In saveObstacle the same status gives an empty string.
std::string saveFailureReason(const std::string& path) {
    const ConfigIoStatus status = diagnoseSave(path);
    return fileStatusReason(status == CONFIG_OK ? CONFIG_WRITE_ERROR : status, true);
}
