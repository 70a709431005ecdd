// The companion libraries as the module finds them, by the one rule of the family: beside
// the module file, else by the system's search for the name.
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

    // Loads the first of baseNames (plus the system's extension) that loads, each looked
    // for in the folder of modulePath first; false when none does.
    bool open(const std::string& modulePath, std::initializer_list<const char*> baseNames);
    void* resolve(const char* name) const;
    // The file that was loaded (its bare name when the system's search found it), or empty.
    const std::string& path() const { return libraryPath; }

private:
    void* handle = nullptr;
    std::string libraryPath;
};

#endif
