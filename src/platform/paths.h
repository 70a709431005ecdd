// Paths as callers hand them over: 8-bit text in the host's encoding (bytes on POSIX, the
// ANSI code page on Windows, which is UTF-8 where the process's code page is UTF-8).
#ifndef MP2M_PLATFORM_PATHS_H
#define MP2M_PLATFORM_PATHS_H

#include <string>

namespace platform {

// The folder part of path: "." when it has none, the root when the file lies in it.
std::string directoryOf(const std::string& path);
// The last component of path.
std::string baseNameOf(const std::string& path);
// directory and name with the system's separator between them.
std::string joinPath(const std::string& directory, const std::string& name);
// True when path names a folder as well as a file (it holds a separator).
bool hasDirectoryPart(const std::string& path);
bool isAbsolutePath(const std::string& path);

// The file name extension of shared libraries ("so", "dll"), without the dot.
const char* libraryExtension();
const char16_t* libraryExtension16();

// The folder of the running program's executable, "." when the system does not say.
std::string programDirectory();

} // namespace platform

#endif
