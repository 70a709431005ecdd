#include "dynamic_library.h"

#include <cerrno>
#include <cstring>
#include <dlfcn.h>

namespace {

constexpr char16_t DEFAULT_EXTENSION[] = u"so";

// dlsym reports no error number of its own; a failed lookup still has to leave one.
constexpr uint32_t SYMBOL_NOT_FOUND = ENOENT;

size_t utf16Length(const char16_t* text) {
    size_t length = 0;
    while (text[length] != 0) {
        ++length;
    }
    return length;
}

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
        extension = DEFAULT_EXTENSION;
    }

    const size_t baseLength = utf16Length(baseName);
    const size_t extensionLength = utf16Length(extension);
    if (baseLength + 1 + extensionLength > FILE_NAME_UNITS - 1) {
        errorText = "library file name too long";
        return 0;
    }
    char16_t name[FILE_NAME_UNITS] = {};
    std::memcpy(name, baseName, baseLength * sizeof(char16_t));
    name[baseLength] = u'.';
    std::memcpy(name + baseLength + 1, extension, extensionLength * sizeof(char16_t));

    std::string nativeName;
    if (!appendUtf8(nativeName, name)) {
        errorText = "library file name is not valid UTF-16";
        return 0;
    }

    // A name without "/" goes through the system's search order (LD_LIBRARY_PATH, the
    // caller's RUNPATH, the cache, the system folders), which never includes the
    // current directory.
    void* opened = dlopen(nativeName.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (opened == nullptr) {
        const char* message = dlerror();
        errorText = message != nullptr ? message : "library not found";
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
        lastError = SYMBOL_NOT_FOUND;
        errorText = "no library loaded";
        return nullptr;
    }
    dlerror();
    void* address = dlsym(handle, symbol);
    const char* message = dlerror();
    if (address == nullptr) {
        lastError = SYMBOL_NOT_FOUND;
        errorText = message != nullptr ? message : "symbol has a null address";
        return nullptr;
    }
    return address;
}

int32_t DynamicLibrary::unload() {
    if (loaded == 1 && handle != nullptr) {
        dlclose(handle);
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
