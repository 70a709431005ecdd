// Settings derived from MPEG files: the module asks the stream-info library (a double
// here, answering what the case file says) and applies its defaults for the answer.
#include "case_support.h"
#include "core/module_services.h"
#include "module_host.h"
#include "test_files.h"

#include <climits>

using namespace core;

namespace {

enum class Outcome { DefaultsOf, TypeTurnedOff, Refused };

struct KindCase {
    const char* name;
    int32_t kind, hasSubtype, subtype, result;
    Outcome outcome;
    int32_t type; // for DefaultsOf: the type whose defaults the record must hold
};

// clang-format off
const KindCase kindCases[] = {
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
    ModuleHost host(cases::moduleIn("first"));
    ASSERT_TRUE(host.ready());
    testfiles::ScratchDir dir;
    const std::string path = dir.file("stream.mpg");
    testfiles::writeFile(path, cases::caseText(c.kind, c.hasSubtype, c.subtype, c.result));

    MuxerSettings settings = cases::callersSettings();
    const MuxerSettings expected = expectedAfter(c, settings);
    EXPECT_EQ(host.load(&settings, path.c_str()), c.outcome == Outcome::Refused ? 1 : 0);
    EXPECT_EQ(settings.mplex_type, expected.mplex_type);
    EXPECT_EQ(settings.sector_size, expected.sector_size);
    EXPECT_TRUE(cases::sameBytes(settings, expected)) << "the 220 bytes differ";
    EXPECT_FALSE(cases::isMapped(cases::folder("first") + "/" + cases::libraryFile("ov_mfimport")))
        << "the probe kept its library";
}

INSTANTIATE_TEST_SUITE_P(KindTable, StreamKindTest, ::testing::ValuesIn(kindCases),
                         [](const ::testing::TestParamInfo<KindCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(StreamAnalysis, EveryStreamExtensionIsAnalysedWhateverItsCase) {
    ModuleHost host(cases::moduleIn("first"));
    ASSERT_TRUE(host.ready());
    testfiles::ScratchDir dir;
    for (const char* name : {"a.m2p", "a.M2T", "a.mp2", "a.MPEG", "a.mpg", "a.Trp", "a.ts",
                             "VIDEO_TS.IFO", "00000.m2ts", "00001.MTS", "VTS_01_1.VOB", "b.Vob"}) {
        const std::string path = dir.file(name);
        testfiles::writeFile(path, cases::caseText(3, 1, 27, 0));
        MuxerSettings settings = cases::callersSettings();
        EXPECT_EQ(host.load(&settings, path.c_str()), 0) << name;
        EXPECT_EQ(settings.mplex_type, 27) << name;
    }
}

TEST(StreamAnalysis, AStreamPathThatIsNotARegularFileIsRefusedWithoutBlocking) {
    ModuleHost host(cases::moduleIn("first"));
    ASSERT_TRUE(host.ready());
    testfiles::ScratchDir dir;
    if (!testfiles::systemHasFifos) {
        GTEST_SKIP() << "no FIFOs or device files in this system's file system";
    }
    const std::string fifo = dir.file("live.ts");
    ASSERT_TRUE(testfiles::makeFifo(fifo));
    std::filesystem::create_directory(dir.file("folder.mpg"));
    for (const std::string& path : {fifo, dir.file("folder.mpg")}) {
        MuxerSettings settings = cases::callersSettings();
        EXPECT_EQ(host.load(&settings, path.c_str()), 1) << path;
        EXPECT_TRUE(cases::sameBytes(settings, cases::callersSettings())) << path;
    }
}
TEST(StreamAnalysis, DirectCallRefusesNullArguments) {
    MuxerSettings settings = cases::callersSettings();
    EXPECT_EQ(analyseStreamFile(nullptr, "a.mpg"), 1);
    EXPECT_EQ(analyseStreamFile(&settings, nullptr), 1);
    EXPECT_TRUE(cases::sameBytes(settings, cases::callersSettings()));
}
} // namespace
