// Records whose every field comes from one number, so that a record mixing two saves
// shows, and whose texts differ in length from one save to the next.
#ifndef MP2M_TEST_SETTINGS_RECORD_H
#define MP2M_TEST_SETTINGS_RECORD_H

#include <mp2m/mp2m_module.h>

#include <cstdint>
#include <cstring>

namespace race {

// Saver id's count-th number: one digit, then ten, then one again.
inline int64_t seedOf(int id, int count) {
    return count % 2 == 0 ? id + 1 : 1000000000 + id * 1000000 + count;
}

inline MuxerSettings recordOf(int64_t seed) {
    MuxerSettings settings;
    std::memset(&settings, 0, sizeof settings);
    settings.mplex_type = 4;
    settings.sector_size = 2048;
    settings.sectors_delay = seed;
    settings.video_delay_ms = seed;
    settings.audio_delay_ms = -seed;
    settings.user_mux_rate_bps = static_cast<int32_t>(seed);
    settings.max_file_size = static_cast<int32_t>(seed);
    return settings;
}

// True when every field comes from one seed, which it gives.
inline bool isWhole(const MuxerSettings& settings, int64_t& seed) {
    seed = settings.sectors_delay;
    return settings.mplex_type == 4 && settings.sector_size == 2048 &&
           settings.video_delay_ms == seed && settings.audio_delay_ms == -seed &&
           settings.user_mux_rate_bps == seed && settings.max_file_size == seed;
}

} // namespace race

#endif
