// The muxer as a child process on Windows: CreateProcessW with a command line that the C
// runtime of the child splits back into exactly these arguments, no shell, the standard
// input from NUL and the standard output and error into one pipe.
#include "muxer_process.h"

#include <windows.h>

#include <cerrno>

namespace {

constexpr size_t keptOutput = 64 * 1024;
constexpr DWORD tickMs = 200;

volatile LONG stopRequested = 0;

BOOL WINAPI noteStop(DWORD event) {
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT) {
        InterlockedExchange(&stopRequested, 1);
        return TRUE;
    }
    return FALSE;
}

std::wstring wide(const std::string& text) {
    const int units = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    std::wstring result(static_cast<size_t>(units > 0 ? units : 1), L'\0');
    if (units > 0) {
        MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, result.data(), units);
    }
    result.resize(result.size() - 1);
    return result;
}

// Quoted as the Microsoft C runtime reads arguments back: backslashes are literal except
// before a quote, where each is doubled and the quote escaped.
void appendArgument(std::wstring& line, const std::wstring& argument) {
    if (!line.empty()) {
        line += L' ';
    }
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
        line += argument;
        return;
    }
    line += L'"';
    for (size_t i = 0;; ++i) {
        size_t backslashes = 0;
        while (i < argument.size() && argument[i] == L'\\') {
            ++i;
            ++backslashes;
        }
        if (i == argument.size()) {
            line.append(backslashes * 2, L'\\');
            break;
        }
        if (argument[i] == L'"') {
            line.append(backslashes * 2 + 1, L'\\');
        } else {
            line.append(backslashes, L'\\');
        }
        line += argument[i];
    }
    line += L'"';
}

void keep(std::string& output, const char* data, size_t size) {
    output.append(data, size);
    if (output.size() > keptOutput) {
        output.erase(0, output.size() - keptOutput);
    }
}

// Reads what the pipe holds now; false once every writer has closed it.
bool drain(HANDLE pipe, std::string& output) {
    for (;;) {
        DWORD available = 0;
        if (!PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr)) {
            return false;
        }
        if (available == 0) {
            return true;
        }
        char buffer[4096];
        DWORD got = 0;
        const DWORD wanted = available < sizeof buffer ? available : DWORD(sizeof buffer);
        if (!ReadFile(pipe, buffer, wanted, &got, nullptr) || got == 0) {
            return false;
        }
        keep(output, buffer, got);
    }
}

// The program as CreateProcessW needs it: a path, found on PATH with ".exe" added.
std::wstring programPath(const std::string& program) {
    const std::wstring name = wide(program);
    std::wstring path(32768, L'\0');
    const DWORD length = SearchPathW(nullptr, name.c_str(), L".exe",
                                     static_cast<DWORD>(path.size()), path.data(), nullptr);
    if (length == 0 || length >= path.size()) {
        return std::wstring();
    }
    path.resize(length);
    return path;
}

} // namespace

// The share of the input read is not shown here: Windows does not tell another process's
// file positions.
MuxerRun runMuxer(const std::vector<std::string>& arguments, const std::vector<std::string>&,
                  bool) {
    MuxerRun run;
    const std::wstring program = programPath(arguments[0]);
    if (program.empty()) {
        run.startError = ENOENT;
        return run;
    }
    std::wstring line;
    for (const std::string& argument : arguments) {
        appendArgument(line, wide(argument));
    }

    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherited, 0)) {
        run.startError = EMFILE;
        return run;
    }
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    HANDLE nothing = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 &inherited, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = nothing;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION child{};

    InterlockedExchange(&stopRequested, 0);
    SetConsoleCtrlHandler(noteStop, TRUE);
    const BOOL created = CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE,
                                        CREATE_NO_WINDOW, nullptr, nullptr, &startup, &child);
    const DWORD startFailure = created ? 0 : GetLastError();
    CloseHandle(writeEnd);
    if (nothing != INVALID_HANDLE_VALUE) {
        CloseHandle(nothing);
    }
    if (!created) {
        CloseHandle(readEnd);
        SetConsoleCtrlHandler(noteStop, FALSE);
        run.startError = startFailure == ERROR_FILE_NOT_FOUND ? ENOENT : EACCES;
        return run;
    }
    run.started = true;
    CloseHandle(child.hThread);

    // Until the muxer exits; a descendant that keeps the pipe open does not hold us.
    bool open = true;
    bool killed = false;
    for (;;) {
        if (open) {
            open = drain(readEnd, run.output);
        }
        if (stopRequested != 0 && !killed) {
            TerminateProcess(child.hProcess, 128 + 2);
            killed = true;
        }
        if (WaitForSingleObject(child.hProcess, tickMs) == WAIT_OBJECT_0) {
            break;
        }
    }
    if (open) {
        drain(readEnd, run.output);
    }
    DWORD exitCode = 0;
    GetExitCodeProcess(child.hProcess, &exitCode);
    run.exitCode = static_cast<int>(exitCode);
    run.interrupted = stopRequested != 0;
    CloseHandle(child.hProcess);
    CloseHandle(readEnd);
    SetConsoleCtrlHandler(noteStop, FALSE);
    return run;
}
