/*
 * Feeds hand-built bytes to the program stream parsers and compares the fields they report. The
 * first tests take pack headers, system headers and PES packets one at a time, with broken
 * variants that must be refused. The later ones run walkProgramStream over whole streams put
 * together from the same builders and check its summary: pack count, pitch, navigation packs, lost
 * sync and first offset. Inputs are valid streams with a single thing changed, or plain filler, so
 * a failure points at one rule.
 */
#include <gtest/gtest.h>

#include "stream_builders.h"
#include "streaminfo/program_stream.h"

using namespace streaminfo;
using namespace streams;

namespace {

ByteView view(const Bytes& bytes) {
    // Several tests pass a temporary, which lives until the full expression ends and so outlasts
    // the parser call. A view kept in a variable would need its bytes kept as well.
    return ByteView(bytes.data(), bytes.size());
}

TEST(PackHeader, ReadsVersionMuxRateAndStuffing) {
    struct Case {
        const char* name;
        Bytes bytes;
        int version;
        uint32_t muxRate;
        size_t length;
    };
    // Mux rates count units of 50 bytes per second: 25200 is 10.08 Mbit/s and 3528 is 1.4112
    // Mbit/s. 0x3FFFFF fills all 22 bits of the field. The length includes stuffing, so 14 fixed
    // bytes and 7 of stuffing give 21.
    const Case cases[] = {
        {"MPEG-1 VideoCD rate", mpeg1PackHeader(3528), 1, 3528, 12},
        {"MPEG-1 widest rate", mpeg1PackHeader(0x3FFFFF), 1, 0x3FFFFF, 12},
        {"MPEG-2 DVD rate", mpeg2PackHeader(25200), 2, 25200, 14},
        {"MPEG-2 with stuffing", mpeg2PackHeader(6972, 7), 2, 6972, 21},
    };
    for (const Case& c : cases) {
        PackHeader pack;
        const bool parsed = parsePackHeader(view(c.bytes), pack);
        EXPECT_TRUE(parsed) << c.name;
        // The fields of a refused header mean nothing, so the case is skipped, while the remaining
        // cases still run.
        if (!parsed) {
            continue;
        }
        EXPECT_EQ(pack.version, c.version) << c.name;
        EXPECT_EQ(pack.muxRate, c.muxRate) << c.name;
        EXPECT_EQ(pack.length, c.length) << c.name;
    }
}

TEST(PackHeader, RejectsBrokenMarkersZeroRateAndShortInput) {
    struct Case {
        const char* name;
        Bytes bytes;
        size_t byte;
        uint8_t clear; // bits cleared in that byte
    };
    const Case cases[] = {
        {"MPEG-1 marker byte 6", mpeg1PackHeader(), 6, 0x01},
        {"MPEG-1 marker byte 9", mpeg1PackHeader(), 9, 0x80},
        {"MPEG-1 marker byte 11", mpeg1PackHeader(), 11, 0x01},
        {"MPEG-2 marker byte 8", mpeg2PackHeader(), 8, 0x04},
        {"MPEG-2 marker byte 12", mpeg2PackHeader(), 12, 0x03},
        {"neither version", mpeg2PackHeader(), 4, 0x40},
    };
    for (const Case& c : cases) {
        Bytes bytes = c.bytes;
        // Each case clears bits in one byte of an otherwise valid header. In the last one,
        // clearing 0x40 in byte 4 removes the '01' that opens an MPEG-2 pack header.
        bytes[c.byte] &= uint8_t(~c.clear);
        PackHeader pack;
        EXPECT_FALSE(parsePackHeader(view(bytes), pack)) << c.name;
    }
    PackHeader pack;
    EXPECT_FALSE(parsePackHeader(view(mpeg2PackHeader(0)), pack)) << "zero mux rate";
    Bytes cut = mpeg2PackHeader();
    // One byte less than the 14 that an MPEG-2 pack header needs.
    cut.resize(13);
    EXPECT_FALSE(parsePackHeader(view(cut), pack)) << "cut short";
}

TEST(SystemHeader, ListsStreamEntriesAndRejectsBadOnes) {
    SystemHeader header;
    ASSERT_TRUE(parseSystemHeader(view(systemHeader({0xB9, 0xB8, 0xBD, 0xBF})), header));
    // Start code and length take 6 bytes, the fixed fields 6 more, and four entries 3 bytes each:
    // 6 + 6 + 12 = 24.
    EXPECT_EQ(header.length, 24u);
    EXPECT_EQ(header.streamIds, (std::vector<uint8_t>{0xB9, 0xB8, 0xBD, 0xBF}));

    Bytes badEntry = systemHeader({0xE0});
    // The first entry starts at byte 12 with its stream id, so byte 13 is the one that must begin
    // with '11'.
    badEntry[13] = 0x00; // the '11' bits of the entry
    EXPECT_FALSE(parseSystemHeader(view(badEntry), header));
    Bytes badMarker = systemHeader({0xE0});
    badMarker[10] &= ~0x20;
    EXPECT_FALSE(parseSystemHeader(view(badMarker), header));
}

TEST(PesPacket, FindsPayloadBehindEitherHeaderForm) {
    struct Case {
        const char* name;
        Bytes bytes;
        size_t payloadOffset;
    };
    // Start code and length take 6 bytes in each form. MPEG-2 adds 3 header bytes, giving 9, and
    // MPEG-1 without time stamps adds one, giving 7. The spelled-out packet adds 2 stuffing, 2
    // buffer and 5 PTS bytes, giving 15; its length field of 12 counts those 9 and 3 of payload.
    const Case cases[] = {
        {"MPEG-2 header", pesPacket(0xE0, {1, 2, 3}, true), 9},
        {"MPEG-1 without time stamps", pesPacket(0xC0, {1, 2, 3}, false), 7},
        {"MPEG-1 stuffing, buffer, PTS",
         {0, 0, 1, 0xE0, 0, 12, 0xFF, 0xFF, 0x60, 0x00, 0x21, 0, 1, 0, 1, 0xAA, 0xBB, 0xCC},
         15},
        {"private stream 2 has no header", pesPacket(0xBF, {0, 1}), 6},
    };
    for (const Case& c : cases) {
        PesPacket pes;
        const bool parsed = parsePesPacket(view(c.bytes), pes);
        EXPECT_TRUE(parsed) << c.name;
        if (!parsed) {
            continue;
        }
        EXPECT_EQ(pes.payloadOffset, c.payloadOffset) << c.name;
        EXPECT_TRUE(pes.complete) << c.name;
    }
    Bytes cut = pesPacket(0xE0, Bytes(100, 7));
    cut.resize(50);
    PesPacket pes;
    ASSERT_TRUE(parsePesPacket(view(cut), pes));
    // A packet cut off by the end of the data still parses; only the flag tells the caller that
    // its payload is not all there.
    EXPECT_FALSE(pes.complete);
    Bytes headerTooLong = pesPacket(0xE0, {});
    // Byte 8 holds the length of the optional header fields. 40 of them cannot fit in a packet
    // that ends right after this byte.
    headerTooLong[8] = 40;
    EXPECT_FALSE(parsePesPacket(view(headerTooLong), pes));
}

Bytes dvdVideoPacks(bool mpeg2Video, size_t videoPacks) {
    Bytes out = navigationPack();
    Bytes sequence = mpegSequenceHeader(720, 576, mpeg2Video);
    // Only the first video pack carries the sequence header, so the walk has to take coding and
    // size from it and keep them. With the navigation pack in front, 4 video packs make 5 packs.
    for (size_t i = 0; i < videoPacks; ++i) {
        append(out, pack(mpeg2PackHeader(),
                         {pesPacket(0xE0, i == 0 ? sequence : Bytes(1500, 0x11))}, 2048));
    }
    return out;
}

TEST(ProgramStreamWalk, CountsNavigationPacksPitchAndVideo) {
    ProgramStreamSummary summary;
    Bytes dvd = dvdVideoPacks(true, 4);
    ASSERT_TRUE(walkProgramStream(view(dvd), summary));
    EXPECT_EQ(summary.version, 2);
    EXPECT_EQ(summary.packs, 5u);
    EXPECT_EQ(summary.pitch, 2048u);
    EXPECT_EQ(summary.navigationPacks, 1u);
    EXPECT_EQ(summary.otherPrivate2Packs, 0u);
    EXPECT_EQ(summary.muxRate, 25200u);
    EXPECT_EQ(summary.video.coding, VideoCoding::Mpeg2);
    EXPECT_EQ(summary.video.width, 720u);
}

TEST(ProgramStreamWalk, PciWithoutDsiIsNoNavigationPack) {
    Bytes pci(980, 0);
    Bytes lone = pack(mpeg2PackHeader(), {pesPacket(0xBF, pci)}, 2048);
    Bytes stream = concat({lone, lone});
    ProgramStreamSummary summary;
    ASSERT_TRUE(walkProgramStream(view(stream), summary));
    // Private stream 2 alone is not enough: the walk succeeds, but a pack without the DSI packet
    // must not count as navigation.
    EXPECT_EQ(summary.navigationPacks, 0u);
}

TEST(ProgramStreamWalk, RealTimeDataPacksAreCountedApart) {
    Bytes stream = concat({realTimeDataPack(), pack(mpeg2PackHeader(), {}, 2048)});
    ProgramStreamSummary summary;
    ASSERT_TRUE(walkProgramStream(view(stream), summary));
    EXPECT_EQ(summary.otherPrivate2Packs, 1u);
    EXPECT_EQ(summary.navigationPacks, 0u);
}

TEST(ProgramStreamWalk, SkipsZeroFillAndResynchronisesAfterGarbage) {
    // Zero bytes at a sector's end are fill, not loss of sync.
    Bytes first = concat({mpeg1PackHeader(), paddingPacket(2000)});
    first.resize(2324, 0x00);
    ProgramStreamSummary summary;
    Bytes filled = concat({first, first, first});
    ASSERT_TRUE(walkProgramStream(view(filled), summary));
    EXPECT_EQ(summary.lostSync, 0u);
    EXPECT_EQ(summary.pitch, 2324u);

    Bytes garbage = concat({first, Bytes(100, 0x5A), first, first, first, first});
    ASSERT_TRUE(walkProgramStream(view(garbage), summary));
    EXPECT_EQ(summary.lostSync, 1u);
    // One pack before the garbage and four after it. The 100 bad bytes count as a single loss of
    // sync, however many positions are tried in between.
    EXPECT_EQ(summary.packs, 5u);
}

TEST(ProgramStreamWalk, RejectsWhatIsNotAProgramStream) {
    ProgramStreamSummary summary;
    EXPECT_FALSE(walkProgramStream(view(Bytes(5000, 0)), summary)) << "zeros";
    // A lone pack header followed by nothing that parses.
    Bytes lone = concat({mpeg2PackHeader(), Bytes(500, 0x33)});
    EXPECT_FALSE(walkProgramStream(view(lone), summary)) << "lone pack header";
    // Pack headers scattered in noise lose sync more often than they parse.
    Bytes noisy;
    for (int i = 0; i < 8; ++i) {
        append(noisy, concat({mpeg2PackHeader(), Bytes(300, 0x33)}));
    }
    EXPECT_FALSE(walkProgramStream(view(noisy), summary)) << "noise";
    // The first pack header must lie within the window asked for.
    Bytes late = concat({Bytes(70000, 0x33), dvdVideoPacks(true, 2)});
    // The pack at offset 70000 lies beyond the 65536 bytes searched for a first pack. The next
    // test finds the same stream when no window is given.
    EXPECT_FALSE(walkProgramStream(view(late), summary, 0, 65536)) << "late";
}

TEST(ProgramStreamWalk, FindsTheFirstPackAtAnyOffset) {
    ProgramStreamSummary summary;
    // The offsets lie below, exactly at and above 65536. The 0x33 filler holds no start code, so
    // firstPack must equal the filler's length.
    for (size_t junk : {65000, 65536, 70000, 1 << 20}) {
        Bytes late = concat({Bytes(junk, 0x33), dvdVideoPacks(true, 2)});
        EXPECT_TRUE(walkProgramStream(view(late), summary)) << junk;
        EXPECT_EQ(summary.firstPack, junk);
    }
}

} // namespace
