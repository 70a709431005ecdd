#include "stream_builders.h"

#include <algorithm>
#include <cstddef>

#include "streaminfo/transport_stream.h"

namespace streams {

void append(Bytes& to, const Bytes& more) {
    // Grown then copied: GCC 12 warns falsely of out-of-bounds copies when insert is
    // inlined for the short headers built here.
    const size_t at = to.size();
    to.resize(at + more.size());
    std::copy(more.begin(), more.end(), to.begin() + std::ptrdiff_t(at));
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) {
        append(out, part);
    }
    return out;
}

void BitWriter::bits(uint32_t value, unsigned count) {
    for (unsigned i = count; i-- > 0;) {
        if (used_ % 8 == 0) {
            bytes_.push_back(0);
        }
        if ((value >> i) & 1) {
            bytes_.back() |= uint8_t(0x80 >> (used_ % 8));
        }
        ++used_;
    }
}

void BitWriter::ue(uint32_t value) {
    uint32_t code = value + 1;
    unsigned length = 0;
    while ((code >> length) > 1) {
        ++length;
    }
    bits(0, length);
    bits(code, length + 1);
}

void BitWriter::se(int32_t value) {
    ue(value > 0 ? uint32_t(2 * value - 1) : uint32_t(-2 * value));
}

Bytes BitWriter::finish() {
    bits(1, 1);
    while (used_ % 8) {
        bits(0, 1);
    }
    return bytes_;
}

Bytes mpeg1PackHeader(uint32_t muxRate) {
    // SCR 0 with its marker bits, then the mux rate between markers.
    return {0x00,
            0x00,
            0x01,
            0xBA,
            0x21,
            0x00,
            0x01,
            0x00,
            0x01,
            uint8_t(0x80 | (muxRate >> 15)),
            uint8_t(muxRate >> 7),
            uint8_t((muxRate << 1) | 1)};
}

Bytes mpeg2PackHeader(uint32_t muxRate, unsigned stuffing) {
    Bytes header = {0x00,
                    0x00,
                    0x01,
                    0xBA,
                    0x44,
                    0x00,
                    0x04,
                    0x00,
                    0x04,
                    0x01,
                    uint8_t(muxRate >> 14),
                    uint8_t(muxRate >> 6),
                    uint8_t((muxRate << 2) | 3),
                    uint8_t(0xF8 | stuffing)};
    header.resize(header.size() + stuffing, 0xFF);
    return header;
}

Bytes systemHeader(const std::vector<uint8_t>& streamIds) {
    size_t length = 6 + 3 * streamIds.size();
    Bytes header = {0x00, 0x00, 0x01, 0xBB, uint8_t(length >> 8), uint8_t(length), 0x80, 0xC4,
                    0xE1, 0x04, 0xE1, 0xFF};
    for (uint8_t id : streamIds) {
        append(header, {id, 0xE0, 0x20});
    }
    return header;
}

Bytes pesPacket(uint8_t streamId, const Bytes& payload, bool mpeg2Header) {
    Bytes header = mpeg2Header ? Bytes{0x81, 0x00, 0x00} : Bytes{0x0F};
    if (streamId == 0xBF || streamId == 0xBE) {
        header.clear();
    }
    size_t length = header.size() + payload.size();
    Bytes packet = {0x00, 0x00, 0x01, streamId, uint8_t(length >> 8), uint8_t(length)};
    append(packet, header);
    append(packet, payload);
    return packet;
}

Bytes paddingPacket(size_t totalLength) {
    return pesPacket(0xBE, Bytes(totalLength - 6, 0xFF));
}

Bytes pack(const Bytes& header, const std::vector<Bytes>& packets, size_t pitch) {
    Bytes out = header;
    for (const Bytes& packet : packets) {
        append(out, packet);
    }
    if (out.size() + 6 <= pitch) {
        append(out, paddingPacket(pitch - out.size()));
    }
    out.resize(pitch, 0);
    return out;
}

Bytes navigationPack() {
    Bytes pci(980, 0);
    Bytes dsi(1018, 0);
    dsi[0] = 0x01;
    return pack(
        mpeg2PackHeader(),
        {systemHeader({0xB9, 0xB8, 0xBD, 0xBF}), pesPacket(0xBF, pci), pesPacket(0xBF, dsi)}, 2048);
}

