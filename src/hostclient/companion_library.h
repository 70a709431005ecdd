// The companion libraries as the module finds them, by the one rule of the family: beside
// the module file, else by the system's search for the name; and the two a host program
// reaches through them, with their calls resolved.
#ifndef HOSTCLIENT_COMPANION_LIBRARY_H
#define HOSTCLIENT_COMPANION_LIBRARY_H

#include <mp2m/mp2m_companion.h>

#include <initializer_list>
#include <memory>
#include <string>

namespace hostclient {

class CompanionLibrary {
public:
    CompanionLibrary() = default;
    CompanionLibrary(const CompanionLibrary&) = delete;
    CompanionLibrary& operator=(const CompanionLibrary&) = delete;
    ~CompanionLibrary();

    // Loads the first of baseNames (plus the platform's extension) that loads, each looked
    // for in the folder of modulePath first; false when none does.
    bool open(const std::string& modulePath, std::initializer_list<const char*> baseNames);
    void* resolve(const char* name) const;
    // The file that was loaded (its bare name when the system's search found it), or empty.
    const std::string& path() const { return libraryPath; }

private:
    void* handle = nullptr;
    std::string libraryPath;
};

// The muxer library (ov_mux_mp2, else ov_mpgmux): a type's defaults and the settings check.
struct MuxerLibrary {
    CompanionLibrary library;
    MpegOutMP2MuxDefaultsFn defaults = nullptr;
    MpegOutMP2MuxChkSettingsFn checkSettings = nullptr;

    // False when there is none beside the module, or it lacks a call.
    bool open(const std::string& modulePath);
};

// The stream-info library (ov_mfimport, else ov_mpegin).
struct StreamInfoLibrary {
    CompanionLibrary library;
    MpegInInfoInitFn init = nullptr;
    MpegInGetInfoFn getInfo = nullptr;

    bool open(const std::string& modulePath);
    bool ready() const { return init != nullptr && getInfo != nullptr; }
    // Analyses path into info (zeroed and prepared first, as the contract asks); 0 on success.
    int32_t analyse(const std::string& path, MpegInInfo& info) const;
};

} // namespace hostclient

#endif
