#include "ifo.h"

#include <cstring>

namespace mfimport {
namespace {

constexpr size_t kIdLength = 12;
constexpr size_t kManagerMenuVobs = 0xC0; // start sector of the menu VOBs, 0 if none
constexpr size_t kManagerMenuVideo = 0x100;
constexpr size_t kTitleSetVideo = 0x200;

bool hasId(ByteView bytes, const char* id) {
    return bytes.has(0, kIdLength) && std::memcmp(bytes.data, id, kIdLength) == 0;
}

VideoCoding codingOf(uint32_t attributes) {
    switch (attributes >> 14) {
    case 0:
        return VideoCoding::Mpeg1;
    case 1:
        return VideoCoding::Mpeg2;
    default:
        return VideoCoding::None;
    }
}

} // namespace

bool parseIfo(ByteView bytes, IfoInfo& info) {
    info = IfoInfo{};
    if (hasId(bytes, "DVDVIDEO-VTS")) {
        info.type = IfoType::TitleSet;
        if (bytes.has(kTitleSetVideo, 2)) {
            info.coding = codingOf(bytes.be16(kTitleSetVideo));
        }
        return true;
    }
    if (hasId(bytes, "DVDVIDEO-VMG")) {
        info.type = IfoType::VideoManager;
        if (bytes.be32(kManagerMenuVobs) != 0 && bytes.has(kManagerMenuVideo, 2)) {
            info.coding = codingOf(bytes.be16(kManagerMenuVideo));
        }
        return true;
    }
    if (hasId(bytes, "DVD_RTR_VMG0")) {
        info.type = IfoType::RecordingManager;
        return true;
    }
    return false;
}

} // namespace mfimport