Bytes realTimeDataPack() {
    Bytes data(1000, 0);
    data[0] = 0x50;
    return pack(mpeg2PackHeader(), {pesPacket(0xBF, data)}, 2048);
}

Bytes mpegSequenceHeader(uint32_t width, uint32_t height, bool mpeg2, uint8_t profile,
                         uint8_t level, bool progressive) {
    // 4:3, 25 frames/s, bit rate 15 Mbit/s (37500 x 400), marker, VBV 112, no matrices.
    uint32_t rate = 37500;
    Bytes header = {0x00,
                    0x00,
                    0x01,
                    0xB3,
                    uint8_t(width >> 4),
                    uint8_t(((width & 0x0F) << 4) | ((height >> 8) & 0x0F)),
                    uint8_t(height),
                    0x23,
                    uint8_t(rate >> 10),
                    uint8_t(rate >> 2),
                    uint8_t(((rate & 3) << 6) | 0x20 | (112 >> 5)),
                    uint8_t((112 & 0x1F) << 3)};
    if (mpeg2) {
        append(header,
               {0x00, 0x00, 0x01, 0xB5, uint8_t(0x10 | profile),
                uint8_t((level << 4) | (progressive ? 0x08 : 0) | 0x02), 0x00, 0x01, 0x00, 0x00});
    }
    append(header, {0x00, 0x00, 0x01, 0xB8, 0x00, 0x08, 0x00, 0x00});
    return header;
}

Bytes h264Sps(uint8_t profile, uint8_t level, uint32_t width, uint32_t height) {
    uint32_t widthMbs = (width + 15) / 16;
    uint32_t heightMbs = (height + 15) / 16;
    BitWriter w;
    w.bits(profile, 8);
    w.bits(0, 8);
    w.bits(level, 8);
    w.ue(0); // sps id
    if (profile == 100) {
        w.ue(1); // 4:2:0
        w.ue(0);
        w.ue(0);
        w.bits(0, 1);
        w.bits(0, 1); // no scaling matrices
    }
    w.ue(0); // log2_max_frame_num_minus4
    w.ue(0); // poc type 0
    w.ue(2);
    w.ue(3); // ref frames
    w.bits(0, 1);
    w.ue(widthMbs - 1);
    w.ue(heightMbs - 1);
    w.bits(1, 1); // frame_mbs_only
    w.bits(1, 1); // direct_8x8
    bool crop = widthMbs * 16 != width || heightMbs * 16 != height;
    w.bits(crop, 1);
    if (crop) {
        w.ue((widthMbs * 16 - width) / 2);
        w.ue(0);
        w.ue(0);
        w.ue((heightMbs * 16 - height) / 2);
    }
    w.bits(0, 1); // no VUI
    Bytes rbsp = w.finish();
    Bytes nal = {0x00, 0x00, 0x00, 0x01, 0x67};
    size_t zeros = 0;
    for (uint8_t b : rbsp) { // emulation prevention
        if (zeros >= 2 && b <= 3) {
            nal.push_back(0x03);
            zeros = 0;
        }
        nal.push_back(b);
        zeros = b == 0 ? zeros + 1 : 0;
    }
    append(nal, {0x00, 0x00, 0x00, 0x01, 0x68, 0xCE, 0x38, 0x80});
    return nal;
}

Bytes mp2Frame(uint32_t kbps, uint8_t fill) {
    static const uint32_t rates[] = {0,   32,  48,  56,  64,  80,  96, 112,
                                     128, 160, 192, 224, 256, 320, 384};
    uint8_t index =
        uint8_t(std::find(std::begin(rates), std::end(rates), kbps) - std::begin(rates));
    size_t length = 144 * kbps * 1000 / 48000;
    Bytes frame(length, fill);
    frame[0] = 0xFF;
    frame[1] = 0xFD;                             // MPEG-1 layer II, no CRC
    frame[2] = uint8_t((index << 4) | (1 << 2)); // 48 kHz
    frame[3] = 0x04;
    return frame;
}

Bytes ac3Frame() {
    Bytes frame(768, 0x11); // frmsizecod 20 at 48 kHz: 384 words
    frame[0] = 0x0B;
    frame[1] = 0x77;
    frame[4] = 20;
    frame[5] = 8 << 3;
    return frame;
}

