// A child process on Windows: CreateProcessW with a command line that the C runtime of
// the child splits back into exactly these arguments, no shell, the standard input from
// NUL and the standard output and error into one pipe; a job object that is closed with
// us ends the child with us.
#include "child_process.h"

#include "wide_text.h"

#include <windows.h>

#include <cerrno>

namespace platform {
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

// Arguments may be empty, which a path may not.
std::wstring wide(const std::string& text) {
    return text.empty() ? std::wstring() : widePath(text.c_str());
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
        output.append(buffer, got);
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

// The share of the input read is not reported here: Windows does not tell another
// process's file positions. A stop request ends the child at once, since a console
// program without a console of its own gets no Ctrl-C to end by itself.
ChildRun runChild(const std::vector<std::string>& arguments, const ChildOptions& options) {
    ChildRun run;
    if (arguments.empty()) {
        run.startError = EINVAL;
        return run;
    }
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

    // The job ends the child when its last handle, ours, is closed: also when this
    // process is killed.
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (job != nullptr) {
        JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
        limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
        SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    }

    InterlockedExchange(&stopRequested, 0);
    SetConsoleCtrlHandler(noteStop, TRUE);
    const BOOL created =
        CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE,
                       CREATE_NO_WINDOW | CREATE_SUSPENDED, nullptr, nullptr, &startup, &child);
    const DWORD startFailure = created ? 0 : GetLastError();
    CloseHandle(writeEnd);
    if (nothing != INVALID_HANDLE_VALUE) {
        CloseHandle(nothing);
    }
    if (!created) {
        CloseHandle(readEnd);
        if (job != nullptr) {
            CloseHandle(job);
        }
        SetConsoleCtrlHandler(noteStop, FALSE);
        run.startError = startFailure == ERROR_FILE_NOT_FOUND ? ENOENT : EACCES;
        return run;
    }
    if (job != nullptr) {
        AssignProcessToJobObject(job, child.hProcess);
    }
    ResumeThread(child.hThread);
    run.started = true;
    CloseHandle(child.hThread);

    // Until the child exits; a descendant that keeps the pipe open does not hold us.
    std::string pending;
    auto take = [&](const std::string& fresh) {
        keep(run.output, fresh.data(), fresh.size());
        for (char c : fresh) {
            if (c == '\n' || c == '\r') {
                if (!pending.empty() && options.onLine) {
                    options.onLine(pending);
                }
                pending.clear();
            } else if (pending.size() < 4096) {
                pending += c;
            }
        }
    };
    bool open = true;
    for (;;) {
        if (open) {
            std::string fresh;
            open = drain(readEnd, fresh);
            take(fresh);
        }
        if (!run.stopped && options.stopRequested && options.stopRequested()) {
            run.stopped = true;
        }
        if ((stopRequested != 0 || run.stopped) && !run.killed) {
            TerminateProcess(child.hProcess, 128 + 2);
            run.killed = true;
        }
        if (WaitForSingleObject(child.hProcess, tickMs) == WAIT_OBJECT_0) {
            break;
        }
    }
    if (open) {
        std::string fresh;
        drain(readEnd, fresh);
        take(fresh);
    }
    if (!pending.empty() && options.onLine) {
        options.onLine(pending);
    }
    DWORD exitCode = 0;
    GetExitCodeProcess(child.hProcess, &exitCode);
    run.exitCode = static_cast<int>(exitCode);
    run.interrupted = stopRequested != 0;
    CloseHandle(child.hProcess);
    CloseHandle(readEnd);
    if (job != nullptr) {
        CloseHandle(job);
    }
    SetConsoleCtrlHandler(noteStop, FALSE);
    return run;
}

} // namespace platform
