// mp2mconfig check, probe and --json as a user runs them: exit codes, the lines named,
// and JSON that a JSON parser accepts, with its fields.
#include "child_process.h"
#include "test_files.h"

#include <sys/stat.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testfiles::ScratchDir;

using testsupport::ProgramRun;

// Runs a program found in PATH, or by its path, in this process's environment.
ProgramRun run(const std::vector<std::string>& arguments) {
    testsupport::ProgramCall call;
    call.arguments = arguments;
    call.searchPath = true;
    return testsupport::runProgram(call);
}

ProgramRun mp2mconfig(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {MP2M_PROGRAM, "--module", MP2M_MODULE_PATH});
    return run(arguments);
}

// The document's leaves as path -> JSON value; empty when python3 does not parse it.
std::map<std::string, std::string> jsonFields(const std::string& document) {
    ScratchDir scratch;
    const std::string path = scratch.file("document.json");
    testfiles::writeFile(path, document);
    const ProgramRun parsed = run({"python3", MP2M_JSON_FIELDS, path});
    std::map<std::string, std::string> fields;
    if (parsed.exitCode != 0) {
        return fields;
    }
    std::istringstream lines(parsed.out);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t equals = line.find('=');
        fields[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return fields;
}

const std::string settings = "[MP2M Settings]\n"
                             "mplex_type = 4\n"
                             "sector_size = 2048\n"
                             "packets_per_pack = 1\n"
                             "user_mux_rate_bps = 10080000\n"
                             "put_private2 = 1\n";

struct CheckCase {
    const char* name;
    std::string text;
    int exitCode;
    const char* line; // a line the text output must hold
};

const CheckCase checkCases[] = {
    {"clean", settings, 0, "0 errors, 0 warnings"},
    {"typo_in_key", settings + "mplex_tpye = 4\n", 6,
     "settings.cfg:7: warning: unknown key 'mplex_tpye' is ignored; did you mean 'mplex_type'?"},
    {"value_not_whole", "[MP2M Settings]\nsector_size = 2048x\n" + settings.substr(16), 6,
     "settings.cfg:2: warning: sector_size = '2048x' is not read whole: it reads as 2048"},
    {"repeated_key", settings + "sector_size = 2324\n", 6,
     "settings.cfg:7: warning: 'sector_size' is given again and ignored: line 3 is the one read"},
    // The module skips a byte-order mark before the section, as Windows editors write it.
    {"byte_order_mark", "\xEF\xBB\xBF" + settings, 0, "0 errors, 0 warnings"},
    {"byte_order_mark_and_crlf",
     "\xEF\xBB\xBF[MP2M Settings]\r\nmplex_type = 4\r\nsector_size = 2048\r\n"
     "packets_per_pack = 1\r\nuser_mux_rate_bps = 10080000\r\nput_private2 = 1\r\nmplex_tpye = "
     "4\r\n",
     6, "settings.cfg:7: warning: unknown key 'mplex_tpye'"},
    {"muxer_refuses", "[MP2M Settings]\npackets_per_pack = 0\n" + settings.substr(16), 7,
     "settings.cfg: error: muxer: "},
};

void PrintTo(const CheckCase& c, std::ostream* out) {
    *out << c.name;
}

class CheckCases : public testing::TestWithParam<CheckCase> {};

TEST_P(CheckCases, ExitCodeAndReport) {
    const CheckCase& c = GetParam();
    ScratchDir scratch;
    const std::string path = scratch.file("settings.cfg");
    testfiles::writeFile(path, c.text);
    const ProgramRun checked = mp2mconfig({"check", path});
    EXPECT_EQ(checked.exitCode, c.exitCode) << checked.out;
    EXPECT_NE(checked.out.find(c.line), std::string::npos) << checked.out;
    const auto fields = jsonFields(mp2mconfig({"--json", "check", path}).out);
    EXPECT_EQ(fields.count("exit_code") ? fields.at("exit_code") : "", std::to_string(c.exitCode));
}

INSTANTIATE_TEST_SUITE_P(HandWrittenFiles, CheckCases, testing::ValuesIn(checkCases),
                         [](const testing::TestParamInfo<CheckCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Check, JsonNamesTheFindingAndTheMuxerVerdict) {
    ScratchDir scratch;
    const std::string path = scratch.file("typo.cfg");
    testfiles::writeFile(path, settings + "mplex_tpye = 4\n");
    const auto fields = jsonFields(mp2mconfig({"--json", "check", path}).out);
    ASSERT_FALSE(fields.empty());
    EXPECT_EQ(fields.at("findings.0.line"), "7");
    EXPECT_EQ(fields.at("findings.0.severity"), "\"warning\"");
    EXPECT_EQ(fields.at("findings.0.kind"), "\"unknown_key\"");
    EXPECT_EQ(fields.at("findings.0.key"), "\"mplex_tpye\"");
    EXPECT_EQ(fields.at("findings.0.suggestion"), "\"mplex_type\"");
    EXPECT_EQ(fields.at("muxer.checked"), "true");
    EXPECT_EQ(fields.at("muxer.result"), "0");
    EXPECT_EQ(fields.at("settings.mplex_type"), "4");
    EXPECT_EQ(fields.at("warnings"), "1");
    EXPECT_EQ(fields.at("errors"), "0");
}

// A file the module reads, however many findings it holds: the findings shown are capped
// with a count of the rest, and the check runs in little memory.
TEST(Check, StaysBoundedOnAFileOfHalfAMillionUnknownKeys) {
#ifdef MP2M_SANITIZED_BUILD
    GTEST_SKIP() << "the sanitizers' shadow memory does not fit an address-space limit";
#endif
    ScratchDir scratch;
    const std::string path = scratch.file("huge.cfg");
    std::string text = settings;
    for (int i = 0; text.size() < (12u << 20); ++i) {
        text += "unknown_key_" + std::to_string(i) + " = 1\n";
    }
    testfiles::writeFile(path, text);
    // 1 GiB of address space, as a small container or a ulimit -v gives.
    const ProgramRun checked = run({"prlimit", "--as=1073741824", MP2M_PROGRAM, "--module",
                                    MP2M_MODULE_PATH, "--json", "check", path});
    EXPECT_EQ(checked.exitCode, 6);
    const auto fields = jsonFields(checked.out);
    ASSERT_FALSE(fields.empty());
    // The first hundred line findings, then those about the file as a whole.
    EXPECT_EQ(fields.at("findings.99.kind"), "\"unknown_key\"");
    EXPECT_EQ(fields.at("findings.100.kind"), "\"missing_key\"");
    EXPECT_NE(fields.at("findings_not_shown"), "0");
    EXPECT_EQ(std::stoul(fields.at("warnings")), 100 + std::stoul(fields.at("findings_not_shown")));
    const ProgramRun textRun = run(
        {"prlimit", "--as=1073741824", MP2M_PROGRAM, "--module", MP2M_MODULE_PATH, "check", path});
    EXPECT_EQ(textRun.exitCode, 6);
    EXPECT_NE(textRun.out.find("more findings not shown"), std::string::npos);
}

TEST(Check, KeysWithAnyBytesGiveValidJson) {
    ScratchDir scratch;
    const std::string path = scratch.file("bytes.cfg");
    testfiles::writeFile(path, settings + "we\"ird\\\x01\xFF = \"x\"\n");
    const auto fields = jsonFields(mp2mconfig({"--json", "check", path}).out);
    ASSERT_FALSE(fields.empty());
    EXPECT_EQ(fields.at("findings.0.key"), "\"we\\\"ird\\\\\\u0001\xEF\xBF\xBD\"");
}

TEST(Check, FilesTheModuleDoesNotLoadAreRefused) {
    ScratchDir scratch;
    const std::string text = scratch.file("settings.txt");
    testfiles::writeFile(text, settings);
    EXPECT_EQ(mp2mconfig({"check", text}).exitCode, 3);
    EXPECT_EQ(mp2mconfig({"check", scratch.file("missing.cfg")}).exitCode, 3);
    const std::string single = scratch.file("single.cfg");
    testfiles::writeFile(single, "mplex_type = 2\n");
    EXPECT_EQ(mp2mconfig({"check", single}).exitCode, 3);
}

TEST(Check, WithoutTheMuxerLibraryTheRecordIsUncheckedAndThatIsAWarning) {
    ScratchDir scratch;
    const std::string path = scratch.file("settings.cfg");
    testfiles::writeFile(path, settings);
    const ProgramRun checked =
        run({MP2M_PROGRAM, "--module", MP2M_LONE_MODULE_PATH, "check", path});
    EXPECT_EQ(checked.exitCode, 6);
    EXPECT_NE(checked.out.find("no muxer library beside the module"), std::string::npos)
        << checked.out;
    const auto fields = jsonFields(
        run({MP2M_PROGRAM, "--module", MP2M_LONE_MODULE_PATH, "--json", "check", path}).out);
    ASSERT_FALSE(fields.empty());
    EXPECT_EQ(fields.at("muxer.checked"), "false");
    EXPECT_EQ(fields.at("muxer.library"), "null");
    EXPECT_EQ(fields.at("muxer.messages#"), "0");
}

TEST(Json, InfoAndShowParseWithTheirFields) {
    const auto info = jsonFields(mp2mconfig({"--json", "info"}).out);
    ASSERT_FALSE(info.empty());
    EXPECT_EQ(info.at("version"), "\"8.5.0.14577\"");
    EXPECT_EQ(info.at("platform"), "\"OVPLATFORM_X64\"");
    EXPECT_EQ(info.count("name"), 1u);

    const auto show = jsonFields(mp2mconfig({"--json", "show", MP2M_EXAMPLE_CONFIG}).out);
    ASSERT_FALSE(show.empty());
    EXPECT_EQ(show.at("preset"), "\"MPEG-2 DVD\"");
    EXPECT_EQ(show.at("settings.mplex_type"), "4");
    EXPECT_EQ(show.at("settings.sector_size"), "2048");
    EXPECT_EQ(show.at("settings.set_broken_link"), "0");
    EXPECT_EQ(mp2mconfig({"--json", "convert", MP2M_EXAMPLE_CONFIG, "x.cfg"}).exitCode, 1);
}

TEST(Probe, ShowsTheFactsBehindTheType) {
    const std::string dvd = std::string(MP2M_FIXTURES) + "/mplex_dvd.mpg";
    const ProgramRun text = mp2mconfig({"probe", dvd});
    EXPECT_EQ(text.exitCode, 0);
    EXPECT_NE(text.out.find("sub-type: 4 (MPEG-2 DVD)"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("pack size: 2048 bytes"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("navigation packs"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("video: MPEG-2 720x576, Main@Main, 25 frames/s"), std::string::npos)
        << text.out;

    const auto fields = jsonFields(mp2mconfig({"--json", "probe", dvd}).out);
    ASSERT_FALSE(fields.empty());
    EXPECT_EQ(fields.at("stream_kind"), "2");
    EXPECT_EQ(fields.at("subtype"), "4");
    EXPECT_EQ(fields.at("container"), "\"program_stream\"");
    EXPECT_EQ(fields.at("unit_size"), "2048");
    EXPECT_EQ(fields.at("mux_rate_bps"), "10080000");
    EXPECT_EQ(fields.at("video.coding_name"), "\"MPEG-2\"");
    EXPECT_EQ(fields.at("video.width"), "720");
    EXPECT_EQ(fields.at("video.frame_rate"), "\"25\"");
    EXPECT_EQ(fields.at("video.progressive"), "false");
    EXPECT_NE(fields.at("bytes_read"), "0");
    EXPECT_EQ(fields.at("mplex_type"), "4");

    const auto ts = jsonFields(
        mp2mconfig({"--json", "probe", std::string(MP2M_FIXTURES) + "/ffmpeg_ts.ts"}).out);
    ASSERT_FALSE(ts.empty());
    EXPECT_EQ(ts.at("subtype"), "null");
    EXPECT_EQ(ts.at("unit_size"), "188");
    EXPECT_EQ(ts.at("preset"), "\"Transport Stream\"");
}

// Profiles and levels by name, an information file's own attributes, and never a size or
// profile of zero for what was not found.
TEST(Probe, SpeaksInWords) {
    const struct Row {
        const char* file;
        const char* video; // the video line
    } rows[] = {
        {"mplex_dvd.mpg", "video: MPEG-2 720x576, Main@Main, 25 frames/s, 7500000 bit/s"},
        {"ffmpeg_bluray_h264.m2ts", "video: H.264 1920x1080 progressive, Baseline@L4.1"},
        {"dvdauthor_VTS_01_0.IFO",
         "video: MPEG-2 720x576 PAL, 4:3, as the information file states"},
        {"dvdauthor_VIDEO_TS.IFO", "video: MPEG-2; size, system and aspect not stated"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        const ProgramRun text = mp2mconfig({"probe", std::string(MP2M_FIXTURES) + "/" + row.file});
        EXPECT_EQ(text.exitCode, 0);
        EXPECT_NE(text.out.find(std::string(row.video) + "\n"), std::string::npos) << text.out;
        const size_t video = text.out.find("video: ");
        const std::string line = text.out.substr(video, text.out.find('\n', video) - video);
        EXPECT_EQ(line.find("0x0"), std::string::npos) << line;
        EXPECT_EQ(line.find("profile 0"), std::string::npos) << line;
    }
    const auto ifo = jsonFields(
        mp2mconfig({"--json", "probe", std::string(MP2M_FIXTURES) + "/dvdauthor_VIDEO_TS.IFO"})
            .out);
    ASSERT_FALSE(ifo.empty());
    EXPECT_EQ(ifo.at("video.width"), "null");
    EXPECT_EQ(ifo.at("video.profile_level"), "null");
    const auto dvd = jsonFields(
        mp2mconfig({"--json", "probe", std::string(MP2M_FIXTURES) + "/mplex_dvd.mpg"}).out);
    ASSERT_FALSE(dvd.empty());
    EXPECT_EQ(dvd.at("video.profile_level"), "\"Main@Main\"");
}

// Many files in one call: a JSON line each, the library loaded once, the worst exit code.
TEST(Probe, TakesManyFilesWithALineEach) {
    const std::string dvd = std::string(MP2M_FIXTURES) + "/mplex_dvd.mpg";
    const std::string ts = std::string(MP2M_FIXTURES) + "/ffmpeg_ts.ts";
    const std::string junk = std::string(MP2M_FIXTURES) + "/not_mpeg.mp4";
    const ProgramRun all = mp2mconfig({"--json", "probe", dvd, junk, ts});
    EXPECT_EQ(all.exitCode, 3);
    std::istringstream lines(all.out);
    std::string line;
    std::vector<std::string> files;
    while (std::getline(lines, line)) {
        const auto fields = jsonFields(line);
        ASSERT_FALSE(fields.empty()) << line;
        files.push_back(fields.at("file"));
    }
    EXPECT_EQ(files,
              (std::vector<std::string>{"\"" + dvd + "\"", "\"" + junk + "\"", "\"" + ts + "\""}));
    EXPECT_EQ(mp2mconfig({"probe", dvd, ts}).exitCode, 0);
}

TEST(Probe, WithoutTheStreamInfoLibraryTheModuleIsNotUsable) {
    const std::string dvd = std::string(MP2M_FIXTURES) + "/mplex_dvd.mpg";
    EXPECT_EQ(run({MP2M_PROGRAM, "--module", MP2M_LONE_MODULE_PATH, "probe", dvd}).exitCode, 2);
}

TEST(Probe, NothingMpegIsAFileFailure) {
    EXPECT_EQ(mp2mconfig({"probe", std::string(MP2M_FIXTURES) + "/not_mpeg.mp4"}).exitCode, 3);
    EXPECT_EQ(mp2mconfig({"probe", "/nonexistent.mpg"}).exitCode, 3);
}

// A file that is not there to read is a file failure with its reason, whichever way conform
// takes it; only a file that reads but holds no known stream is one of no type.
TEST(Conform, AFileThatCannotBeReadIsAFileFailure) {
    ScratchDir scratch;
    const std::string folder = scratch.file("folder.mpg");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    const std::string fifo = scratch.file("pipe.ts");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string junk = scratch.file("junk.mpg");
    testfiles::writeFile(junk, "not a stream of any kind\n");
    const struct Row {
        std::string file;
        int exitCode;
        const char* reason;
    } rows[] = {
        {scratch.file("missing.mpg"), 3, "cannot read it: no such file or folder"},
        {folder, 3, "cannot read it: not a regular file: a folder"},
        {fifo, 3, "cannot read it: not a regular file"},
        {junk, 7, "not recognised as an MPEG stream"},
        {std::string(MP2M_FIXTURES) + "/ffmpeg_audio.mp2", 7,
         "an elementary stream, not a multiplex"},
        {std::string(MP2M_FIXTURES) + "/dvdauthor_VTS_01_0.IFO", 7,
         "a disc's information file, which names the type but holds no stream"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        const ProgramRun text = mp2mconfig({"conform", row.file});
        EXPECT_EQ(text.exitCode, row.exitCode);
        EXPECT_NE(text.err.find(row.file + ": " + row.reason), std::string::npos) << text.err;
        const auto fields = jsonFields(mp2mconfig({"--json", "conform", row.file}).out);
        ASSERT_FALSE(fields.empty());
        EXPECT_EQ(fields.at("exit_code"), std::to_string(row.exitCode));
        EXPECT_EQ(fields.at("conforms"), "false");
        EXPECT_NE(fields.at("problem").find(row.reason), std::string::npos) << fields.at("problem");
    }
    // With more files the highest of their codes stands.
    EXPECT_EQ(mp2mconfig({"conform", junk, scratch.file("missing.mpg")}).exitCode, 7);
}

} // namespace
