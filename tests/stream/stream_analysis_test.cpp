// Settings derived from MPEG files: the module asks the stream-info library (a double
// here, answering what the case file says) and applies its defaults for the answer.
#include "module_host.h"
#include "module_services.h"
#include "test_files.h"

#include <climits>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <sys/stat.h>

namespace {

const std::string CASE_ROOT = MP2M_CASE_ROOT;

std::string moduleIn(const std::string& folder) {
    return CASE_ROOT + "/" + folder + "/gui_mp2m.so";
}

bool isMapped(const std::string& path) {
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle != nullptr) {
        dlclose(handle);
    }
    return handle != nullptr;
}

// A record that a caller already filled: DVD-like, with bytes in the reserved tail.
MuxerSettings callersSettings() {
    MuxerSettings s = {};
    s.mplex_type = 4;
    s.sector_size = 2048;
    s.packets_per_pack = 1;
    s.user_mux_rate_bps = 10080000;
    s.video_delay_ms = 120;
    s.frame_timestamps = 2;
    std::memset(s.reserved, 0xC3, sizeof s.reserved);
    return s;
}

bool sameBytes(const MuxerSettings& a, const MuxerSettings& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

std::string caseText(int32_t kind, int32_t hasSubtype, int32_t subtype, int32_t result) {
    return std::to_string(kind) + " " + std::to_string(hasSubtype) + " " + std::to_string(subtype) +
           " " + std::to_string(result) + "\n";
}

enum class Outcome { DefaultsOf, TypeTurnedOff, Refused };

struct KindCase {
    const char* name;
    int32_t kind, hasSubtype, subtype, result;
    Outcome outcome;
    int32_t type; // for DefaultsOf: the type whose defaults the record must hold
};

// clang-format off
const KindCase KIND_CASES[] = {
    {"kind0",                0, 1, 4,  0, Outcome::TypeTurnedOff, 0},
    {"kind4",                4, 0, 0,  0, Outcome::TypeTurnedOff, 0},
    {"kind1_vcd",            1, 1, 1,  0, Outcome::DefaultsOf, 1},
    {"kind1_mpeg1_dvd",      1, 1, 13, 0, Outcome::DefaultsOf, 13},
    {"kind1_mpeg1_dvd_vr",   1, 1, 15, 0, Outcome::DefaultsOf, 15},
    {"kind1_foreign_sub",    1, 1, 4,  0, Outcome::DefaultsOf, 0},
    {"kind1_flag_clear",     1, 0, 1,  0, Outcome::DefaultsOf, 0},
    {"kind2_svcd",           2, 1, 3,  0, Outcome::DefaultsOf, 3},
    {"kind2_dvd",            2, 1, 4,  0, Outcome::DefaultsOf, 4},
    {"kind2_dvd_vr",         2, 1, 14, 0, Outcome::DefaultsOf, 14},
    {"kind2_foreign_sub",    2, 1, 1,  0, Outcome::DefaultsOf, 2},
    {"kind2_flag_clear",     2, 0, 4,  0, Outcome::DefaultsOf, 2},
    {"kind3_micromv",        3, 1, 9,  0, Outcome::DefaultsOf, 9},
    {"kind3_hdv1",           3, 1, 18, 0, Outcome::DefaultsOf, 18},
    {"kind3_hdv2",           3, 1, 19, 0, Outcome::DefaultsOf, 19},
    {"kind3_sub26",          3, 1, 26, 0, Outcome::DefaultsOf, 26},
    {"kind3_bluray",         3, 1, 27, 0, Outcome::DefaultsOf, 27},
    {"kind3_avchd",          3, 1, 44, 0, Outcome::DefaultsOf, 44},
    {"kind3_foreign_sub",    3, 1, 8,  0, Outcome::DefaultsOf, 5},
    {"kind3_flag_clear",     3, 0, 27, 0, Outcome::DefaultsOf, 5},
    {"kind5",                5, 0, 0,  0, Outcome::DefaultsOf, 32},
    {"kind6",                6, 1, 44, 0, Outcome::DefaultsOf, 28},
    {"kind7",                7, 1, 4,  0, Outcome::Refused, 0},
    {"kind_negative",       -1, 1, 4,  0, Outcome::Refused, 0},
    {"kind_min",       INT_MIN, 0, 0,  0, Outcome::Refused, 0},
    {"analysis_failed",      2, 1, 4,  1, Outcome::Refused, 0},
    {"analysis_negative",    3, 1, 27, -5, Outcome::Refused, 0},
};
// clang-format on

MuxerSettings expectedAfter(const KindCase& c, const MuxerSettings& before) {
    MuxerSettings expected = before;
    switch (c.outcome) {
    case Outcome::DefaultsOf:
        applyBuiltinDefaults(&expected, c.type);
        break;
    case Outcome::TypeTurnedOff:
        expected.mplex_type = MPLEX_OFF;
        break;
    case Outcome::Refused:
        break;
    }
    return expected;
}

void PrintTo(const KindCase& c, std::ostream* out) {
    *out << c.name;
}

class StreamKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(StreamKindTest, GivesTheRecordOfTheReportedKind) {
    const KindCase& c = GetParam();
    ModuleHost host(moduleIn("first"));
    ASSERT_TRUE(host.ready());
    testfiles::ScratchDir dir;
    const std::string path = dir.file("stream.mpg");
    testfiles::writeFile(path, caseText(c.kind, c.hasSubtype, c.subtype, c.result));

    MuxerSettings settings = callersSettings();
    const MuxerSettings expected = expectedAfter(c, settings);
    EXPECT_EQ(host.load(&settings, path.c_str()), c.outcome == Outcome::Refused ? 1 : 0);
    EXPECT_EQ(settings.mplex_type, expected.mplex_type);
    EXPECT_EQ(settings.sector_size, expected.sector_size);
    EXPECT_TRUE(sameBytes(settings, expected)) << "the 220 bytes differ";
    EXPECT_FALSE(isMapped(CASE_ROOT + "/first/ov_mfimport.so")) << "the probe kept its library";
}

INSTANTIATE_TEST_SUITE_P(KindTable, StreamKindTest, ::testing::ValuesIn(KIND_CASES),
                         [](const ::testing::TestParamInfo<KindCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(StreamAnalysis, EveryStreamExtensionIsAnalysedWhateverItsCase) {
    ModuleHost host(moduleIn("first"));
    ASSERT_TRUE(host.ready());
    testfiles::ScratchDir dir;
    for (const char* name :
         {"a.m2p", "a.M2T", "a.mp2", "a.MPEG", "a.mpg", "a.Trp", "a.ts", "VIDEO_TS.IFO"}) {
        const std::string path = dir.file(name);
        testfiles::writeFile(path, caseText(3, 1, 27, 0));
        MuxerSettings settings = callersSettings();
        EXPECT_EQ(host.load(&settings, path.c_str()), 0) << name;
        EXPECT_EQ(settings.mplex_type, 27) << name;
    }
}

TEST(StreamAnalysis, WithoutAStreamInfoLibraryTheRecordIsUntouched) {
    ModuleHost host(moduleIn("alone"));
    ASSERT_TRUE(host.ready());
    testfiles::ScratchDir dir;
    const std::string path = dir.file("stream.mpg");
    testfiles::writeFile(path, caseText(2, 1, 4, 0));
    MuxerSettings settings = callersSettings();
    EXPECT_EQ(host.load(&settings, path.c_str()), 1);
    EXPECT_TRUE(sameBytes(settings, callersSettings()));
}

TEST(StreamAnalysis, TheSecondLibraryNameIsTriedWhenTheFirstIsMissing) {
    ModuleHost host(moduleIn("second"));
    ASSERT_TRUE(host.ready());
    testfiles::ScratchDir dir;
    const std::string path = dir.file("stream.ts");
    testfiles::writeFile(path, caseText(6, 0, 0, 0));
    MuxerSettings settings = callersSettings();
    ASSERT_EQ(host.load(&settings, path.c_str()), 0);
    EXPECT_EQ(settings.mplex_type, MPLEX_TS);
    EXPECT_EQ(settings.sector_size, 188);
    EXPECT_FALSE(isMapped(CASE_ROOT + "/second/ov_mpegin.so"));
}

TEST(StreamAnalysis, AFirstLibraryLackingAFunctionIsNotReplacedByTheSecond) {
    ModuleHost host(moduleIn("partial"));
    ASSERT_TRUE(host.ready());
    testfiles::ScratchDir dir;
    const std::string path = dir.file("stream.mpg");
    testfiles::writeFile(path, caseText(2, 1, 4, 0));
    MuxerSettings settings = callersSettings();
    EXPECT_EQ(host.load(&settings, path.c_str()), 1);
    EXPECT_TRUE(sameBytes(settings, callersSettings()));
    EXPECT_FALSE(isMapped(CASE_ROOT + "/partial/ov_mfimport.so"));
    EXPECT_FALSE(isMapped(CASE_ROOT + "/partial/ov_mpegin.so"));
}

TEST(StreamAnalysis, ALibraryInTheCurrentDirectoryIsNotUsed) {
    ModuleHost host(moduleIn("alone"));
    ASSERT_TRUE(host.ready());
    testfiles::ScratchDir dir;
    std::filesystem::copy_file(STREAM_DOUBLE_FILE, dir.file("ov_mfimport.so"));
    testfiles::writeFile(dir.file("stream.mpg"), caseText(2, 1, 4, 0));
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    MuxerSettings settings = callersSettings();
    const int32_t result = host.load(&settings, "stream.mpg");
    std::filesystem::current_path(previous);
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(sameBytes(settings, callersSettings()));
}

TEST(StreamAnalysis, AStreamPathThatIsNotARegularFileIsRefusedWithoutBlocking) {
    ModuleHost host(moduleIn("first"));
    ASSERT_TRUE(host.ready());
    testfiles::ScratchDir dir;
    const std::string fifo = dir.file("live.ts");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(dir.file("folder.mpg"));
    for (const std::string& path : {fifo, dir.file("folder.mpg")}) {
        MuxerSettings settings = callersSettings();
        EXPECT_EQ(host.load(&settings, path.c_str()), 1) << path;
        EXPECT_TRUE(sameBytes(settings, callersSettings())) << path;
    }
}

TEST(StreamAnalysis, DirectCallRefusesNullArguments) {
    MuxerSettings settings = callersSettings();
    EXPECT_EQ(analyseStreamFile(nullptr, "a.mpg"), 1);
    EXPECT_EQ(analyseStreamFile(&settings, nullptr), 1);
    EXPECT_TRUE(sameBytes(settings, callersSettings()));
}

} // namespace
