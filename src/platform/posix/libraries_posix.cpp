// dlopen(3): a name without "/" goes through the system's search order
// (LD_LIBRARY_PATH, the RUNPATH of whoever calls dlopen, the cache, the system folders),
// which never includes the current directory. Whoever calls it is not always the module:
// a host that wraps dlopen (an LD_PRELOAD forwarder, a sanitizer runtime) becomes the
// caller, and the module's "$ORIGIN" is no longer searched. So a companion is asked for
// by the path of the module's own folder first, found from the module's own code.
#include "file_status.h"
#include "libraries.h"
#include "paths.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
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

// The file mapped at address, from the process's own map: for a library opened by a
// relative name, which would mean another file once the host changed its directory.
std::string mappedFileAt(const void* address) {
    FILE* maps = std::fopen("/proc/self/maps", "re");
    if (maps == nullptr) {
        return std::string();
    }
    const auto wanted = reinterpret_cast<uintptr_t>(address);
    std::string found;
    char line[4096 + 128];
    while (found.empty() && std::fgets(line, sizeof line, maps) != nullptr) {
        unsigned long long start = 0;
        unsigned long long end = 0;
        int consumed = 0;
        if (std::sscanf(line, "%llx-%llx %*s %*s %*s %*s %n", &start, &end, &consumed) < 2 ||
            consumed == 0 || wanted < start || wanted >= end || line[consumed] != '/') {
            continue;
        }
        found = line + consumed;
        found.erase(found.find_last_not_of('\n') + 1);
    }
    std::fclose(maps);
    return found;
}

} // namespace

std::string folderOfThisBinary() {
    const void* address = reinterpret_cast<const void*>(&folderOfThisBinary);
    Dl_info info{};
    std::string path;
    if (dladdr(address, &info) != 0 && info.dli_fname != nullptr) {
        path = info.dli_fname;
    }
    if (path.empty() || path[0] != '/') {
        const std::string mapped = mappedFileAt(address);
        if (!mapped.empty()) {
            path = mapped;
        }
    }
    return path.empty() ? std::string() : directoryOf(path);
}

void* openCompanionLibrary(const std::string& folder, const std::string& fileName,
                           std::string& loadedFrom, std::string& error) {
    loadedFrom.clear();
    if (fileName.empty() || fileName.find('/') != std::string::npos) {
        error = "library file name is not a plain file name";
        return nullptr;
    }
    if (!folder.empty()) {
        const std::string beside = joinPath(folder, fileName);
        FileStatus status;
        if (fileStatus(beside.c_str(), true, status) == 0) {
            // Loading would wait on a FIFO for a writer.
            if (status.kind != FileKind::Regular) {
                error = beside + ": not a regular file";
                return nullptr;
            }
            // Holds a "/", so the loader takes it as a path, not a name to search for.
            void* opened = openWith(beside.c_str(), error, "library does not load");
            if (opened != nullptr) {
                loadedFrom = beside;
            }
            return opened;
        }
    }
    void* opened = openWith(fileName.c_str(), error, "library not found");
    if (opened != nullptr) {
        loadedFrom = fileName;
    }
    return opened;
}

void* openCompanionLibrary(const char16_t* fileName, std::string& error) {
    std::string nativeName;
    if (!appendUtf8(nativeName, fileName)) {
        error = "library file name is not valid UTF-16";
        return nullptr;
    }
    // A name with a folder in it is that file, as dlopen takes it.
    if (nativeName.find('/') != std::string::npos) {
        return openWith(nativeName.c_str(), error, "library not found");
    }
    std::string loadedFrom;
    return openCompanionLibrary(folderOfThisBinary(), nativeName, loadedFrom, error);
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
