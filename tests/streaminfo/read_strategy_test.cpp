// How much of a file the recognition reads, and where, over files held in memory: short
// first reads for settled answers, reads on to the limit while undecided, and jumps over
// ID3v2 tags, never more than the read limit in all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "mp2m/mp2m_module.h"
#include "stream_builders.h"
#include "streaminfo/read_strategy.h"
#include "streaminfo/stream_info_result.h"

using namespace streams;

namespace {

constexpr uint64_t gibibyte = uint64_t(1) << 30;
constexpr uint64_t mebibyte = uint64_t(1) << 20;
constexpr uint64_t kibibyte = 1024;

// A file of a given size: zeros except where pieces are placed, as a sparse file reads.
class VirtualFile : public StreamInfoReader {
public:
    explicit VirtualFile(uint64_t size) : fileSize(size) {}
    VirtualFile& place(uint64_t at, const Bytes& bytes) {
        pieces.push_back({at, bytes});
        return *this;
    }
    bool readAt(uint64_t offset, uint8_t* buffer, size_t size, size_t& got) override {
        if (failing) {
            return false;
        }
        got = offset >= fileSize ? 0 : size_t(std::min<uint64_t>({size, fileSize - offset, chunk}));
        std::memset(buffer, 0, got);
        for (const auto& [at, bytes] : pieces) {
            uint64_t from = std::max(at, offset);
            uint64_t to = std::min(at + bytes.size(), offset + got);
            if (from < to) {
                std::memcpy(buffer + (from - offset), bytes.data() + (from - at), to - from);
            }
        }
        totalRead += got;
        return true;
    }
    uint64_t size() const { return fileSize; }

    uint64_t totalRead = 0;
    size_t chunk = SIZE_MAX; // the most one read call gives
    bool failing = false;

private:
    uint64_t fileSize;
    std::vector<std::pair<uint64_t, Bytes>> pieces;
};

Bytes mpeg2VideoPacks(size_t count, bool withSequenceHeader) {
    Bytes out;
    for (size_t i = 0; i < count; ++i) {
        Bytes payload =
            i == 0 && withSequenceHeader ? mpegSequenceHeader(720, 576, true) : Bytes(1500, 0x11);
        append(out, pack(mpeg2PackHeader(), {pesPacket(0xE0, payload)}, 2048));
    }
    return out;
}

Bytes dvdUnits(size_t units) {
    Bytes out;
    for (size_t i = 0; i < units; ++i) {
        append(out, concat({navigationPack(), mpeg2VideoPacks(3, true)}));
    }
    return out;
}

Bytes mp2Frames(int count) {
    Bytes out;
    for (int i = 0; i < count; ++i) {
        append(out, mp2Frame());
    }
    return out;
}

Bytes vcdPacks(size_t count) {
    Bytes out;
    for (size_t i = 0; i < count; ++i) {
        Bytes payload = i == 0 ? mpegSequenceHeader(352, 288, false) : Bytes(1500, 0x11);
        append(out, pack(mpeg1PackHeader(3528), {pesPacket(0xE0, payload, false)}, 2324));
    }
    return out;
}

// HDV HD2: PAT, PMT, MPEG-2 1440x1080 and MPEG audio in 188-byte packets.
Bytes hdvPackets() {
    return tsProgram({{0x02, 0x810, {}}, {0x03, 0x814, {}}},
                     mpegSequenceHeader(1440, 1080, true, 4, 6), 400);
}

void putLe32(Bytes& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = uint8_t(value >> (8 * i));
    }
}

