// Process numbers and creation times from the kernel (FILETIME, 100 ns units), the host
// from GetComputerNameW; byte-range locks over the whole file with LockFileEx.
#include "file_lock.h"
#include "process_mark.h"

#include "wide_text.h"

#include <algorithm>
#include <chrono>
#include <io.h>
#include <thread>
#include <windows.h>

namespace platform {

namespace {

uint64_t creationTimeOf(HANDLE process) {
    FILETIME created{};
    FILETIME exited{};
    FILETIME kernel{};
    FILETIME user{};
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) {
        return 0;
    }
    // The high half is widened before the shift, since a 32-bit value cannot be shifted by 32. A
    // result of 0 means that the time is not known.
    return (static_cast<uint64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

std::string hostName() {
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD length = MAX_COMPUTERNAME_LENGTH + 1;
    std::string host;
    if (GetComputerNameW(name, &length)) {
        for (DWORD i = 0; i < length && host.size() < 32; ++i) {
            const wchar_t c = name[i];
            const bool plain = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') ||
                               (c >= L'0' && c <= L'9') || c == L'-';
            // Anything but ASCII letters, digits and "-" becomes "-", so "PC_7" gives "PC-7". The
            // result has at most 32 characters and is never empty.
            host += plain ? static_cast<char>(c) : '-';
        }
    }
    return host.empty() ? std::string("host") : host;
}

bool tryLock(HANDLE file, bool exclusive) {
    // The zeroed OVERLAPPED starts the range at byte 0, and the two MAXDWORD halves of the length
    // reach past the end of any real file. unlockFile has to name the same range, or the lock is
    // not released.
    OVERLAPPED from{};
    const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    return LockFileEx(file, flags, 0, MAXDWORD, MAXDWORD, &from) != 0;
}

} // namespace

ProcessMark thisProcess() {
    ProcessMark mark;
    mark.host = hostName();
    mark.process = GetCurrentProcessId();
    mark.started = creationTimeOf(GetCurrentProcess());
    return mark;
}

bool processGone(uint64_t process, uint64_t started) {
    // Such a number cannot be the id of an ordinary Windows process, so nothing is claimed about
    // it.
    if (process == 0 || process > MAXDWORD) {
        return false;
    }
    HANDLE handle =
        OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(process));
    if (handle == nullptr) {
        // Windows reports ERROR_INVALID_PARAMETER for an id that no process has. Other errors,
        // such as a denied access, can come from a process that is still running.
        return GetLastError() == ERROR_INVALID_PARAMETER;
    }
    DWORD exitCode = 0;
    const bool exited = GetExitCodeProcess(handle, &exitCode) && exitCode != STILL_ACTIVE;
    const uint64_t now = creationTimeOf(handle);
    CloseHandle(handle);
    // An ended process can still be opened while someone holds a handle to it, hence the exit
    // code. Ids are reused, so a different creation time means that the marked process is gone and
    // another has its number; a time of 0 on either side proves nothing.
    return exited || (started != 0 && now != 0 && now != started);
}

bool listFolder(const std::string& folder, const std::string& prefix,
                std::vector<std::string>& names) {
    const std::wstring wide = widePath(folder.c_str());
    const std::wstring widePrefix = prefix.empty() ? std::wstring() : widePath(prefix.c_str());
    if (wide.empty() || (!prefix.empty() && widePrefix.empty())) {
        return false;
    }
    WIN32_FIND_DATAW entry{};
    HANDLE search = FindFirstFileW((wide + L"\\*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) {
        return false;
    }
    do {
        const std::wstring name = entry.cFileName;
        // The prefix is compared here because a search pattern ignores case and can also match
        // short 8.3 names. Subfolders are listed too, and names is added to, not cleared.
        if (name.compare(0, widePrefix.size(), widePrefix) == 0 && name != L"." && name != L"..") {
            names.push_back(narrowPath(name));
        }
    } while (FindNextFileW(search, &entry));
    FindClose(search);
    return true;
}

LockResult lockFile(int fd, bool exclusive, int timeoutMilliseconds) {
    const auto file = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    if (file == INVALID_HANDLE_VALUE) {
        return LockResult::Unsupported;
    }
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    auto pause = std::chrono::microseconds(50);
    for (;;) {
        if (tryLock(file, exclusive)) {
            return LockResult::Locked;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING) {
            return LockResult::Unsupported;
        }
        // The deadline is tested after a try, so a timeout of 0 still makes one attempt. The
        // pauses double from 50 to 3200 microseconds and then stay at 5000.
        if (std::chrono::steady_clock::now() >= deadline) {
            return LockResult::TimedOut;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::microseconds(5000));
    }
}

void unlockFile(int fd) {
    const auto file = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
    OVERLAPPED from{};
    if (file != INVALID_HANDLE_VALUE) {
        UnlockFileEx(file, 0, MAXDWORD, MAXDWORD, &from);
    }
}

} // namespace platform
