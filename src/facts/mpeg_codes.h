// Codes that MPEG headers carry for picture rates and audio frames, and what they mean:
// one table each, for recognition, the conformance check and the host programs.
#ifndef MP2M_FACTS_MPEG_CODES_H
#define MP2M_FACTS_MPEG_CODES_H

#include <cstdint>

namespace facts {

// frame_rate_code of MPEG-1/2 video (ISO/IEC 11172-2 2.4.3.2, 13818-2 Table 6-4).
inline constexpr uint32_t highestFrameRateCode = 8;

// The rate as people write it ("29.97"), or null for a code without a rate.
constexpr const char* frameRateName(uint32_t code) {
    constexpr const char* names[highestFrameRateCode + 1] = {
        nullptr, "23.976", "24", "25", "29.97", "30", "50", "59.94", "60"};
    return code <= highestFrameRateCode ? names[code] : nullptr;
}

// Frames per second, 0 for a code without a rate.
constexpr double frameRateValue(uint32_t code) {
    constexpr double rates[highestFrameRateCode + 1] = {
        0, 24000.0 / 1001, 24, 25, 30000.0 / 1001, 30, 50, 60000.0 / 1001, 60};
    return code <= highestFrameRateCode ? rates[code] : 0;
}

// bitrate_index of an MPEG audio frame header in kbit/s (ISO/IEC 11172-3 2.4.2.3,
// 13818-3 2.4.2.3 for the lower sampling frequencies of MPEG-2 and 2.5); 0 for the free
// format, the forbidden index or a layer outside 1 to 3.
constexpr uint32_t mpegAudioBitrateKbps(bool mpeg1, int layer, uint32_t index) {
    constexpr uint16_t rates[2][3][16] = {
        // MPEG-1: layers I, II, III
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}},
        // MPEG-2 and 2.5: layers I, II, III
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}},
    };
    return layer >= 1 && layer <= 3 && index < 16 ? rates[mpeg1 ? 0 : 1][layer - 1][index] : 0;
}

// sampling_frequency of an MPEG-1 audio frame header in Hz (halved for MPEG-2, quartered
// for MPEG-2.5); 0 for the reserved value.
constexpr uint32_t mpegAudioSampleRate(uint32_t index) {
    constexpr uint32_t rates[3] = {44100, 48000, 32000};
    return index < 3 ? rates[index] : 0;
}

// fscod of an AC-3 sync frame in Hz (ATSC A/52 Table 5.6); 0 for the reserved value.
constexpr uint32_t ac3SampleRate(uint32_t fscod) {
    constexpr uint32_t rates[3] = {48000, 44100, 32000};
    return fscod < 3 ? rates[fscod] : 0;
}

// frmsizecod of an AC-3 sync frame in kbit/s (ATSC A/52 Table 5.18); 0 past the table.
constexpr uint32_t ac3BitrateKbps(uint32_t frmsizecod) {
    constexpr uint16_t rates[19] = {32,  40,  48,  56,  64,  80,  96,  112, 128, 160,
                                    192, 224, 256, 320, 384, 448, 512, 576, 640};
    return frmsizecod / 2 < 19 ? rates[frmsizecod / 2] : 0;
}

static_assert(frameRateValue(3) == 25 && frameRateName(4)[0] == '2', "frame rate codes");
static_assert(mpegAudioBitrateKbps(true, 2, 10) == 192, "layer II at 192 kbit/s");
static_assert(mpegAudioBitrateKbps(false, 3, 14) == 160, "MPEG-2 layer III top rate");
static_assert(ac3BitrateKbps(37) == 640, "AC-3 top rate");

} // namespace facts

#endif
