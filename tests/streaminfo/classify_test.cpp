/*
 * Feeds byte images put together in memory to streamInfoClassify and checks the kind, subtype,
 * details and the wish for more data that come back. Small helpers assemble packs, transport
 * packets and DVD information files, and the tests list them in tables that run through
 * expectKind. That path goes through classify, which gives the buffer length as the file size too,
 * so the classifier sees a file read to its end. Tests about a partly read file call
 * streamInfoClassify directly with a larger file size. The tests share no state and can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <cstring>

#include <random>

#include "mp2m/mp2m_module.h"
#include "stream_builders.h"
#include "streaminfo/classify.h"

using namespace streams;

namespace {

// Stands for hasSubtype being false; this works as long as no real subtype has the value -1.
constexpr int noSubtype = -1;

// The tables use kind 0 for audio, 1 and 2 for program streams and DVD information files with
// MPEG-1 or MPEG-2, 3 for transport streams, 4 for elementary video and 6 for 204-byte transport
// packets.
struct Expected {
    int kind;
    int subtype;
};

// Classifies bytes as a whole file of that size.
StreamInfoResult classify(const Bytes& bytes, int* status = nullptr) {
    StreamInfoResult result;
    int rc = streamInfoClassify(bytes.data(), bytes.size(), bytes.size(), &result);
    if (status) {
        *status = rc;
    }
    return result;
}

void expectKind(const char* name, const Bytes& bytes, Expected expected) {
    int status = 1;
    StreamInfoResult result = classify(bytes, &status);
    // A failed ASSERT leaves this helper only, so the caller's loop still goes on to its next
    // case.
    ASSERT_EQ(status, 0) << name;
    EXPECT_EQ(result.kind, expected.kind) << name;
    // Compares in both directions: a subtype reported where none is expected fails as well as a
    // missing one.
    EXPECT_EQ(result.hasSubtype, expected.subtype != noSubtype) << name;
    if (expected.subtype != noSubtype) {
        EXPECT_EQ(result.subtype, expected.subtype) << name;
    }
}

// count includes the first pack, so 6 gives first and five times next; a count of 0 still returns
// first.
Bytes repeatPack(const Bytes& first, const Bytes& next, size_t count) {
    Bytes out = first;
    for (size_t i = 1; i < count; ++i) {
        append(out, next);
    }
    return out;
}

// The length of the pack header selects the packet syntax: an MPEG-1 pack header has 12 bytes, an
// MPEG-2 one at least 14. An empty sequence gives a video pack without a sequence header.
Bytes videoPack(const Bytes& header, const Bytes& sequence, size_t pitch) {
    return pack(header, {pesPacket(0xE0, sequence, header.size() != 12)}, pitch);
}

// With paddingOnlyFirstPack the first 2324 bytes hold a system header but no video, so the
// sequence header is first met in the second pack.
Bytes vcd(bool paddingOnlyFirstPack) {
    Bytes first = pack(mpeg1PackHeader(), {systemHeader({0xE0, 0xC0})}, 2324);
    Bytes video = videoPack(mpeg1PackHeader(), mpegSequenceHeader(352, 288, false), 2324);
    return paddingOnlyFirstPack ? repeatPack(first, video, 6) : repeatPack(video, video, 6);
}

// The first pack tells DVD-Video (navigation) from DVD-VR (real-time data), and five video packs
// follow. The pack headers are MPEG-2 even when mpeg2Video is false, so the expected kind 1 in
// that case must come from the sequence header and not from the packs.
Bytes dvd(bool mpeg2Video, bool navigation) {
    Bytes unitStart = navigation ? navigationPack() : realTimeDataPack();
    Bytes video = videoPack(mpeg2PackHeader(), mpegSequenceHeader(720, 576, mpeg2Video), 2048);
    return repeatPack(unitStart, video, 6);
}

// id must have at least 12 characters, as exactly 12 are copied without looking for an end. The
// attributes are stored high byte first; 0x5300 and 0x1300 differ only in bit 14, which is what
// tells MPEG-2 from MPEG-1 in the cases below.
Bytes ifo(const char* id, size_t attributesAt, uint16_t attributes, bool menus = false) {
    Bytes file(0x400, 0);
    std::copy(id, id + 12, file.begin());
    // Attributes of 0x0000 read as MPEG-1, but they count only if menus exist. This byte makes the
    // difference between the two manager cases with zero attributes: without it the answer is
    // MPEG-2, with it MPEG-1.
    if (menus) {
        file[0xC3] = 1;
    }
    file[attributesAt] = uint8_t(attributes >> 8);
    file[attributesAt + 1] = uint8_t(attributes);
    return file;
}

// A video manager without menus whose title-set attribute table (sector 1) describes
// one title set; menuAttributes, when non-zero, describe menus as well.
Bytes managerIfo(uint16_t titleAttributes, uint16_t menuAttributes = 0) {
    // Zero doubles as "no menus", so menus whose attributes are 0x0000 cannot be built through
    // this function.
    Bytes file = ifo("DVDVIDEO-VMG", 0x100, menuAttributes, menuAttributes != 0);
    // Sectors have 2048 bytes, so sector 1 starts at 0x800 and the file must grow beyond its 0x400
    // bytes before the table is written.
    file.resize(0x1000, 0);
    file[0xD3] = 1;     // table at sector 1
    file[0x801] = 1;    // one title set
    file[0x80B] = 0x0C; // its entry right after the offset table
    // The entry offset 0x0C counts from the table start: 0x800 + 0x0C = 0x80C. The title
    // attributes therefore land at 0x80C + 0x108 = 0x914, high byte first.
    file[0x80C + 0x108] = uint8_t(titleAttributes >> 8);
    file[0x80C + 0x109] = uint8_t(titleAttributes);
    return file;
}

// Builds MPEG-2 video on PID 0x810 and audio on PID 0x814. The default arguments give the shape of
// HDV; the cases then change one property at a time, such as scan type, audio type or packet size,
// to see the subtype disappear.
Bytes hdvProgram(uint32_t width, uint32_t height, bool progressive, uint8_t audioType,
                 size_t packetSize = 188) {
    Bytes packets = tsProgram({{0x02, 0x810, {}}, {audioType, 0x814, {}}},
                              mpegSequenceHeader(width, height, true, 4, 6, progressive), 40);
    std::vector<Bytes> split;
    // Cuts the flat run into single packets so that tsStream can lay them out again at packetSize.
    // The length must be a multiple of 188, or the last slice would reach past the end.
    for (size_t at = 0; at < packets.size(); at += 188) {
        split.emplace_back(packets.begin() + at, packets.begin() + at + 188);
    }
    return tsStream(split, packetSize);
}

// Uses the Blu-ray PIDs 0x1011 for video and 0x1100 for AC-3 audio. The registrations are handed
// to tsProgram apart from the streams, whereas hdmvFromGeneralMuxer attaches its own to the video
// entry.
Bytes bdav(uint8_t videoType, const Bytes& videoHeader, std::vector<std::string> registrations,
           size_t packetSize = 192) {
    Bytes packets =
        tsProgram({{videoType, 0x1011, {}}, {0x81, 0x1100, {}}}, videoHeader, 40, registrations);
    std::vector<Bytes> split;
    for (size_t at = 0; at < packets.size(); at += 188) {
        split.emplace_back(packets.begin() + at, packets.begin() + at + 188);
    }
    return tsStream(split, packetSize);
}

// What a general muxer writes: an "HDMV" registration on the H.264 stream, the PMT on
// PID 0x20 and the streams from 0x41, in packets of either size.
Bytes hdmvFromGeneralMuxer(uint8_t videoType, const Bytes& videoHeader, size_t packetSize) {
    Bytes packets =
        tsProgram({{videoType, 0x41, {"HDMV"}}, {0x81, 0x42, {}}}, videoHeader, 40, {}, 0x20);
    std::vector<Bytes> split;
    for (size_t at = 0; at < packets.size(); at += 188) {
        split.emplace_back(packets.begin() + at, packets.begin() + at + 188);
    }
    return tsStream(split, packetSize);
}

// The pack header counts the rate in units of 400 bit/s: 3528 is 1,411,200, 7218 is 2,887,200 and
// 15000 is 6,000,000 bit/s. A single pack gives no distance to a next one, so the one-pack VideoCD
// has to be known by its rate. For SuperVCD the 2324-byte pitch alone is not enough, as the case
// at 6,000,000 bit/s shows.
TEST(Classify, ProgramStreamFlavours) {
    const struct {
        const char* name;
        Bytes bytes;
        Expected expected;
    } cases[] = {
        {"VideoCD", vcd(false), {1, MPLEX_VCD}},
        {"VideoCD, padding-only first pack", vcd(true), {1, MPLEX_VCD}},
        {"VideoCD, one pack read", pack(mpeg1PackHeader(3528), {}, 2324), {1, MPLEX_VCD}},
        {"MPEG-1, 2048-byte packs",
         repeatPack(videoPack(mpeg1PackHeader(1000), mpegSequenceHeader(352, 288, false), 2048),
                    videoPack(mpeg1PackHeader(1000), {}, 2048), 4),
         {1, noSubtype}},
        {"SuperVCD",
         repeatPack(videoPack(mpeg2PackHeader(6972), mpegSequenceHeader(480, 576, true), 2324),
                    videoPack(mpeg2PackHeader(6972), {}, 2324), 4),
         {2, MPLEX_SVCD}},
        {"SuperVCD at the rate ffmpeg declares, 2,887,200 bit/s",
         repeatPack(videoPack(mpeg2PackHeader(7218), mpegSequenceHeader(480, 576, true), 2324),
                    videoPack(mpeg2PackHeader(7218), {}, 2324), 4),
         {2, MPLEX_SVCD}},
        {"2324-byte packs at 6,000,000 bit/s are no SuperVCD",
         repeatPack(videoPack(mpeg2PackHeader(15000), mpegSequenceHeader(720, 576, true), 2324),
                    videoPack(mpeg2PackHeader(15000), {}, 2324), 4),
         {2, noSubtype}},
        {"DVD-Video", dvd(true, true), {2, MPLEX_DVD}},
        {"MPEG-1 video in DVD packs", dvd(false, true), {1, MPLEX_MPEG1_DVD}},
        {"DVD-VR", dvd(true, false), {2, MPLEX_DVD_VR}},
        {"MPEG-1 DVD-VR", dvd(false, false), {1, MPLEX_MPEG1_DVD_VR}},
        {"MPEG-2 without navigation packs",
         repeatPack(videoPack(mpeg2PackHeader(), mpegSequenceHeader(720, 576, true), 2048),
                    videoPack(mpeg2PackHeader(), {}, 2048), 4),
         {2, noSubtype}},
        {"DVD-Video after junk", concat({Bytes(333, 0x11), dvd(true, true)}), {2, MPLEX_DVD}},
    };
    for (const auto& c : cases) {
        expectKind(c.name, c.bytes, c.expected);
    }
}

// In 188-byte packets a Blu-ray or AVCHD answer needs both the BDAV PIDs and the HDMV
// registration; the cases with one of the two expect no subtype. In 192-byte packets the packet
// size is further evidence, so MPEG-2 passes without a registration and H.264 passes with ordinary
// PIDs.
TEST(Classify, TransportStreamFlavours) {
    Bytes hd = h264Sps(100, 40, 1920, 1080);
    // Differs from hd in the level alone, which moves the expected subtype from AVCHD to Blu-ray.
    Bytes bluRayLevel = h264Sps(100, 41, 1920, 1080);
    Bytes mpeg2Hd = mpegSequenceHeader(1920, 1080, true, 4, 4);
    const struct {
        const char* name;
        Bytes bytes;
        Expected expected;
    } cases[] = {
        {"HDV HD1", hdvProgram(1280, 720, true, 0x03), {3, MPLEX_HDV_HD1}},
        {"HDV HD2", hdvProgram(1440, 1080, false, 0x04), {3, MPLEX_HDV_HD2}},
        {"1280x720 interlaced is no HD1", hdvProgram(1280, 720, false, 0x03), {3, noSubtype}},
        {"HDV shape with AC-3 audio", hdvProgram(1440, 1080, false, 0x81), {3, noSubtype}},
        {"standard definition", hdvProgram(720, 576, false, 0x03), {3, noSubtype}},
        {"204-byte packets", hdvProgram(1440, 1080, false, 0x03, 204), {6, noSubtype}},
        {"BDAV H.264 level 4.0", bdav(0x1B, hd, {"HDMV"}), {3, MPLEX_AVCHD}},
        {"BDAV H.264 level 4.1", bdav(0x1B, bluRayLevel, {"HDMV"}), {3, MPLEX_BLURAY}},
        {"BDAV MPEG-2", bdav(0x02, mpeg2Hd, {}), {3, MPLEX_BLURAY}},
        {"BDAV VC-1", bdav(0xEA, {}, {"HDMV"}), {3, MPLEX_BLURAY}},
        {"BDAV layout in 188-byte packets (arrival times stripped)",
         bdav(0x02, mpeg2Hd, {"HDMV"}, 188),
         {3, MPLEX_BLURAY}},
        {"BDAV layout in 188-byte packets, H.264 level 4.0",
         bdav(0x1B, hd, {"HDMV"}, 188),
         {3, MPLEX_AVCHD}},
        {"BDAV PIDs in 188-byte packets without the HDMV registration",
         bdav(0x1B, bluRayLevel, {}, 188),
         {3, noSubtype}},
        {"HDMV registration of a general muxer, H.264 4.1 in 188-byte packets",
         hdmvFromGeneralMuxer(0x1B, bluRayLevel, 188),
         {3, noSubtype}},
        {"HDMV registration of a general muxer, MPEG-2 HD in 188-byte packets",
         hdmvFromGeneralMuxer(0x02, mpeg2Hd, 188),
         {3, noSubtype}},
        {"HDMV registration of a general muxer in 192-byte packets",
         hdmvFromGeneralMuxer(0x1B, hd, 192),
         {3, MPLEX_AVCHD}},
        {"HEVC in BDAV packets", bdav(0x24, {}, {}), {3, noSubtype}},
        {"BDAV at an odd offset",
         concat({Bytes(77, 0x47), bdav(0x1B, hd, {"HDMV"})}),
         {3, MPLEX_AVCHD}},
    };
    for (const auto& c : cases) {
        expectKind(c.name, c.bytes, c.expected);
    }
}

// For a manager file the title attributes outrank the menu attributes. Menus decide only when no
// title attributes can be read, and with neither the answer is MPEG-2 DVD.
TEST(Classify, ElementaryStreamsAndInformationFiles) {
    Bytes mp2;
    for (int i = 0; i < 8; ++i) {
        append(mp2, mp2Frame());
    }
    Bytes ac3;
    for (int i = 0; i < 8; ++i) {
        append(ac3, ac3Frame());
    }
    const struct {
        const char* name;
        Bytes bytes;
        Expected expected;
    } cases[] = {
        {"MPEG audio", mp2, {0, noSubtype}},
        {"AC-3", ac3, {0, noSubtype}},
        {"MP3 whose frames are full of 0x47",
         [] {
             // The fill byte equals the transport sync byte, so packets seem to start nearly
             // anywhere in these frames, and the answer must still be audio.
             Bytes out;
             for (int i = 0; i < 40; ++i) {
                 append(out, mp2Frame(192, 0x47));
             }
             return out;
         }(),
         {0, noSubtype}},
        {"MPEG-2 video", mpegSequenceHeader(720, 576, true), {4, noSubtype}},
        {"MPEG-1 video", mpegSequenceHeader(352, 240, false), {4, noSubtype}},
        {"H.264 video", h264Sps(100, 40, 1920, 1080), {4, noSubtype}},
        {"title set, MPEG-2", ifo("DVDVIDEO-VTS", 0x200, 0x5300), {2, MPLEX_DVD}},
        {"title set, MPEG-1", ifo("DVDVIDEO-VTS", 0x200, 0x1300), {1, MPLEX_MPEG1_DVD}},
        {"manager without menus", ifo("DVDVIDEO-VMG", 0x100, 0x0000), {2, MPLEX_DVD}},
        {"manager with MPEG-1 menus",
         ifo("DVDVIDEO-VMG", 0x100, 0x0000, true),
         {1, MPLEX_MPEG1_DVD}},
        {"DVD-VR manager", ifo("DVD_RTR_VMG0", 0x100, 0), {2, MPLEX_DVD_VR}},
        {"manager without menus, MPEG-1 title", managerIfo(0x1318), {1, MPLEX_MPEG1_DVD}},
        {"manager without menus, MPEG-2 title", managerIfo(0x5300), {2, MPLEX_DVD}},
        {"manager, MPEG-1 title, MPEG-2 menus", managerIfo(0x1318, 0x5300), {1, MPLEX_MPEG1_DVD}},
        {"manager, MPEG-2 title, MPEG-1 menus", managerIfo(0x5300, 0x1000), {2, MPLEX_DVD}},
        {"manager whose table is cut off, MPEG-1 menus",
         [] {
             Bytes cut = managerIfo(0x1318, 0x1000);
             // The cut at 0x900 keeps the start of the table but drops the title attributes at
             // 0x914, so the menu attributes 0x1000 have to decide.
             cut.resize(0x900);
             return cut;
         }(),
         {1, MPLEX_MPEG1_DVD}},
    };
    for (const auto& c : cases) {
        expectKind(c.name, c.bytes, c.expected);
    }
}

// The output of mt19937 for a given seed is fixed by the C++ standard, so a failure on this noise
// can be repeated on any platform.
Bytes noise(size_t size, unsigned seed) {
    std::mt19937 generator(seed);
    Bytes out(size);
    for (uint8_t& b : out) {
        b = uint8_t(generator());
    }
    return out;
}

TEST(Classify, FindsAStreamThatStartsFurtherIn) {
    Bytes hd = h264Sps(100, 40, 1920, 1080);
    const struct {
        const char* name;
        Bytes before;
        Bytes stream;
        Expected expected;
    } cases[] = {
        {"DVD-Video after 65,000 zero bytes", Bytes(65000, 0), dvd(true, true), {2, MPLEX_DVD}},
        {"DVD-Video after 65,536 zero bytes", Bytes(65536, 0), dvd(true, true), {2, MPLEX_DVD}},
        {"DVD-Video after a blank MiB", Bytes(1 << 20, 0), dvd(true, true), {2, MPLEX_DVD}},
        {"VideoCD after a damaged MiB", noise(1 << 20, 7), vcd(false), {1, MPLEX_VCD}},
        {"HDV HD2 after a blank MiB",
         Bytes(1 << 20, 0),
         hdvProgram(1440, 1080, false, 0x03),
         {3, MPLEX_HDV_HD2}},
        {"BDAV after 70,000 damaged bytes",
         noise(70000, 8),
         bdav(0x1B, hd, {"HDMV"}),
         {3, MPLEX_AVCHD}},
    };
    for (const auto& c : cases) {
        Bytes file = concat({c.before, c.stream});
        expectKind(c.name, file, c.expected);
        StreamInfoResult result = classify(file);
        // The start may be off by one 192-byte packet, since bytes ahead of the stream can happen
        // to fit it. For BDAV after 70,000 bytes this accepts 69,804 to 70,196.
        uint32_t start = result.details.unit_size == 192 ? 4 : 0; // the sync after the header
        EXPECT_NEAR(double(result.details.start_offset), double(c.before.size()), 192 + start)
            << c.name;
    }
}

TEST(Classify, RejectsWhatIsNotMpeg) {
    Bytes mp4 = {0x00, 0x00, 0x00, 0x20, 'f', 't', 'y', 'p', 'i', 's', 'o', 'm',
                 0x00, 0x00, 0x02, 0x00, 'i', 's', 'o', 'm', 'i', 's', 'o', '2'};
    mp4.resize(4096, 0x00);
    Bytes randomBytes = noise(1 << 20, 12345);
    Bytes cutTs = hdvProgram(1440, 1080, false, 0x03);
    // Leaves 564 bytes: intact packets, but too few sync bytes in a row to be accepted as a
    // transport stream.
    cutTs.resize(188 * 3);
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"MP4 header", mp4},
        {"random bytes", randomBytes},
        {"all 0x47", Bytes(100000, 0x47)},
        {"text", Bytes(5000, 'a')},
        {"three transport packets", cutTs},
        {"lone pack header", mpeg2PackHeader()},
        {"DVD identifier cut short", Bytes{'D', 'V', 'D', 'V', 'I', 'D', 'E', 'O', '-', 'V'}},
    };
    for (const auto& c : cases) {
        int status = 0;
        StreamInfoResult result = classify(c.bytes, &status);
        EXPECT_EQ(status, 1) << c.name;
        EXPECT_EQ(result.kind, -1) << c.name;
    }
    // Null data with a non-zero size must be refused, and a null result must not be written to.
    EXPECT_EQ(streamInfoClassify(nullptr, 100, 100, nullptr), 1);
    StreamInfoResult result;
    EXPECT_EQ(streamInfoClassify(nullptr, 100, 100, &result), 1);
}

TEST(Classify, CorruptedHeadersAreStillRecognisedOrRejectedCleanly) {
    Bytes stream = dvd(true, true);
    // Byte 6244 lies 100 bytes into the fourth pack, behind its headers, so the pack structure
    // stays whole.
    stream[2048 * 3 + 100] ^= 0xFF; // a damaged payload byte changes nothing
    expectKind("damaged payload", stream, {2, MPLEX_DVD});
    // Every prefix of a real structure gives an answer without reading past it.
    Bytes whole = concat({dvd(true, true), hdvProgram(1440, 1080, false, 0x03)});
    // 97 shares no factor with 188 or 2048, so the cuts move through packs and packets instead of
    // falling at the same place in each.
    for (size_t length = 0; length <= whole.size(); length += 97) {
        // The copy has exactly the cut length, so a read past it leaves the vector's elements,
        // where a memory checker can notice it. The answer itself is not compared.
        Bytes cut(whole.begin(), whole.begin() + length);
        StreamInfoResult result;
        streamInfoClassify(cut.data(), cut.size(), whole.size(), &result);
    }
}

// One result serves all the calls, so the test also needs wantsMore to be set anew: the true left
// by the first call must turn false in the second. The text case shows that status 1 is not final
// while wantsMore is true.
TEST(Classify, AsksForMoreOnlyWhenTheAnswerMightChange) {
    Bytes navOnly = concat({navigationPack(), navigationPack()});
    StreamInfoResult result;
    ASSERT_EQ(streamInfoClassify(navOnly.data(), navOnly.size(), navOnly.size() * 100, &result), 0);
    EXPECT_TRUE(result.wantsMore) << "the video header decides MPEG-1 or MPEG-2";
    Bytes full = dvd(true, true);
    ASSERT_EQ(streamInfoClassify(full.data(), full.size(), full.size() * 100, &result), 0);
    EXPECT_FALSE(result.wantsMore);
    ASSERT_EQ(streamInfoClassify(navOnly.data(), navOnly.size(), navOnly.size(), &result), 0);
    EXPECT_FALSE(result.wantsMore) << "the whole file was read";
    Bytes text(5000, 'a');
    EXPECT_EQ(streamInfoClassify(text.data(), text.size(), 1 << 30, &result), 1);
    EXPECT_TRUE(result.wantsMore) << "nothing settled: a stream may start further in";
    EXPECT_EQ(streamInfoClassify(text.data(), text.size(), text.size(), &result), 1);
    EXPECT_FALSE(result.wantsMore) << "the whole file was read";
}

TEST(Classify, DetailsDescribeTheStream) {
    StreamInfoResult result = classify(dvd(true, true));
    EXPECT_EQ(result.details.container, uint32_t(STREAMINFO_CONTAINER_PROGRAM_STREAM));
    EXPECT_EQ(result.details.unit_size, 2048u);
    EXPECT_EQ(result.details.mux_rate_bps, 10080000u);
    EXPECT_EQ(result.details.video_coding, 2u);
    EXPECT_EQ(result.details.width, 720u);
    EXPECT_EQ(result.details.height, 576u);
    EXPECT_STREQ(result.details.description,
                 "MPEG-2 program stream, DVD-Video navigation packs, 2048-byte packs, 10080000 "
                 "bit/s, MPEG-2 video 720x576");
    result = classify(bdav(0x1B, h264Sps(100, 40, 1920, 1080), {"HDMV"}));
    EXPECT_EQ(result.details.unit_size, 192u);
    // The offset names the start of the first packet's 4-byte header, not its sync byte at offset
    // 4.
    EXPECT_EQ(result.details.start_offset, 0u);
    EXPECT_EQ(result.details.level, 40u);
}

TEST(Classify, DescriptionsNeverGiveASizeThatWasNotFound) {
    // One VideoCD pack without a sequence header: neither a pack size nor a picture size.
    StreamInfoResult result = classify(pack(mpeg1PackHeader(3528), {}, 2324));
    // A pack size would need a second pack header to measure to, so the text falls back on
    // "VideoCD sectors"; the rate is 3528 x 400 bit/s.
    EXPECT_STREQ(result.details.description,
                 "MPEG-1 system stream, VideoCD sectors, 1411200 bit/s, no video header");
    EXPECT_EQ(std::strstr(result.details.description, "0x0"), nullptr);
}

} // namespace
