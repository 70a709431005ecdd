// MPEG-2 transport streams: packet layout search (188, 192 and 204 bytes at any start
// offset), PAT and PMT sections with their CRC, registration descriptors, and a walk
// that finds the programme's streams and the video's sequence header.
#ifndef STREAMINFO_TRANSPORT_STREAM_H
#define STREAMINFO_TRANSPORT_STREAM_H

#include <string>
#include <vector>

#include "byte_view.h"
#include "facts/format_constants.h"
#include "video_es.h"

namespace streaminfo {

constexpr uint8_t tsSyncByte = 0x47;
constexpr size_t tsPacketSize = facts::transportPacketBytes;

struct TsLayout {
    size_t packetSize = 0;  // 188, 192 (4-byte arrival time header first) or 204
    size_t firstSync = 0;   // offset of the first sync byte of the chain
    uint32_t syncCount = 0; // consecutive packets checked
};

// Finds the packet size and the first sync byte: the earliest offset from searchFrom
// up to (not including) searchTo from which minSyncs packets (or every whole packet the
// buffer holds, at least 4) have a sync byte and a valid header. Sizes are tried in the
// order 188, 192, 204 at each offset.
bool findTsLayout(ByteView bytes, TsLayout& layout, uint32_t minSyncs = 16, size_t searchFrom = 0,
                  size_t searchTo = SIZE_MAX);

// CRC-32 with the MPEG-2 polynomial 0x04C11DB7, initial value all ones, no reflection.
// A whole section including its CRC gives 0.
uint32_t crc32Mpeg(ByteView bytes);

struct PatEntry {
    uint16_t programNumber = 0;
    uint16_t pmtPid = 0;
};

// Parses a PAT section (table id 0, starting at table_id), CRC checked.
bool parsePat(ByteView section, std::vector<PatEntry>& programs);

struct PmtStream {
    uint8_t streamType = 0;
    uint16_t pid = 0;
    std::vector<std::string> registrations;
};

struct Pmt {
    uint16_t programNumber = 0;
    uint16_t pcrPid = 0;
    std::vector<std::string> registrations; // program-level format identifiers
    std::vector<PmtStream> streams;
};

// Parses a PMT section (table id 2, starting at table_id), CRC checked.
bool parsePmt(ByteView section, Pmt& pmt);

// The four-character format identifiers of the registration descriptors (tag 5) in a
// descriptor loop.
std::vector<std::string> registrationsIn(ByteView descriptors);

struct TransportSummary {
    TsLayout layout;
    bool hasPat = false;
    bool hasPmt = false;
    Pmt pmt;             // of the first programme whose PMT was found
    uint16_t pmtPid = 0; // the PID that carried it
    uint8_t videoStreamType = 0;
    uint16_t videoPid = 0;
    VideoInfo video;                        // from the first video stream's sequence header or SPS
    std::vector<std::string> registrations; // programme and stream level together
    std::vector<uint16_t> pmtPids;          // of the programmes the PAT lists
    bool hasRegistration(const char* id) const;
};

// Walks the packets of a buffer with a known layout.
void walkTransportStream(ByteView bytes, const TsLayout& layout, TransportSummary& summary);
// Walks later packets of the same stream (layout found in them) on from what summary
// holds: the PMT if it was still missing, the video's first header if not yet read.
void continueTransportStream(ByteView bytes, const TsLayout& layout, TransportSummary& summary);

bool isVideoStreamType(uint8_t type);
bool isMpegAudioStreamType(uint8_t type);
bool isAudioStreamType(uint8_t type);

} // namespace streaminfo

#endif
