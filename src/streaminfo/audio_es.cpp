/*
 * Recognises raw audio streams by computing a frame's length from its header and checking that the
 * length leads to another valid header. detectAudioElementary passes over leading tags, tries the
 * three parsers at successive offsets and hands a parser that matched to chainLength, which
 * follows the frames from there. The parsers share one contract: 0 means no valid header, and a
 * sample rate or layer is written only on success through a non-null pointer.
 */
#include "audio_es.h"

#include "facts/mpeg_codes.h"

namespace streaminfo {
namespace {

// How far into the stream (after a tag) the first frame may start.
constexpr size_t firstFrameWindow = 4096;

// AC-3 frame sizes in 16-bit words for 48, 44.1 and 32 kHz, by frmsizecod / 2.
const uint16_t ac3Words[19][3] = {
    {64, 69, 96},     {80, 87, 120},      {96, 104, 144},     {112, 121, 168},    {128, 139, 192},
    {160, 174, 240},  {192, 208, 288},    {224, 243, 336},    {256, 278, 384},    {320, 348, 480},
    {384, 417, 576},  {448, 487, 672},    {512, 557, 768},    {640, 696, 960},    {768, 835, 1152},
    {896, 975, 1344}, {1024, 1114, 1536}, {1152, 1253, 1728}, {1280, 1393, 1920},
};

// Indexed by the header's 4-bit rate field; adtsFrameLength refuses 13 to 15 before it reads the
// table.
const uint32_t adtsSampleRates[13] = {96000, 88200, 64000, 48000, 44100, 32000, 24000,
                                      22050, 16000, 12000, 11025, 8000,  7350};

using FrameParser = size_t (*)(ByteView, uint32_t*);

// Needed because a default argument is not part of a function's type: the three-parameter parser
// cannot be stored in a FrameParser.
size_t mpegAudioParser(ByteView bytes, uint32_t* rate) {
    return mpegAudioFrameLength(bytes, rate, nullptr);
}

// Counts frames of one kind back to back from offset; all must share the sample rate.
// reachedEnd tells whether the chain stopped because the buffer ran out.
uint32_t chainLength(ByteView bytes, size_t offset, FrameParser parse, uint32_t wanted,
                     bool& reachedEnd) {
    uint32_t firstRate = 0;
    uint32_t count = 0;
    reachedEnd = false;
    while (count < wanted) {
        // Only headers are parsed, so a last frame whose body runs past the buffer is still
        // counted, and its length then brings offset here.
        if (offset >= bytes.size) {
            reachedEnd = true;
            break;
        }
        uint32_t rate = 0;
        size_t length = parse(bytes.sub(offset), &rate);
        if (length == 0 || (count > 0 && rate != firstRate)) {
            // A frame cut off by the end of a read prefix still counts as the end.
            reachedEnd = bytes.size - offset < 8;
            break;
        }
        firstRate = rate;
        ++count;
        offset += length;
    }
    return count;
}

} // namespace

size_t mpegAudioFrameLength(ByteView bytes, uint32_t* sampleRate, uint32_t* layer) {
    // Eleven sync bits are tested, not twelve, because the next bit belongs to the version and is
    // clear in MPEG-2.5.
    if (!bytes.has(0, 4) || bytes.at(0) != 0xFF || (bytes.at(1) & 0xE0) != 0xE0) {
        return 0;
    }
    uint32_t version = (bytes.at(1) >> 3) & 0x03; // 0 MPEG-2.5, 2 MPEG-2, 3 MPEG-1
    uint32_t layerBits = (bytes.at(1) >> 1) & 0x03;
    uint32_t bitrateIndex = bytes.at(2) >> 4;
    uint32_t rateIndex = (bytes.at(2) >> 2) & 0x03;
    uint32_t padding = (bytes.at(2) >> 1) & 0x01;
    // Reserved codes are refused, and so is bitrate index 0 (free format), which names no bitrate
    // to compute a length from. ADTS headers carry layer bits 0, so they cannot pass as MPEG
    // audio.
    if (version == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 ||
        rateIndex == 3 || (bytes.at(3) & 0x03) == 2) {
        return 0;
    }
    uint32_t layerNumber = 4 - layerBits;
    bool mpeg1 = version == 3;
    uint32_t bitrate =
        facts::mpegAudioBitrateKbps(mpeg1, static_cast<int>(layerNumber), bitrateIndex) * 1000;
    uint32_t rate = facts::mpegAudioSampleRate(rateIndex) >> (mpeg1 ? 0 : (version == 2 ? 1 : 2));
    size_t length;
    if (layerNumber == 1) {
        length = size_t{12 * bitrate / rate + padding} * 4;
    } else if (layerNumber == 3 && !mpeg1) {
        length = 72 * bitrate / rate + padding;
    } else {
        length = 144 * bitrate / rate + padding;
    }
    if (sampleRate) {
        *sampleRate = rate;
    }
    if (layer) {
        *layer = layerNumber;
    }
    return length;
}

size_t ac3FrameLength(ByteView bytes, uint32_t* sampleRate) {
    if (!bytes.has(0, 6) || bytes.at(0) != 0x0B || bytes.at(1) != 0x77) {
        return 0;
    }
    uint32_t fscod = bytes.at(4) >> 6;
    uint32_t frmsizecod = bytes.at(4) & 0x3F;
    uint32_t bsid = bytes.at(5) >> 3;
    if (fscod == 3 || frmsizecod >= 38 || bsid > 10) {
        return 0;
    }
    size_t words = ac3Words[frmsizecod / 2][fscod];
    // At 44.1 kHz the two codes of a row differ by one word: frmsizecod 28 gives 835 words, 29
    // gives 836, or 1672 bytes.
    if (fscod == 1 && (frmsizecod & 1)) {
        ++words;
    }
    if (sampleRate) {
        *sampleRate = facts::ac3SampleRate(fscod);
    }
    return words * 2;
}

size_t adtsFrameLength(ByteView bytes, uint32_t* sampleRate) {
    if (!bytes.has(0, 7) || bytes.at(0) != 0xFF || (bytes.at(1) & 0xF6) != 0xF0) {
        return 0;
    }
    uint32_t rateIndex = (bytes.at(2) >> 2) & 0x0F;
    // Thirteen bits spread over three bytes, header included: low bits 0, then 0x2E and 0x60, give
    // 368 + 3 = 371.
    size_t length = ((bytes.at(3) & 0x03) << 11) | (bytes.at(4) << 3) | (bytes.at(5) >> 5);
    size_t header = (bytes.at(1) & 0x01) ? 7 : 9;
    if (rateIndex >= 13 || length <= header) {
        return 0;
    }
    if (sampleRate) {
        *sampleRate = adtsSampleRates[rateIndex];
    }
    return length;
}

size_t id3v2Length(ByteView bytes) {
    if (!bytes.has(0, 10) || bytes.at(0) != 'I' || bytes.at(1) != 'D' || bytes.at(2) != '3') {
        return 0;
    }
    size_t body = 0;
    // Each size byte carries seven bits, and a set top bit means this is no tag. Bytes 0, 0, 2, 1
    // give 257, so 267 with the header.
    for (int i = 6; i < 10; ++i) {
        if (bytes.at(i) & 0x80) {
            return 0;
        }
        body = (body << 7) | bytes.at(i);
    }
    bool footer = bytes.at(5) & 0x10;
    return 10 + body + (footer ? 10 : 0);
}

bool detectAudioElementary(ByteView bytes, AudioInfo& info, uint32_t minFrames) {
    size_t start = 0;
    // Handles several tags in a row; a tag is at least 10 bytes long, so start advances on each
    // pass.
    while (size_t tag = id3v2Length(bytes.sub(start))) {
        start += tag;
        if (start >= bytes.size) {
            return false;
        }
    }
    struct Candidate {
        AudioCoding coding;
        FrameParser parse;
    };
    const Candidate candidates[] = {{AudioCoding::MpegAudio, mpegAudioParser},
                                    {AudioCoding::Ac3, ac3FrameLength},
                                    {AudioCoding::Aac, adtsFrameLength}};
    size_t windowEnd = start + firstFrameWindow;
    for (size_t at = start; at < bytes.size && at < windowEnd; ++at) {
        for (const Candidate& candidate : candidates) {
            uint32_t rate = 0;
            size_t length = candidate.parse(bytes.sub(at), &rate);
            if (length == 0) {
                continue;
            }
            bool reachedEnd = false;
            uint32_t frames = chainLength(bytes, at, candidate.parse, minFrames, reachedEnd);
            // Two frames suffice only when the data ran out, since a chance sync pattern rarely
            // leads to a second matching header.
            if (frames >= minFrames || (reachedEnd && frames >= 2)) {
                info = AudioInfo{};
                info.coding = candidate.coding;
                info.sampleRate = rate;
                info.frames = frames;
                if (candidate.coding == AudioCoding::MpegAudio) {
                    // Parsed again because FrameParser has no way to return the layer.
                    mpegAudioFrameLength(bytes.sub(at), nullptr, &info.layer);
                }
                return true;
            }
        }
    }
    return false;
}

} // namespace streaminfo
