// The conformance library on streams the real tools made: what it reads of each, and
// that each passes the rules of its own type and fails those of another.
#include "conformance/conformance_check.h"
#include "mux_run.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

namespace {

using namespace conformance;

struct FactsCase {
    const char* stream;
    int32_t type;
    Container container;
    uint32_t unit; // pack or packet size
    VideoCoding video;
    uint32_t width;
    uint32_t height;
    AudioCoding audio;
    uint32_t sampleRate;
    int32_t otherType; // whose rules it breaks
};

std::ostream& operator<<(std::ostream& out, const FactsCase& row) {
    return out << row.stream;
}

const FactsCase factsCases[] = {
    {"tool-vcd.mpg", MPLEX_VCD, Container::ProgramStream, 2324, VideoCoding::Mpeg1, 352, 288,
     AudioCoding::MpegLayer2, 44100, MPLEX_SVCD},
    {"tool-svcd.mpg", MPLEX_SVCD, Container::ProgramStream, 2324, VideoCoding::Mpeg2, 480, 576,
     AudioCoding::MpegLayer2, 44100, MPLEX_VCD},
    {"tool-dvd.mpg", MPLEX_DVD, Container::ProgramStream, 2048, VideoCoding::Mpeg2, 720, 576,
     AudioCoding::Ac3, 48000, MPLEX_SVCD},
    {"tool-hd1.ts", MPLEX_HDV_HD1, Container::Transport, 188, VideoCoding::Mpeg2, 1280, 720,
     AudioCoding::MpegLayer2, 48000, MPLEX_BLURAY},
    {"tool-bluray.ts", MPLEX_BLURAY, Container::Transport, 192, VideoCoding::Mpeg2, 720, 576,
     AudioCoding::Ac3, 48000, MPLEX_HDV_HD2},
};

class ToolStream : public ::testing::TestWithParam<FactsCase> {};

TEST_P(ToolStream, FactsReadAndRulesApplied) {
    const FactsCase& row = GetParam();
    const StreamFacts facts = readStreamFacts(streamPath(row.stream));
    ASSERT_TRUE(facts.opened) << facts.problem;
    EXPECT_EQ(facts.container, row.container);
    EXPECT_EQ(row.container == Container::Transport ? facts.packetSize : facts.packSize, row.unit);
    ASSERT_EQ(facts.video.size(), 1u);
    EXPECT_EQ(facts.video[0].coding, row.video);
    EXPECT_EQ(facts.video[0].width, row.width);
    EXPECT_EQ(facts.video[0].height, row.height);
    ASSERT_EQ(facts.audio.size(), 1u);
    EXPECT_EQ(facts.audio[0].coding, row.audio);
    EXPECT_EQ(facts.audio[0].sampleRate, row.sampleRate);
    const Report own = checkFacts(facts, row.type);
    EXPECT_TRUE(own.checked);
    for (const Finding& finding : own.findings) {
        ADD_FAILURE() << findingText(finding);
    }
    const Report other = checkFacts(facts, row.otherType);
    EXPECT_FALSE(other.passed());
    for (const Finding& finding : other.findings) {
        EXPECT_FALSE(finding.what.empty());
        EXPECT_FALSE(finding.where.empty());
        EXPECT_FALSE(finding.rule.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolStream, ::testing::ValuesIn(factsCases));

// Bytes that are no stream at all, or cut short anywhere, give findings, never a crash.
TEST(Conformance, TruncatedAndForeignBytesGiveFindings) {
    const StreamFacts whole = readStreamFacts(streamPath("tool-dvd.mpg"));
    ASSERT_TRUE(whole.opened);
    std::string bytes;
    {
        FILE* file = std::fopen(streamPath("tool-dvd.mpg").c_str(), "rb");
        ASSERT_NE(file, nullptr);
        char buffer[65536];
        for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) {
            bytes.append(buffer, got);
        }
        std::fclose(file);
    }
    // Before the first video packet the stream cannot pass.
    for (size_t cut : {size_t(0), size_t(3), size_t(14), size_t(100), size_t(2047)}) {
        SCOPED_TRACE(cut);
        const StreamFacts facts =
            streamFactsOf(reinterpret_cast<const uint8_t*>(bytes.data()), cut);
        EXPECT_FALSE(checkFacts(facts, MPLEX_DVD).passed());
    }
    // Anywhere else it is read as far as it goes.
    for (size_t cut = 0; cut < bytes.size() && cut < 40000; cut += 97) {
        for (const int32_t type : {MPLEX_DVD, MPLEX_TS, MPLEX_BLURAY}) {
            checkFacts(streamFactsOf(reinterpret_cast<const uint8_t*>(bytes.data()), cut), type);
        }
    }
    const std::string text = "[MP2M Settings]\nmplex_type = 4\n";
    const Report report = checkFacts(
        streamFactsOf(reinterpret_cast<const uint8_t*>(text.data()), text.size()), MPLEX_DVD);
    ASSERT_FALSE(report.passed());
    EXPECT_EQ(report.findings[0].what, "no MPEG system stream");
}

// A check that may be stopped reads as the plain one until it is told to, and then
// ends before its next block as a stream that could not be read.
TEST(Conformance, AStoppableCheckReadsAsThePlainOneUntilStopped) {
    const std::string path = streamPath("tool-dvd.mpg");
    const StreamFacts plain = readStreamFacts(path);
    struct Row {
        const char* name;
        bool stopped;
    };
    for (const Row& row : {Row{"never told to stop", false}, Row{"told to stop", true}}) {
        SCOPED_TRACE(row.name);
        const std::atomic<bool> stop{row.stopped};
        const StreamFacts facts = readStreamFacts(path, headBytes, stop);
        const Report report = checkStreamFile(path, MPLEX_DVD, stop);
        if (row.stopped) {
            EXPECT_FALSE(facts.opened);
            EXPECT_EQ(facts.problem, "stopped");
            EXPECT_FALSE(report.passed());
        } else {
            EXPECT_TRUE(facts.opened);
            EXPECT_EQ(facts.bytesRead, plain.bytesRead);
            EXPECT_EQ(facts.video.size(), plain.video.size());
            EXPECT_EQ(facts.audio.size(), plain.audio.size());
            EXPECT_TRUE(report.passed());
        }
    }
}

} // namespace

namespace {

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The check as a command of its own, for streams made elsewhere: by the type the stream
// reads back as, or by --type; the worst code of the files; --json a line per file.
TEST(ConformCommand, ChecksStreamsMadeElsewhere) {
    const ProgramRun own =
        runMp2mconfig({"conform", streamPath("tool-vcd.mpg"), streamPath("tool-dvd.mpg")});
    EXPECT_EQ(own.exitCode, 0) << own.err;
    EXPECT_TRUE(contains(own.out, "tool-vcd.mpg: conforms to multiplex type 1")) << own.out;
    EXPECT_TRUE(contains(own.out, "tool-dvd.mpg: conforms to multiplex type 4")) << own.out;

    const ProgramRun asVcd = runMp2mconfig(
        {"conform", "--type", "1", streamPath("tool-vcd.mpg"), streamPath("tool-dvd.mpg")});
    EXPECT_EQ(asVcd.exitCode, 7) << asVcd.err;
    EXPECT_TRUE(contains(asVcd.out, "tool-dvd.mpg: error: MPEG-2 video of 720x576")) << asVcd.out;
    EXPECT_TRUE(contains(asVcd.out, "MPEG-1 VideoCD: MPEG-1 video")) << asVcd.out;
    EXPECT_TRUE(contains(asVcd.out, "tool-dvd.mpg: does not conform")) << asVcd.out;

    const ProgramRun json =
        runMp2mconfig({"--json", "conform", "--type", "1", streamPath("tool-dvd.mpg")});
    EXPECT_EQ(json.exitCode, 7);
    EXPECT_TRUE(contains(json.out, "\"conforms\":false")) << json.out;
    EXPECT_TRUE(contains(json.out, "\"rule\":\"MPEG-1 VideoCD: ")) << json.out;
}

} // namespace
