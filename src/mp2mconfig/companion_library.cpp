#include "companion_library.h"

#include "platform/file_status.h"
#include "platform/libraries.h"
#include "platform/paths.h"

CompanionLibrary::~CompanionLibrary() {
    if (handle != nullptr) {
        platform::closeLibrary(handle);
    }
}

bool CompanionLibrary::open(const std::string& modulePath,
                            std::initializer_list<const char*> baseNames) {
    const std::string folder = platform::directoryOf(modulePath);
    for (const char* baseName : baseNames) {
        const std::string candidate =
            platform::joinPath(folder, std::string(baseName) + "." + platform::libraryExtension());
        // Loading would wait on a FIFO for a writer: only a regular file is tried.
        platform::FileStatus status;
        if (platform::fileStatus(candidate.c_str(), true, status) != 0 ||
            status.kind != platform::FileKind::Regular) {
            continue;
        }
        std::string error;
        handle = platform::openLibraryFile(candidate, error);
        if (handle != nullptr) {
            libraryPath = candidate;
            return true;
        }
    }
    return false;
}

void* CompanionLibrary::resolve(const char* name) const {
    std::string error;
    return handle != nullptr ? platform::librarySymbol(handle, name, error) : nullptr;
}
