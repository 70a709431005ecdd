// mp2mconfig run as a user runs it: exit codes, what it prints and the files it writes.
#include "child_process.h"
#include "test_files.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

using testfiles::readFile;
using testfiles::writeFile;

const std::string caseRoot = MP2M_CASE_ROOT;

using testsupport::ProgramRun;

// Runs the program in this process's environment without a display or a module
// override; extra replaces what it names. call gives the rest, such as where standard
// output goes.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::vector<std::string>& extraEnvironment = {},
                      testsupport::ProgramCall call = {}) {
    call.arguments = {program};
    call.arguments.insert(call.arguments.end(), arguments.begin(), arguments.end());
    call.dropEnvironment = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "MP2M_MODULE"};
    call.extraEnvironment = extraEnvironment;
    return testsupport::runProgram(call);
}

// The module's RUNPATH alone decides which companions it finds, so an inherited
// LD_LIBRARY_PATH is cleared. Sanitizer runtimes intercept dlopen, so the loader no
// longer sees the module as the caller and ignores its RUNPATH: there the module's
// folder goes into LD_LIBRARY_PATH.
std::vector<std::string> librarySearchPath(const std::vector<std::string>& arguments) {
#ifdef MP2M_SANITIZED_BUILD
    std::string module = MP2M_MODULE_PATH;
    for (size_t i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == "--module") {
            module = arguments[i + 1];
        }
    }
    return {"LD_LIBRARY_PATH=" + std::filesystem::path(module).parent_path().string()};
#else
    (void)arguments;
    return {"LD_LIBRARY_PATH="};
#endif
}

ProgramRun mp2mconfig(const std::vector<std::string>& arguments,
                      std::vector<std::string> extraEnvironment = {},
                      const testsupport::ProgramCall& call = {}) {
    const std::vector<std::string> searchPath = librarySearchPath(arguments);
    extraEnvironment.insert(extraEnvironment.begin(), searchPath.begin(), searchPath.end());
    return runProgram(MP2M_PROGRAM, arguments, extraEnvironment, call);
}

std::string moduleIn(const std::string& folder) {
    return caseRoot + "/" + folder + "/gui_mp2m.so";
}

const char dvdAsText[] = "[MP2M Settings]\n"
                         "mplex_type                      = 4 # MPEG-2 DVD\n"
                         "sectors_delay                   = 0\n"
                         "video_delay_ms                  = 0\n"
                         "audio_delay_ms                  = 0\n"
                         "sector_size                     = 2048\n"
                         "packets_per_pack                = 1\n"
                         "extra_padding_packs             = 0\n"
                         "user_mux_rate_bps               = 10080000\n"
                         "vcd_audio_pad                   = 0\n"
                         "align_sequence_headers          = 1\n"
                         "put_private2                    = 1\n"
                         "frame_timestamps                = 2\n"
                         "VBR_multiplex                   = 1\n"
                         "mux_SVCD_scan_offsets           = 0\n"
                         "max_file_size                   = 0\n"
                         "feature_flags                   = 0\n"
                         "reset_clocks                    = 0\n"
                         "write_pec                       = 0\n"
                         "write_end_codes                 = 0\n"
                         "set_broken_link                 = 0\n";

// What the module writes for these settings into a file that did not exist.
std::string dvdAsNewFile() {
    std::string text = "# config file\r\n\r\n";
    for (const char* line = dvdAsText; *line != 0;) {
        const char* end = std::strchr(line, '\n');
        std::string content(line, end);
        const size_t comment = content.find(" # ");
        if (comment != std::string::npos) {
            content.erase(comment);
        }
        text += content + "\r\n";
        line = end + 1;
    }
    return text;
}

TEST(HostProgram, InfoPrintsTheModuleInformation) {
    const ProgramRun run = mp2mconfig({"info"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "name: Orvelle MPEG-1/2 Multiplexer Configuration Module\n"
                       "version: 8.5.0.14577\n"
                       "platform: OVPLATFORM_X64\n");
}

TEST(HostProgram, HelpDescribesTheCommands) {
    for (const char* option : {"--help", "-h", "help"}) {
        const ProgramRun run = mp2mconfig({option});
        EXPECT_EQ(run.exitCode, 0) << option;
        EXPECT_EQ(run.out.rfind("Usage: mp2mconfig", 0), 0u) << option;
        for (const char* command : {"info", "show", "convert", "edit", "Exit codes"}) {
            EXPECT_NE(run.out.find(command), std::string::npos) << command;
        }
    }
}

TEST(HostProgram, ShowPrintsTheLoadedRecordWithThePresetName) {
    const ProgramRun run = mp2mconfig({"show", MP2M_EXAMPLE_CONFIG});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, dvdAsText);
}

