// Byte-built MPEG structures for tests: each builder returns the bytes of one
// structure, valid unless a test changes them afterwards.
#ifndef STREAMINFO_TEST_STREAM_BUILDERS_H
#define STREAMINFO_TEST_STREAM_BUILDERS_H

#include <cstdint>
#include <string>
#include <vector>

namespace streams {

using Bytes = std::vector<uint8_t>;

void append(Bytes& to, const Bytes& more);
Bytes concat(std::initializer_list<Bytes> parts);

// Most-significant-bit-first writer, with the Exp-Golomb codes of H.264.
class BitWriter {
public:
    void bits(uint32_t value, unsigned count);
    void ue(uint32_t value);
    void se(int32_t value);
    Bytes finish(); // pads with a stop bit and zeros, as an RBSP ends
private:
    Bytes bytes_;
    unsigned used_ = 0;
};

// Program streams. muxRate is in units of 50 bytes/s.
Bytes mpeg1PackHeader(uint32_t muxRate = 3528);
Bytes mpeg2PackHeader(uint32_t muxRate = 25200, unsigned stuffing = 0);
Bytes systemHeader(const std::vector<uint8_t>& streamIds);
Bytes pesPacket(uint8_t streamId, const Bytes& payload, bool mpeg2Header = true);
Bytes paddingPacket(size_t totalLength);
// A pack of exactly pitch bytes: header, packets, then padding (or zeros) to the end.
Bytes pack(const Bytes& header, const std::vector<Bytes>& packets, size_t pitch);
// A DVD navigation pack: MPEG-2 pack header, system header, PCI and DSI (2048 bytes).
Bytes navigationPack();
// A pack that starts with a private stream 2 packet that is neither PCI nor DSI.
Bytes realTimeDataPack();

// Video elementary headers.
Bytes mpegSequenceHeader(uint32_t width, uint32_t height, bool mpeg2, uint8_t profile = 4,
                         uint8_t level = 8, bool progressive = false);
Bytes h264Sps(uint8_t profile, uint8_t level, uint32_t width, uint32_t height);

// Audio frames: MPEG-1 layer II 48 kHz at the given kbit/s, AC-3 48 kHz 192 kbit/s.
Bytes mp2Frame(uint32_t kbps = 192, uint8_t fill = 0x55);
Bytes ac3Frame();

// An ID3v2 tag's header whose body is bodySize bytes (syncsafe, 7 bits a byte).
Bytes id3v2Header(uint32_t bodySize, uint8_t version = 4);

// Transport streams.
struct Stream {
    uint8_t type;
    uint16_t pid;
    std::vector<std::string> registrations;
};
Bytes patSection(uint16_t programNumber, uint16_t pmtPid);
Bytes pmtSection(uint16_t programNumber, uint16_t pcrPid, const std::vector<Stream>& streams,
                 const std::vector<std::string>& programRegistrations = {});
// One 188-byte packet carrying a section (pointer field 0) or a PES start.
Bytes tsPacket(uint16_t pid, const Bytes& payload, bool unitStart, uint8_t counter = 0);
// A stream of packets of packetSize (188, 192 or 204) built from 188-byte packets.
Bytes tsStream(const std::vector<Bytes>& packets, size_t packetSize);
// PAT, PMT and a video PES start holding videoHeader, then padding packets up to count.
Bytes tsProgram(const std::vector<Stream>& streams, const Bytes& videoHeader, size_t count,
                const std::vector<std::string>& programRegistrations = {}, uint16_t pmtPid = 0x100);

} // namespace streams

#endif
