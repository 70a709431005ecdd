// What probe says in words rather than codes: profile and level by name, and the video
// attributes a DVD information file states.
#ifndef MP2MCONFIG_PROBE_WORDS_H
#define MP2MCONFIG_PROBE_WORDS_H

#include <cstdint>
#include <string>

// "Main@Main", "Main@High 1440" (MPEG-2), "High@L4.0" (H.264); empty when not stated.
std::string profileAndLevel(uint32_t coding, uint32_t profile, uint32_t level);

// The video attributes of a DVD-Video information file (VIDEO_TS.IFO: those of its menus,
// when it has any; VTS_nn_0.IFO: those of its titles).
struct IfoVideo {
    bool stated = false;
    uint32_t coding = 0; // 1 MPEG-1, 2 MPEG-2
    uint32_t width = 0;
    uint32_t height = 0;
    const char* system = ""; // "NTSC" or "PAL"
    const char* aspect = ""; // "4:3" or "16:9"
};
IfoVideo readIfoVideo(const std::string& path);

#endif
