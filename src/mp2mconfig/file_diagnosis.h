// Why a load or save through the module failed, found the way the module finds it: the
// module answers only 0 or 1, and the person at the terminal needs the cause.
#ifndef MP2MCONFIG_FILE_DIAGNOSIS_H
#define MP2MCONFIG_FILE_DIAGNOSIS_H

#include <string>

// The cause of a failed load of path: "no such file", "not a regular file", "permission
// denied", "larger than the 64 MiB limit", "read error", "extension not handled"...
std::string loadFailureReason(const std::string& path);
// Why the stream-info library recognised nothing in path.
std::string probeFailureReason(const std::string& path);
// The cause of a failed save to path.
std::string saveFailureReason(const std::string& path);
// Empty when a save to path can succeed, by replacing the file or, where its folder
// refuses that, by writing it in place; otherwise why it cannot.
std::string saveObstacle(const std::string& path);

#endif
