// Stream analysis through the real stream-info library, found beside the module.
#include "host_path.h"
#include "module_host.h"
#include "test_files.h"

#include <cctype>
#include <cstring>

namespace {

namespace fs = std::filesystem;

struct StreamCase {
    const char* fixture;
    int32_t type; // what loading it gives
};

// clang-format off
const StreamCase streamCases[] = {
    {"ffmpeg_vcd.mpg",         MPLEX_VCD},
    {"ffmpeg_svcd.mpg",        MPLEX_SVCD},
    {"ffmpeg_dvd.mpg",         MPLEX_DVD},
    {"mplex_dvd.mpg",          MPLEX_DVD},
    {"ffmpeg_mpeg2_ps.m2p",    MPLEX_MPEG2},
    {"ffmpeg_ts.ts",           MPLEX_TS},
    {"ffmpeg_hdv_hd1.m2t",     MPLEX_HDV_HD1},
    {"dvdauthor_VIDEO_TS.IFO", MPLEX_DVD},
    {"ffmpeg_audio.mp2",       MPLEX_OFF},
};
// clang-format on

class RealStreamAnalysis : public ::testing::TestWithParam<StreamCase> {};

// Copied under a Japanese folder and name, so the path goes through both libraries' path
// handling in the host's encoding.
TEST_P(RealStreamAnalysis, GivesTheTypeOfTheFile) {
    const StreamCase& c = GetParam();
    ModuleHost host(MP2M_MODULE_PATH);
    ASSERT_TRUE(host.ready());
    testfiles::ScratchDir dir;
    const std::string extension = fs::path(c.fixture).extension().string();
    std::string name = u8"映像表/素材ソ" + extension;
    std::string hostName;
    if (!hostpath::fromUtf8(name, hostName)) {
        name = hostName = "video/stream" + extension; // an encoding without Japanese
    }
    const fs::path copy = hostpath::unicodePath(dir.path(), name);
    fs::create_directories(copy.parent_path());
    fs::copy_file(fs::path(STREAMINFO_FIXTURES) / c.fixture, copy);
    const std::string path = dir.path().string() + "/" + hostName;

    MuxerSettings settings = {};
    settings.mplex_type = 99;
    ASSERT_EQ(host.load(&settings, path.c_str()), 0) << c.fixture;
    EXPECT_EQ(settings.mplex_type, c.type) << c.fixture;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RealStreamAnalysis, ::testing::ValuesIn(streamCases),
                         [](const ::testing::TestParamInfo<StreamCase>& info) {
                             std::string name = info.param.fixture;
                             for (char& ch : name) {
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return name;
                         });

} // namespace
