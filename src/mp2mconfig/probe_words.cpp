#include "probe_words.h"

#include <cstdio>

namespace {

// profile_and_level_indication of MPEG-2 video, ISO/IEC 13818-2 Tables 8-2 and 8-3.
const char* mpeg2Profile(uint32_t profile) {
    switch (profile) {
    case 1:
        return "High";
    case 2:
        return "Spatially Scalable";
    case 3:
        return "SNR Scalable";
    case 4:
        return "Main";
    case 5:
        return "Simple";
    default:
        return nullptr;
    }
}

const char* mpeg2Level(uint32_t level) {
    switch (level) {
    case 4:
        return "High";
    case 6:
        return "High 1440";
    case 8:
        return "Main";
    case 10:
        return "Low";
    default:
        return nullptr;
    }
}

// profile_idc of H.264, ITU-T H.264 Annex A.
const char* h264Profile(uint32_t profile) {
    switch (profile) {
    case 44:
        return "CAVLC 4:4:4 Intra";
    case 66:
        return "Baseline";
    case 77:
        return "Main";
    case 88:
        return "Extended";
    case 100:
        return "High";
    case 110:
        return "High 10";
    case 122:
        return "High 4:2:2";
    case 244:
        return "High 4:4:4 Predictive";
    default:
        return nullptr;
    }
}

constexpr uint32_t mpeg2Coding = 2;
constexpr uint32_t h264Coding = 27;

} // namespace

std::string profileAndLevel(uint32_t coding, uint32_t profile, uint32_t level) {
    if (coding == mpeg2Coding) {
        const char* p = mpeg2Profile(profile);
        const char* l = mpeg2Level(level);
        return p != nullptr && l != nullptr ? std::string(p) + "@" + l : std::string();
    }
    if (coding == h264Coding && profile != 0 && level != 0) {
        const char* p = h264Profile(profile);
        // level_idc is ten times the level; 9 stands for level 1b.
        const std::string l =
            level == 9 ? std::string("L1b")
                       : "L" + std::to_string(level / 10) + "." + std::to_string(level % 10);
        return (p != nullptr ? std::string(p) : "profile " + std::to_string(profile)) + "@" + l;
    }
    return {};
}

IfoVideo readIfoVideo(const std::string& path) {
    IfoVideo video;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return video;
    }
    unsigned char head[0x204] = {};
    const size_t got = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    if (got < sizeof head) {
        return video;
    }
    const std::string id(reinterpret_cast<const char*>(head), 12);
    size_t at = 0;
    if (id == "DVDVIDEO-VTS") {
        at = 0x200; // VTS_V_ATTR: the titles
    } else if (id == "DVDVIDEO-VMG") {
        // VMGM_V_ATTR describes the menus, and means nothing without a menu VOBS (its
        // start sector at 0xC0).
        const bool menus = head[0xC0] != 0 || head[0xC1] != 0 || head[0xC2] != 0 || head[0xC3] != 0;
        if (!menus) {
            return video;
        }
        at = 0x100;
    } else {
        return video;
    }
    const unsigned first = head[at];
    const unsigned second = head[at + 1];
    const unsigned mode = first >> 6;
    const unsigned system = (first >> 4) & 3;
    const unsigned aspect = (first >> 2) & 3;
    const unsigned resolution = (second >> 3) & 7;
    if (mode > 1 || system > 1 || (aspect != 0 && aspect != 3) || resolution > 3) {
        return video;
    }
    static const uint32_t widths[] = {720, 704, 352, 352};
    video.stated = true;
    video.coding = mode + 1;
    video.width = widths[resolution];
    video.height = (system == 0 ? 480 : 576) / (resolution == 3 ? 2 : 1);
    video.system = system == 0 ? "NTSC" : "PAL";
    video.aspect = aspect == 0 ? "4:3" : "16:9";
    return video;
}
