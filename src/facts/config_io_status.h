// Why a settings file could not be read or written: the config store's answer, which the
// module keeps for the dialog, and the host program's diagnosis of a failed load or save.
// The config store's cfgStatusText words each one.
#ifndef MP2M_FACTS_FILE_STATUS_H
#define MP2M_FACTS_FILE_STATUS_H

#include <cstdint>

// CONFIG_OK when nothing failed.
enum ConfigIoStatus : int32_t {
    CONFIG_OK = 0,
    CONFIG_NO_SUCH_FILE,        // the file (on write: its folder) does not exist
    CONFIG_NOT_REGULAR,         // a folder, device, FIFO or socket
    CONFIG_PERMISSION,          // the file or its folder may not be read or written
    CONFIG_TOO_LARGE,           // larger than the 64 MiB limit
    CONFIG_READ_ERROR,          // reading failed part way
    CONFIG_WRITE_ERROR,         // writing, syncing or renaming failed (disk full, I/O error)
    CONFIG_OUT_OF_MEMORY,       // the document could not be held or written out whole
    CONFIG_READ_INCOMPLETE,     // the document lacks part of its file and is not written over it
    CONFIG_BAD_ARGUMENT,        // a null document or an empty path
    CONFIG_UNHANDLED_EXTENSION, // the name ends in no extension that load or save handles
    // Found only by a diagnosis after the module failed:
    CONFIG_NO_SUCH_FOLDER,        // a save's folder does not exist
    CONFIG_FOLDER_PERMISSION,     // a save's folder allows no new file
    CONFIG_EMPTY_FILE,            // nothing to load
    CONFIG_NO_SETTINGS,           // read, but too short to hold any settings
    CONFIG_STREAM_NOT_RECOGNISED, // no MPEG stream found, or no stream-info library
    CONFIG_NAME_TOO_LONG,         // the path or one of its names is longer than allowed
    CONFIG_LINK_LOOP,             // symbolic links that lead back to themselves
};

#endif
