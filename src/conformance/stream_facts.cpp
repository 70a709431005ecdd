#include "stream_facts.h"

#include "facts/format_constants.h"
#include "platform/file_reading.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace conformance {
namespace {

constexpr size_t keptPayload = size_t{512} * 1024;

// ISO/IEC 13818-2 Table 6-4, in frames per 1000 s.
constexpr uint32_t frameRates[16] = {0,     23976, 24000, 25000, 29970, 30000, 50000, 59940,
                                     60000, 0,     0,     0,     0,     0,     0,     0};

uint32_t be16(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 8 | p[1];
}

// Bits of H.264 parameter sets, with the emulation prevention bytes already removed.
struct Bits {
    const std::vector<uint8_t>& data;
    size_t bit = 0;
    bool failed = false;
    uint32_t read(int count) {
        uint32_t value = 0;
        for (int i = 0; i < count; ++i) {
            if (bit >= data.size() * 8) {
                failed = true;
                return 0;
            }
            value = value << 1 | ((data[bit / 8] >> (7 - bit % 8)) & 1);
            ++bit;
        }
        return value;
    }
    uint32_t ue() {
        int zeros = 0;
        while (read(1) == 0 && !failed && zeros < 32) {
            ++zeros;
        }
        if (zeros >= 32) {
            failed = true;
            return 0;
        }
        return ((1u << zeros) - 1) + read(zeros);
    }
    int32_t se() {
        const uint32_t value = ue();
        return (value & 1) ? static_cast<int32_t>((value + 1) / 2)
                           : -static_cast<int32_t>(value / 2);
    }
};

std::vector<uint8_t> unescaped(const uint8_t* data, size_t size) {
    std::vector<uint8_t> out;
    out.reserve(size);
    int zeros = 0;
    for (size_t i = 0; i < size; ++i) {
        if (zeros >= 2 && data[i] == 3) {
            zeros = 0;
            continue;
        }
        zeros = data[i] == 0 ? zeros + 1 : 0;
        out.push_back(data[i]);
    }
    return out;
}

void skipScalingList(Bits& bits, int size) {
    int last = 8;
    int next = 8;
    for (int i = 0; i < size && !bits.failed; ++i) {
        if (next != 0) {
            next = (last + bits.se() + 256) % 256;
        }
        last = next == 0 ? last : next;
    }
}

// ITU-T H.264 7.3.2.1.1: profile, level and the cropped picture size.
bool readSps(const uint8_t* nal, size_t size, VideoFacts& video) {
    const std::vector<uint8_t> rbsp = unescaped(nal + 1, size - 1);
    Bits bits{rbsp};
    video.profile = bits.read(8);
    bits.read(8);
    video.level = bits.read(8);
    bits.ue();
    uint32_t chroma = 1;
    const uint32_t p = video.profile;
    if (p == 100 || p == 110 || p == 122 || p == 244 || p == 44 || p == 83 || p == 86 || p == 118 ||
        p == 128 || p == 138 || p == 139 || p == 134 || p == 135) {
        chroma = bits.ue();
        if (chroma == 3) {
            bits.read(1);
        }
        bits.ue();
        bits.ue();
        bits.read(1);
        if (bits.read(1)) {
            for (int i = 0; i < (chroma != 3 ? 8 : 12); ++i) {
                if (bits.read(1)) {
                    skipScalingList(bits, i < 6 ? 16 : 64);
                }
            }
        }
    }
    bits.ue(); // log2_max_frame_num_minus4
    const uint32_t pocType = bits.ue();
    if (pocType == 0) {
        bits.ue();
    } else if (pocType == 1) {
        bits.read(1);
        bits.se();
        bits.se();
        const uint32_t cycle = bits.ue();
        for (uint32_t i = 0; i < cycle && i < 256; ++i) {
            bits.se();
        }
    }
    bits.ue();
    bits.read(1);
    const uint32_t widthMbs = bits.ue() + 1;
    const uint32_t heightUnits = bits.ue() + 1;
    const uint32_t frameMbsOnly = bits.read(1);
    if (!frameMbsOnly) {
        bits.read(1);
    }
    bits.read(1);
    uint32_t width = widthMbs * 16;
    uint32_t height = heightUnits * 16 * (2 - frameMbsOnly);
    if (bits.read(1)) {
        const uint32_t left = bits.ue();
        const uint32_t right = bits.ue();
        const uint32_t top = bits.ue();
        const uint32_t bottom = bits.ue();
        const uint32_t cropX = chroma == 0 || chroma == 3 ? 1 : 2;
        const uint32_t cropY = (chroma == 1 ? 2 : 1) * (2 - frameMbsOnly);
        width -= (left + right) * cropX;
        height -= (top + bottom) * cropY;
    }
    if (bits.failed) {
        return false;
    }
    video.width = width;
    video.height = height;
    video.progressive = frameMbsOnly != 0;
    return true;
}

// The start codes of an Annex B stream or MPEG video: the offset after each 00 00 01.
template <typename Visit> void forEachStartCode(const std::vector<uint8_t>& data, Visit visit) {
    for (size_t i = 0; i + 3 < data.size(); ++i) {
        if (data[i] == 0 && data[i + 1] == 0 && data[i + 2] == 1) {
            size_t end = i + 3;
            while (end + 2 < data.size() &&
                   !(data[end] == 0 && data[end + 1] == 0 && data[end + 2] == 1)) {
                ++end;
            }
            if (end + 2 >= data.size()) {
                end = data.size();
            }
            if (!visit(i + 3, end)) {
                return;
            }
            i = end - 1;
        }
    }
}

bool readVideo(const std::vector<uint8_t>& data, bool h264Hint, VideoFacts& video) {
    bool found = false;
    if (!h264Hint) {
        forEachStartCode(data, [&](size_t at, size_t end) {
            if (data[at] == 0xB3 && end - at >= 8) {
                const uint8_t* p = &data[at + 1];
                video.coding = VideoCoding::Mpeg1;
                video.width = static_cast<uint32_t>(p[0]) << 4 | p[1] >> 4;
                video.height = static_cast<uint32_t>(p[1] & 15) << 8 | p[2];
                video.frameRateCode = p[3] & 15;
                video.frameRateMilli = frameRates[p[3] & 15];
                const uint32_t rate = static_cast<uint32_t>(p[4]) << 10 | p[5] << 2 | p[6] >> 6;
                video.bitRate = rate == 0x3FFFF ? 0 : rate * 400;
                found = true;
                return true;
            }
            if (found && data[at] == 0xB5 && end - at >= 7 && (data[at + 1] >> 4) == 1) {
                // The sequence extension (ISO/IEC 13818-2 6.2.2.3) marks MPEG-2.
                video.coding = VideoCoding::Mpeg2;
                video.progressive = (data[at + 2] & 8) != 0;
                video.width |= ((data[at + 2] & 1) << 1 | data[at + 3] >> 7) << 12;
                video.height |= ((data[at + 3] >> 5) & 3) << 12;
                return false;
            }
            // The first picture after a sequence header without extension: MPEG-1.
            return !(found && data[at] == 0x00);
        });
        if (found) {
            return true;
        }
    }
    forEachStartCode(data, [&](size_t at, size_t end) {
        if ((data[at] & 0x1F) == 7 && (data[at] & 0x80) == 0 && end - at > 4) {
            found = readSps(&data[at], end - at, video);
            if (found) {
                video.coding = VideoCoding::H264;
            }
            return !found;
        }
        return true;
    });
    return found;
}

// An MPEG audio frame header (ISO/IEC 11172-3 2.4.1.3) or an AC-3 sync frame (ATSC A/52).
bool readAudio(const std::vector<uint8_t>& data, AudioFacts& audio) {
    static const uint32_t mpegRates[4][4] = {
        {11025, 12000, 8000, 0}, {0, 0, 0, 0}, {22050, 24000, 16000, 0}, {44100, 48000, 32000, 0}};
    static const uint32_t ac3Rates[4] = {48000, 44100, 32000, 0};
    for (size_t i = 0; i + 5 < data.size(); ++i) {
        if (data[i] == 0x0B && data[i + 1] == 0x77) {
            audio.coding = AudioCoding::Ac3;
            audio.sampleRate = ac3Rates[data[i + 4] >> 6];
            return true;
        }
        if (data[i] == 0xFF && (data[i + 1] & 0xE0) == 0xE0) {
            const int version = (data[i + 1] >> 3) & 3;
            const int layer = (data[i + 1] >> 1) & 3;
            const int rateIndex = (data[i + 2] >> 2) & 3;
            const int bitrateIndex = data[i + 2] >> 4;
            if (version == 1 || layer == 0 || rateIndex == 3 || bitrateIndex == 15) {
                continue;
            }
            audio.coding = layer == 3   ? AudioCoding::MpegLayer1
                           : layer == 2 ? AudioCoding::MpegLayer2
                                        : AudioCoding::MpegLayer3;
            audio.sampleRate = mpegRates[version][rateIndex];
            return true;
        }
    }
    return false;
}

struct Elementary {
    std::vector<uint8_t> payload;
    uint64_t offset = 0;
    bool video = false;
    bool h264 = false;
    bool vc1 = false;
    AudioCoding knownAudio = AudioCoding::Unknown;
    uint32_t lpcmRate = 0;
};

void keep(Elementary& stream, const uint8_t* data, size_t size, uint64_t offset) {
    if (stream.payload.empty()) {
        stream.offset = offset;
    }
    const size_t room = keptPayload - std::min(keptPayload, stream.payload.size());
    stream.payload.insert(stream.payload.end(), data, data + std::min(size, room));
}

void finish(std::map<uint32_t, Elementary>& streams, StreamFacts& facts) {
    for (auto& [id, stream] : streams) {
        if (stream.video) {
            VideoFacts video;
            video.stream = id;
            video.offset = stream.offset;
            if (stream.vc1) {
                video.coding = VideoCoding::Vc1;
            } else {
                readVideo(stream.payload, stream.h264, video);
            }
            facts.video.push_back(video);
        } else {
            AudioFacts audio;
            audio.stream = id;
            audio.offset = stream.offset;
            if (stream.knownAudio == AudioCoding::Lpcm || stream.knownAudio == AudioCoding::Dts ||
                stream.knownAudio == AudioCoding::Aac) {
                audio.coding = stream.knownAudio;
                audio.sampleRate = stream.lpcmRate;
            } else {
                readAudio(stream.payload, audio);
            }
            facts.audio.push_back(audio);
        }
    }
}

// The payload of a PES packet (ISO/IEC 13818-1 2.4.3.6, or 11172-1 2.4.3.3).
bool pesPayload(const uint8_t* p, size_t size, size_t& start) {
    if (size < 9) {
        return false;
    }
    if ((p[6] & 0xC0) == 0x80) {
        start = 9 + p[8];
        return start <= size;
    }
    size_t at = 6;
    while (at < size && p[at] == 0xFF) {
        ++at;
    }
    if (at < size && (p[at] & 0xC0) == 0x40) {
        at += 2;
    }
    if (at >= size) {
        return false;
    }
    at += (p[at] & 0xF0) == 0x20 ? 5 : (p[at] & 0xF0) == 0x30 ? 10 : 1;
    start = at;
    return start <= size;
}

void readProgramStream(const uint8_t* data, size_t size, StreamFacts& facts) {
    facts.container = Container::ProgramStream;
    std::map<uint32_t, Elementary> streams;
    uint64_t lastPack = 0;
    bool havePack = false;
    size_t at = 0;
    while (at + 6 <= size) {
        if (!(data[at] == 0 && data[at + 1] == 0 && data[at + 2] == 1)) {
            ++at;
            continue;
        }
        const uint8_t code = data[at + 3];
        if (code == 0xB9) {
            at += 4;
            continue;
        }
        if (code == 0xBA) {
            if (at + 14 > size) {
                break;
            }
            const bool mpeg1 = (data[at + 4] >> 4) == 2;
            if (!havePack) {
                facts.mpeg1System = mpeg1;
            } else {
                const uint64_t pitch = at - lastPack;
                if (facts.packSize == 0) {
                    facts.packSize = static_cast<uint32_t>(pitch);
                } else if (pitch != facts.packSize && facts.packSizeSteady) {
                    facts.packSizeSteady = false;
                    facts.packSizeAt = lastPack;
                }
            }
            const uint32_t rate =
                mpeg1 ? ((data[at + 9] & 0x7F) << 15 | data[at + 10] << 7 | data[at + 11] >> 1)
                      : (data[at + 10] << 14 | data[at + 11] << 6 | data[at + 12] >> 2);
            if (rate * 400u > facts.muxRate) {
                facts.muxRate = rate * 400u;
                facts.muxRateAt = at;
            }
            havePack = true;
            lastPack = at;
            at += mpeg1 ? 12 : 14 + (data[at + 13] & 7);
            continue;
        }
        if (code < 0xBB) {
            ++at;
            continue;
        }
        const size_t length = 6 + be16(&data[at + 4]);
        const size_t available = std::min(length, size - at);
        const uint8_t* p = &data[at];
        if (code == 0xBF) {
            facts.navigationPacks = true;
        } else if ((code & 0xF0) == 0xE0 || (code & 0xE0) == 0xC0 || code == 0xBD) {
            size_t start = 0;
            if (pesPayload(p, available, start) && start < available) {
                const uint8_t* payload = p + start;
                size_t payloadSize = available - start;
                uint32_t id = code;
                Elementary* stream = nullptr;
                if (code == 0xBD) {
                    // DVD private stream 1: a sub-stream number, then its own header.
                    const uint8_t sub = payload[0];
                    id = 0xBD00 | sub;
                    stream = &streams[id];
                    if (sub >= 0x80 && sub <= 0x87 && payloadSize > 4) {
                        payload += 4, payloadSize -= 4;
                    } else if (sub >= 0x88 && sub <= 0x8F) {
                        stream->knownAudio = AudioCoding::Dts;
                    } else if (sub >= 0xA0 && sub <= 0xAF && payloadSize > 7) {
                        stream->knownAudio = AudioCoding::Lpcm;
                        stream->lpcmRate = ((payload[5] >> 4) & 3) == 1 ? 96000 : 48000;
                    } else {
                        at += length;
                        continue;
                    }
                } else {
                    stream = &streams[id];
                    stream->video = (code & 0xF0) == 0xE0;
                }
                keep(*stream, payload, payloadSize, at);
            }
        }
        at += length;
    }
    finish(streams, facts);
}

void readTransport(const uint8_t* data, size_t size, uint32_t packet, StreamFacts& facts) {
    facts.container = Container::Transport;
    facts.packetSize = packet;
    const size_t skip = packet == facts::sourcePacketBytes ? facts::arrivalTimeStampBytes : 0;
    std::map<uint32_t, uint32_t> pmtPids;
    std::map<uint32_t, Elementary> streams;
    std::map<uint32_t, bool> started;
    for (size_t at = 0; at + packet <= size; at += packet) {
        const uint8_t* p = data + at + skip;
        if (p[0] != 0x47) {
            continue;
        }
        const bool unitStart = (p[1] & 0x40) != 0;
        const uint32_t pid = (p[1] & 0x1F) << 8 | p[2];
        const int adaptation = (p[3] >> 4) & 3;
        size_t start = 4;
        if (adaptation == 2 || adaptation == 0) {
            continue;
        }
        if (adaptation == 3) {
            start += 1 + p[4];
        }
        if (start >= facts::transportPacketBytes) {
            continue;
        }
        const uint8_t* payload = p + start;
        size_t payloadSize = facts::transportPacketBytes - start;
        if (pid == 0 && unitStart && payloadSize > 8) {
            const uint8_t* section = payload + 1 + payload[0];
            const size_t length = std::min<size_t>(be16(section + 1) & 0xFFF, payloadSize);
            for (size_t i = 8; i + 4 <= length - 1 && i + 4 < payloadSize; i += 4) {
                const uint32_t program = be16(section + i);
                if (program != 0) {
                    pmtPids[be16(section + i + 2) & 0x1FFF] = program;
                }
            }
            continue;
        }
        if (pmtPids.count(pid) && unitStart) {
            const uint8_t* section = payload + 1 + payload[0];
            const size_t end = std::min<size_t>(3 + (be16(section + 1) & 0xFFF), payloadSize) - 4;
            size_t i = 12 + (be16(section + 10) & 0xFFF);
            while (i + 5 <= end) {
                const uint8_t type = section[i];
                const uint32_t elementary = be16(section + i + 1) & 0x1FFF;
                const size_t info = be16(section + i + 3) & 0xFFF;
                Elementary& stream = streams[elementary];
                stream.video = type == 0x01 || type == 0x02 || type == 0x1B || type == 0xEA;
                stream.h264 = type == 0x1B;
                stream.vc1 = type == 0xEA;
                if (type == 0x80) {
                    stream.knownAudio = AudioCoding::Lpcm;
                } else if (type == 0x82 || type == 0x85 || type == 0x86) {
                    stream.knownAudio = AudioCoding::Dts;
                } else if (type == 0x0F || type == 0x11) {
                    stream.knownAudio = AudioCoding::Aac;
                } else if (!stream.video && type != 0x03 && type != 0x04 && type != 0x81 &&
                           type != 0x06 && type != 0x83 && type != 0x84 && type != 0xA1) {
                    streams.erase(elementary);
                }
                i += 5 + info;
            }
            continue;
        }
        auto found = streams.find(pid);
        if (found == streams.end()) {
            continue;
        }
        if (unitStart) {
            size_t pes = 0;
            if (payloadSize < 9 || payload[0] != 0 || payload[1] != 0 || payload[2] != 1 ||
                !pesPayload(payload, payloadSize, pes)) {
                continue;
            }
            started[pid] = true;
            keep(found->second, payload + pes, payloadSize - pes, at);
        } else if (started[pid]) {
            keep(found->second, payload, payloadSize, at);
        }
    }
    finish(streams, facts);
}

// 188-byte packets, or 192 with a 4-byte arrival time stamp before each.
uint32_t transportPacketSize(const uint8_t* data, size_t size) {
    for (uint32_t packet :
         {uint32_t(facts::transportPacketBytes), uint32_t(facts::sourcePacketBytes)}) {
        const size_t sync = packet == facts::sourcePacketBytes ? facts::arrivalTimeStampBytes : 0;
        int seen = 0;
        for (size_t at = sync; at < size && seen < 8; at += packet, ++seen) {
            if (data[at] != 0x47) {
                seen = -1;
                break;
            }
        }
        if (seen >= 2 || (seen > 0 && size < size_t{packet} * 2)) {
            return packet;
        }
    }
    return 0;
}

} // namespace