TEST(HostProgram, ShowOfATypeWithoutPresetNamePrintsTheBareNumber) {
    testfiles::ScratchDir dir;
    writeFile(dir.file("odd.ini"), "[MP2M Settings]\nmplex_type = 26\n");
    const ProgramRun run = mp2mconfig({"show", dir.file("odd.ini")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\nmplex_type                      = 26\n"), std::string::npos)
        << run.out;
}

TEST(HostProgram, ShowAnalysesMpegFilesThroughTheStreamInfoLibrary) {
    testfiles::ScratchDir dir;
    writeFile(dir.file("clip.M2TS.m2t"), "3 1 44 0\n"); // kind, sub-type flag, sub-type, result
    const ProgramRun run =
        mp2mconfig({"--module", moduleIn("stream"), "show", dir.file("clip.M2TS.m2t")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("mplex_type                      = 44 # AVC HD\n"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("sector_size                     = 188\n"), std::string::npos);

    const ProgramRun without =
        mp2mconfig({"--module", moduleIn("plain"), "show", dir.file("clip.M2TS.m2t")});
    EXPECT_EQ(without.exitCode, 3);
    EXPECT_NE(without.err.find("cannot load settings"), std::string::npos) << without.err;
}

TEST(HostProgram, ShowAnalysesTheFilesOfDiscAndCameraFolders) {
    // BDMV/STREAM of Blu-ray and AVCHD, VIDEO_TS of DVD-Video, in the case they come in.
    testfiles::ScratchDir dir;
    for (const char* name : {"00000.m2ts", "00001.MTS", "VTS_01_1.VOB", "clip.Vob"}) {
        writeFile(dir.file(name), "2 1 4 0\n");
        const ProgramRun run = mp2mconfig({"--module", moduleIn("stream"), "show", dir.file(name)});
        EXPECT_EQ(run.exitCode, 0) << name << ": " << run.err;
        EXPECT_NE(run.out.find("mplex_type                      = 4 # MPEG-2 DVD\n"),
                  std::string::npos)
            << name << ": " << run.out;
    }
}

TEST(HostProgram, ConvertWritesTheModulesFile) {
    testfiles::ScratchDir dir;
    const std::string out = dir.file("copy.cfg");
    const ProgramRun run = mp2mconfig({"convert", MP2M_EXAMPLE_CONFIG, out});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(readFile(out), dvdAsNewFile());
}

TEST(HostProgram, FileFailuresExitWithThree) {
    testfiles::ScratchDir dir;
    const std::vector<std::vector<std::string>> cases = {
        {"show", dir.file("missing.cfg")},
        {"show", dir.file("settings.txt")},
        {"convert", MP2M_EXAMPLE_CONFIG, dir.file("out.txt")},
        {"convert", MP2M_EXAMPLE_CONFIG, dir.file("no/such/folder/out.cfg")},
        {"convert", dir.file("missing.cfg"), dir.file("out.cfg")},
        {"--module", moduleIn("dialog"), "edit", dir.file("settings.txt")},
        {"--module", moduleIn("dialog"), "edit", dir.file("new.mpg")},
    };
    writeFile(dir.file("settings.txt"), "[MP2M Settings]\nmplex_type = 1\n");
    for (const auto& arguments : cases) {
        const ProgramRun run = mp2mconfig(arguments);
        EXPECT_EQ(run.exitCode, 3) << arguments[0] << " " << arguments.back();
        EXPECT_EQ(run.err.rfind("mp2mconfig: ", 0), 0u) << run.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.txt")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("out.cfg")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("new.mpg")));
    EXPECT_EQ(readFile(dir.file("settings.txt")), "[MP2M Settings]\nmplex_type = 1\n");
}

// A file that names only its type is that type's preset for every command, and says
// which keys came from the preset.
TEST(HostProgram, AFileOfOnlyATypeStartsFromItsPreset) {
    testfiles::ScratchDir dir;
    const std::string path = dir.file("dvd-only.cfg");
    writeFile(path, "[MP2M Settings]\nmplex_type = 4\n");
    const ProgramRun shown = mp2mconfig({"show", path});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_NE(shown.out.find("mplex_type                      = 4 # MPEG-2 DVD\n"),
              std::string::npos)
        << shown.out;
    EXPECT_NE(shown.out.find("sector_size                     = 2048 # from the preset\n"),
              std::string::npos)
        << shown.out;
    EXPECT_NE(shown.out.find("user_mux_rate_bps               = 10080000 # from the preset\n"),
              std::string::npos)
        << shown.out;
    const ProgramRun json = mp2mconfig({"--json", "show", path});
    EXPECT_NE(json.out.find("\"from_preset\":[\"sectors_delay\","), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"source\":\"the muxer library's defaults\""), std::string::npos)
        << json.out;

    const ProgramRun checked = mp2mconfig({"check", path});
    EXPECT_EQ(checked.exitCode, 0) << checked.out << checked.err;
    EXPECT_NE(checked.out.find("take the values of the preset (type 4, MPEG-2 DVD"),
              std::string::npos)
        << checked.out;
    const ProgramRun args = mp2mconfig({"args", path});
    EXPECT_EQ(args.exitCode, 0) << args.err;
    EXPECT_EQ(args.out, "mplex -v 1 -M -f 8 -V -o OUT INPUT\n");
}

// A save that lands while show reads the file gives one version or the other, never the
// type and values of one with the keys of the other.
TEST(HostProgram, ShowOfAFileSavedMeanwhileGivesOneWholeVersion) {
    testfiles::ScratchDir dir;
    const std::string path = dir.file("film.cfg");
    const std::vector<std::string> versions = {
        "[MP2M Settings]\nmplex_type = 4\n",
        "[MP2M Settings]\nmplex_type = 1\nsector_size = 2324\nuser_mux_rate_bps = 3528000\n"};
    std::vector<std::string> shown;
    for (const std::string& version : versions) {
        writeFile(path, version);
        const ProgramRun run = mp2mconfig({"show", path});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        shown.push_back(run.out);
    }
    ASSERT_NE(shown[0], shown[1]);
    // Saved as saves are: written beside, then renamed over the file; a save every few
    // milliseconds, within a show's reads several times in 150 (the sanitizers slow show
    // down about tenfold).
#ifdef MP2M_SANITIZED_BUILD
    const std::chrono::milliseconds saveEvery(40);
#else
    const std::chrono::milliseconds saveEvery(4);
#endif
    std::atomic<bool> done{false};
    std::thread saver([&] {
        for (size_t turn = 0; !done; ++turn) {
            const std::string beside = dir.file("film.cfg.new");
            writeFile(beside, versions[turn % 2]);
            std::rename(beside.c_str(), path.c_str());
            std::this_thread::sleep_for(saveEvery);
        }
    });
    int mixed = 0;
    for (int i = 0; i < 150; ++i) {
        const ProgramRun run = mp2mconfig({"show", path});
        if (run.exitCode != 0 || (run.out != shown[0] && run.out != shown[1])) {
            ++mixed;
        }
    }
    done = true;
    saver.join();
    EXPECT_EQ(mixed, 0);
}

// --type N gives a type's preset without a file.
TEST(HostProgram, TypeGivesThePresetWithoutAFile) {
    const ProgramRun shown = mp2mconfig({"show", "--type", "18"});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_NE(shown.out.find("sector_size                     = 188 # from the preset\n"),
              std::string::npos)
        << shown.out;
    EXPECT_EQ(shown.out.find("user_mux_rate_bps               = 0 "), std::string::npos)
        << shown.out;
    testfiles::ScratchDir dir;
    const ProgramRun converted = mp2mconfig({"convert", "--type", "4", dir.file("dvd.cfg")});
    ASSERT_EQ(converted.exitCode, 0) << converted.err;
    EXPECT_EQ(readFile(dir.file("dvd.cfg")), dvdAsNewFile());
    const ProgramRun args = mp2mconfig({"args", "--type=4", "-o", "out.vob", "v.m2v"});
    EXPECT_EQ(args.exitCode, 0) << args.err;
    EXPECT_EQ(args.out, "mplex -v 1 -M -f 8 -V -o out.vob v.m2v\n");
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"show", "--type", "99"}, {"show", "--type", "4", "a.cfg"}}) {
        const ProgramRun refused = mp2mconfig(arguments);
        EXPECT_EQ(refused.exitCode, 1) << arguments.back();
        EXPECT_NE(refused.err.find("--type"), std::string::npos) << refused.err;
    }
}

// What the README and the manual page say a save does to the rest of the file.
TEST(HostProgram, ASaveKeepsTheRestOfTheFileInTheModulesLayout) {
    testfiles::ScratchDir dir;
    const std::string path = dir.file("shared.cfg");
    writeFile(path, "; made by encoder X\n[Encoder]\nbitrate=9000\nname   =   film  # note\n\n\n"
                    "[MP2M Settings]\nsector_size=2324\nfoo bar = baz\n[Other]\nx=1\n");
    const ProgramRun run = mp2mconfig({"convert", MP2M_EXAMPLE_CONFIG, path});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string expected = "; made by encoder X\r\n\r\n[Encoder]\r\n"
                           "bitrate                         = 9000\r\n"
                           "name                            = film # note\r\n\r\n"
                           "[MP2M Settings]\r\n"
                           "sector_size                     = 2048\r\n"
                           "foo bar = baz\r\n";
    const std::string dvd = dvdAsNewFile();
    // The other 19 keys follow in table order, added at the end of the section.
    for (size_t at = dvd.find("mplex_type"); at < dvd.size();) {
        const size_t end = dvd.find("\r\n", at) + 2;
        const std::string line = dvd.substr(at, end - at);
        if (line.rfind("sector_size", 0) != 0) {
            expected += line;
        }
        at = end;
    }
    expected += "\r\n[Other]\r\nx                               = 1\r\n";
    EXPECT_EQ(readFile(path), expected);
}

// The module answers 0 or 1; the person at the terminal is told why.
TEST(HostProgram, FailedLoadsAndSavesNameTheirCause) {
    testfiles::ScratchDir dir;
    writeFile(dir.file("settings.txt"), "[MP2M Settings]\nmplex_type = 1\n");
    writeFile(dir.file("empty.cfg"), "");
    writeFile(dir.file("empty.mpg"), "");
    writeFile(dir.file("comment.cfg"), "# DVD settings for the archive\n");
    writeFile(dir.file("video.m2v"), "not really video");
    std::filesystem::create_directory(dir.file("folder.cfg"));
    std::filesystem::create_symlink("loop.cfg", dir.file("loop.cfg"));
    const std::string tooLong = dir.file(std::string(252, 'n') + ".cfg");
    // Names ended by zero bytes, as find -print0 writes them, not one a line.
    const std::string zero(1, '\0');
    writeFile(dir.file("zero.lst"), MP2M_EXAMPLE_CONFIG + zero + dir.file("empty.cfg") + zero);
    // Sparse: past the size limit without taking the disk space.
    writeFile(dir.file("huge.cfg"), "x");
    ASSERT_EQ(truncate(dir.file("huge.cfg").c_str(), (64ll << 20) + 1), 0);
    const struct Case {
        const char* name;
        std::vector<std::string> arguments;
        const char* cause;
    } cases[] = {
        {"missing file", {"show", dir.file("missing.cfg")}, ": no such file"},
        {"folder", {"show", dir.file("folder.cfg")}, ": not a regular file"},
        {"foreign extension", {"show", dir.file("settings.txt")}, ": extension not handled"},
        {"too large", {"show", dir.file("huge.cfg")}, ": larger than the 64 MiB limit"},
        {"empty file", {"show", dir.file("empty.cfg")}, ": empty file"},
        {"empty MPEG file", {"show", dir.file("empty.mpg")}, ": empty file"},
        {"empty MPEG file as the settings of args",
         {"args", dir.file("empty.mpg"), dir.file("video.m2v")},
         ": empty file"},
        {"save to a missing folder",
         {"convert", MP2M_EXAMPLE_CONFIG, dir.file("no/such/folder/out.cfg")},
         ": no such folder"},
        {"save to a foreign extension",
         {"convert", MP2M_EXAMPLE_CONFIG, dir.file("out.txt")},
         ": extension not handled"},
        {"save over a folder",
         {"convert", MP2M_EXAMPLE_CONFIG, dir.file("folder.cfg")},
         ": not a regular file"},
        {"a folder whatever its name",
         {"show", dir.path().string()},
         ": not a regular file: a folder"},
        {"check of a missing file", {"check", dir.file("missing.cfg")}, ": no such file"},
        {"a comment and nothing else",
         {"show", dir.file("comment.cfg")},
         "holds a single line (a comment)"},
        {"settings forgotten before the inputs",
         {"args", dir.file("video.m2v"), dir.file("audio.mp2")},
         "an elementary stream (.m2v), which holds no settings"},
        {"an audio stream named where the settings go",
         {"mux", std::string(MP2M_FIXTURES) + "/ffmpeg_audio.mp2", "-o", dir.file("out.mpg"),
          dir.file("video.m2v")},
         "holds an elementary stream, which gives no multiplex"},
        {"probe of a missing file", {"probe", dir.file("missing.mpg")}, ": no such file"},
        {"a name longer than the system allows",
         {"show", tooLong},
         ": the name is longer than the system allows"},
        {"a save to a name longer than the system allows",
         {"convert", MP2M_EXAMPLE_CONFIG, tooLong},
         ": the name is longer than the system allows"},
        {"a link to itself", {"show", dir.file("loop.cfg")}, ": a loop of symbolic links"},
        {"a save to a link to itself",
         {"convert", MP2M_EXAMPLE_CONFIG, dir.file("loop.cfg")},
         ": a loop of symbolic links"},
        {"a list of names ended by zero bytes",
         {"show", "--files-from", dir.file("zero.lst")},
         "zero.lst: line 1 holds a zero byte"},
        {"a probe's list of names ended by zero bytes",
         {"probe", "--files-from", dir.file("zero.lst")},
         "zero.lst: line 1 holds a zero byte"},
        {"a folder as the list",
         {"show", "--files-from", dir.file("folder.cfg")},
         "folder.cfg: read error: Is a directory"},
        {"edit into a missing folder",
         {"--module", moduleIn("dialog"), "edit", dir.file("no/such/folder/x.cfg")},
         "edit cannot save to"},
    };
    for (const Case& c : cases) {
        const ProgramRun run = mp2mconfig(c.arguments);
        EXPECT_EQ(run.exitCode, 3) << c.name;
        EXPECT_NE(run.err.find(c.cause), std::string::npos) << c.name << ": " << run.err;
    }
}

TEST(HostProgram, BadArgumentsExitWithOneAndAMessage) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"show"},
        {"check", "a.cfg", "b.cfg"},
        {"show", "--files-from"},
        {"args", "--muxer=vlc", "a.cfg"},
        {"--json", "convert", "a.cfg", "b.cfg"},
        {"mux", "a.cfg", "in.m2v"},
        {"convert", "a.cfg"},
        {"info", "--bogus"},
        {"edit", "a.cfg", "--flags", "xyz"},
        {"edit", "a.cfg", "--flags", "100000000"},
        {"edit", "a.cfg", "--flags", "10000051"},
        {"edit", "a.cfg", "--type", "4x"},
        {"edit", "a.cfg", "--type"},
        {"show", "a.cfg", "--type", "3"},
        {"--module"},
    };
    for (const auto& arguments : cases) {
        std::string shown;
        for (const std::string& argument : arguments) {
            shown += argument + " ";
        }
        const ProgramRun run = mp2mconfig(arguments);
        EXPECT_EQ(run.exitCode, 1) << shown;
        EXPECT_EQ(run.err.rfind("mp2mconfig: ", 0), 0u) << shown << ": " << run.err;
        EXPECT_TRUE(run.out.empty()) << shown;
    }
}

