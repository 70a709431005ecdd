// MPEG-1 system streams and MPEG-2 program streams: pack headers, system headers, PES
// packets, and a walk over a buffer that gathers what tells the disc formats apart.
#ifndef STREAMINFO_PROGRAM_STREAM_H
#define STREAMINFO_PROGRAM_STREAM_H

#include <vector>

#include "byte_view.h"
#include "video_es.h"

namespace streaminfo {

enum StreamId : uint8_t {
    ProgramEndId = 0xB9,
    PackId = 0xBA,
    SystemHeaderId = 0xBB,
    ProgramStreamMapId = 0xBC,
    PrivateStream1Id = 0xBD,
    PaddingId = 0xBE,
    PrivateStream2Id = 0xBF,
};

struct PackHeader {
    int version = 0;      // 1 MPEG-1, 2 MPEG-2
    uint32_t muxRate = 0; // in units of 50 bytes/s
    size_t length = 0;    // bytes up to the next structure, stuffing included
};

// Parses a pack header at the start of the view, markers checked. False when invalid.
bool parsePackHeader(ByteView bytes, PackHeader& pack);

struct SystemHeader {
    uint32_t rateBound = 0;
    uint32_t audioBound = 0;
    uint32_t videoBound = 0;
    std::vector<uint8_t> streamIds;
    size_t length = 0;
};

// Parses a system header (00 00 01 BB) at the start of the view.
bool parseSystemHeader(ByteView bytes, SystemHeader& header);

struct PesPacket {
    uint8_t streamId = 0;
    size_t length = 0;        // whole packet, start code included
    size_t payloadOffset = 0; // from the packet's start
    bool complete = false;    // the whole packet lies inside the view
};

// Parses the PES packet (stream ids BC to FF) at the start of the view. The payload
// offset skips an MPEG-2 PES header, or the MPEG-1 stuffing, buffer and time stamp
// fields; private stream 2 and padding have no header. A packet running past the end
// of the view is still valid with complete false.
bool parsePesPacket(ByteView bytes, PesPacket& packet);

// DVD navigation pack contents: PCI (length 980, sub-stream 00) and DSI (1018, 01).
enum class PrivateStream2Kind { Other, Pci, Dsi };
PrivateStream2Kind classifyPrivateStream2(ByteView packet);

struct ProgramStreamSummary {
    int version = 0; // of the first pack header
    uint32_t packs = 0;
    uint32_t muxRate = 0;            // of the first pack, units of 50 bytes/s
    uint32_t pitch = 0;              // most frequent distance between packs, 0 unknown
    uint32_t navigationPacks = 0;    // packs that hold PCI followed by DSI
    uint32_t otherPrivate2Packs = 0; // packs that start with another private stream 2
    uint32_t lostSync = 0;           // times the walk had to search for a pack again
    size_t firstPack = 0;            // offset of the first pack header
    bool hasSystemHeader = false;
    bool hasVideo = false;
    VideoInfo video; // from the first video stream's sequence header
};

// Walks the packs of a buffer starting at its first pack header at an offset from
// searchFrom up to (not including) searchTo. Returns false when the buffer does not look
// like a program stream: no pack header there, or fewer than two packs and no complete
// structure after the first.
bool walkProgramStream(ByteView bytes, ProgramStreamSummary& summary, size_t searchFrom = 0,
                       size_t searchTo = SIZE_MAX);

} // namespace streaminfo

#endif