StreamFacts streamFactsOf(const uint8_t* data, size_t size) {
    StreamFacts facts;
    facts.opened = true;
    facts.bytesRead = size;
    const uint32_t packet = transportPacketSize(data, size);
    if (packet != 0) {
        readTransport(data, size, packet, facts);
    } else if (size >= 4 && data[0] == 0 && data[1] == 0 && data[2] == 1 && data[3] == 0xBA) {
        readProgramStream(data, size, facts);
    }
    return facts;
}

namespace {

// What a reader that may be stopped reads at once: a slow share answers a block within a
// moment, so a stop waits no longer than that.
constexpr size_t stoppableBlock = size_t{1} << 20;

bool readHead(const std::string& path, uint64_t limit, std::vector<uint8_t>& data,
              std::string& problem, const std::atomic<bool>* stop = nullptr) {
    platform::FileStatus status;
    const int fd = platform::openForReading(path.c_str(), status);
    if (fd < 0) {
        problem = std::string("cannot open it: ") + std::strerror(errno);
        return false;
    }
    if (status.kind != platform::FileKind::Regular) {
        platform::closeFile(fd);
        problem = "not a regular file";
        return false;
    }
    data.resize(static_cast<size_t>(std::min<uint64_t>(limit, status.size)));
    size_t got = 0;
    while (got < data.size()) {
        if (stop && stop->load()) {
            platform::closeFile(fd);
            problem = "stopped";
            return false;
        }
        const size_t wanted =
            stop ? std::min(stoppableBlock, data.size() - got) : data.size() - got;
        const long long n = platform::readAt(fd, data.data() + got, wanted, got);
        if (n <= 0) {
            break;
        }
        got += static_cast<size_t>(n);
    }
    platform::closeFile(fd);
    data.resize(got);
    return true;
}

StreamFacts readFacts(const std::string& path, uint64_t limit, const std::atomic<bool>* stop) {
    std::vector<uint8_t> data;
    StreamFacts facts;
    if (!readHead(path, limit, data, facts.problem, stop)) {
        return facts;
    }
    return streamFactsOf(data.data(), data.size());
}

} // namespace

