#include "companion_library.h"

#include "platform/libraries.h"
#include "platform/paths.h"

#include <cstring>

namespace hostclient {

CompanionLibrary::~CompanionLibrary() {
    if (handle != nullptr) {
        platform::closeLibrary(handle);
    }
}

bool CompanionLibrary::open(const std::string& modulePath,
                            std::initializer_list<const char*> baseNames) {
    const std::string folder = platform::directoryOf(modulePath);
    for (const char* baseName : baseNames) {
        const std::string fileName = std::string(baseName) + "." + platform::libraryExtension();
        std::string error;
        handle = platform::openCompanionLibrary(folder, fileName, libraryPath, error);
        if (handle != nullptr) {
            return true;
        }
    }
    libraryPath.clear();
    return false;
}

void* CompanionLibrary::resolve(const char* name) const {
    std::string error;
    return handle != nullptr ? platform::librarySymbol(handle, name, error) : nullptr;
}

bool MuxerLibrary::open(const std::string& modulePath) {
    if (!library.open(modulePath, {MP2M_MUXER_BASENAME, MP2M_MUXER_ALTERNATIVE_BASENAME})) {
        return false;
    }
    defaults =
        reinterpret_cast<MpegOutMP2MuxDefaultsFn>(library.resolve(MP2M_MUXER_DEFAULTS_ENTRY));
    checkSettings =
        reinterpret_cast<MpegOutMP2MuxChkSettingsFn>(library.resolve(MP2M_MUXER_CHECK_ENTRY));
    return defaults != nullptr && checkSettings != nullptr;
}

bool StreamInfoLibrary::open(const std::string& modulePath) {
    if (!library.open(modulePath,
                      {MP2M_STREAM_INFO_BASENAME, MP2M_STREAM_INFO_ALTERNATIVE_BASENAME})) {
        return false;
    }
    init = reinterpret_cast<MpegInInfoInitFn>(library.resolve(MP2M_STREAM_INFO_INIT_ENTRY));
    getInfo = reinterpret_cast<MpegInGetInfoFn>(library.resolve(MP2M_STREAM_INFO_GET_ENTRY));
    return init != nullptr && getInfo != nullptr;
}

int32_t StreamInfoLibrary::analyse(const std::string& path, MpegInInfo& info) const {
    std::memset(&info, 0, sizeof info);
    init(&info);
    info.path = path.c_str();
    return getInfo(&info);
}

} // namespace hostclient
