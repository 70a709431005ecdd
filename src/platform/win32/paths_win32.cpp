// Path components are found in UTF-16: in a double-byte ANSI code page (932 and others) a
// trail byte can be 0x5C, the byte of "\".
#include "paths.h"

#include "wide_text.h"

#include <windows.h>

namespace platform {

namespace {

bool isSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

// Index just past the root ("C:\", "\\server\share\", "\"), 0 when relative.
size_t rootLength(const std::wstring& path) {
    // In "C:\a" the root is 3 long; "C:a" is relative to the current folder of drive C and has a
    // root of 2.
    if (path.size() >= 2 && path[1] == L':') {
        return path.size() >= 3 && isSeparator(path[2]) ? 3 : 2;
    }
    if (!path.empty() && isSeparator(path[0])) {
        return 1;
    }
    return 0;
}

size_t lastSeparator(const std::wstring& path) {
    return path.find_last_of(L"\\/");
}

} // namespace

std::string directoryOf(const std::string& path) {
    const std::wstring wide = widePath(path.c_str());
    const size_t root = rootLength(wide);
    const size_t separator = lastSeparator(wide);
    // "C:\a\b.txt" has its root up to 3 and its last separator at 4, which gives "C:\a". In
    // "C:\b.txt" the separator, at 2, belongs to the root, so "C:\" is kept whole: "C:" alone
    // would mean the current folder of that drive. "b.txt" gives ".".
    if (separator == std::wstring::npos || separator < root) {
        return root > 0 ? narrowPath(wide.substr(0, root)) : std::string(".");
    }
    return narrowPath(wide.substr(0, separator));
}

std::string baseNameOf(const std::string& path) {
    const std::wstring wide = widePath(path.c_str());
    const size_t separator = lastSeparator(wide);
    // Without a separator a drive prefix still has to go: "C:b.txt" gives "b.txt". A path that
    // ends in a separator gives an empty name.
    const size_t start = separator == std::wstring::npos ? rootLength(wide) : separator + 1;
    return narrowPath(wide.substr(start));
}

std::string joinPath(const std::string& directory, const std::string& name) {
    const std::wstring wide = widePath(directory.c_str());
    // Only this test needs UTF-16; the result is put together from the original bytes.
    if (!wide.empty() && isSeparator(wide.back())) {
        return directory + name;
    }
    return directory + "\\" + name;
}

bool hasDirectoryPart(const std::string& path) {
    const std::wstring wide = widePath(path.c_str());
    // "C:x.dll" has no separator but names a drive, so its root counts as a directory part.
    return lastSeparator(wide) != std::wstring::npos || rootLength(wide) > 0;
}

bool isAbsolutePath(const std::string& path) {
    const std::wstring wide = widePath(path.c_str());
    // "C:a" and "\a" do not pass: they still depend on the current folder or drive.
    return (wide.size() >= 3 && wide[1] == L':' && isSeparator(wide[2])) ||
           (wide.size() >= 2 && isSeparator(wide[0]) && isSeparator(wide[1]));
}

const char* libraryExtension() {
    return "dll";
}

const char16_t* libraryExtension16() {
    return u"dll";
}

std::string programDirectory() {
    std::wstring path(32768, L'\0');
    // A null module stands for the executable of the process, not for the library this code may be
    // linked into.
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0 || length >= path.size()) {
        return ".";
    }
    path.resize(length);
    const size_t separator = lastSeparator(path);
    return separator == std::wstring::npos ? std::string(".")
                                           : narrowPath(path.substr(0, separator));
}

} // namespace platform
