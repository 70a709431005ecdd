// A muxer library whose defaults leave a mark the local fallback never leaves.
#include <mp2m/mp2m_companion.h>

#include <cstring>

extern "C" __attribute__((visibility("default"))) int32_t
mpegOutMP2MuxDefaults(MuxerSettings* settings, int32_t type) {
    std::memset(settings, 0, sizeof(MuxerSettings));
    settings->mplex_type = type + 100;
    return 0;
}

#ifndef DEFAULTS_ONLY
extern "C" __attribute__((visibility("default"))) int32_t
mpegOutMP2MuxChkSettings(Mp2mNameResolver, MuxerSettings*, intptr_t, intptr_t) {
    return 7;
}
#endif