uint64_t peakVideoBitRate(const std::string& path, uint32_t frameRateMilli) {
    platform::FileStatus status;
    const int fd = platform::openForReading(path.c_str(), status);
    if (fd < 0) {
        return 0;
    }
    if (status.kind != platform::FileKind::Regular || frameRateMilli == 0) {
        platform::closeFile(fd);
        return 0;
    }
    const size_t perSecond = std::max<size_t>(1, (frameRateMilli + 999) / 1000);
    std::vector<uint64_t> sizes(perSecond, 0); // the last second's pictures, a ring
    size_t next = 0;
    uint64_t inWindow = 0;
    uint64_t peak = 0;
    uint64_t pictureStart = 0;
    bool inPicture = false;
    uint32_t window = 0xFFFFFFFF;
    std::vector<uint8_t> chunk(size_t{1} << 20);
    uint64_t at = 0;
    const auto endPicture = [&](uint64_t end) {
        inWindow += (end - pictureStart) - sizes[next];
        sizes[next] = end - pictureStart;
        next = (next + 1) % perSecond;
        peak = std::max(peak, inWindow);
    };
    for (;;) {
        const long long n = platform::readAt(fd, chunk.data(), chunk.size(), at);
        if (n <= 0) {
            break;
        }
        for (long long i = 0; i < n; ++i) {
            window = (window << 8) | chunk[static_cast<size_t>(i)];
            // picture_start_code 00 00 01 00 (ISO/IEC 11172-2 2.4.2, 13818-2 6.2.3).
            if (window == 0x00000100) {
                const uint64_t start = at + static_cast<uint64_t>(i) - 3;
                if (inPicture) {
                    endPicture(start);
                }
                pictureStart = start;
                inPicture = true;
            }
        }
        at += static_cast<uint64_t>(n);
    }
    platform::closeFile(fd);
    if (inPicture) {
        endPicture(at);
    }
    return peak * 8;
}

