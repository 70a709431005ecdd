// What the disc makers' own tools say of muxed streams: dvdauthor takes the DVDs without
// an error, vcdimager the VideoCDs and SuperVCDs without a warning, from either muxer.
#include "mux_run.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// One disc to build: the preset type, the muxer forced on it and the two elementary streams it
// gets. The name ends up as the test's suffix, so it has to be unique and made of letters, digits
// and underscores.
struct DiscCase {
    const char* name;
    int32_t type;
    const char* muxer;
    const char* video;
    const char* audio;
};

// Lets gtest print a failing row by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const DiscCase& row) {
    return out << row.name;
}

const DiscCase discCases[] = {
    {"dvd_mplex", MPLEX_DVD, "mplex", "disc-dvd.m2v", "dvd.ac3"},
    {"dvd_ffmpeg", MPLEX_DVD, "ffmpeg", "disc-dvd.m2v", "dvd.ac3"},
    {"mpeg1_dvd_mplex", MPLEX_MPEG1_DVD, "mplex", "disc-vcd.m1v", "dvd.mp2"},
    {"vcd_mplex", MPLEX_VCD, "mplex", "disc-vcd.m1v", "disc-44k.mp2"},
    {"vcd_ffmpeg", MPLEX_VCD, "ffmpeg", "disc-vcd.m1v", "disc-44k.mp2"},
    {"svcd_mplex", MPLEX_SVCD, "mplex", "disc-svcd.m2v", "disc-44k.mp2"},
    {"svcd_ffmpeg", MPLEX_SVCD, "ffmpeg", "disc-svcd.m2v", "disc-44k.mp2"},
};

class DiscTools : public ::testing::TestWithParam<DiscCase> {};

TEST_P(DiscTools, AcceptTheMuxedStream) {
    const DiscCase& row = GetParam();
    testfiles::ScratchDir dir;
    const std::string settings = dir.file("settings.cfg");
    testfiles::writeFile(settings, defaultSettingsText(row.type));
    const std::string out = dir.file("film.mpg");
    const ProgramRun mux = runMp2mconfig({"mux", settings, "--muxer", row.muxer, "-o", out,
                                          streamPath(row.video), streamPath(row.audio)});
    ASSERT_EQ(mux.exitCode, 0) << mux.err;
    // The settings are the type's untouched defaults, so a warning that a field is not honoured
    // would mean the preset asks for something this muxer cannot give.
    EXPECT_FALSE(contains(mux.err, "honoured")) << mux.err;
    RunOptions inside;
    // The tools run inside the scratch folder, so the relative name "disc" below lands there.
    inside.directory = dir.path().string();
    if (row.type == MPLEX_DVD || row.type == MPLEX_MPEG1_DVD) {
        // dvdauthor takes its default video format from this variable and wants one before it
        // writes the tables.
        inside.extraEnvironment = {"VIDEO_FORMAT=PAL"};
        // Two runs in a fixed order: -t adds the stream as a title set, then -T writes the table
        // of contents over the title sets already there.
        const ProgramRun title = runTool({"dvdauthor", "-o", "disc", "-t", out}, inside);
        EXPECT_EQ(title.exitCode, 0) << title.err;
        // An error line counts even when the exit code is 0, and it is looked for on both outputs.
        EXPECT_FALSE(contains(title.err + title.out, "ERR:")) << title.err;
        const ProgramRun table = runTool({"dvdauthor", "-o", "disc", "-T"}, inside);
        EXPECT_EQ(table.exitCode, 0) << table.err;
        EXPECT_TRUE(std::filesystem::exists(dir.file("disc/VIDEO_TS/VTS_01_1.VOB")));
        return;
    }
    std::vector<std::string> words = {"vcdimager", "-t", row.type == MPLEX_VCD ? "vcd2" : "svcd"};
    // Only a SuperVCD has scan offsets to fill in.
    if (row.type == MPLEX_SVCD) {
        words.push_back("--update-scan-offsets");
    }
    words.push_back(out);
    const ProgramRun image = runTool(words, inside);
    EXPECT_EQ(image.exitCode, 0) << image.err;
    EXPECT_TRUE(contains(image.out + image.err, "finished ok")) << image.out << image.err;
    EXPECT_FALSE(contains(image.out + image.err, "WARN")) << image.out << image.err;
}

INSTANTIATE_TEST_SUITE_P(Discs, DiscTools, ::testing::ValuesIn(discCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
