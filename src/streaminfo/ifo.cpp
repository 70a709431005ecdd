#include "ifo.h"

#include "facts/format_constants.h"

#include <cstring>

namespace streaminfo {
namespace {

constexpr size_t idLength = 12;
constexpr size_t managerMenuVobs = 0xC0; // start sector of the menu VOBs, 0 if none
constexpr size_t managerMenuVideo = 0x100;
constexpr size_t titleSetVideo = 0x200;
// The manager's title-set attribute table (VMG_VTS_ATRT, start sector at 0xD0): a count
// of title sets, then from byte 8 the offsets of their entries. Each entry holds its end
// address, the title set's category, and from byte 8 a copy of the title set's
// information from its offset 0x100 on, so the titles' video attributes sit at 0x108.
constexpr size_t managerTitleSetTable = 0xD0;
constexpr size_t sectorSize = facts::dvdSectorBytes;
constexpr size_t tableFirstEntry = 8;
constexpr size_t entryTitleVideo = 8 + (titleSetVideo - 0x100);

bool hasId(ByteView bytes, const char* id) {
    return bytes.has(0, idLength) && std::memcmp(bytes.data, id, idLength) == 0;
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

// Reads the first title set's title video attributes; false when the manager has no
// table or it does not fit in the bytes.
bool titleSetAttributes(ByteView bytes, IfoInfo& info) {
    uint64_t sector = bytes.be32(managerTitleSetTable);
    if (sector == 0) {
        return false;
    }
    uint64_t table = sector * sectorSize;
    if (table > bytes.size || !bytes.has(size_t(table), tableFirstEntry + 4)) {
        info.tableBeyond = true;
        return false;
    }
    ByteView atrt = bytes.sub(size_t(table));
    if (atrt.be16(0) == 0) {
        return false;
    }
    size_t entry = atrt.be32(tableFirstEntry);
    if (entry < tableFirstEntry + 4) {
        return false;
    }
    if (!atrt.has(entry, entryTitleVideo + 2)) {
        info.tableBeyond = true;
        return false;
    }
    info.coding = codingOf(atrt.be16(entry + entryTitleVideo));
    return info.coding != VideoCoding::None;
}

} // namespace

bool parseIfo(ByteView bytes, IfoInfo& info) {
    info = IfoInfo{};
    if (hasId(bytes, "DVDVIDEO-VTS")) {
        info.type = IfoType::TitleSet;
        if (bytes.has(titleSetVideo, 2)) {
            info.coding = codingOf(bytes.be16(titleSetVideo));
        }
        return true;
    }
    if (hasId(bytes, "DVDVIDEO-VMG")) {
        info.type = IfoType::VideoManager;
        if (titleSetAttributes(bytes, info)) {
            return true;
        }
        if (bytes.be32(managerMenuVobs) != 0 && bytes.has(managerMenuVideo, 2)) {
            info.coding = codingOf(bytes.be16(managerMenuVideo));
        }
        return true;
    }
    if (hasId(bytes, "DVD_RTR_VMG0")) {
        info.type = IfoType::RecordingManager;
        return true;
    }
    return false;
}

} // namespace streaminfo