// A CD-XA RIFF file as VideoCD rippers write it: the header, then the data in raw
// Form 2 sectors, one empty sector first as on the disc.
VirtualFile cdxaFile(const Bytes& data) {
    Bytes file = {'R', 'I', 'F', 'F', 0, 0, 0,   0,   'C', 'D', 'X', 'A', 'f', 'm', 't',
                  ' ', 16,  0,   0,   0, 0, 0,   0,   0,   0,   0,   'U', 'X', 'A', 1,
                  0,   0,   0,   0,   0, 0, 'd', 'a', 't', 'a', 0,   0,   0,   0};
    size_t sectors = (data.size() + 2323) / 2324 + 1;
    for (size_t s = 0; s < sectors; ++s) {
        Bytes sector(2352, 0);
        std::memset(sector.data() + 1, 0xFF, 10);
        sector[12] = 0x00;
        sector[13] = 0x02;
        sector[14] = uint8_t(s % 75);
        sector[15] = 2;
        uint8_t subheader[4] = {1, 1, uint8_t(s == 0 ? 0x20 : 0x62), 0x0F};
        std::memcpy(sector.data() + 16, subheader, 4);
        std::memcpy(sector.data() + 20, subheader, 4);
        if (s > 0) {
            size_t from = (s - 1) * 2324;
            std::memcpy(sector.data() + 24, data.data() + from,
                        std::min<size_t>(2324, data.size() - from));
        }
        append(file, sector);
    }
    putLe32(file, 4, uint32_t(file.size() - 8));
    putLe32(file, 40, uint32_t(sectors * 2352));
    VirtualFile virtualFile(file.size());
    virtualFile.place(0, file);
    return virtualFile;
}

struct Case {
    const char* name;
    VirtualFile file;
    int kind; // -1: not recognised
    int subtype;
    uint64_t bytesRead;
};

std::vector<Case> cases() {
    // A DVD-Video stream cut after its navigation pack: about 1.27 MB of video packs
    // (a unit of a second at 10.08 Mbit/s) before the next one.
    Bytes lostNavigation = concat({mpeg2VideoPacks(620, true), dvdUnits(4)});
    uint32_t bigTag = 3 * 1024 * 1024;
    uint32_t coverArt = 100 * 1024;
    std::vector<Case> list;
    list.push_back({"DVD-Video, 4 GiB", VirtualFile(4 * gibibyte).place(0, dvdUnits(40)), 2,
                    MPLEX_DVD, STREAMINFO_FIRST_READ});
    list.push_back({"DVD-Video smaller than the first read",
                    VirtualFile(20 * kibibyte).place(0, dvdUnits(2)), 2, MPLEX_DVD, 20 * kibibyte});
    // Read on a window at a time until the next navigation pack settles the answer.
    list.push_back({"DVD-Video that lost its first navigation pack",
                    VirtualFile(gibibyte).place(0, lostNavigation), 2, MPLEX_DVD, 1294336});
    list.push_back({"MPEG-2 packs without navigation packs, 1 GiB",
                    VirtualFile(gibibyte).place(0, mpeg2VideoPacks(100, true)), 2, -1,
                    STREAMINFO_READ_LIMIT});
    list.push_back({"DVD-Video after a blank MiB",
                    VirtualFile(gibibyte).place(mebibyte, dvdUnits(8)), 2, MPLEX_DVD,
                    mebibyte + 16 * kibibyte});
    list.push_back(
        {"nothing but zeros, 4 GiB", VirtualFile(4 * gibibyte), -1, -1, STREAMINFO_READ_LIMIT});
    list.push_back({"MPEG audio after a 3 MiB tag",
                    VirtualFile(bigTag + 10 + 4 * kibibyte)
                        .place(0, id3v2Header(bigTag))
                        .place(bigTag + 10, mp2Frames(6)),
                    0, -1, STREAMINFO_FIRST_READ + 4 * kibibyte});
    list.push_back({"MPEG audio after 100 KiB of cover art",
                    VirtualFile(coverArt + 10 + STREAMINFO_READ_LIMIT)
                        .place(0, id3v2Header(coverArt))
                        .place(coverArt + 10, mp2Frames(6)),
                    0, -1, 2 * STREAMINFO_FIRST_READ});
    list.push_back({"MPEG audio after two 3 MiB tags",
                    VirtualFile(2 * (bigTag + 10) + 4 * kibibyte)
                        .place(0, id3v2Header(bigTag))
                        .place(bigTag + 10, id3v2Header(bigTag))
                        .place(2 * (bigTag + 10), mp2Frames(6)),
                    0, -1, 2 * STREAMINFO_FIRST_READ + 4 * kibibyte});
    list.push_back({"a tag that claims more than the file holds",
                    VirtualFile(200 * kibibyte).place(0, id3v2Header(bigTag)), -1, -1,
                    STREAMINFO_FIRST_READ});
    // Whatever follows a tag is looked for as at the start of a file, on to the limit.
    list.push_back({"a tag followed by nothing recognisable",
                    VirtualFile(bigTag + 10 + mebibyte).place(0, id3v2Header(bigTag)), -1, -1,
                    STREAMINFO_FIRST_READ + mebibyte});
    // Program and transport streams behind tags of any length, as behind short ones.
    uint32_t fiftyKb = 50 * 1000;
    list.push_back({"DVD-Video after 100 KiB of cover art",
                    VirtualFile(coverArt + 10 + mebibyte)
                        .place(0, id3v2Header(coverArt))
                        .place(coverArt + 10, dvdUnits(8)),
                    2, MPLEX_DVD, 2 * STREAMINFO_FIRST_READ});
    list.push_back({"DVD-Video after a 3 MiB tag",
                    VirtualFile(bigTag + 10 + mebibyte)
                        .place(0, id3v2Header(bigTag))
                        .place(bigTag + 10, dvdUnits(8)),
                    2, MPLEX_DVD, 2 * STREAMINFO_FIRST_READ});
    list.push_back({"VideoCD after a 50 KB tag",
                    VirtualFile(fiftyKb + 10 + mebibyte)
                        .place(0, id3v2Header(fiftyKb))
                        .place(fiftyKb + 10, vcdPacks(40)),
                    1, MPLEX_VCD, 2 * STREAMINFO_FIRST_READ});
    list.push_back({"HDV transport stream after a 50 KB tag",
                    VirtualFile(fiftyKb + 10 + mebibyte)
                        .place(0, id3v2Header(fiftyKb))
                        .place(fiftyKb + 10, hdvPackets()),
                    3, MPLEX_HDV_HD2, 2 * STREAMINFO_FIRST_READ});
    // CD-XA files: the packs are the data of the Form 2 sectors.
    list.push_back({"VideoCD in CD-XA sectors", cdxaFile(vcdPacks(200)), 1, MPLEX_VCD,
                    STREAMINFO_FIRST_READ + 15 * 2352});
    list.push_back({"DVD-sized MPEG-2 packs in CD-XA sectors, read on",
                    cdxaFile(mpeg2VideoPacks(300, true)), 2, -1,
                    STREAMINFO_FIRST_READ + 277 * 2352});
    return list;
}