// The help is the command table's: every command with its synopsis, and its own help.
TEST(HostProgram, EveryCommandHasItsOwnHelp) {
    for (const char* command :
         {"info", "show", "check", "probe", "convert", "edit", "args", "mux"}) {
        for (const std::vector<std::string>& arguments :
             std::vector<std::vector<std::string>>{{command, "--help"}, {"help", command}}) {
            const ProgramRun run = mp2mconfig(arguments);
            EXPECT_EQ(run.exitCode, 0) << command << ": " << run.err;
            EXPECT_EQ(run.out.rfind(std::string("Usage: mp2mconfig ") + command, 0), 0u)
                << command << ": " << run.out;
        }
    }
}

// Global options stand before or after the command, values in either spelling.
TEST(HostProgram, OptionsFollowTheUsualConventions) {
    testfiles::ScratchDir dir;
    const std::string settings = dir.file("dvd.cfg");
    std::filesystem::copy_file(MP2M_EXAMPLE_CONFIG, settings);
    const std::string plain =
        mp2mconfig({"args", settings, "--muxer", "ffmpeg", "-o", "x.vob"}).out;
    ASSERT_FALSE(plain.empty());
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"args", settings, "--muxer=ffmpeg", "-ox.vob"},
             {"args", "--output=x.vob", settings, "--muxer", "ffmpeg"},
             {"--module=" + std::string(MP2M_MODULE_PATH), "args", settings, "--muxer=ffmpeg",
              "--output", "x.vob"},
         }) {
        const ProgramRun run = mp2mconfig(arguments);
        EXPECT_EQ(run.exitCode, 0) << arguments[1] << ": " << run.err;
        EXPECT_EQ(run.out, plain) << arguments[1];
    }
    for (const std::vector<std::string>& arguments : std::vector<std::vector<std::string>>{
             {"--json", "args", settings}, {"args", settings, "--json"}}) {
        const ProgramRun run = mp2mconfig(arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out.rfind("{\"settings\":", 0), 0u) << run.out;
        EXPECT_NE(run.out.find("\"arguments\":[\"mplex\""), std::string::npos) << run.out;
    }
}

