#include "dynamic_library.h"

#include "platform/libraries.h"
#include "platform/paths.h"

#include <cerrno>
#include <cstring>

namespace loader {

namespace {

// The loader reports no error number of its own for a missing symbol; a failed lookup
// still has to leave one.
constexpr uint32_t symbolNotFound = ENOENT;

size_t utf16Length(const char16_t* text) {
    size_t length = 0;
    while (text[length] != 0) {
        ++length;
    }
    return length;
}

} // namespace

void DynamicLibrary::reset() {
    handle = nullptr;
    loaded = 0;
    std::memset(fileName, 0, sizeof fileName);
    lastError = 0;
    errorText.clear();
}

int32_t DynamicLibrary::load(const char16_t* baseName, const char16_t* extension) {
    reset();
    if (baseName == nullptr) {
        errorText = "no library name";
        return 0;
    }
    if (extension == nullptr) {
        extension = platform::libraryExtension16();
    }

    const size_t baseLength = utf16Length(baseName);
    const size_t extensionLength = utf16Length(extension);
    if (baseLength + 1 + extensionLength > fileNameUnits - 1) {
        errorText = "library file name too long";
        return 0;
    }
    char16_t name[fileNameUnits] = {};
    std::memcpy(name, baseName, baseLength * sizeof(char16_t));
    name[baseLength] = u'.';
    std::memcpy(name + baseLength + 1, extension, extensionLength * sizeof(char16_t));

    void* opened = platform::openCompanionLibrary(name, errorText);
    if (opened == nullptr) {
        return 0;
    }

    handle = opened;
    loaded = 1;
    std::memcpy(fileName, name, sizeof fileName);
    return 1;
}

void* DynamicLibrary::resolve(const char* symbol) {
    // dlsym with a null handle would search the whole process instead.
    if (loaded == 0 || handle == nullptr || symbol == nullptr) {
        lastError = symbolNotFound;
        errorText = "no library loaded";
        return nullptr;
    }
    void* address = platform::librarySymbol(handle, symbol, errorText);
    if (address == nullptr) {
        lastError = symbolNotFound;
    }
    return address;
}

int32_t DynamicLibrary::unload() {
    if (loaded == 1 && handle != nullptr) {
        platform::closeLibrary(handle);
    }
    handle = nullptr;
    loaded = 0;
    return 1;
}

void releaseDynamicLibrary(DynamicLibrary*& library) {
    if (library == nullptr) {
        return;
    }
    library->unload();
    delete library;
    library = nullptr;
}

} // namespace loader
