// The round trip: the defaults of each multiplex type that a muxer here makes, muxed
// from elementary streams by mplex or ffmpeg through mp2mconfig mux, read back by the
// stream-info library as that type; and the way back from streams the tools made.
#include "mux_run.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct RoundTrip {
    const char* name;
    int32_t type;
    const char* muxer;
    const char* video;
    const char* audio;
    int32_t readsBackAs;
};

std::ostream& operator<<(std::ostream& out, const RoundTrip& row) {
    return out << row.name;
}

// Transport streams of DVB, ATSC, D-VHS, MicroMV and CableLabs carry nothing that
// tells them from a plain one: they read back as "Transport Stream".
const RoundTrip roundTrips[] = {
    {"mpeg1_mplex", MPLEX_MPEG1, "mplex", "vcd.m1v", "vcd.mp2", MPLEX_MPEG1},
    {"mpeg1_ffmpeg", MPLEX_MPEG1, "ffmpeg", "vcd.m1v", "vcd.mp2", MPLEX_MPEG1},
    {"mpeg1_variable_rate_mplex", MPLEX_MPEG1, "mplex", "vbr.m1v", "vcd.mp2", MPLEX_MPEG1},
    {"vcd_mplex", MPLEX_VCD, "mplex", "vcd.m1v", "vcd.mp2", MPLEX_VCD},
    {"vcd_ffmpeg", MPLEX_VCD, "ffmpeg", "vcd.m1v", "vcd.mp2", MPLEX_VCD},
    {"mpeg2_mplex", MPLEX_MPEG2, "mplex", "dvd.m2v", "dvd.mp2", MPLEX_MPEG2},
    {"mpeg2_ffmpeg", MPLEX_MPEG2, "ffmpeg", "dvd.m2v", "dvd.mp2", MPLEX_MPEG2},
    {"svcd_mplex", MPLEX_SVCD, "mplex", "svcd.m2v", "vcd.mp2", MPLEX_SVCD},
    {"svcd_ffmpeg", MPLEX_SVCD, "ffmpeg", "svcd.m2v", "vcd.mp2", MPLEX_SVCD},
    {"dvd_mplex", MPLEX_DVD, "mplex", "dvd.m2v", "dvd.ac3", MPLEX_DVD},
    {"dvd_ffmpeg", MPLEX_DVD, "ffmpeg", "dvd.m2v", "dvd.ac3", MPLEX_DVD},
    {"mpeg1_dvd_mplex", MPLEX_MPEG1_DVD, "mplex", "vcd.m1v", "dvd.mp2", MPLEX_MPEG1_DVD},
    {"mpeg1_dvd_ffmpeg", MPLEX_MPEG1_DVD, "ffmpeg", "vcd.m1v", "dvd.mp2", MPLEX_MPEG1_DVD},
    {"ts", MPLEX_TS, "ffmpeg", "dvd.m2v", "dvd.mp2", MPLEX_TS},
    {"dvb", MPLEX_DVB, "ffmpeg", "dvd.m2v", "dvd.ac3", MPLEX_TS},
    {"micromv", MPLEX_MICROMV, "ffmpeg", "dvd.m2v", "dvd.mp2", MPLEX_TS},
    {"dvhs", MPLEX_DVHS, "ffmpeg", "dvd.m2v", "dvd.mp2", MPLEX_TS},
    {"atsc", MPLEX_ATSC, "ffmpeg", "dvd.m2v", "dvd.ac3", MPLEX_TS},
    {"atsc_high", MPLEX_ATSC_HIGH, "ffmpeg", "dvd.m2v", "dvd.ac3", MPLEX_TS},
    {"hdv_hd1", MPLEX_HDV_HD1, "ffmpeg", "hd1.m2v", "dvd.mp2", MPLEX_HDV_HD1},
    {"hdv_hd2", MPLEX_HDV_HD2, "ffmpeg", "hd2.m2v", "dvd.mp2", MPLEX_HDV_HD2},
    {"cablelabs", MPLEX_CABLELABS, "ffmpeg", "dvd.m2v", "dvd.ac3", MPLEX_TS},
    {"bluray", MPLEX_BLURAY, "ffmpeg", "dvd.m2v", "dvd.ac3", MPLEX_BLURAY},
    {"avchd", MPLEX_AVCHD, "ffmpeg", "avc.h264", "dvd.ac3", MPLEX_AVCHD},
};