namespace {

Bytes registrationDescriptors(const std::vector<std::string>& ids) {
    Bytes out;
    for (const std::string& id : ids) {
        append(out, {0x05, 0x04});
        out.insert(out.end(), id.begin(), id.end());
    }
    return out;
}

Bytes finishSection(Bytes section) {
    size_t length = section.size() - 3 + 4;
    section[1] = uint8_t(0xB0 | (length >> 8));
    section[2] = uint8_t(length);
    uint32_t crc = streaminfo::crc32Mpeg(streaminfo::ByteView(section.data(), section.size()));
    append(section, {uint8_t(crc >> 24), uint8_t(crc >> 16), uint8_t(crc >> 8), uint8_t(crc)});
    return section;
}

} // namespace

Bytes patSection(uint16_t programNumber, uint16_t pmtPid) {
    return finishSection({0x00, 0, 0, 0x00, 0x01, 0xC1, 0x00, 0x00, uint8_t(programNumber >> 8),
                          uint8_t(programNumber), uint8_t(0xE0 | (pmtPid >> 8)), uint8_t(pmtPid)});
}

Bytes pmtSection(uint16_t programNumber, uint16_t pcrPid, const std::vector<Stream>& streams,
                 const std::vector<std::string>& programRegistrations) {
    Bytes programInfo = registrationDescriptors(programRegistrations);
    Bytes section = {0x02,
                     0,
                     0,
                     uint8_t(programNumber >> 8),
                     uint8_t(programNumber),
                     0xC1,
                     0x00,
                     0x00,
                     uint8_t(0xE0 | (pcrPid >> 8)),
                     uint8_t(pcrPid),
                     uint8_t(0xF0 | (programInfo.size() >> 8)),
                     uint8_t(programInfo.size())};
    append(section, programInfo);
    for (const Stream& stream : streams) {
        Bytes info = registrationDescriptors(stream.registrations);
        append(section, {stream.type, uint8_t(0xE0 | (stream.pid >> 8)), uint8_t(stream.pid),
                         uint8_t(0xF0 | (info.size() >> 8)), uint8_t(info.size())});
        append(section, info);
    }
    return finishSection(section);
}

Bytes tsPacket(uint16_t pid, const Bytes& payload, bool unitStart, uint8_t counter) {
    Bytes packet = {0x47, uint8_t((unitStart ? 0x40 : 0) | (pid >> 8)), uint8_t(pid),
                    uint8_t(0x10 | (counter & 0x0F))};
    append(packet, payload);
    packet.resize(188, 0xFF);
    return packet;
}

Bytes tsStream(const std::vector<Bytes>& packets, size_t packetSize) {
    Bytes out;
    uint32_t clock = 0;
    for (const Bytes& packet : packets) {
        if (packetSize == 192) {
            append(out, {uint8_t(clock >> 24), uint8_t(clock >> 16), uint8_t(clock >> 8),
                         uint8_t(clock)});
        }
        append(out, packet);
        if (packetSize == 204) {
            out.insert(out.end(), 16, 0xA5); // stands in for the parity bytes
        }
        clock += 1234;
    }
    return out;
}

Bytes tsProgram(const std::vector<Stream>& streams, const Bytes& videoHeader, size_t count,
                const std::vector<std::string>& programRegistrations, uint16_t pmtPid) {
    std::vector<Bytes> packets;
    packets.push_back(tsPacket(0, concat({{0x00}, patSection(1, pmtPid)}), true));
    packets.push_back(tsPacket(
        pmtPid, concat({{0x00}, pmtSection(1, 0x1001, streams, programRegistrations)}), true));
    for (const Stream& stream : streams) {
        if (streaminfo::isVideoStreamType(stream.type)) {
            Bytes pes = {0x00, 0x00, 0x01, 0xE0, 0x00, 0x00, 0x80, 0x00, 0x00};
            append(pes, videoHeader);
            packets.push_back(tsPacket(stream.pid, pes, true));
            break;
        }
    }
    while (packets.size() < count) {
        packets.push_back(tsPacket(0x1FFF, {}, false));
    }
    Bytes out;
    for (const Bytes& packet : packets) {
        append(out, packet);
    }
    return out;
}

Bytes id3v2Header(uint32_t bodySize, uint8_t version) {
    return {'I',
            'D',
            '3',
            version,
            0,
            0,
            uint8_t((bodySize >> 21) & 0x7F),
            uint8_t((bodySize >> 14) & 0x7F),
            uint8_t((bodySize >> 7) & 0x7F),
            uint8_t(bodySize & 0x7F)};
}

} // namespace streams