// show and probe take many files, each with its result; the exit code is the worst one.
TEST(HostProgram, ShowTakesManyFilesAndAListOfThem) {
    testfiles::ScratchDir dir;
    const std::string second = dir.file("second.ini");
    writeFile(second, "[MP2M Settings]\nmplex_type = 26\n");
    const ProgramRun both = mp2mconfig({"show", MP2M_EXAMPLE_CONFIG, second});
    EXPECT_EQ(both.exitCode, 0) << both.err;
    EXPECT_EQ(both.out.rfind(std::string("# ") + MP2M_EXAMPLE_CONFIG + "\n" + dvdAsText, 0), 0u)
        << both.out;
    EXPECT_NE(both.out.find("\n# " + second + "\n[MP2M Settings]\n"), std::string::npos)
        << both.out;
    // A line break in a name stays in its comment: the text reads back as the same records.
    const std::string broken = dir.file("two\nlines\r.ini");
    writeFile(broken, "[MP2M Settings]\nmplex_type = 26\n");
    const ProgramRun named = mp2mconfig({"show", second, broken});
    EXPECT_EQ(named.exitCode, 0) << named.err;
    EXPECT_NE(named.out.find("\n# " + dir.file("two?lines?.ini") + "\n[MP2M Settings]\n"),
              std::string::npos)
        << named.out;

    const std::string list = dir.file("list.txt");
    writeFile(list, std::string(MP2M_EXAMPLE_CONFIG) + "\r\n\n" + dir.file("missing.cfg") + "\n" +
                        second + "\n");
    const ProgramRun listed = mp2mconfig({"--json", "show", "--files-from", list});
    EXPECT_EQ(listed.exitCode, 3) << listed.err;
    std::vector<std::string> lines;
    for (size_t at = 0; at < listed.out.size();) {
        const size_t end = listed.out.find('\n', at);
        lines.push_back(listed.out.substr(at, end - at));
        at = end + 1;
    }
    ASSERT_EQ(lines.size(), 3u) << listed.out;
    EXPECT_EQ(lines[0].rfind(std::string("{\"file\":\"") + MP2M_EXAMPLE_CONFIG + "\"", 0), 0u);
    EXPECT_NE(lines[1].find("\"error\":\"no such file"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("\"exit_code\":3"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("\"mplex_type\":26"), std::string::npos) << lines[2];
    EXPECT_NE(listed.err.find("missing.cfg: no such file"), std::string::npos) << listed.err;
}

// The lines of the dynamic loader's trace (LD_DEBUG=files) that report event for a library
// whose path holds library.
size_t loaderTraceLines(const std::string& trace, const char* event, const char* library) {
    size_t count = 0;
    for (size_t at = trace.find(event); at != std::string::npos; at = trace.find(event, at + 1)) {
        const std::string line = trace.substr(at, trace.find('\n', at) - at);
        count += line.find(library) != std::string::npos ? 1 : 0;
    }
    return count;
}

// A call over many MPEG files loads the stream-info library once, not once for each file
// as the module alone would: the dynamic loader's own trace counts the library's
// initialisations.
TEST(HostProgram, ManyFilesInOneCallLoadTheStreamInfoLibraryOnce) {
    testfiles::ScratchDir dir;
    std::string list;
    for (int n = 0; n < 12; ++n) {
        const std::string copy = dir.file(std::to_string(n) + ".mpg");
        std::filesystem::copy_file(std::string(MP2M_FIXTURES) + "/mplex_vcd.mpg", copy);
        list += copy + "\n";
    }
    writeFile(dir.file("list.txt"), list);
    for (const char* command : {"show", "probe", "conform"}) {
        SCOPED_TRACE(command);
        const ProgramRun run =
            mp2mconfig({command, "--files-from", dir.file("list.txt")}, {"LD_DEBUG=files"});
        EXPECT_TRUE(run.finished);
        EXPECT_EQ(loaderTraceLines(run.err, "calling init:", "ov_mfimport"), 1u);
    }
}

// However a command ends, the module is finalised once: its destructors and its run
// time's release run before the process goes.
TEST(HostProgram, TheModuleIsFinalisedOnceWhenTheProgramEnds) {
    const std::string mpeg = std::string(MP2M_FIXTURES) + "/mplex_vcd.mpg";
    const std::vector<std::vector<std::string>> calls = {
        {"info"},
        {"show", mpeg},
        {"show", MP2M_EXAMPLE_CONFIG, mpeg},
        {"show", "--type", "4"},
    };
    for (const std::vector<std::string>& call : calls) {
        SCOPED_TRACE(call.back());
        const ProgramRun run = mp2mconfig(call, {"LD_DEBUG=files"});
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_FALSE(run.out.empty());
        EXPECT_EQ(loaderTraceLines(run.err, "calling fini:", "gui_mp2m"), 1u);
    }
}

TEST(HostProgram, AMissingOrForeignModuleExitsWithTwo) {
    testfiles::ScratchDir dir;
    writeFile(dir.file("fake.so"), "not a library");
    const std::string foreign = caseRoot + "/stream/ov_mfimport.so";
    const std::vector<ProgramRun> runs = {
        mp2mconfig({"--module", dir.file("nothing.so"), "info"}),
        mp2mconfig({"info"}, {"MP2M_MODULE=" + dir.file("nothing.so")}),
        mp2mconfig({"--module", dir.file("fake.so"), "info"}),
        mp2mconfig({"--module", foreign, "info"}),
    };
    for (const ProgramRun& run : runs) {
        EXPECT_EQ(run.exitCode, 2) << run.err;
        EXPECT_EQ(run.err.rfind("mp2mconfig: ", 0), 0u) << run.err;
    }
    EXPECT_NE(runs[0].err.find(dir.file("nothing.so")), std::string::npos) << runs[0].err;
    EXPECT_NE(runs[3].err.find("MP2MConfigGetAPIExt"), std::string::npos) << runs[3].err;
}

TEST(HostProgram, FindsTheModuleInTheInstalledLayout) {
    testfiles::ScratchDir prefix;
    const std::filesystem::path bin = prefix.path() / "bin";
    const std::filesystem::path moduleDir = bin / MP2M_INSTALLED_MODULE_DIR;
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(moduleDir);
    std::filesystem::copy_file(MP2M_PROGRAM, bin / "mp2mconfig");
    std::filesystem::copy_file(MP2M_MODULE_PATH, moduleDir / "gui_mp2m.so");
    const ProgramRun run = runProgram((bin / "mp2mconfig").string(), {"info"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.rfind("name: Orvelle", 0), 0u);
}

// The folder searched is the program file's own, whatever name the program was started
// by: a link elsewhere to it, or a path through "." and "..".
TEST(HostProgram, FindsTheModuleBesideTheProgramFileHoweverItIsStarted) {
    testfiles::ScratchDir prefix;
    const std::filesystem::path bin = prefix.path() / "bin";
    // Deep enough that the installed layout's folder seen from the link is another one.
    const std::filesystem::path elsewhere = prefix.path() / "elsewhere" / "deeper";
    std::filesystem::create_directories(bin / MP2M_INSTALLED_MODULE_DIR);
    std::filesystem::create_directories(elsewhere);
    std::filesystem::copy_file(MP2M_PROGRAM, bin / "mp2mconfig");
    std::filesystem::copy_file(MP2M_MODULE_PATH, bin / MP2M_INSTALLED_MODULE_DIR / "gui_mp2m.so");
    std::filesystem::create_symlink(bin / "mp2mconfig", elsewhere / "mp2mconfig");
    const std::string startedBy[] = {
        (bin / "mp2mconfig").string(),
        (elsewhere / "mp2mconfig").string(),
        (prefix.path() / "elsewhere/../bin/./mp2mconfig").string(),
        (elsewhere / "../deeper/./mp2mconfig").string(),
    };
    for (const std::string& program : startedBy) {
        SCOPED_TRACE(program);
        const ProgramRun run = runProgram(program, {"info"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out.rfind("name: Orvelle", 0), 0u);
    }
}

TEST(HostProgram, EditWithoutAUsableDialogExitsWithFourAndKeepsTheFile) {
    testfiles::ScratchDir dir;
    const std::string path = dir.file("settings.cfg");
    std::filesystem::copy_file(MP2M_EXAMPLE_CONFIG, path);
    const std::string before = readFile(path);
    // The module in the build folder has the real dialog beside it, but no display here.
    for (const std::string& module : {std::string(MP2M_MODULE_PATH), moduleIn("plain")}) {
        const ProgramRun run = mp2mconfig({"--module", module, "edit", path});
        EXPECT_EQ(run.exitCode, 4) << module << ": " << run.err;
        EXPECT_NE(run.err.find("dialog could not be shown"), std::string::npos) << run.err;
        EXPECT_EQ(readFile(path), before);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("new.cfg")));
}

TEST(HostProgram, EditSavesAnAcceptedDialogAndStartsNewFilesFromTheGivenType) {
    testfiles::ScratchDir dir;
    const std::string path = dir.file("new.cfg");
    const ProgramRun run = mp2mconfig(
        {"--module", moduleIn("dialog"), "edit", path, "--type", "13", "--flags", "0x41"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string text = readFile(path);
    // The double writes the flags it was handed into max_file_size.
    EXPECT_NE(text.find("mplex_type                      = 13\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("max_file_size                   = 65\r\n"), std::string::npos) << text;
    // The dialog opened on the preset of type 13, not on zeros.
    EXPECT_NE(text.find("sector_size                     = 2048\r\n"), std::string::npos) << text;

    const ProgramRun defaults = mp2mconfig({"--module", moduleIn("dialog"), "edit", path});
    ASSERT_EQ(defaults.exitCode, 0) << defaults.err;
    EXPECT_NE(readFile(path).find("max_file_size                   = 81\r\n"), std::string::npos);
    EXPECT_NE(readFile(path).find("mplex_type                      = 13\r\n"), std::string::npos);
}

TEST(HostProgram, EditOfACancelledDialogExitsWithFiveAndKeepsTheFile) {
    testfiles::ScratchDir dir;
    const std::string path = dir.file("settings.cfg");
    std::filesystem::copy_file(MP2M_EXAMPLE_CONFIG, path);
    const std::string before = readFile(path);
    const ProgramRun run =
        mp2mconfig({"--module", moduleIn("dialog"), "edit", path, "--flags", "80000051"});
    EXPECT_EQ(run.exitCode, 5) << run.err;
    EXPECT_NE(run.err.find("cancelled"), std::string::npos) << run.err;
    EXPECT_EQ(readFile(path), before);
}

// Files of other users and folders that refuse a new file, met as their users meet them.
class HostProgramAsAnotherUser : public ::testing::Test {
protected:
    static constexpr int owner = 61001;
    static constexpr int saver = 61002;
    static constexpr int sharedGroup = 61010;

    void SetUp() override {
        if (geteuid() != 0 || access("/usr/bin/setpriv", X_OK) != 0) {
            GTEST_SKIP() << "needs the super-user and setpriv to act as another user";
        }
        chmod(dir.file("").c_str(), 0755);
    }

    // mp2mconfig edit as SAVER, a member of SHARED_GROUP, with the accepting dialog double.
    ProgramRun editAsSaver(const std::string& path) {
        std::vector<std::string> arguments = {"--reuid=" + std::to_string(saver),
                                              "--regid=" + std::to_string(saver),
                                              "--groups=" + std::to_string(sharedGroup),
                                              MP2M_PROGRAM,
                                              "--module",
                                              moduleIn("dialog"),
                                              "edit",
                                              path};
        return runProgram("/usr/bin/setpriv", arguments,
                          librarySearchPath({"--module", moduleIn("dialog")}));
    }

    std::string folder(const std::string& name, mode_t mode) {
        const std::string path = dir.file(name);
        std::filesystem::create_directory(path);
        chmod(path.c_str(), mode);
        return path;
    }

    std::string fileIn(const std::string& folderPath, int owner, int group, mode_t mode) {
        const std::string path = folderPath + "/settings.cfg";
        chmod(folderPath.c_str(), 0755);
        std::filesystem::copy_file(MP2M_EXAMPLE_CONFIG, path);
        EXPECT_EQ(chown(path.c_str(), owner, group), 0);
        EXPECT_EQ(chmod(path.c_str(), mode), 0);
        return path;
    }

    testfiles::ScratchDir dir;
};

TEST_F(HostProgramAsAnotherUser,
       EditSavesWhereTheFileMayBeWrittenAndRefusesBeforeTheDialogElsewhere) {
    const struct Case {
        const char* name;
        mode_t folderMode;
        mode_t fileMode;
        int exitCode;
        const char* message; // in what the program printed, or null
    } cases[] = {
        {"another user's file in a sticky folder", 01777, 0666, 0, nullptr},
        {"a writable file in a read-only folder", 0555, 0666, 0, nullptr},
        {"a read-only file in a read-only folder", 0555, 0644, 3, "edit cannot save to"},
    };
    for (const Case& c : cases) {
        const std::string where =
            folder(std::to_string(c.folderMode) + "-" + std::to_string(c.fileMode), 0755);
        const std::string path = fileIn(where, owner, owner, c.fileMode);
        chmod(where.c_str(), c.folderMode);
        const std::string before = readFile(path);
        const ProgramRun run = editAsSaver(path);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << ": " << run.err;
        if (c.message) {
            EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << ": " << run.err;
            EXPECT_NE(run.err.find("permission denied"), std::string::npos) << c.name;
            EXPECT_EQ(readFile(path), before) << c.name;
        } else {
            // The double's answer reached the file: the flags it was given, 0x51 by default.
            EXPECT_NE(readFile(path).find("max_file_size                   = 81\r\n"),
                      std::string::npos)
                << c.name;
        }
        struct stat status {};
        ASSERT_EQ(stat(path.c_str(), &status), 0);
        EXPECT_EQ(static_cast<int>(status.st_uid), owner) << c.name;
        EXPECT_EQ(std::filesystem::directory_entry(where).exists(), true);
        chmod(where.c_str(), 0755);
    }
}

TEST_F(HostProgramAsAnotherUser, AGroupSharedFileStaysWithItsGroup) {
    const std::string where = folder("shared", 0777);
    const std::string path = fileIn(where, owner, sharedGroup, 0664);
    chmod(where.c_str(), 0777);
    const ProgramRun run = editAsSaver(path);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(static_cast<int>(status.st_gid), sharedGroup);
    EXPECT_EQ(status.st_mode & 07777, 0664u);
}

// Standard output that takes nothing: every command that prints ends with 3 and one line
// that names standard output and the system's reason, never with success.
struct PrintingCommand {
    const char* name;
    std::vector<std::string> arguments; // {cfg}, {mpg} and {list} stand for the fixture's files
};

struct BrokenOutput {
    const char* name;
    testsupport::OutputSink sink;
    testsupport::PipeSignal pipeSignal;
    int reason; // the errno the program meets
};

std::ostream& operator<<(std::ostream& out, const PrintingCommand& row) {
    return out << row.name;
}

std::ostream& operator<<(std::ostream& out, const BrokenOutput& row) {
    return out << row.name;
}

const PrintingCommand printingCommands[] = {
    {"info", {"info"}},
    {"info_json", {"--json", "info"}},
    {"help", {"help"}},
    {"help_option", {"--help"}},
    {"command_help", {"help", "probe"}},
    {"help_json", {"--json", "help"}},
    {"show_settings", {"show", "{cfg}"}},
    {"show_stream", {"show", "{mpg}"}},
    {"show_preset", {"show", "--type", "4"}},
    {"show_json", {"--json", "show", "{cfg}"}},
    {"show_two", {"show", "{cfg}", "{cfg}"}},
    {"probe", {"probe", "{mpg}"}},
    {"probe_json", {"--json", "probe", "{mpg}"}},
    {"probe_list", {"probe", "--files-from", "{list}"}},
    {"check", {"check", "{cfg}"}},
    {"check_json", {"--json", "check", "{cfg}"}},
    {"args", {"args", "{cfg}", "in.m2v"}},
    {"args_json", {"--json", "args", "{cfg}", "in.m2v"}},
    {"conform", {"conform", "{mpg}"}},
    {"conform_json", {"--json", "conform", "{mpg}"}},
};

const BrokenOutput brokenOutputs[] = {
    {"full", testsupport::OutputSink::Full, testsupport::PipeSignal::Default, ENOSPC},
    {"closed", testsupport::OutputSink::Closed, testsupport::PipeSignal::Default, EBADF},
    // Under a parent that ignores SIGPIPE the write itself fails.
    {"reader_gone", testsupport::OutputSink::ReaderGone, testsupport::PipeSignal::Ignored, EPIPE},
};

std::string lostOutputLine(int reason) {
    return std::string("mp2mconfig: cannot write to standard output: ") + std::strerror(reason) +
           "\n";
}

size_t occurrences(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

class PrintingFiles {
public:
    // list names the DVD fixture stream count times, then a file that does not exist.
    explicit PrintingFiles(int count = 1) {
        writeFile(cfg(), readFile(MP2M_EXAMPLE_CONFIG));
        std::string list;
        for (int i = 0; i < count; ++i) {
            list += mpg() + "\n";
        }
        writeFile(dir.file("list"), list + dir.file("missing.mpg") + "\n");
    }
    std::string cfg() const { return dir.file("dvd.cfg"); }
    static std::string mpg() { return std::string(MP2M_FIXTURES) + "/mplex_dvd.mpg"; }
    std::vector<std::string> arguments(const std::vector<std::string>& pattern) const {
        std::vector<std::string> words;
        for (const std::string& word : pattern) {
            words.push_back(word == "{cfg}"    ? cfg()
                            : word == "{mpg}"  ? mpg()
                            : word == "{list}" ? dir.file("list")
                                               : word);
        }
        return words;
    }

private:
    testfiles::ScratchDir dir;
};

testsupport::ProgramCall outputTo(testsupport::OutputSink sink, testsupport::PipeSignal signal) {
    testsupport::ProgramCall call;
    call.output = sink;
    call.pipeSignal = signal;
    call.timeoutSeconds = 30;
    return call;
}

class LostOutput : public ::testing::TestWithParam<std::tuple<PrintingCommand, BrokenOutput>> {};

TEST_P(LostOutput, EndsWithThreeAndTheReason) {
    const PrintingCommand& command = std::get<0>(GetParam());
    const BrokenOutput& output = std::get<1>(GetParam());
    const PrintingFiles files(2);
    // The same call prints and succeeds where standard output takes it (probe_list fails
    // on its missing file either way).
    const ProgramRun good = mp2mconfig(files.arguments(command.arguments));
    EXPECT_FALSE(good.out.empty());
    const ProgramRun run = mp2mconfig(files.arguments(command.arguments), {},
                                      outputTo(output.sink, output.pipeSignal));
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 3) << run.err;
    const std::string line = lostOutputLine(output.reason);
    EXPECT_EQ(occurrences(run.err, "standard output"), 1u) << run.err;
    ASSERT_GE(run.err.size(), line.size()) << run.err;
    EXPECT_EQ(run.err.substr(run.err.size() - line.size()), line) << run.err;
}

INSTANTIATE_TEST_SUITE_P(EachPrintingCommand, LostOutput,
                         ::testing::Combine(::testing::ValuesIn(printingCommands),
                                            ::testing::ValuesIn(brokenOutputs)),
                         [](const ::testing::TestParamInfo<LostOutput::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

// A call over many files stops at the first write that fails: the missing file at the end
// of the list is never reached, so it is never reported. Each call prints far more than a
// pipe holds.
const PrintingCommand manyFileCommands[] = {
    {"show", {"show", "--files-from", "{list}"}},
    {"show_json", {"--json", "show", "--files-from", "{list}"}},
    {"probe", {"probe", "--files-from", "{list}"}},
    {"probe_json", {"--json", "probe", "--files-from", "{list}"}},
    {"conform", {"conform", "--files-from", "{list}"}},
};

const BrokenOutput manyFileOutputs[] = {
    {"full", testsupport::OutputSink::Full, testsupport::PipeSignal::Default, ENOSPC},
    {"closed", testsupport::OutputSink::Closed, testsupport::PipeSignal::Default, EBADF},
    {"reader_gone", testsupport::OutputSink::ReaderGone, testsupport::PipeSignal::Ignored, EPIPE},
    // head -1 under a parent that ignores SIGPIPE: the reader goes away mid-way.
    {"first_line_read", testsupport::OutputSink::FirstLine, testsupport::PipeSignal::Ignored,
     EPIPE},
};

class LostOutputOfManyFiles
    : public ::testing::TestWithParam<std::tuple<PrintingCommand, BrokenOutput>> {};

TEST_P(LostOutputOfManyFiles, StopsAtTheFirstFailedWrite) {
    const PrintingCommand& command = std::get<0>(GetParam());
    const BrokenOutput& output = std::get<1>(GetParam());
    const PrintingFiles files(1500);
    const ProgramRun run = mp2mconfig(files.arguments(command.arguments), {},
                                      outputTo(output.sink, output.pipeSignal));
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_EQ(run.err.find("missing.mpg"), std::string::npos) << run.err;
    EXPECT_EQ(run.err, lostOutputLine(output.reason));
    if (output.sink == testsupport::OutputSink::FirstLine) {
        EXPECT_NE(run.out.find('\n'), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachLoopOverFiles, LostOutputOfManyFiles,
    ::testing::Combine(::testing::ValuesIn(manyFileCommands), ::testing::ValuesIn(manyFileOutputs)),
    [](const ::testing::TestParamInfo<LostOutputOfManyFiles::ParamType>& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

// mp2mconfig show *.mpg | head -1 in an ordinary shell: SIGPIPE ends the program at once
// and quietly, as it ends the tools of the system.
class ReaderThatLeaves : public ::testing::TestWithParam<PrintingCommand> {};

TEST_P(ReaderThatLeaves, EndsQuietlyBySigpipe) {
    const PrintingFiles files(1500);
    const ProgramRun run =
        mp2mconfig(files.arguments(GetParam().arguments), {},
                   outputTo(testsupport::OutputSink::FirstLine, testsupport::PipeSignal::Default));
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.signal, SIGPIPE) << "exit " << run.exitCode << ": " << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(EachLoopOverFiles, ReaderThatLeaves, ::testing::ValuesIn(manyFileCommands),
                         [](const ::testing::TestParamInfo<PrintingCommand>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
