// Run-time loading of a companion library by base name plus extension.
#ifndef MP2M_DYNAMIC_LIBRARY_H
#define MP2M_DYNAMIC_LIBRARY_H

#include <cstdint>
#include <string>

namespace loader {

class DynamicLibrary {
public:
    static constexpr int fileNameUnits = 2048;

    DynamicLibrary() { reset(); }
    ~DynamicLibrary() { reset(); } // the owner unloads first
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    void reset();
    // baseName and extension are zero-terminated UTF-16; a null extension means the
    // system's own ("so", "dll").
    int32_t load(const char16_t* baseName, const char16_t* extension = nullptr);
    void* resolve(const char* symbol);
    int32_t unload();

    void* handle;
    int32_t loaded;
    char16_t fileName[fileNameUnits];
    uint32_t lastError;
    std::string errorText; // the loader's own message of the last failure, for diagnostics
};

// Unload, destroy and forget: how every owner releases its library.
void releaseDynamicLibrary(DynamicLibrary*& library);

} // namespace loader

#endif
