/*
 * Checks the parsers for bare video and audio payloads, without any container around them. The
 * video tests change or cut headers from the builders and compare the fields of the VideoInfo that
 * is filled in; the audio tests go from the length of a single frame to whole runs of frames.
 * VideoHeaderSearch, which takes a payload in pieces, is held against findVideoHeader on the same
 * payload in one piece. It must be fed while wantsMore holds and then asked through finish.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "stream_builders.h"
#include "streaminfo/audio_es.h"
#include "streaminfo/video_es.h"

using namespace streaminfo;
using namespace streams;

namespace {

// Passes on a pointer into bytes, so the Bytes must live, and keep its size, until the parser has
// returned. A temporary made inside the call expression lasts long enough.
ByteView view(const Bytes& bytes) {
    return ByteView(bytes.data(), bytes.size());
}

TEST(SequenceHeader, TellsMpeg1FromMpeg2AndReadsSizeProfileLevel) {
    struct Case {
        const char* name;
        Bytes bytes;
        VideoCoding coding;
        uint32_t width, height, profile, level;
        bool progressive;
    };
    // The MPEG-1 row expects profile and level 0 and progressive false, because these come from
    // the sequence extension, which MPEG-1 does not have.
    const Case cases[] = {
        {"MPEG-1 VideoCD", mpegSequenceHeader(352, 288, false), VideoCoding::Mpeg1, 352, 288, 0, 0,
         false},
        {"MPEG-2 DVD", mpegSequenceHeader(720, 576, true, 4, 8), VideoCoding::Mpeg2, 720, 576, 4, 8,
         false},
        {"MPEG-2 HD1", mpegSequenceHeader(1280, 720, true, 4, 6, true), VideoCoding::Mpeg2, 1280,
         720, 4, 6, true},
        {"MPEG-2 HD2", mpegSequenceHeader(1440, 1080, true, 4, 6), VideoCoding::Mpeg2, 1440, 1080,
         4, 6, false},
    };
    for (const Case& c : cases) {
        VideoInfo info;
        const bool parsed = parseMpegSequenceHeader(view(c.bytes), info);
        EXPECT_TRUE(parsed) << c.name;
        // Skips the field checks for a header that was not parsed, yet lets the remaining cases
        // run, which an ASSERT would not.
        if (!parsed) {
            continue;
        }
        EXPECT_EQ(info.coding, c.coding) << c.name;
        EXPECT_EQ(info.width, c.width) << c.name;
        EXPECT_EQ(info.height, c.height) << c.name;
        EXPECT_EQ(info.profile, c.profile) << c.name;
        EXPECT_EQ(info.level, c.level) << c.name;
        EXPECT_EQ(info.progressive, c.progressive) << c.name;
        EXPECT_EQ(info.bitRate, 15000000u) << c.name;
    }
}

TEST(SequenceHeader, SkipsQuantiserMatricesBeforeTheExtension) {
    Bytes header = mpegSequenceHeader(720, 576, true);
    header[11] |= 0x02; // intra matrix follows
    // The matrix begins with the last bit of byte 11 and ends seven bits into byte 75. The last
    // bit of byte 75 is then the flag for a second matrix; 0x10 leaves it clear, so the extension
    // follows at byte 76 instead of 12.
    header.insert(header.begin() + 12, 64, 0x10);
    VideoInfo info;
    ASSERT_TRUE(parseMpegSequenceHeader(view(header), info));
    EXPECT_EQ(info.coding, VideoCoding::Mpeg2);
}

TEST(SequenceHeader, RejectsInvalidAndIncompleteHeaders) {
    struct Case {
        const char* name;
        size_t byte;
        uint8_t value;
    };
    const Case cases[] = {
        {"zero width", 4, 0x00},
        {"forbidden frame rate code", 7, 0x2F},
        {"missing marker bit", 10, 0x00},
    };
    for (const Case& c : cases) {
        Bytes header = mpegSequenceHeader(720, 576, true);
        header[c.byte] = c.value;
        if (c.byte == 4) {
            // The width has 12 bits: byte 4 and the upper half of byte 5. The lower half belongs
            // to the height and is kept, so the width is the only field that becomes zero.
            header[5] &= 0x0F;
        }
        VideoInfo info;
        EXPECT_FALSE(parseMpegSequenceHeader(view(header), info)) << c.name;
    }
    // Without the start code that follows, the extension may not have been read yet.
    Bytes cut = mpegSequenceHeader(720, 576, false);
    // 12 bytes are a complete header without matrices, so it is refused for what does not follow
    // it, not for a missing field.
    cut.resize(12);
    VideoInfo info;
    EXPECT_FALSE(parseMpegSequenceHeader(view(cut), info));
}

// Payload fed packet by packet must give the answer of the whole payload, wherever the
// pieces cut the header, and stop gathering once the header is settled.
TEST(VideoHeaderSearch, GivesTheWholePayloadsAnswerAndStopsOnceSettled) {
    // The filler contains no start code, so the picture start code 00 00 01 00 written below is
    // the only one ahead of the header.
    Bytes slices(3000, 0x5A); // a picture cut in mid-stream, before the first header
    slices[0] = 0;
    slices[1] = 0;
    slices[2] = 1;
    slices[3] = 0x00;
    const Bytes header = mpegSequenceHeader(720, 576, true);
    const Bytes tail(2000, 0x33);
    struct Case {
        const char* name;
        Bytes payload;
        bool settlesEarly;
    };
    Bytes late = slices;
    late.insert(late.end(), header.begin(), header.end());
    late.insert(late.end(), tail.begin(), tail.end());
    Bytes atTheEnd = slices;
    atTheEnd.insert(atTheEnd.end(), header.begin(), header.end());
    const Case cases[] = {
        {"header after a cut picture", late, true},
        {"header in the last bytes gathered", atTheEnd, false},
    };
    for (const Case& c : cases) {
        VideoInfo whole;
        ASSERT_TRUE(findVideoHeader(view(c.payload), VideoCoding::None, whole)) << c.name;
        // One-byte pieces put a boundary at each position of the header; 184 is the payload of a
        // plain transport packet and 2048 the size of a DVD pack.
        for (size_t piece : {size_t(1), size_t(7), size_t(184), size_t(2048), c.payload.size()}) {
            // Both payloads are far shorter than 64 KiB, so the size passed here is not what ends
            // the feeding.
            VideoHeaderSearch search(64 * 1024);
            size_t fed = 0;
            while (fed < c.payload.size() && search.wantsMore()) {
                const size_t length = std::min(piece, c.payload.size() - fed);
                search.add(ByteView(c.payload.data() + fed, length), VideoCoding::None);
                fed += length;
            }
            VideoInfo info;
            ASSERT_TRUE(search.finish(VideoCoding::None, info)) << c.name << ", piece " << piece;
            EXPECT_EQ(info.coding, VideoCoding::Mpeg2) << c.name << ", piece " << piece;
            EXPECT_EQ(info.width, whole.width) << c.name << ", piece " << piece;
            EXPECT_EQ(info.height, whole.height) << c.name << ", piece " << piece;
            // A payload fed in one piece is used up by the first add, so it cannot show an early
            // stop. With 2048-byte pieces the header at offset 3000 is complete after 4096 bytes,
            // and the rest stays unfed.
            if (c.settlesEarly && piece < c.payload.size()) {
                EXPECT_LT(fed, c.payload.size()) << c.name << ", piece " << piece;
            }
        }
    }
}

// H.264 codes whole 16-line macroblock rows, so 1080 lines are stored as 68 rows, or 1088 lines,
// with 8 cropped away. Profile 100 also carries chroma and bit depth fields that 66 and 77 lack,
// so both layouts are read.
TEST(H264Sps, ReadsProfileLevelAndCroppedSize) {
    struct Case {
        uint8_t profile, level;
        uint32_t width, height;
    };
    const Case cases[] = {
        {100, 41, 1920, 1080}, {100, 40, 1440, 1080}, {77, 30, 720, 576}, {66, 13, 352, 288}};
    for (const Case& c : cases) {
        Bytes nal = h264Sps(c.profile, c.level, c.width, c.height);
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        VideoInfo info;
        const bool found = findVideoHeader(view(nal), VideoCoding::H264, info);
        EXPECT_TRUE(found);
        if (!found) {
            continue;
        }
        EXPECT_EQ(info.coding, VideoCoding::H264);
        EXPECT_EQ(info.profile, c.profile);
        EXPECT_EQ(info.level, c.level);
        EXPECT_EQ(info.width, c.width);
        EXPECT_EQ(info.height, c.height);
    }
}

TEST(H264Sps, RejectsUnknownProfilesAndCutParameterSets) {
    VideoInfo info;
    Bytes unknown = h264Sps(100, 41, 1920, 1080);
    // Byte 5 is the profile, behind a four-byte start code and the NAL header byte.
    unknown[5] = 99;
    EXPECT_FALSE(findVideoHeader(view(unknown), VideoCoding::H264, info));
    Bytes cut = h264Sps(100, 41, 1920, 1080);
    // Keeps the profile, constraint and level bytes but just one byte of the variable-length
    // fields, so the picture size cannot be read.
    cut.resize(9);
    EXPECT_FALSE(findVideoHeader(view(cut), VideoCoding::H264, info));
}

TEST(AudioFrames, LengthsOfEachKind) {
    struct Case {
        const char* name;
        Bytes header;
        size_t (*parse)(ByteView, uint32_t*);
        size_t length;
        uint32_t rate;
    };
    // A lambda without captures converts to the plain function pointer that the table stores.
    auto mpeg = [](ByteView bytes, uint32_t* rate) { return mpegAudioFrameLength(bytes, rate); };
    const Case cases[] = {
        {"layer II 192k 48k", {0xFF, 0xFD, 0xA4, 0x04}, mpeg, 576, 48000},
        {"layer II 224k 44.1k padded", {0xFF, 0xFD, 0xB2, 0x04}, mpeg, 732, 44100},
        {"layer III 128k 44.1k", {0xFF, 0xFB, 0x90, 0x64}, mpeg, 417, 44100},
        {"MPEG-2 layer III 64k 22.05k", {0xFF, 0xF3, 0x80, 0xC4}, mpeg, 208, 22050},
        {"layer I 384k 48k", {0xFF, 0xFF, 0xC4, 0x00}, mpeg, 384, 48000},
        {"AC-3 48k 192k", {0x0B, 0x77, 0, 0, 20, 0x40}, ac3FrameLength, 768, 48000},
        {"AC-3 44.1k odd code", {0x0B, 0x77, 0, 0, 0x40 | 21, 0x40}, ac3FrameLength, 836, 44100},
        {"ADTS 48k", {0xFF, 0xF1, 0x4C, 0x80, 0x2E, 0x7F, 0xFC}, adtsFrameLength, 371, 48000},
    };
    for (const Case& c : cases) {
        uint32_t rate = 0;
        EXPECT_EQ(c.parse(view(c.header), &rate), c.length) << c.name;
        EXPECT_EQ(rate, c.rate) << c.name;
    }
    const Bytes invalid[] = {{0xFF, 0xFD, 0xF4, 0x04},  // bitrate index 15
                             {0xFF, 0xFD, 0xAC, 0x04},  // sample rate index 3
                             {0xFF, 0xEF, 0xA4, 0x04},  // MPEG version 1 is reserved
                             {0xFF, 0xF9, 0xA4, 0x04}}; // layer 0 is reserved
    for (const Bytes& header : invalid) {
        // Length 0 means that there is no valid frame, so code that steps by the length has to
        // test for it first.
        EXPECT_EQ(mpegAudioFrameLength(view(header)), 0u);
    }
    EXPECT_EQ(ac3FrameLength(view({0x0B, 0x77, 0, 0, 0xC0, 0x40})), 0u) << "fscod 3";
}

TEST(AudioElementary, NeedsFramesBackToBackAfterAnyTag) {
    Bytes frames;
    for (int i = 0; i < 6; ++i) {
        append(frames, mp2Frame());
    }
    AudioInfo info;
    ASSERT_TRUE(detectAudioElementary(view(frames), info));
    EXPECT_EQ(info.coding, AudioCoding::MpegAudio);
    EXPECT_EQ(info.layer, 2u);

    Bytes tag = {'I', 'D', '3', 4, 0, 0, 0, 0, 0x10, 0x00}; // 2048-byte body
    tag.resize(10 + 2048, 0xFF);
    Bytes tagged = concat({tag, frames});
    ASSERT_TRUE(detectAudioElementary(view(tagged), info));

    Bytes ac3;
    for (int i = 0; i < 4; ++i) {
        append(ac3, ac3Frame());
    }
    ASSERT_TRUE(detectAudioElementary(view(ac3), info));
    EXPECT_EQ(info.coding, AudioCoding::Ac3);

    // A frame header alone, or frames with gaps between them, are not a stream.
    Bytes lone = concat({mp2Frame(), Bytes(3000, 0x00)});
    EXPECT_FALSE(detectAudioElementary(view(lone), info));
    Bytes gaps;
    for (int i = 0; i < 6; ++i) {
        // The 10 zero bytes sit where the next header is due, so a step of one frame length misses
        // it although all the frames are valid.
        append(gaps, concat({mp2Frame(), Bytes(10, 0x00)}));
    }
    EXPECT_FALSE(detectAudioElementary(view(gaps), info));
    // Frames that change sample rate from one to the next are not one stream.
    Bytes other = mp2Frame();
    // 144 x 192000 / 44100 is 626 rounded down. The resize below makes the frame fit its new
    // header, so all headers follow on correctly and the changing sample rate is the one reason to
    // refuse.
    other[2] = 0xA0; // the same bit rate at 44.1 kHz: 626 bytes
    other.resize(626, 0x55);
    Bytes mixed;
    for (int i = 0; i < 3; ++i) {
        append(mixed, concat({mp2Frame(), other}));
    }
    EXPECT_FALSE(detectAudioElementary(view(mixed), info));
    // Two whole frames that end the buffer are enough.
    Bytes two = concat({mp2Frame(), mp2Frame()});
    EXPECT_TRUE(detectAudioElementary(view(two), info));
}

} // namespace
