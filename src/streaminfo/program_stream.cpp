/*
 * Turns a byte buffer into parsed packs, system headers and PES packets, and sums up what a
 * program stream holds. The walk finds a first valid pack header, then steps from structure to
 * structure by the length each parser returns, so a wrong length puts all that follows out of
 * step. Payload of one video stream goes to a header search on the way, while counts of packs,
 * navigation packs and lost positions build up in the summary. Those counts decide at the end
 * whether the buffer passes as a program stream.
 */
#include "program_stream.h"

#include <algorithm>
#include <map>

namespace streaminfo {
namespace {

// How much video payload is gathered to find the sequence header in.
constexpr size_t videoPayloadLimit = size_t{64} * 1024;
// Both are values of the PES length field, which leaves out the first 6 bytes: the whole packets
// take 986 and 1024 bytes.
constexpr size_t pciLength = 980;
constexpr size_t dsiLength = 1018;

// Steps over the optional fields in their fixed order. With FF FF 60 2E 21 from byte 6, stuffing
// moves to 8, the buffer fields to 10, and the single time stamp of 5 bytes puts the payload at
// 15.
size_t mpeg1PesHeaderLength(ByteView bytes) {
    size_t at = 6;
    for (int stuffing = 0; bytes.at(at) == 0xFF && stuffing < 16; ++stuffing) {
        ++at;
    }
    if ((bytes.at(at) & 0xC0) == 0x40) { // STD buffer fields
        at += 2;
    }
    uint8_t flags = bytes.at(at) & 0xF0;
    if (flags == 0x20) {
        return at + 5;
    }
    if (flags == 0x30) {
        return at + 10;
    }
    return at + 1; // 0000 1111: no time stamps
}

bool isPesStreamId(uint8_t id) {
    return id >= ProgramStreamMapId;
}

} // namespace

// Use pack only after true: a zero rate is rejected after the fields have been written.
bool parsePackHeader(ByteView bytes, PackHeader& pack) {
    if (!bytes.startCodeAt(0) || bytes.at(3) != PackId) {
        return false;
    }
    uint8_t b4 = bytes.at(4);
    if ((b4 & 0xF1) == 0x21) {
        if (!bytes.has(0, 12) || !(bytes.at(6) & 1) || !(bytes.at(8) & 1) ||
            !(bytes.at(9) & 0x80) || !(bytes.at(11) & 1)) {
            return false;
        }
        pack.version = 1;
        // The rate is 22 bits spread around marker bits: 80 1B 91 gives 27 * 128 + 72 = 3528, or
        // 176400 bytes/s.
        pack.muxRate = ((bytes.at(9) & 0x7F) << 15) | (bytes.at(10) << 7) | (bytes.at(11) >> 1);
        pack.length = 12;
        return pack.muxRate != 0;
    }
    if ((b4 & 0xC4) == 0x44) {
        if (!bytes.has(0, 14) || !(bytes.at(6) & 0x04) || !(bytes.at(8) & 0x04) ||
            !(bytes.at(9) & 0x01) || (bytes.at(12) & 0x03) != 0x03) {
            return false;
        }
        pack.version = 2;
        pack.muxRate = (bytes.at(10) << 14) | (bytes.at(11) << 6) | (bytes.at(12) >> 2);
        // The low three bits of byte 13 count the stuffing bytes, so the length runs from 14 to
        // 21.
        pack.length = 14 + (bytes.at(13) & 0x07);
        return pack.muxRate != 0;
    }
    return false;
}

bool parseSystemHeader(ByteView bytes, SystemHeader& header) {
    if (!bytes.startCodeAt(0) || bytes.at(3) != SystemHeaderId || !bytes.has(0, 12)) {
        return false;
    }
    size_t length = bytes.be16(4);
    if (length < 6 || !(bytes.at(6) & 0x80) || !(bytes.at(8) & 0x01) || !(bytes.at(10) & 0x20)) {
        return false;
    }
    SystemHeader parsed;
    parsed.length = 6 + length;
    parsed.rateBound = ((bytes.at(6) & 0x7F) << 15) | (bytes.at(7) << 7) | (bytes.at(8) >> 1);
    parsed.audioBound = bytes.at(9) >> 2;
    parsed.videoBound = bytes.at(10) & 0x1F;
    // Stream entries take 3 bytes each from byte 12: a length field of 18 makes 24 bytes in all
    // and four entries. A header cut by the view's end still parses, with only the entries that
    // fit.
    for (size_t at = 12; at + 3 <= parsed.length && bytes.has(at, 3); at += 3) {
        if (!(bytes.at(at) & 0x80) || (bytes.at(at + 1) & 0xC0) != 0xC0) {
            return false;
        }
        parsed.streamIds.push_back(bytes.at(at));
    }
    header = parsed;
    return true;
}

bool parsePesPacket(ByteView bytes, PesPacket& packet) {
    if (!bytes.startCodeAt(0) || !isPesStreamId(bytes.at(3)) || !bytes.has(0, 6)) {
        return false;
    }
    PesPacket parsed;
    parsed.streamId = bytes.at(3);
    parsed.length = 6 + bytes.be16(4);
    parsed.complete = bytes.has(0, parsed.length);
    if (parsed.streamId == PrivateStream2Id || parsed.streamId == PaddingId ||
        parsed.streamId == ProgramStreamMapId) {
        parsed.payloadOffset = 6;
    } else if ((bytes.at(6) & 0xC0) == 0x80) {
        // Top bits 10 mark an MPEG-2 header, whose byte 8 counts the optional bytes after it: 5
        // there puts the payload at 14.
        parsed.payloadOffset = 9 + bytes.at(8);
    } else {
        parsed.payloadOffset = mpeg1PesHeaderLength(bytes);
    }
    // Keeps length - payloadOffset from wrapping in the walk. A length field of 0 fails here for
    // streams with a header, as the packet then ends at byte 6.
    if (parsed.payloadOffset > parsed.length) {
        return false;
    }
    packet = parsed;
    return true;
}

PrivateStream2Kind classifyPrivateStream2(ByteView packet) {
    if (!packet.startCodeAt(0) || packet.at(3) != PrivateStream2Id || !packet.has(0, 7)) {
        return PrivateStream2Kind::Other;
    }
    size_t length = packet.be16(4);
    if (length == pciLength && packet.at(6) == 0x00) {
        return PrivateStream2Kind::Pci;
    }
    if (length == dsiLength && packet.at(6) == 0x01) {
        return PrivateStream2Kind::Dsi;
    }
    return PrivateStream2Kind::Other;
}

bool walkProgramStream(ByteView bytes, ProgramStreamSummary& summary, size_t searchFrom,
                       size_t searchTo) {
    summary = ProgramStreamSummary{};
    PackHeader pack;
    // Start codes are looked for only where the first pack may begin.
    bool wholeView = searchTo >= bytes.size || bytes.size - searchTo <= 3;
    // Three bytes past the limit let a start code at searchTo - 1 be seen with its id. The header
    // itself is parsed from the full view, so it may run on beyond the area.
    ByteView area = bytes.sub(0, wholeView ? bytes.size : searchTo + 3);
    size_t at = area.findStartCode(searchFrom);
    while (at < area.size && !parsePackHeader(bytes.sub(at), pack)) {
        at = area.findStartCode(at + 1);
    }
    if (at >= area.size || at >= searchTo) {
        return false;
    }
    summary.firstPack = at;
    summary.version = pack.version;
    summary.muxRate = pack.muxRate;

    std::map<size_t, uint32_t> pitches;
    VideoHeaderSearch video(videoPayloadLimit);
    int videoStream = -1;
    size_t lastPack = 0;
    size_t structuresAfterFirstPack = 0;
    // What the current pack held so far, for navigation and real-time data packs.
    bool packStart = false;
    bool sawPci = false;

    while (at < bytes.size) {
        if (!bytes.startCodeAt(at)) {
            // Zero bytes before the next start code pad some muxers' sectors.
            size_t nonZero = bytes.skipZeros(at);
            // The zeros may include the two that open a start code: with zeros from 100 to 108 and
            // 01 at 109, the code starts at 107. Requiring progress past at keeps the loop from
            // standing still.
            size_t zeros =
                nonZero - at >= 2 && bytes.startCodeAt(nonZero - 2) ? nonZero - 2 : nonZero;
            if (zeros > at && (bytes.startCodeAt(zeros) || !bytes.has(zeros, 4))) {
                at = zeros; // fill up to the next start code or to the end of what was read
                continue;
            }
            // Lost: look for the next pack header and go on from there.
            ++summary.lostSync;
            // Only a valid pack header ends the search, since other start codes may belong to
            // payload.
            size_t next = bytes.findStartCode(at + 1);
            while (next < bytes.size && !parsePackHeader(bytes.sub(next), pack)) {
                next = bytes.findStartCode(next + 1);
            }
            at = next;
            continue;
        }
        ByteView rest = bytes.sub(at);
        uint8_t id = rest.at(3);
        if (id == PackId) {
            if (!parsePackHeader(rest, pack)) {
                at += 4;
                ++summary.lostSync;
                continue;
            }
            if (summary.packs > 0) {
                // Measured between neighbouring pack headers, whatever lies between them.
                ++pitches[at - lastPack];
                ++structuresAfterFirstPack;
            }
            ++summary.packs;
            lastPack = at;
            packStart = true;
            sawPci = false;
            at += pack.length;
            continue;
        }
        if (id == SystemHeaderId) {
            SystemHeader header;
            if (!parseSystemHeader(rest, header)) {
                at += 4;
                ++summary.lostSync;
                continue;
            }
            summary.hasSystemHeader = true;
            if (header.length <= rest.size) {
                ++structuresAfterFirstPack;
            }
            // packStart stays set, so a PCI packet behind a system header still counts as opening
            // its pack.
            at += header.length;
            continue;
        }
        if (id == ProgramEndId) {
            ++structuresAfterFirstPack;
            at += 4;
            continue;
        }
        PesPacket pes;
        if (!parsePesPacket(rest, pes)) {
            at += 4;
            ++summary.lostSync;
            continue;
        }
        if (pes.complete) {
            ++structuresAfterFirstPack;
        }
        if (id == PrivateStream2Id) {
            PrivateStream2Kind kind = classifyPrivateStream2(rest);
            // A navigation pack needs PCI as its first packet and DSI as the very next one; a
            // packet of another kind between them clears sawPci.
            if (packStart && kind == PrivateStream2Kind::Pci) {
                sawPci = true;
            } else if (sawPci && kind == PrivateStream2Kind::Dsi) {
                ++summary.navigationPacks;
            } else if (packStart && kind == PrivateStream2Kind::Other) {
                ++summary.otherPrivate2Packs;
            }
            if (kind != PrivateStream2Kind::Pci) {
                sawPci = false;
            }
        } else {
            sawPci = false;
        }
        packStart = false;
        // The first video stream id met is kept for the whole walk, so payloads of different
        // streams are not mixed in the header search.
        if ((id & 0xF0) == 0xE0 && (videoStream < 0 || videoStream == id)) {
            videoStream = id;
            summary.hasVideo = true;
            video.add(rest.sub(pes.payloadOffset, pes.length - pes.payloadOffset),
                      VideoCoding::None);
        }
        at += pes.length;
    }

    size_t best = 0;
    uint32_t bestCount = 0;
    // Distances come in ascending order and only a higher count replaces the best, so a tie goes
    // to the shorter distance. A single pack leaves the pitch at 0.
    for (const auto& [distance, count] : pitches) {
        if (count > bestCount) {
            best = distance;
            bestCount = count;
        }
    }
    summary.pitch = uint32_t(best);
    video.finish(VideoCoding::None, summary.video);
    if (summary.packs >= 2) {
        // Allows one loss per four packs: 8 packs pass with 2 losses but not with 3, and 2 or 3
        // packs allow none.
        return summary.lostSync * 4 <= summary.packs;
    }
    return structuresAfterFirstPack >= 1 && summary.lostSync == 0;
}

} // namespace streaminfo
