#include "program_search.h"

#include "platform/file_status.h"
#include "platform/paths.h"

#include <cstdlib>

namespace {

#ifdef _WIN32
constexpr char separator = ';';
const char* const suffixes[] = {"", ".exe"};
#else
constexpr char separator = ':';
const char* const suffixes[] = {""};
#endif

bool isRegularFile(const std::string& path) {
    platform::FileStatus status;
    return platform::fileStatus(path.c_str(), true, status) == 0 &&
           status.kind == platform::FileKind::Regular;
}

} // namespace

bool programOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) {
        return false;
    }
    const std::string folders = path;
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(separator, start);
        if (end == std::string::npos) {
            end = folders.size();
        }
        const std::string folder = folders.substr(start, end - start);
        start = end + 1;
        if (folder.empty()) {
            continue; // the current folder is not searched
        }
        for (const char* suffix : suffixes) {
            if (isRegularFile(platform::joinPath(folder, name + suffix))) {
                return true;
            }
        }
    }
    return false;
}
