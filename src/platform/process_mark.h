// Who made a file: the host, the process and when that process started. A temporary
// named so can be told, by a later save, from one that a live save is still writing.
#ifndef MP2M_PLATFORM_PROCESS_MARK_H
#define MP2M_PLATFORM_PROCESS_MARK_H

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct ProcessMark {
    std::string host;     // letters, digits and "-" only; never empty
    uint64_t process = 0; // the process number
    uint64_t started = 0; // when it started, in the system's own unit; 0 where unknown
};

ProcessMark thisProcess();
// True only when the process is surely gone: no process has that number, or the one that
// has it started at another time (the number was used again). Only for marks of this host.
bool processGone(uint64_t process, uint64_t started);
// The names in folder that begin with prefix (not "." or ".."); false when it cannot be read.
bool listFolder(const std::string& folder, const std::string& prefix,
                std::vector<std::string>& names);

} // namespace platform

#endif