TEST(ReadStrategy, ReadsAsLittleAsTheAnswerAllows) {
    for (Case& c : cases()) {
        for (size_t chunk : {SIZE_MAX, size_t(1000)}) { // whole reads, then short ones
            c.file.totalRead = 0;
            c.file.chunk = chunk;
            StreamInfoResult result;
            int status = streamInfoRecognise(c.file, c.file.size(), &result);
            EXPECT_EQ(status, c.kind < 0 ? 1 : 0) << c.name << ", chunk " << chunk;
            EXPECT_EQ(result.kind, c.kind) << c.name;
            EXPECT_EQ(result.hasSubtype, c.subtype >= 0) << c.name;
            if (c.subtype >= 0) {
                EXPECT_EQ(result.subtype, c.subtype) << c.name;
            }
            EXPECT_EQ(c.file.totalRead, c.bytesRead) << c.name << ", chunk " << chunk;
            EXPECT_EQ(result.details.bytes_read, c.file.totalRead) << c.name;
            EXPECT_LE(c.file.totalRead, uint64_t(STREAMINFO_READ_LIMIT)) << c.name;
        }
    }
}

TEST(ReadStrategy, AFailedReadGivesNoAnswer) {
    VirtualFile file(mebibyte);
    file.place(0, dvdUnits(8));
    file.failing = true;
    StreamInfoResult result;
    EXPECT_EQ(streamInfoRecognise(file, file.size(), &result), 1);
    EXPECT_EQ(result.kind, -1);
    EXPECT_EQ(streamInfoRecognise(file, file.size(), nullptr), 1);
    VirtualFile empty(0);
    EXPECT_EQ(streamInfoRecognise(empty, 0, &result), 1);
}

} // namespace
