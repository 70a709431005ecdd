// Loading shared libraries at run time.
#ifndef MP2M_PLATFORM_LIBRARIES_H
#define MP2M_PLATFORM_LIBRARIES_H

#include <string>

namespace platform {

// A companion library by file name (UTF-16, no folder), looked for beside the library
// that holds this code first, then in the system's folders; never in the current
// directory. Null with error set when none loads.
void* openCompanionLibrary(const char16_t* fileName, std::string& error);
// A library by path (8-bit, as the host gave it); a name without a folder means the
// current directory's file, never a search.
void* openLibraryFile(const std::string& path, std::string& error);
// The address of a C symbol of library; null with error set when there is none.
void* librarySymbol(void* library, const char* symbol, std::string& error);
void closeLibrary(void* library);
// Whether the library file at path is loaded into this process right now.
bool isLibraryLoaded(const std::string& path);

} // namespace platform

#endif
