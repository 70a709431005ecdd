// No silent success: a stream the muxer calls invalid fails with its own code, a size
// limit cuts into numbered files or is refused, raw H.264 with B-frames is refused before
// any muxer runs (and muxes from Matroska with real time stamps), and a stream that breaks
// its type's rules is refused with what, where and which rule.
#include "mux_run.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

using testfiles::readFile;
using testfiles::writeFile;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

std::string writeSettings(const testfiles::ScratchDir& dir, const MuxerSettings& settings) {
    const std::string path = dir.file("settings.cfg");
    writeFile(path, settingsText(settings));
    return path;
}

// ffmpeg at a mux rate below the video's says "dts < pcr, TS is invalid" over and over:
// mux shows it once with its count and fails, OUT as it was.
TEST(MuxerResult, AStreamTheMuxerCallsInvalidFails) {
    testfiles::ScratchDir dir;
    MuxerSettings s = muxerDefaults(MPLEX_TS);
    s.user_mux_rate_bps = 1000000;
    const std::string settings = writeSettings(dir, s);
    const std::string out = dir.file("film.ts");
    writeFile(out, "the stream of yesterday");
    const ProgramRun run = runMp2mconfig({"mux", settings, "-o", out, streamPath("long-dvd.m2v")});
    EXPECT_EQ(run.exitCode, 8) << run.err;
    EXPECT_TRUE(contains(run.err, "TS is invalid")) << run.err;
    EXPECT_TRUE(contains(run.err, " times)")) << run.err;
    EXPECT_EQ(readFile(out), "the stream of yesterday");
}

