// Loading shared libraries at run time.
#ifndef MP2M_PLATFORM_LIBRARIES_H
#define MP2M_PLATFORM_LIBRARIES_H

#include <string>

namespace platform {

// The folder of the library or program file that holds this code, from the code's own
// address: the module's folder whoever loaded it, through whatever wrapped loader.
// Empty when the system does not say.
std::string folderOfThisBinary();
// The one rule by which every loader of the family finds a companion library fileName
// (no folder part): the file of that name in folder when there is one, else the system's
// search for that name alone (LD_LIBRARY_PATH, then the system's folders; on Windows the
// folders the host added and System32), never the current directory. A file beside
// that does not load (or is no regular file) is not passed over for another. Null with
// error set when none loads; loadedFrom receives the path of the file beside, or the
// name as the system found it.
void* openCompanionLibrary(const std::string& folder, const std::string& fileName,
                           std::string& loadedFrom, std::string& error);
// The same rule from folderOfThisBinary(), for a file name in UTF-16.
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
