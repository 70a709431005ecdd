// dlopen(3): a name without "/" goes through the system's search order
// (LD_LIBRARY_PATH, the caller's RUNPATH, where a companion's "$ORIGIN" names the
// module's own folder, the cache, the system folders), which never includes the current
// directory.
#include "libraries.h"

#include <cstdint>
#include <dlfcn.h>

namespace platform {

namespace {

// The loader takes 8-bit file names; UTF-8 is what the file system expects here.
bool appendUtf8(std::string& out, const char16_t* text) {
    for (size_t i = 0; text[i] != 0; ++i) {
        uint32_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            const uint32_t low = text[i + 1];
            if (low < 0xDC00 || low > 0xDFFF) {
                return false;
            }
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            ++i;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return false;
        }
        if (unit < 0x80) {
            out += static_cast<char>(unit);
        } else if (unit < 0x800) {
            out += static_cast<char>(0xC0 | (unit >> 6));
            out += static_cast<char>(0x80 | (unit & 0x3F));
        } else if (unit < 0x10000) {
            out += static_cast<char>(0xE0 | (unit >> 12));
            out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (unit & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (unit >> 18));
            out += static_cast<char>(0x80 | ((unit >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (unit & 0x3F));
        }
    }
    return true;
}

void* openWith(const char* name, std::string& error, const char* fallback) {
    void* opened = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (opened == nullptr) {
        const char* message = dlerror();
        error = message != nullptr ? message : fallback;
    }
    return opened;
}

} // namespace

void* openCompanionLibrary(const char16_t* fileName, std::string& error) {
    std::string nativeName;
    if (!appendUtf8(nativeName, fileName)) {
        error = "library file name is not valid UTF-16";
        return nullptr;
    }
    return openWith(nativeName.c_str(), error, "library not found");
}

void* openLibraryFile(const std::string& path, std::string& error) {
    // A name without "/" would go through the library search path instead of naming a file.
    const std::string fileName = path.find('/') == std::string::npos ? "./" + path : path;
    return openWith(fileName.c_str(), error, "unknown error");
}

void* librarySymbol(void* library, const char* symbol, std::string& error) {
    dlerror();
    void* address = dlsym(library, symbol);
    const char* message = dlerror();
    if (address == nullptr) {
        error = message != nullptr ? message : "symbol has a null address";
    }
    return address;
}

void closeLibrary(void* library) {
    dlclose(library);
}

bool isLibraryLoaded(const std::string& path) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr) {
        dlclose(handle);
    }
    return handle != nullptr;
}

} // namespace platform