// mplex cuts at max_file_size into numbered files; ffmpeg, which could only stop, refuses
// before it runs.
TEST(MuxerResult, MaxFileSizeCutsIntoNumberedFilesOrIsRefused) {
    testfiles::ScratchDir dir;
    MuxerSettings s = muxerDefaults(MPLEX_DVD);
    s.max_file_size = 1;
    const std::string settings = writeSettings(dir, s);
    const std::string out = dir.file("film.vob");
    const ProgramRun run = runMp2mconfig(
        {"mux", settings, "-o", out, streamPath("long-dvd.m2v"), streamPath("dvd.mp2")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(contains(run.out, "numbered files")) << run.out;
    const std::vector<std::string> files = folderEntries(dir.path().string());
    ASSERT_GE(files.size(), 4u);
    uint64_t total = 0;
    for (size_t i = 1; i < files.size(); ++i) {
        const std::string piece = dir.file("film-" + std::to_string(i) + ".vob");
        SCOPED_TRACE(piece);
        ASSERT_TRUE(std::filesystem::exists(piece));
        EXPECT_TRUE(startsWithPack(piece));
        EXPECT_LE(std::filesystem::file_size(piece), 1024u * 1024 + 64 * 1024);
        total += std::filesystem::file_size(piece);
    }
    EXPECT_GT(total, std::filesystem::file_size(streamPath("long-dvd.m2v")));
    EXPECT_FALSE(std::filesystem::exists(out));

    testfiles::ScratchDir other;
    MuxerSettings t = muxerDefaults(MPLEX_TS);
    t.max_file_size = 1;
    const ProgramRun ffmpeg = runMp2mconfig(
        {"mux", writeSettings(other, t), "-o", other.file("film.ts"), streamPath("long-dvd.m2v")});
    EXPECT_EQ(ffmpeg.exitCode, 6) << ffmpeg.err;
    EXPECT_TRUE(contains(ffmpeg.err, "max_file_size = 1")) << ffmpeg.err;
    EXPECT_EQ(folderEntries(other.path().string()), std::vector<std::string>{"settings.cfg"});
}

class RawH264 : public ::testing::TestWithParam<int32_t> {};

// Raw H.264 with B-frames has no presentation times ffmpeg can mux: refused before any
// muxer runs, with the way round; the same pictures from Matroska mux with real ones.
TEST_P(RawH264, WithBFramesIsRefusedAndMatroskaMuxesWithRealTimes) {
    testfiles::ScratchDir dir;
    const std::string settings = writeSettings(dir, muxerDefaults(GetParam()));
    const std::string out = dir.file(GetParam() == MPLEX_TS ? "film.ts" : "film.m2ts");
    const ProgramRun raw = runMp2mconfig(
        {"mux", settings, "-o", out, streamPath("avc-b.h264"), streamPath("dvd.ac3")},
        {"", {fakeMuxerPath(dir.file("tools"), "ffmpeg", "echo fake ffmpeg ran >&2; exit 99")}});
    EXPECT_EQ(raw.exitCode, 6) << raw.err;
    EXPECT_TRUE(contains(raw.err, "B-frames")) << raw.err;
    EXPECT_TRUE(contains(raw.err, "Matroska")) << raw.err;
    EXPECT_FALSE(contains(raw.err, "fake ffmpeg ran")) << raw.err;
    EXPECT_FALSE(std::filesystem::exists(out));

    const ProgramRun mkv =
        runMp2mconfig({"mux", settings, "-o", out, streamPath("avc-b.mkv"), streamPath("dvd.ac3")});
    ASSERT_EQ(mkv.exitCode, 0) << mkv.err;
    const std::string packets = runTool({"ffprobe", "-v", "error", "-select_streams", "v",
                                         "-show_entries", "packet=pts,dts", "-of", "csv=p=0", out})
                                    .out;
    std::istringstream lines(packets);
    int reordered = 0;
    for (std::string line; std::getline(lines, line);) {
        const size_t comma = line.find(',');
        reordered += comma != std::string::npos && line.substr(0, comma) != line.substr(comma + 1);
    }
    EXPECT_GT(reordered, 0) << packets;
    const ProgramRun decoded =
        runTool({"ffmpeg", "-nostdin", "-v", "error", "-i", out, "-f", "null", "-"});
    EXPECT_EQ(decoded.exitCode, 0);
    EXPECT_EQ(decoded.err, "");
}

INSTANTIATE_TEST_SUITE_P(Transport, RawH264,
                         ::testing::Values(MPLEX_TS, MPLEX_BLURAY, MPLEX_AVCHD));

struct BadStream {
    const char* name;
    int32_t type;
    const char* muxer;
    std::vector<const char*> inputs;
    const char* finding; // in the message
};

std::ostream& operator<<(std::ostream& out, const BadStream& row) {
    return out << row.name;
}

const BadStream badStreams[] = {
    {"vcd_with_dvd_streams",
     MPLEX_VCD,
     "ffmpeg",
     {"dvd.m2v", "dvd.mp2"},
     "MPEG-2 video of 720x576"},
    {"vcd_with_48k_audio", MPLEX_VCD, "ffmpeg", {"vcd.m1v", "dvd.mp2"}, "48000 Hz"},
    {"svcd_with_mpeg1_video", MPLEX_SVCD, "ffmpeg", {"vcd.m1v", "vcd.mp2"}, "MPEG-1 video"},
    {"vcd_audio_only", MPLEX_VCD, "mplex", {"vcd.mp2"}, "no video stream"},
    {"dvd_without_video", MPLEX_DVD, "mplex", {"dvd.mp2"}, "no video stream"},
    {"hd2_with_dvd_video", MPLEX_HDV_HD2, "ffmpeg", {"dvd.m2v", "dvd.mp2"}, "1440x1080"},
    {"avchd_with_mpeg2_video", MPLEX_AVCHD, "ffmpeg", {"dvd.m2v", "dvd.ac3"}, "H.264 video"},
};

class BadResult : public ::testing::TestWithParam<BadStream> {};

// Each finding says what was found, where and which rule; the old OUT stays.
TEST_P(BadResult, IsRefusedWithWhatWhereAndWhichRule) {
    const BadStream& row = GetParam();
    testfiles::ScratchDir dir;
    const std::string settings = writeSettings(dir, muxerDefaults(row.type));
    const std::string out = dir.file("film.mpg");
    writeFile(out, "the stream of yesterday");
    std::vector<std::string> words = {"mux", settings, "--muxer", row.muxer, "-o", out};
    for (const char* input : row.inputs) {
        words.push_back(streamPath(input));
    }
    const ProgramRun run = runMp2mconfig(words);
    EXPECT_EQ(run.exitCode, 7) << run.err;
    EXPECT_TRUE(contains(run.err, "error: ")) << run.err;
    EXPECT_TRUE(contains(run.err, row.finding)) << run.err;
    EXPECT_TRUE(contains(run.err, " at byte ") || contains(run.err, "the first ")) << run.err;
    EXPECT_EQ(readFile(out), "the stream of yesterday");
}

INSTANTIATE_TEST_SUITE_P(Conformance, BadResult, ::testing::ValuesIn(badStreams),
                         [](const auto& info) { return std::string(info.param.name); });

// H.264 below level 4.1 reads back as AVCHD: asked as Blu-ray it is taken, with a warning.
TEST(MuxerResult, BluRayAndAvchdAreTakenForEachOtherWithAWarning) {
    testfiles::ScratchDir dir;
    const std::string settings = writeSettings(dir, muxerDefaults(MPLEX_BLURAY));
    const std::string out = dir.file("film.m2ts");
    const ProgramRun run =
        runMp2mconfig({"mux", settings, "-o", out, streamPath("avc.h264"), streamPath("dvd.ac3")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(contains(run.err, "warning: the stream reads back as 44")) << run.err;
    EXPECT_TRUE(contains(run.out, "taken for 27")) << run.out;
}

} // namespace
