// mp2mconfig run as a user runs it: exit codes, what it prints and the files it writes.
#include "test_files.h"

#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

using testfiles::readFile;
using testfiles::writeFile;

const std::string CASE_ROOT = MP2M_CASE_ROOT;

struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the program in this process's environment, adjusted as below.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::vector<std::string>& extraEnvironment = {}) {
    testfiles::ScratchDir capture;
    const std::string outPath = capture.file("out");
    const std::string errPath = capture.file("err");

    // The child gets no display and no module override, and extra replaces what it names.
    std::vector<std::string> dropped = {
        "DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=", "MP2M_MODULE="};
    for (const std::string& entry : extraEnvironment) {
        dropped.push_back(entry.substr(0, entry.find('=') + 1));
    }
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        bool keep = true;
        for (const std::string& name : dropped) {
            keep = keep && text.rfind(name, 0) != 0;
        }
        if (keep) {
            environment.push_back(text);
        }
    }
    environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());

    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT, 0600);
    pid_t child = 0;
    ProgramRun run;
    if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        waitpid(child, &status, 0);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = readFile(outPath);
    run.err = readFile(errPath);
    return run;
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
                      std::vector<std::string> extraEnvironment = {}) {
    const std::vector<std::string> searchPath = librarySearchPath(arguments);
    extraEnvironment.insert(extraEnvironment.begin(), searchPath.begin(), searchPath.end());
    return runProgram(MP2M_PROGRAM, arguments, extraEnvironment);
}

std::string moduleIn(const std::string& folder) {
    return CASE_ROOT + "/" + folder + "/gui_mp2m.so";
}

const char DVD_AS_TEXT[] = "[MP2M Settings]\n"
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
    for (const char* line = DVD_AS_TEXT; *line != 0;) {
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
    EXPECT_EQ(run.out, DVD_AS_TEXT);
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

TEST(HostProgram, BadArgumentsExitWithOneAndAMessage) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"show"},
        {"show", "a.cfg", "b.cfg"},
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

TEST(HostProgram, AMissingOrForeignModuleExitsWithTwo) {
    testfiles::ScratchDir dir;
    writeFile(dir.file("fake.so"), "not a library");
    const std::string foreign = CASE_ROOT + "/stream/ov_mfimport.so";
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

} // namespace
