// The companion libraries as the module finds them: beside the module file, by base name.
#ifndef MP2MCONFIG_COMPANION_LIBRARY_H
#define MP2MCONFIG_COMPANION_LIBRARY_H

#include <initializer_list>
#include <string>

class CompanionLibrary {
public:
    CompanionLibrary() = default;
    CompanionLibrary(const CompanionLibrary&) = delete;
    CompanionLibrary& operator=(const CompanionLibrary&) = delete;
    ~CompanionLibrary();

    // Loads the first of baseNames (plus ".so") that is a regular file in the folder of
    // modulePath and loads; false when none does.
    bool open(const std::string& modulePath, std::initializer_list<const char*> baseNames);
    void* resolve(const char* name) const;
    // The file that was loaded, or empty.
    const std::string& path() const { return libraryPath; }

private:
    void* handle = nullptr;
    std::string libraryPath;
};

#endif
