// The private folder on Windows: a fresh folder (the folder's inherited access list
// decides who else may enter it), its files named by path, and held open while the run
// lives without delete sharing, so that a run that died is told by a folder that can be
// opened exclusively again.
#include "scratch_folder.h"

#include "paths.h"
#include "wide_text.h"

#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <random>
#include <vector>

namespace platform {
namespace {

HANDLE openFolder(const std::wstring& path, DWORD share) {
    // Windows opens a directory only with FILE_FLAG_BACKUP_SEMANTICS. FILE_FLAG_OPEN_REPARSE_POINT
    // opens a link itself and not the folder it points to.
    return CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

void removeContents(const std::string& folder) {
    WIN32_FIND_DATAW found;
    const std::wstring pattern = widePath(joinPath(folder, "*").c_str());
    HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    std::vector<std::wstring> names;
    do {
        // Subfolders are left alone, and a folder that has one then survives RemoveDirectoryW,
        // which takes only empty folders. The names are gathered first so that nothing is deleted
        // while the search is still running.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            names.push_back(found.cFileName);
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    const std::wstring base = widePath(folder.c_str()) + L"\\";
    for (const std::wstring& name : names) {
        DeleteFileW((base + name).c_str());
    }
}

} // namespace

ScratchFolder::~ScratchFolder() {
    remove();
}

bool ScratchFolder::create(const std::string& parent, const std::string& prefix) {
    // An object owns one folder at a time, so an earlier one is deleted before the new one is
    // made, even if making it then fails.
    remove();
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = prefix;
        for (int i = 0; i < 6; ++i) {
            // sizeof counts the closing zero, so the remainder is taken by 36 and the zero is
            // never picked. Six letters give 36^6, about 2.2 billion names.
            name += letters[random() % (sizeof letters - 1)];
        }
        const std::string path = joinPath(parent, name);
        const std::wstring wide = widePath(path.c_str());
        if (wide.empty()) {
            return false;
        }
        if (CreateDirectoryW(wide.c_str(), nullptr)) {
            HANDLE held = openFolder(wide, FILE_SHARE_READ | FILE_SHARE_WRITE);
            // The error is read at once, before another system call can change it.
            const DWORD openError = held == INVALID_HANDLE_VALUE ? GetLastError() : 0;
            if (openError == ERROR_SHARING_VIOLATION || openError == ERROR_FILE_NOT_FOUND) {
                // Until it is held, a new folder looks like one of a run that ended, and
                // another run's sweep is taking it: make another.
                RemoveDirectoryW(wide.c_str());
                continue;
            }
            // After any other failure to open, the folder is still used, only not held. On Windows
            // fd is a mark of that, 0 or -1, and not a descriptor that could be read or closed.
            fd = held == INVALID_HANDLE_VALUE ? -1 : 0;
            heldOpen = held;
            folder = path;
            made = true;
            return true;
        }
        // Only a name already taken is worth another draw; a missing parent or a refused access
        // would fail the same way each time.
        if (GetLastError() != ERROR_ALREADY_EXISTS) {
            errno = errnoFor(GetLastError());
            return false;
        }
    }
    errno = EEXIST;
    return false;
}

bool ScratchFolder::created() const {
    return made;
}

const std::string& ScratchFolder::path() const {
    return folder;
}

std::string ScratchFolder::fileName(const std::string& name) const {
    return joinPath(folder, name);
}

int ScratchFolder::descriptor() const {
    return -1;
}

int ScratchFolder::moveOut(const std::string& name, const std::string& target) const {
    const std::wstring from = widePath(fileName(name).c_str());
    const std::wstring to = widePath(target.c_str());
    // Without MOVEFILE_COPY_ALLOWED the move stays a rename, so a target on another volume fails
    // instead of being copied.
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        errno = errnoFor(GetLastError());
        return -1;
    }
    return 0;
}

int ScratchFolder::moveOutWithoutReplacing(const std::string& name,
                                           const std::string& target) const {
    const std::wstring from = widePath(fileName(name).c_str());
    const std::wstring to = widePath(target.c_str());
    // With no flags an existing target makes the move fail, and errnoFor turns that into EEXIST
    // for the caller.
    if (!MoveFileExW(from.c_str(), to.c_str(), 0)) {
        errno = errnoFor(GetLastError());
        return -1;
    }
    return 0;
}

void ScratchFolder::remove() {
    if (!made) {
        return;
    }
    // The order matters: the files go first because only an empty folder can be removed, and the
    // handle is closed before RemoveDirectoryW because it does not share deletion. The path is
    // cleared last, as both steps use it. With made false a second call, such as the destructor's,
    // does nothing.
    removeContents(folder);
    if (heldOpen != nullptr && heldOpen != INVALID_HANDLE_VALUE) {
        CloseHandle(static_cast<HANDLE>(heldOpen));
    }
    heldOpen = nullptr;
    RemoveDirectoryW(widePath(folder.c_str()).c_str());
    fd = -1;
    made = false;
    folder.clear();
}

int removeStaleScratchFolders(const std::string& parent, const std::string& prefix) {
    WIN32_FIND_DATAW found;
    const std::wstring pattern = widePath(joinPath(parent, prefix + "*").c_str());
    HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return 0;
    }
    std::vector<std::string> names;
    do {
        // Links to folders are passed over, so the sweep does not empty a folder that lies
        // elsewhere.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
            (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) {
            names.push_back(narrowPath(found.cFileName));
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    int removed = 0;
    for (const std::string& name : names) {
        const std::string path = joinPath(parent, name);
        // A live run holds its folder open without delete sharing.
        HANDLE probe = openFolder(widePath(path.c_str()), FILE_SHARE_DELETE);
        // The probe does not share reading, so it fails while a run holds the folder open for
        // reading, and that folder is skipped. In the other direction, a create that meets the
        // probe gets a sharing violation and draws a new name.
        if (probe == INVALID_HANDLE_VALUE) {
            continue;
        }
        CloseHandle(probe);
        removeContents(path);
        // Only folders that are really gone are counted; one with a subfolder or a file still in
        // use stays.
        if (RemoveDirectoryW(widePath(path.c_str()).c_str())) {
            ++removed;
        }
    }
    return removed;
}

std::string temporaryFolder() {
    std::wstring path(MAX_PATH + 1, L'\0');
    const DWORD length = GetTempPathW(static_cast<DWORD>(path.size()), path.data());
    // When the buffer is too small, GetTempPathW returns the size it needs, which is larger than
    // the buffer.
    if (length == 0 || length > path.size()) {
        return ".";
    }
    path.resize(length);
    while (!path.empty() && (path.back() == L'\\' || path.back() == L'/')) {
        path.pop_back();
    }
    return narrowPath(path);
}

int openForWritingThrough(const char* path, bool /*waitForReader*/) {
    const std::wstring wide = widePath(path);
    if (wide.empty()) {
        return -1;
    }
    // Without _O_CREAT and _O_TRUNC a missing file is an error, and an existing one keeps its
    // content until it is overwritten.
    const int fd = _wopen(wide.c_str(), _O_WRONLY | _O_BINARY);
    return fd;
}

// Only the read-only attribute is asked; the access list is not, so opening the file can still be
// refused after a true answer. An empty or unconvertible path has no attributes and gives false.
bool mayWrite(const char* path) {
    const std::wstring wide = widePath(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) == 0;
}

// Being an existing folder is enough here; the file status is not looked at.
bool mayReplaceIn(const std::string& folder, const FileStatus&) {
    const DWORD attributes = GetFileAttributesW(widePath(folder.c_str()).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

} // namespace platform
