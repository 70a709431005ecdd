/*
 * Finds the packet spacing of a transport stream in a buffer, then follows its tables to the video
 * and reads that video's first header. findTsLayout yields the layout the walk steps by;
 * walkPackets gathers a PAT, which gives the PMT PIDs, then a PMT, which gives the video PID, and
 * only then passes video payload to VideoHeaderSearch. What was learned stays in TransportSummary,
 * so continueTransportStream can go on in a later buffer. walkTransportStream must come first,
 * since it resets the summary.
 */
#include "transport_stream.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>

namespace streaminfo {
namespace {

constexpr size_t packetSizes[] = {facts::transportPacketBytes, facts::sourcePacketBytes,
                                  facts::paritiedPacketBytes};
constexpr size_t sectionLimit = 1024; // PAT and PMT sections are at most this long
constexpr size_t videoPayloadLimit = size_t{64} * 1024;
constexpr uint8_t registrationTag = 0x05;

struct PacketHeader {
    bool unitStart = false;
    uint16_t pid = 0;
    ByteView payload;
};

// A packet is usable when it has its sync byte and a non-reserved adaptation field
// control, and any adaptation field fits in the packet.
bool parsePacket(ByteView packet, PacketHeader& header) {
    if (packet.size < tsPacketSize || packet.at(0) != tsSyncByte) {
        return false;
    }
    uint8_t control = (packet.at(3) >> 4) & 0x03;
    if (control == 0) {
        return false;
    }
    header.unitStart = packet.at(1) & 0x40;
    header.pid = uint16_t(packet.be16(1) & 0x1FFF);
    size_t payload = 4;
    if (control & 0x02) {
        // Of the 188 bytes, 4 are header and 1 is this length, which leaves 183. A payload behind
        // the field needs at least one byte, hence 182: it then starts at 4 + 1 + 182 = 187, the
        // last byte.
        size_t adaptation = packet.at(4);
        if (adaptation > 183 || (control == 3 && adaptation > 182)) {
            return false;
        }
        payload += 1 + adaptation;
    }
    header.payload = (control & 0x01) ? packet.sub(payload, tsPacketSize - payload) : ByteView();
    return true;
}

// A bad packet breaks the chain, while the end of the buffer only shortens it. With minSyncs 16, a
// buffer holding 5 whole packets passes on 5 good ones, but one holding 3 fails, because at least
// 4 are asked for.
bool chainFrom(ByteView bytes, size_t sync, size_t packetSize, uint32_t minSyncs) {
    uint32_t count = 0;
    for (size_t at = sync; count < minSyncs && bytes.has(at, tsPacketSize); at += packetSize) {
        PacketHeader header;
        if (!parsePacket(bytes.sub(at, tsPacketSize), header)) {
            return false;
        }
        ++count;
    }
    uint32_t available = 0;
    for (size_t at = sync; bytes.has(at, tsPacketSize) && available < minSyncs; at += packetSize) {
        ++available;
    }
    return count >= std::min<uint32_t>(minSyncs, std::max<uint32_t>(available, 4));
}

// Descriptor-less sections are checked the same way: length, CRC, syntax bit.
bool checkSection(ByteView section, uint8_t tableId, size_t& end) {
    if (!section.has(0, 3) || section.at(0) != tableId || !(section.at(1) & 0x80)) {
        return false;
    }
    // The 12-bit length counts the bytes after itself, CRC included. The smallest section taken is
    // 12 bytes: 8 of header and 4 of CRC.
    end = 3 + (section.be16(1) & 0x0FFF);
    if (end < 12 || end > sectionLimit || !section.has(0, end)) {
        return false;
    }
    return crc32Mpeg(section.sub(0, end)) == 0;
}

} // namespace

bool isVideoStreamType(uint8_t type) {
    return type == 0x01 || type == 0x02 || type == 0x10 || type == 0x1B || type == 0x24 ||
           type == 0xEA;
}
// The headers a video stream type promises: MPEG-1 and MPEG-2 types carry either kind
// of sequence header.
VideoCoding expectedVideo(uint8_t streamType) {
    if (streamType == 0x01 || streamType == 0x02) {
        return VideoCoding::Mpeg2;
    }
    // For None, walkPackets takes no video header, so types such as 0x24 or 0xEA are recorded by
    // PID and type alone.
    return streamType == 0x1B ? VideoCoding::H264 : VideoCoding::None;
}

bool isMpegAudioStreamType(uint8_t type) {
    return type == 0x03 || type == 0x04;
}
bool isAudioStreamType(uint8_t type) {
    switch (type) {
    case 0x03:
    case 0x04:
    case 0x0F:
    case 0x11:
    case 0x80:
    case 0x81:
    case 0x82:
    case 0x83:
    case 0x84:
    case 0x85:
    case 0x86:
    case 0x87:
    case 0xA1:
    case 0xA2:
        return true;
    default:
        return false;
    }
}

bool findTsLayout(ByteView bytes, TsLayout& layout, uint32_t minSyncs, size_t searchFrom,
                  size_t searchTo) {
    size_t end = std::min(bytes.size, searchTo);
    for (size_t at = searchFrom; at < end; ++at) {
        if (bytes.data[at] != tsSyncByte) {
            const void* sync = std::memchr(bytes.data + at, tsSyncByte, end - at);
            if (!sync) {
                break;
            }
            at = size_t(static_cast<const uint8_t*>(sync) - bytes.data);
        }
        PacketHeader first;
        if (!parsePacket(bytes.sub(at, tsPacketSize), first)) {
            continue;
        }
        for (size_t size : packetSizes) {
            if (chainFrom(bytes, at, size, minSyncs)) {
                layout.packetSize = size;
                layout.firstSync = at;
                layout.syncCount = minSyncs;
                return true;
            }
        }
    }
    return false;
}

uint32_t crc32Mpeg(ByteView bytes) {
    static const auto table = [] {
        std::array<uint32_t, 256> entries{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t crc = i << 24;
            for (int bit = 0; bit < 8; ++bit) {
                crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
            }
            entries[i] = crc;
        }
        return entries;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < bytes.size; ++i) {
        crc = (crc << 8) ^ table[((crc >> 24) ^ bytes.data[i]) & 0xFF];
    }
    return crc;
}

std::vector<std::string> registrationsIn(ByteView descriptors) {
    std::vector<std::string> ids;
    for (size_t at = 0; descriptors.has(at, 2);) {
        uint8_t tag = descriptors.at(at);
        size_t length = descriptors.at(at + 1);
        // A descriptor that claims more than is left ends the loop, and the identifiers found
        // before it are kept.
        if (!descriptors.has(at + 2, length)) {
            break;
        }
        if (tag == registrationTag && length >= 4) {
            ids.emplace_back(reinterpret_cast<const char*>(descriptors.data + at + 2), 4);
        }
        at += 2 + length;
    }
    return ids;
}

bool parsePat(ByteView section, std::vector<PatEntry>& programs) {
    size_t end = 0;
    if (!checkSection(section, 0x00, end)) {
        return false;
    }
    programs.clear();
    // Entries lie between the 8 header bytes and the 4 CRC bytes. With end 16 the test is 12 <= 12
    // at offset 8 and 16 <= 12 at offset 12, so one programme is read.
    for (size_t at = 8; at + 4 <= end - 4; at += 4) {
        PatEntry entry;
        entry.programNumber = uint16_t(section.be16(at));
        entry.pmtPid = uint16_t(section.be16(at + 2) & 0x1FFF);
        programs.push_back(entry);
    }
    return true;
}

bool parsePmt(ByteView section, Pmt& pmt) {
    size_t end = 0;
    if (!checkSection(section, 0x02, end)) {
        return false;
    }
    // Filled apart and copied at the end, so a section that fails halfway leaves the caller's pmt
    // as it was.
    Pmt parsed;
    parsed.programNumber = uint16_t(section.be16(3));
    parsed.pcrPid = uint16_t(section.be16(8) & 0x1FFF);
    size_t programInfo = section.be16(10) & 0x0FFF;
    size_t body = end - 4;
    // This also turns away sections shorter than 16 bytes, which can pass checkSection but have no
    // room for the 12 fixed bytes and the CRC.
    if (12 + programInfo > body) {
        return false;
    }
    parsed.registrations = registrationsIn(section.sub(12, programInfo));
    for (size_t at = 12 + programInfo; at + 5 <= body;) {
        PmtStream stream;
        stream.streamType = section.at(at);
        stream.pid = uint16_t(section.be16(at + 1) & 0x1FFF);
        size_t infoLength = section.be16(at + 3) & 0x0FFF;
        if (at + 5 + infoLength > body) {
            return false;
        }
        stream.registrations = registrationsIn(section.sub(at + 5, infoLength));
        parsed.streams.push_back(stream);
        at += 5 + infoLength;
    }
    pmt = parsed;
    return true;
}

bool TransportSummary::hasRegistration(const char* id) const {
    return std::find(registrations.begin(), registrations.end(), id) != registrations.end();
}

namespace {

void walkPackets(ByteView bytes, const TsLayout& layout, TransportSummary& summary) {
    // The gathering buffers and the video search belong to one call. A section or header cut off
    // at the end of the buffer is not carried into the next call, which waits for a fresh unit
    // start.
    std::map<uint16_t, std::vector<uint8_t>> sections; // PSI being gathered, by PID
    std::vector<uint16_t>& pmtPids = summary.pmtPids;
    VideoHeaderSearch video(videoPayloadLimit);
    bool videoStarted = false;

    // Takes the first PAT and the first listed PMT that parse. One with a bad CRC leaves its flag
    // unset, so the next repeat of the table is tried.
    auto handleSection = [&](uint16_t pid, ByteView section) {
        if (pid == 0 && !summary.hasPat) {
            std::vector<PatEntry> programs;
            if (parsePat(section, programs)) {
                summary.hasPat = true;
                for (const PatEntry& entry : programs) {
                    if (entry.programNumber != 0) { // 0 names the network table
                        pmtPids.push_back(entry.pmtPid);
                    }
                }
            }
        } else if (!summary.hasPmt &&
                   std::find(pmtPids.begin(), pmtPids.end(), pid) != pmtPids.end()) {
            Pmt pmt;
            if (parsePmt(section, pmt)) {
                summary.hasPmt = true;
                summary.pmt = pmt;
                summary.pmtPid = pid;
                summary.registrations = pmt.registrations;
                for (const PmtStream& stream : pmt.streams) {
                    summary.registrations.insert(summary.registrations.end(),
                                                 stream.registrations.begin(),
                                                 stream.registrations.end());
                    // PID 0 belongs to the PAT, so it can stand for no video found yet; later
                    // video streams in the PMT are passed over.
                    if (summary.videoPid == 0 && isVideoStreamType(stream.streamType)) {
                        summary.videoPid = stream.pid;
                        summary.videoStreamType = stream.streamType;
                    }
                }
            }
        }
    };

    for (size_t at = layout.firstSync; bytes.has(at, tsPacketSize); at += layout.packetSize) {
        PacketHeader packet;
        if (!parsePacket(bytes.sub(at, tsPacketSize), packet) || packet.payload.size == 0) {
            continue;
        }
        bool psi = packet.pid == 0 ||
                   std::find(pmtPids.begin(), pmtPids.end(), packet.pid) != pmtPids.end();
        if (psi && !summary.hasPmt) {
            std::vector<uint8_t>& buffer = sections[packet.pid];
            ByteView data = packet.payload;
            if (packet.unitStart) {
                size_t pointer = data.at(0);
                buffer.clear();
                data = data.sub(1 + pointer);
                buffer.assign(data.data, data.data + data.size);
            } else if (!buffer.empty() && buffer.size() < sectionLimit) {
                buffer.insert(buffer.end(), data.data, data.data + data.size);
            }
            ByteView gathered(buffer.data(), buffer.size());
            size_t needed = 3 + (gathered.be16(1) & 0x0FFF);
            if (gathered.has(0, 3) && gathered.has(0, needed)) {
                // The view may hold stuffing after the section; the parsers cut it at the
                // section's own length. With the buffer cleared, further packets of this PID are
                // ignored until the next unit start.
                handleSection(packet.pid, gathered);
                buffer.clear();
            }
            continue;
        }
        // Video packets that come before the PMT has named their PID are passed over. The last
        // test keeps a continued walk from searching again once summary holds a header.
        if (summary.videoPid == 0 || packet.pid != summary.videoPid || !video.wantsMore() ||
            summary.video.coding != VideoCoding::None) {
            continue;
        }
        ByteView data = packet.payload;
        if (packet.unitStart) {
            // Skip the PES header: 9 bytes plus its header data length.
            if (!data.startCodeAt(0)) {
                continue;
            }
            // A header data length of 5, enough for one time stamp, puts the video bytes at offset
            // 14.
            data = data.sub(9 + data.at(8));
            videoStarted = true;
        }
        if (!videoStarted) {
            continue;
        }
        video.add(data, expectedVideo(summary.videoStreamType));
    }

    VideoCoding expected = expectedVideo(summary.videoStreamType);
    VideoInfo found;
    // A header too close to the end of the gathered bytes for add to settle on is still taken
    // here, as no more bytes come in this call.
    if (expected != VideoCoding::None && summary.video.coding == VideoCoding::None &&
        video.finish(expected, found)) {
        summary.video = found;
    }
}

} // namespace

void walkTransportStream(ByteView bytes, const TsLayout& layout, TransportSummary& summary) {
    summary = TransportSummary{};
    summary.layout = layout;
    walkPackets(bytes, layout, summary);
}

void continueTransportStream(ByteView bytes, const TsLayout& layout, TransportSummary& summary) {
    // summary.layout keeps the first buffer's layout; the one given here only steers this walk.
    walkPackets(bytes, layout, summary);
}

} // namespace streaminfo