std::string recognisedLine(int32_t type) {
    return "recognised as multiplex type " + std::to_string(type) + " ";
}

class MuxDefaults : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(MuxDefaults, ReadsBackAsTheType) {
    const RoundTrip& row = GetParam();
    testfiles::ScratchDir dir;
    const std::string settings = dir.file("defaults.cfg");
    testfiles::writeFile(settings, defaultSettingsText(row.type));
    const std::string out = dir.file("out.mpg");
    const ProgramRun run = runMp2mconfig({"mux", settings, "--muxer", row.muxer, "-o", out,
                                          streamPath(row.video), streamPath(row.audio)});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find(recognisedLine(row.readsBackAs)), std::string::npos)
        << run.out << run.err;
    // The preset muxes its standard streams with no warning about what it sets itself.
    EXPECT_EQ(run.err.find("honoured"), std::string::npos) << run.err;
    // Nothing left beside the output.
    EXPECT_EQ(folderEntries(dir.path().string()),
              (std::vector<std::string>{"defaults.cfg", "out.mpg"}));
}

INSTANTIATE_TEST_SUITE_P(EveryMadeType, MuxDefaults, ::testing::ValuesIn(roundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

struct WayBack {
    const char* name;
    const char* stream; // made by mplex or ffmpeg directly
    int32_t type;
    const char* video;
    const char* audio;
};

std::ostream& operator<<(std::ostream& out, const WayBack& row) {
    return out << row.name;
}

const WayBack waysBack[] = {
    {"vcd", "tool-vcd.mpg", MPLEX_VCD, "vcd.m1v", "vcd.mp2"},
    {"svcd", "tool-svcd.mpg", MPLEX_SVCD, "svcd.m2v", "vcd.mp2"},
    {"dvd", "tool-dvd.mpg", MPLEX_DVD, "dvd.m2v", "dvd.ac3"},
    {"hdv_hd1", "tool-hd1.ts", MPLEX_HDV_HD1, "hd1.m2v", "dvd.mp2"},
    {"bluray", "tool-bluray.ts", MPLEX_BLURAY, "dvd.m2v", "dvd.ac3"},
};

class MuxLikeStream : public ::testing::TestWithParam<WayBack> {};

// show prints the settings derived from the stream; mux with them (saved, and the
// stream itself as SETTINGS) makes a stream of the same kind.
TEST_P(MuxLikeStream, ShowThenMuxGivesTheSameType) {
    const WayBack& row = GetParam();
    testfiles::ScratchDir dir;
    const ProgramRun shown = runMp2mconfig({"show", streamPath(row.stream)});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_NE(shown.out.find("mplex_type                      = " + std::to_string(row.type)),
              std::string::npos)
        << shown.out;
    const std::string settings = dir.file("derived.cfg");
    testfiles::writeFile(settings, shown.out);
    for (const std::string& source : {settings, streamPath(row.stream)}) {
        const std::string out = dir.file("again.mpg");
        const ProgramRun run =
            runMp2mconfig({"mux", source, "-o", out, streamPath(row.video), streamPath(row.audio)});
        EXPECT_EQ(run.exitCode, 0) << source << "\n" << run.err;
        EXPECT_NE(run.out.find(recognisedLine(row.type) + "("), std::string::npos) << source << "\n"
                                                                                   << run.out;
    }
}

INSTANTIATE_TEST_SUITE_P(ToolStreams, MuxLikeStream, ::testing::ValuesIn(waysBack),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
