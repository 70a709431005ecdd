// The one place where an 8-bit path becomes a native (UTF-16) one. Hosts on Windows pass
// paths in the ANSI code page, which is UTF-8 when the process's code page is UTF-8.
#ifndef MP2M_PLATFORM_WIDE_TEXT_H
#define MP2M_PLATFORM_WIDE_TEXT_H

#include <string>

namespace platform {

// Empty when text is not valid in the code page (errno is then EINVAL).
std::wstring widePath(const char* text);
// The 8-bit form in the ANSI code page; characters outside it become "?".
std::string narrowPath(const std::wstring& text);
// The system's message for a Win32 error code, with the code.
std::string systemMessage(unsigned long code);
// errno for a Win32 error code of a file operation.
int errnoFor(unsigned long code);

} // namespace platform

#endif
