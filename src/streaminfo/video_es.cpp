/*
 * Reads picture size, profile and coding from an MPEG-1/2 sequence header or an H.264 sequence
 * parameter set found in raw video bytes. findVideoHeaderFrom walks the start codes and tries the
 * parser that fits, going on when it refuses; both parsers write info only on success.
 * VideoHeaderSearch does the same over payload that comes in pieces: add gathers and scans,
 * settling only on a header with enough bytes after it, and finish, called when the pieces end,
 * accepts one nearer the end.
 */
#include "video_es.h"

#include <algorithm>
#include <vector>

#include "bit_reader.h"

namespace streaminfo {
namespace {

constexpr uint8_t sequenceHeaderCode = 0xB3;
constexpr uint8_t extensionCode = 0xB5;
constexpr uint8_t sequenceExtensionId = 1;

// Removes H.264 emulation prevention bytes (00 00 03 -> 00 00) from a bounded prefix.
std::vector<uint8_t> unescapeNal(ByteView nal, size_t limit) {
    // 00 00 03 01 becomes 00 00 01. The zero count restarts after a removed byte, so a second 00
    // 00 03 right behind is handled too. The limit counts bytes written, not bytes read.
    std::vector<uint8_t> out;
    size_t zeros = 0;
    for (size_t i = 0; i < nal.size && out.size() < limit; ++i) {
        uint8_t b = nal.data[i];
        if (zeros >= 2 && b == 3) {
            zeros = 0;
            continue;
        }
        zeros = b == 0 ? zeros + 1 : 0;
        out.push_back(b);
    }
    return out;
}

void skipScalingList(BitReader& reader, int size) {
    int last = 8;
    int next = 8;
    for (int j = 0; j < size && !reader.overrun(); ++j) {
        // Once next is 0 the rest of the list repeats last and has no bits in the stream, so
        // nothing more may be read. A first delta of -8 gives (8 - 8 + 256) % 256 = 0 and ends the
        // reading at once.
        if (next != 0) {
            next = (last + reader.se() + 256) % 256;
        }
        last = next == 0 ? last : next;
    }
}

bool isKnownH264Profile(uint32_t profile) {
    switch (profile) {
    case 66:
    case 77:
    case 88:
    case 100:
    case 110:
    case 118:
    case 122:
    case 128:
    case 144:
    case 244:
    case 44:
    case 83:
    case 86:
        return true;
    default:
        return false;
    }
}

bool hasChromaFormatFields(uint32_t profile) {
    return profile == 100 || profile == 110 || profile == 122 || profile == 244 || profile == 44 ||
           profile == 83 || profile == 86 || profile == 118 || profile == 128 || profile == 144;
}

} // namespace

bool parseMpegSequenceHeader(ByteView bytes, VideoInfo& info) {
    if (!bytes.startCodeAt(0) || bytes.at(3) != sequenceHeaderCode || !bytes.has(0, 12)) {
        return false;
    }
    uint32_t size = bytes.be24(4);
    // Twelve bits each: 0x2D0240 gives 0x2D0 = 720 wide and 0x240 = 576 high.
    uint32_t width = size >> 12;
    uint32_t height = size & 0xFFF;
    uint32_t aspect = bytes.at(7) >> 4;
    uint32_t frameRate = bytes.at(7) & 0x0F;
    bool marker = (bytes.at(10) & 0x20) != 0;
    if (width == 0 || height == 0 || aspect == 0 || frameRate == 0 || frameRate > 8 || !marker) {
        return false;
    }
    VideoInfo parsed;
    parsed.coding = VideoCoding::Mpeg1;
    parsed.width = width;
    parsed.height = height;
    parsed.bitRate = ((bytes.be24(8) >> 6) & 0x3FFFF) * 400;
    parsed.frameRateCode = frameRate;

    // Quantiser matrices sit between the header and what follows it.
    size_t end = 12;
    bool intraMatrix = bytes.at(11) & 0x02;
    if (intraMatrix) {
        end += 64;
    }
    // The two flags are the last bits of byte 11 only when no intra matrix is loaded. A loaded one
    // puts its 64 bytes between them, so the second flag moves to the last bit of byte 75.
    bool nonIntraMatrix = intraMatrix ? (bytes.at(11 + 64) & 0x01) : (bytes.at(11) & 0x01);
    if (nonIntraMatrix) {
        end += 64;
    }
    // A complete header is followed by a start code; without one the extension that
    // would make it MPEG-2 may simply not have been read yet.
    size_t next = bytes.findStartCode(end);
    if (next >= bytes.size) {
        return false;
    }
    if (bytes.startCodeAt(next) && bytes.at(next + 3) == extensionCode &&
        (bytes.at(next + 4) >> 4) == sequenceExtensionId && bytes.has(next, 10)) {
        parsed.coding = VideoCoding::Mpeg2;
        parsed.profile = bytes.at(next + 4) & 0x07;
        parsed.level = bytes.at(next + 5) >> 4;
        parsed.progressive = (bytes.at(next + 5) & 0x08) != 0;
        // Size extensions add the two high bits of each dimension.
        parsed.width |= ((bytes.at(next + 5) & 0x01) << 13) | ((bytes.at(next + 6) >> 7) << 12);
        parsed.height |= ((bytes.at(next + 6) >> 5) & 0x03) << 12;
    }
    info = parsed;
    return true;
}

bool parseH264Sps(ByteView nal, VideoInfo& info) {
    if (nal.size < 4 || (nal.at(0) & 0x80) || (nal.at(0) & 0x1F) != 7) {
        return false;
    }
    std::vector<uint8_t> rbsp = unescapeNal(nal.sub(1), 512);
    // The reads below are not checked one by one; running out of bits is caught by the overrun
    // test before the size is used.
    BitReader reader(ByteView(rbsp.data(), rbsp.size()));
    uint32_t profile = reader.bits(8);
    reader.skip(8); // constraint flags
    uint32_t level = reader.bits(8);
    if (!isKnownH264Profile(profile) || level == 0 || level > 62) {
        return false;
    }
    if (reader.ue() > 31) { // seq_parameter_set_id
        return false;
    }
    uint32_t chroma = 1; // 4:2:0 unless the profile says otherwise
    if (hasChromaFormatFields(profile)) {
        chroma = reader.ue();
        if (chroma > 3) {
            return false;
        }
        if (chroma == 3) {
            reader.skip(1);
        }
        reader.ue(); // bit depths
        reader.ue();
        reader.skip(1);
        if (reader.bit()) {
            // Twelve lists for 4:4:4, eight otherwise; the first six have 16 entries and the rest
            // 64. A miscounted list would shift the fields after it, the size included.
            for (int i = 0; i < (chroma == 3 ? 12 : 8) && !reader.overrun(); ++i) {
                if (reader.bit()) {
                    skipScalingList(reader, i < 6 ? 16 : 64);
                }
            }
        }
    }
    reader.ue(); // log2_max_frame_num_minus4
    uint32_t pocType = reader.ue();
    if (pocType == 0) {
        reader.ue();
    } else if (pocType == 1) {
        reader.skip(1);
        reader.se();
        reader.se();
        uint32_t cycle = reader.ue();
        if (cycle > 255) {
            return false;
        }
        for (uint32_t i = 0; i < cycle && !reader.overrun(); ++i) {
            reader.se();
        }
    } else if (pocType != 2) {
        return false;
    }
    reader.ue(); // max_num_ref_frames
    reader.skip(1);
    uint32_t widthMbs = reader.ue() + 1;
    // Height is coded in units of 16 lines per frame, or per field when frameMbsOnly is false: 34
    // units then give 34 * 16 * 2 = 1088 lines.
    uint32_t heightUnits = reader.ue() + 1;
    bool frameMbsOnly = reader.bit();
    if (!frameMbsOnly) {
        reader.skip(1);
    }
    reader.skip(1);
    uint32_t cropLeft = 0, cropRight = 0, cropTop = 0, cropBottom = 0;
    if (reader.bit()) {
        cropLeft = reader.ue();
        cropRight = reader.ue();
        cropTop = reader.ue();
        cropBottom = reader.ue();
    }
    if (reader.overrun() || widthMbs > 1024 || heightUnits > 1024) {
        return false;
    }
    uint32_t width = widthMbs * 16;
    uint32_t height = heightUnits * 16 * (frameMbsOnly ? 1 : 2);
    // Cropping counts in chroma samples: two luma samples per 4:2:0 chroma sample.
    uint32_t unitX = (chroma == 1 || chroma == 2) ? 2 : 1;
    uint32_t unitY = (chroma == 1 ? 2 : 1) * (frameMbsOnly ? 1 : 2);
    uint32_t cropX = unitX * (cropLeft + cropRight);
    // For field-coded 4:2:0 unitY is 4, so a bottom crop of 2 takes 8 lines off 1088 and leaves
    // 1080.
    uint32_t cropY = unitY * (cropTop + cropBottom);
    // A crop as large as the picture is ignored, since subtracting it would leave nothing or wrap
    // the unsigned size.
    if (cropX < width) {
        width -= cropX;
    }
    if (cropY < height) {
        height -= cropY;
    }
    info = VideoInfo{};
    info.coding = VideoCoding::H264;
    info.width = width;
    info.height = height;
    info.profile = profile;
    info.level = level;
    info.progressive = frameMbsOnly;
    return true;
}

size_t findVideoHeaderFrom(ByteView bytes, size_t from, VideoCoding expected, VideoInfo& info) {
    bool wantMpeg = expected == VideoCoding::None || expected == VideoCoding::Mpeg1 ||
                    expected == VideoCoding::Mpeg2;
    bool wantH264 = expected == VideoCoding::None || expected == VideoCoding::H264;
    for (size_t at = bytes.findStartCode(from); at < bytes.size; at = bytes.findStartCode(at + 3)) {
        uint8_t code = bytes.at(at + 3);
        if (wantMpeg && code == sequenceHeaderCode &&
            parseMpegSequenceHeader(bytes.sub(at), info)) {
            return at;
        }
        // The byte is a NAL header here: top bit clear, type 7 and a non-zero reference field, as
        // in 0x67. The parser wants that byte first, hence at + 3.
        if (wantH264 && (code & 0x9F) == 0x07 && (code & 0x60) != 0 &&
            parseH264Sps(bytes.sub(at + 3), info)) {
            return at;
        }
    }
    return bytes.size;
}

bool findVideoHeader(ByteView bytes, VideoCoding expected, VideoInfo& info) {
    return findVideoHeaderFrom(bytes, 0, expected, info) < bytes.size;
}

void VideoHeaderSearch::add(ByteView payload, VideoCoding expected) {
    if (!wantsMore()) {
        return;
    }
    size_t room = limit_ - payload_.size();
    payload_.insert(payload_.end(), payload.data, payload.data + std::min(room, payload.size));
    if (payload_.size() < settledMargin) {
        return;
    }
    ByteView gathered(payload_.data(), payload_.size());
    size_t settledBefore = gathered.size - settledMargin;
    VideoInfo info;
    size_t at = findVideoHeaderFrom(gathered, scanFrom_, expected, info);
    // Only a header with at least settledMargin bytes gathered from its start on is final; nearer
    // the end, the extension that tells MPEG-2 from MPEG-1 might be cut off.
    if (at <= settledBefore) {
        settled_ = true;
        found_ = info;
        return;
    }
    // A start code may straddle the line: look again three bytes before it.
    scanFrom_ = std::min(at, settledBefore > 3 ? settledBefore - 3 : 0);
}

bool VideoHeaderSearch::finish(VideoCoding expected, VideoInfo& info) {
    if (settled_) {
        info = found_;
        return true;
    }
    // Scanning starts at scanFrom_, as add has already searched what lies before it with a full
    // margin behind.
    ByteView gathered(payload_.data(), payload_.size());
    return findVideoHeaderFrom(gathered, scanFrom_, expected, info) < gathered.size;
}

} // namespace streaminfo
