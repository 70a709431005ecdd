#include "config_status.h"

#include "platform/thread_number.h"

#include <cerrno>

namespace {
// Per thread, as loads and saves may run on several at once; unset reads CONFIG_OK.
const platform::ThreadNumber lastStatus;
} // namespace

void setConfigStatus(ConfigIoStatus status) {
    lastStatus.set(status);
}

ConfigIoStatus cfgLastStatus() {
    return static_cast<ConfigIoStatus>(lastStatus.get());
}

ConfigIoStatus statusOfErrno(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return CONFIG_NO_SUCH_FILE;
    case EACCES:
    case EPERM:
    case EROFS:
        return CONFIG_PERMISSION;
    case EISDIR:
        return CONFIG_NOT_REGULAR;
    case ENOMEM:
        return CONFIG_OUT_OF_MEMORY;
    case EFBIG:
        return CONFIG_TOO_LARGE;
    default:
        return CONFIG_READ_ERROR;
    }
}

const char* cfgStatusText(ConfigIoStatus status) {
    switch (status) {
    case CONFIG_OK:
        return "no error";
    case CONFIG_NO_SUCH_FILE:
        return "no such file or folder";
    case CONFIG_NOT_REGULAR:
        return "not a regular file";
    case CONFIG_PERMISSION:
        return "permission denied";
    case CONFIG_TOO_LARGE:
        return "larger than the 64 MiB limit";
    case CONFIG_READ_ERROR:
        return "read error";
    case CONFIG_WRITE_ERROR:
        return "write error (disk full, or an input/output error)";
    case CONFIG_OUT_OF_MEMORY:
        return "out of memory";
    case CONFIG_READ_INCOMPLETE:
        return "the file could not be read whole";
    case CONFIG_BAD_ARGUMENT:
        return "no file named";
    case CONFIG_UNHANDLED_EXTENSION:
        return "extension not handled";
    case CONFIG_NO_SUCH_FOLDER:
        return "no such folder";
    case CONFIG_FOLDER_PERMISSION:
        return "permission denied (the folder does not allow a new file)";
    case CONFIG_EMPTY_FILE:
        return "empty file";
    case CONFIG_NO_SETTINGS:
        return "read error, or no settings in the file";
    case CONFIG_STREAM_NOT_RECOGNISED:
        return "not recognised as an MPEG stream, or no stream-info library installed";
    case CONFIG_NAME_TOO_LONG:
        return "the name is longer than the system allows";
    case CONFIG_LINK_LOOP:
        return "a loop of symbolic links";
    }
    return "unknown error";
}
