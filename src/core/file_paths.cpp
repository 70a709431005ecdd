#include "file_paths.h"

#include "platform/file_status.h"

namespace core {

bool isExistingNonRegularFile(const char* path) {
    platform::FileStatus status;
    // Links are followed: a link to a regular file is a regular file here.
    return platform::fileStatus(path, true, status) == 0 &&
           status.kind != platform::FileKind::Regular;
}

} // namespace core
