#include "companion_library.h"

#include <dlfcn.h>
#include <sys/stat.h>

CompanionLibrary::~CompanionLibrary() {
    if (handle_ != nullptr) {
        dlclose(handle_);
    }
}

bool CompanionLibrary::open(const std::string& modulePath,
                            std::initializer_list<const char*> baseNames) {
    const size_t slash = modulePath.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : modulePath.substr(0, slash);
    for (const char* baseName : baseNames) {
        const std::string candidate = folder + "/" + baseName + ".so";
        // dlopen would wait on a FIFO for a writer: only a regular file is tried.
        struct stat status {};
        if (stat(candidate.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
            continue;
        }
        handle_ = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle_ != nullptr) {
            path_ = candidate;
            return true;
        }
    }
    return false;
}

void* CompanionLibrary::resolve(const char* name) const {
    return handle_ != nullptr ? dlsym(handle_, name) : nullptr;
}
