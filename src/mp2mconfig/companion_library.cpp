/*
 * Loads the first shared library that opens from a list of base names, and owns its handle until
 * the object is destroyed.
 */
#include "companion_library.h"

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
        const std::string fileName = std::string(baseName) + "." + platform::libraryExtension();
        std::string error;
        handle = platform::openCompanionLibrary(folder, fileName, libraryPath, error);
        if (handle != nullptr) {
            return true;
        }
    }
    // After a failure path() must be empty, whatever the attempts left in it.
    libraryPath.clear();
    return false;
}

// Null when no library is loaded. Symbols must not be used after this object is gone, as its
// destructor closes the library.
void* CompanionLibrary::resolve(const char* name) const {
    std::string error;
    return handle != nullptr ? platform::librarySymbol(handle, name, error) : nullptr;
}
