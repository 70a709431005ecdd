// The muxer library's two exports, looked up as the module looks them up.
#ifndef MP2M_TEST_MUXER_LIBRARY_H
#define MP2M_TEST_MUXER_LIBRARY_H

#include "loaded_library.h"

#include <mp2m/mp2m_companion.h>

#include <cstdint>
#include <cstring>

struct MuxerLibrary {
    LoadedLibrary library{MUX_LIBRARY_PATH};
    MpegOutMP2MuxDefaultsFn defaults =
        library.symbol<MpegOutMP2MuxDefaultsFn>("mpegOutMP2MuxDefaults");
    MpegOutMP2MuxChkSettingsFn check =
        library.symbol<MpegOutMP2MuxChkSettingsFn>("mpegOutMP2MuxChkSettings");

    MuxerSettings defaultsOf(int32_t type) const {
        MuxerSettings settings;
        std::memset(&settings, 0xA5, sizeof settings);
        settings.mplex_type = type;
        defaults(&settings, type);
        return settings;
    }
};

// The 22 types of the preset list.
inline constexpr int32_t catalogueTypes[] = {44, 0,  1,  13, 15, 2,  3,  4,  14, 8, 9,
                                             10, 11, 12, 18, 19, 23, 24, 25, 27, 5, 7};

#endif
