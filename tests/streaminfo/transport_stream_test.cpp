#include <gtest/gtest.h>

#include "stream_builders.h"
#include "streaminfo/transport_stream.h"

using namespace streaminfo;
using namespace streams;

namespace {

ByteView view(const Bytes& bytes) {
    return ByteView(bytes.data(), bytes.size());
}

Bytes nullPackets(size_t count, size_t packetSize) {
    return tsStream(std::vector<Bytes>(count, tsPacket(0x1FFF, {}, false)), packetSize);
}

TEST(Crc32Mpeg, MatchesTheCheckValueAndVerifiesWholeSections) {
    const char* check = "123456789";
    EXPECT_EQ(crc32Mpeg(ByteView(reinterpret_cast<const uint8_t*>(check), 9)), 0x0376E6E7u);
    Bytes pat = patSection(1, 0x100);
    EXPECT_EQ(crc32Mpeg(view(pat)), 0u);
}

TEST(TsLayout, FindsEachPacketSizeAtEveryStartOffset) {
    for (size_t packetSize : {188, 192, 204}) {
        for (size_t junk : {0, 1, 3, 4, 100, 187, 191, 203, 5000}) {
            Bytes stream = concat({Bytes(junk, 0x00), nullPackets(40, packetSize)});
            TsLayout layout;
            const bool found = findTsLayout(view(stream), layout);
            EXPECT_TRUE(found) << packetSize << " after " << junk;
            if (!found) {
                continue;
            }
            EXPECT_EQ(layout.packetSize, packetSize) << junk;
            EXPECT_EQ(layout.firstSync, junk + (packetSize == 192 ? 4 : 0)) << packetSize;
        }
    }
}

TEST(TsLayout, ShortStreamsNeedEveryPacketAndAtLeastFour) {
    TsLayout layout;
    Bytes five = nullPackets(5, 188);
    EXPECT_TRUE(findTsLayout(view(five), layout));
    Bytes three = nullPackets(3, 188);
    EXPECT_FALSE(findTsLayout(view(three), layout));
    Bytes broken = nullPackets(10, 188);
    broken[188 * 7] = 0x00; // one lost sync byte among ten packets
    EXPECT_FALSE(findTsLayout(view(broken), layout));
}

TEST(TsLayout, RejectsSyncBytesWithoutValidHeaders) {
    TsLayout layout;
    // All 0x47: every offset chains, but adaptation field control 0 is reserved.
    EXPECT_FALSE(findTsLayout(view(Bytes(20000, 0x47)), layout));
    Bytes overlong = nullPackets(20, 188);
    for (size_t at = 0; at < overlong.size(); at += 188) {
        overlong[at + 3] = 0x30; // adaptation field and payload
        overlong[at + 4] = 183;  // leaves no room for the payload
    }
    EXPECT_FALSE(findTsLayout(view(overlong), layout));
}

TEST(PatPmt, ParseProgramsStreamsAndRegistrations) {
    std::vector<PatEntry> programs;
    ASSERT_TRUE(parsePat(view(patSection(7, 0x123)), programs));
    ASSERT_EQ(programs.size(), 1u);
    EXPECT_EQ(programs[0].programNumber, 7);
    EXPECT_EQ(programs[0].pmtPid, 0x123);

    Pmt pmt;
    Bytes section = pmtSection(7, 0x1001, {{0x1B, 0x1011, {}}, {0x81, 0x1100, {"AC-3"}}}, {"HDMV"});
    ASSERT_TRUE(parsePmt(view(section), pmt));
    EXPECT_EQ(pmt.programNumber, 7);
    EXPECT_EQ(pmt.pcrPid, 0x1001);
    EXPECT_EQ(pmt.registrations, (std::vector<std::string>{"HDMV"}));
    ASSERT_EQ(pmt.streams.size(), 2u);
    EXPECT_EQ(pmt.streams[0].streamType, 0x1B);
    EXPECT_EQ(pmt.streams[0].pid, 0x1011);
    EXPECT_EQ(pmt.streams[1].registrations, (std::vector<std::string>{"AC-3"}));
}

// Recomputes the CRC after a change, so that only the structure is wrong.
Bytes withFreshCrc(Bytes section) {
    section.resize(section.size() - 4);
    uint32_t crc = crc32Mpeg(view(section));
    append(section, {uint8_t(crc >> 24), uint8_t(crc >> 16), uint8_t(crc >> 8), uint8_t(crc)});
    return section;
}

TEST(PatPmt, RejectCorruptedAndInconsistentSections) {
    struct Case {
        const char* name;
        size_t byte;
        uint8_t value;
        bool freshCrc;
    };
    const Case cases[] = {
        {"payload byte flipped", 9, 0x55, false},
        {"wrong table id", 0, 0x42, true},
        {"section syntax bit clear", 1, 0x30, true},
        {"section length past the end", 2, 0xF0, true},
        {"program info longer than the section", 11, 0x80, true},
        {"stream info longer than the section", 22, 0x40, true},
    };
    Bytes good = pmtSection(1, 0x100, {{0x02, 0x101, {}}}, {"TSHV"});
    Pmt pmt;
    ASSERT_TRUE(parsePmt(view(good), pmt));
    for (const Case& c : cases) {
        Bytes bad = good;
        bad[c.byte] = c.value;
        if (c.freshCrc) {
            bad = withFreshCrc(bad);
        }
        EXPECT_FALSE(parsePmt(view(bad), pmt)) << c.name;
    }
    std::vector<PatEntry> programs;
    Bytes pat = patSection(1, 0x100);
    pat.back() ^= 1;
    EXPECT_FALSE(parsePat(view(pat), programs));
}

TEST(Registrations, SkipOtherDescriptorsAndStopAtATruncatedOne) {
    Bytes loop = {0x0A, 0x04, 'e', 'n', 'g', 0x00, 0x05, 0x04, 'G', 'A', '9', '4', 0x05, 0x09, 'H'};
    EXPECT_EQ(registrationsIn(view(loop)), (std::vector<std::string>{"GA94"}));
}

TEST(TransportWalk, FindsVideoBehindPatAndPmt) {
    Bytes program = tsProgram({{0x02, 0x101, {}}, {0x03, 0x102, {}}},
                              mpegSequenceHeader(1440, 1080, true, 4, 6), 30, {"TSHV"});
    TsLayout layout;
    ASSERT_TRUE(findTsLayout(view(program), layout));
    TransportSummary summary;
    walkTransportStream(view(program), layout, summary);
    EXPECT_TRUE(summary.hasPat);
    EXPECT_TRUE(summary.hasPmt);
    EXPECT_TRUE(summary.hasRegistration("TSHV"));
    EXPECT_EQ(summary.videoPid, 0x101);
    EXPECT_EQ(summary.video.coding, VideoCoding::Mpeg2);
    EXPECT_EQ(summary.video.width, 1440u);
    EXPECT_EQ(summary.video.level, 6u);
}

TEST(TransportWalk, GathersASectionSpreadOverTwoPackets) {
    std::vector<Stream> streams;
    for (uint16_t i = 0; i < 40; ++i) { // 40 streams: the PMT needs two packets
        streams.push_back({0x03, uint16_t(0x200 + i), {}});
    }
    Bytes pmt = concat({{0x00}, pmtSection(1, 0x1001, streams)});
    ASSERT_GT(pmt.size(), 184u);
    Bytes first(pmt.begin(), pmt.begin() + 184);
    Bytes second(pmt.begin() + 184, pmt.end());
    std::vector<Bytes> packets = {tsPacket(0, concat({{0x00}, patSection(1, 0x100)}), true),
                                  tsPacket(0x100, first, true), tsPacket(0x100, second, false, 1)};
    for (int i = 0; i < 20; ++i) {
        packets.push_back(tsPacket(0x1FFF, {}, false));
    }
    Bytes stream = tsStream(packets, 188);
    TsLayout layout;
    ASSERT_TRUE(findTsLayout(view(stream), layout));
    TransportSummary summary;
    walkTransportStream(view(stream), layout, summary);
    ASSERT_TRUE(summary.hasPmt);
    EXPECT_EQ(summary.pmt.streams.size(), 40u);
}

} // namespace