StreamFacts readStreamFacts(const std::string& path, uint64_t limit) {
    return readFacts(path, limit, nullptr);
}

StreamFacts readStreamFacts(const std::string& path, uint64_t limit,
                            const std::atomic<bool>& stop) {
    return readFacts(path, limit, &stop);
}

bool readElementaryVideo(const std::string& path, VideoFacts& video, uint64_t limit) {
    std::vector<uint8_t> data;
    std::string problem;
    return readHead(path, limit, data, problem) && readVideo(data, false, video);
}

bool rawH264HasBFrames(const std::string& path, uint64_t limit) {
    std::vector<uint8_t> data;
    std::string problem;
    if (!readHead(path, limit, data, problem)) {
        return false;
    }
    bool bSlice = false;
    bool h264 = false;
    forEachStartCode(data, [&](size_t at, size_t end) {
        // MPEG video start codes (0xB3 ...) have the forbidden bit of a NAL header set.
        if ((data[at] & 0x80) != 0 ||
            (!h264 && (data[at] & 0x1F) != 7 && (data[at] & 0x1F) != 9 && (data[at] & 0x1F) != 6)) {
            return false;
        }
        const int type = data[at] & 0x1F;
        h264 = h264 || type == 7;
        if ((type == 1 || type == 5) && end - at > 2) {
            const std::vector<uint8_t> rbsp =
                unescaped(&data[at + 1], std::min<size_t>(end - at - 1, 16));
            Bits bits{rbsp};
            bits.ue(); // first_mb_in_slice
            const uint32_t sliceType = bits.ue();
            bSlice = !bits.failed && sliceType % 5 == 1;
        }
        return !bSlice;
    });
    return bSlice;
}

const char* videoCodingName(VideoCoding coding) {
    switch (coding) {
    case VideoCoding::Mpeg1:
        return "MPEG-1 video";
    case VideoCoding::Mpeg2:
        return "MPEG-2 video";
    case VideoCoding::H264:
        return "H.264 video";
    case VideoCoding::Vc1:
        return "VC-1 video";
    case VideoCoding::Unknown:
        break;
    }
    return "video of an unknown coding";
}

const char* audioCodingName(AudioCoding coding) {
    switch (coding) {
    case AudioCoding::MpegLayer1:
        return "MPEG audio Layer I";
    case AudioCoding::MpegLayer2:
        return "MPEG audio Layer II";
    case AudioCoding::MpegLayer3:
        return "MPEG audio Layer III";
    case AudioCoding::Ac3:
        return "AC-3 audio";
    case AudioCoding::Lpcm:
        return "LPCM audio";
    case AudioCoding::Dts:
        return "DTS audio";
    case AudioCoding::Aac:
        return "AAC audio";
    case AudioCoding::Unknown:
        break;
    }
    return "audio of an unknown coding";
}

} // namespace conformance
