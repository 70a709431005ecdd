// A bare LoadLibraryW searches the program's folder, the system folders, the current
// directory and PATH, never the folder of the module asking: companions would be taken
// from wherever, and one planted in the current directory would load. The module's own
// folder is asked first by absolute path, then only System32 and the host's own folders.
#include "libraries.h"

#include "wide_text.h"

#include <windows.h>

namespace platform {

namespace {

// The address of this very function picks out the module that contains it, whether a DLL or the
// program. No reference is taken, so there is nothing to free. An empty result means that the
// folder is not known, and openCompanionWide then goes straight to the system search.
std::wstring folderOfThisModule() {
    HMODULE self = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&folderOfThisModule), &self)) {
        return std::wstring();
    }
    std::wstring path(32768, L'\0');
    const DWORD length = GetModuleFileNameW(self, path.data(), static_cast<DWORD>(path.size()));
    // GetModuleFileNameW returns the buffer size when it had to cut the path, so a length equal to
    // the size is refused along with 0.
    if (length == 0 || length >= path.size()) {
        return std::wstring();
    }
    path.resize(length);
    const size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? std::wstring() : path.substr(0, separator);
}

// LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR requires a full path; it lets the library's own dependencies be
// found beside it as well as in the default folders.
void* loadAbsolute(const std::wstring& path, std::string& error) {
    HMODULE library = LoadLibraryExW(
        path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    if (library == nullptr) {
        error = narrowPath(path) + ": " + systemMessage(GetLastError());
    }
    return reinterpret_cast<void*>(library);
}

void* openCompanionWide(const std::wstring& folder, const std::wstring& name,
                        std::wstring& loadedFrom, std::string& error) {
    loadedFrom.clear();
    // A separator or a colon would lead out of the chosen folder, as in "..\x.dll" or the
    // drive-relative "C:x.dll".
    if (name.empty() || name.find_first_of(L"\\/:") != std::wstring::npos) {
        error = "library file name is not a plain file name";
        return nullptr;
    }
    if (!folder.empty()) {
        const std::wstring beside =
            folder.back() == L'\\' || folder.back() == L'/' ? folder + name : folder + L"\\" + name;
        const DWORD attributes = GetFileAttributesW(beside.c_str());
        // Once something of that name lies in the folder, it decides the outcome: a directory, or
        // a library that fails to load, ends the call with null, and the system folders are not
        // tried in its place. The search goes on only when the attributes cannot be read.
        if (attributes != INVALID_FILE_ATTRIBUTES) {
            if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
                error = narrowPath(beside) + ": not a regular file";
                return nullptr;
            }
            void* opened = loadAbsolute(beside, error);
            if (opened != nullptr) {
                loadedFrom = beside;
            }
            return opened;
        }
    }
    // System32 and folders the host added (AddDllDirectory), as the library path and the
    // system folders on Linux; never the program's folder, the current directory or PATH.
    HMODULE library = LoadLibraryExW(name.c_str(), nullptr,
                                     LOAD_LIBRARY_SEARCH_SYSTEM32 | LOAD_LIBRARY_SEARCH_USER_DIRS);
    if (library == nullptr) {
        error = narrowPath(name) + ": " + systemMessage(GetLastError());
    } else {
        // The caller gets the bare name here, not the path at which the system found the library.
        loadedFrom = name;
    }
    return reinterpret_cast<void*>(library);
}

} // namespace

std::string folderOfThisBinary() {
    return narrowPath(folderOfThisModule());
}

void* openCompanionLibrary(const std::string& folder, const std::string& fileName,
                           std::string& loadedFrom, std::string& error) {
    const std::wstring wideFolder = folder.empty() ? std::wstring() : widePath(folder.c_str());
    const std::wstring wideName = widePath(fileName.c_str());
    // widePath gives an empty string for text it cannot convert, so an empty result from a
    // non-empty folder is an error, while a folder passed as empty only skips the first search.
    if ((!folder.empty() && wideFolder.empty()) || wideName.empty()) {
        error = "the path is not valid in the ANSI code page";
        return nullptr;
    }
    std::wstring loaded;
    void* opened = openCompanionWide(wideFolder, wideName, loaded, error);
    loadedFrom = narrowPath(loaded);
    return opened;
}

// wchar_t is 16 bits on Windows, as char16_t is, so the name needs no conversion.
void* openCompanionLibrary(const char16_t* fileName, std::string& error) {
    std::wstring loaded;
    return openCompanionWide(folderOfThisModule(), reinterpret_cast<const wchar_t*>(fileName),
                             loaded, error);
}

void* openLibraryFile(const std::string& path, std::string& error) {
    const std::wstring wide = widePath(path.c_str());
    if (wide.empty()) {
        error = "the path is not valid in the ANSI code page";
        return nullptr;
    }
    // A relative path is completed from the current directory, because loadAbsolute needs a full
    // one. When the buffer is too small the call returns the size it needs, hence the upper check.
    std::wstring full(32768, L'\0');
    const DWORD length =
        GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
    if (length == 0 || length >= full.size()) {
        error = systemMessage(GetLastError());
        return nullptr;
    }
    full.resize(length);
    return loadAbsolute(full, error);
}

void* librarySymbol(void* library, const char* symbol, std::string& error) {
    FARPROC address = GetProcAddress(static_cast<HMODULE>(library), symbol);
    if (address == nullptr) {
        error = std::string(symbol) + ": " + systemMessage(GetLastError());
        return nullptr;
    }
    return reinterpret_cast<void*>(address);
}

void closeLibrary(void* library) {
    FreeLibrary(static_cast<HMODULE>(library));
}

bool isLibraryLoaded(const std::string& path) {
    const std::wstring wide = widePath(path.c_str());
    HMODULE library = nullptr;
    // The query takes no reference, so no closeLibrary is owed for it, and a true answer does not
    // keep the library loaded.
    return !wide.empty() &&
           GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT, wide.c_str(), &library);
}

} // namespace platform
