// Why a load or save through the module failed, found the way the module finds it: the
// module answers only 0 or 1, and the person at the terminal needs the cause. Each cause
// is a status of the config store, which words it (cfgStatusText).
#ifndef MP2MCONFIG_FILE_DIAGNOSIS_H
#define MP2MCONFIG_FILE_DIAGNOSIS_H

#include "facts/config_io_status.h"

#include <string>

// The cause of a failed load of path; never CONFIG_OK.
ConfigIoStatus diagnoseLoad(const std::string& path);
// What keeps a save to path from succeeding, by replacing the file or, where its folder
// refuses that, by writing it in place; CONFIG_OK when nothing does.
ConfigIoStatus diagnoseSave(const std::string& path);

// The status in words: "no such file or folder", "larger than the 64 MiB limit"...; an
// unhandled extension also names the extensions that load (or, for a save, save) handles.
std::string fileStatusReason(ConfigIoStatus status, bool save);

// The cause of a failed load of path, in words.
std::string loadFailureReason(const std::string& path);
// Why the stream-info library recognised nothing in path, in words.
std::string probeFailureReason(const std::string& path);
// The cause of a failed save to path, in words: what diagnoseSave finds, else a write error.
std::string saveFailureReason(const std::string& path);
// Empty when a save to path can succeed, otherwise why it cannot.
std::string saveObstacle(const std::string& path);

#endif
