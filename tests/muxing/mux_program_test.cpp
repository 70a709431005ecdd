// mp2mconfig mux and args on their edges: failing and missing muxers, names that
// look like options, progress on a terminal, refused settings and types no muxer
// here makes.
#include "mux_run.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using testfiles::readFile;
using testfiles::writeFile;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The file name is fixed, which is why the folder listings below contain settings.cfg. A second
// call in the same folder overwrites the first file.
std::string writeDefaults(const testfiles::ScratchDir& dir, int32_t type) {
    const std::string path = dir.file("settings.cfg");
    writeFile(path, defaultSettingsText(type));
    return path;
}

// One muxer with a type it makes, two inputs it can take, and the Debian package that must be
// named when the program is not found.
struct MuxerCase {
    const char* muxer;
    int32_t type;
    const char* video;
    const char* audio;
    const char* package;
};

std::ostream& operator<<(std::ostream& out, const MuxerCase& row) {
    return out << row.muxer;
}

// The muxer's name doubles as the test's suffix, so each muxer can have one row only.
const MuxerCase muxerCases[] = {
    {"mplex", MPLEX_DVD, "dvd.m2v", "dvd.mp2", "mjpegtools"},
    {"ffmpeg", MPLEX_TS, "dvd.m2v", "dvd.mp2", "ffmpeg"},
};

class EachMuxer : public ::testing::TestWithParam<MuxerCase> {};

// The muxer's own failure comes through with its message and exit code; the output
// that was there before stays as it was, and nothing is left beside it.
TEST_P(EachMuxer, FailureIsForwardedAndLeavesNoOutput) {
    const MuxerCase& row = GetParam();
    testfiles::ScratchDir dir;
    const std::string settings = writeDefaults(dir, row.type);
    const std::string junk = dir.file("junk.m2v");
    writeFile(junk, "not a stream at all\n");
    const std::string out = dir.file("out.mpg");
    writeFile(out, "the stream of yesterday");
    // The junk file is the only input, so the muxer does start and the failure is its own, not a
    // refusal of the settings.
    const ProgramRun run = runMp2mconfig({"mux", settings, "--muxer", row.muxer, "-o", out, junk});
    EXPECT_EQ(run.exitCode, 1) << run.err; // both muxers exit with 1 here
    EXPECT_TRUE(contains(run.err, std::string(row.muxer) + " failed with exit code 1")) << run.err;
    EXPECT_TRUE(contains(run.err, "junk.m2v")) << run.err; // the muxer's own words
    EXPECT_EQ(readFile(out), "the stream of yesterday");
    // The whole listing is compared, so a scratch file or folder left behind under any name fails
    // the test.
    EXPECT_EQ(folderEntries(dir.path().string()),
              (std::vector<std::string>{"junk.m2v", "out.mpg", "settings.cfg"}));
}

TEST_P(EachMuxer, MissingMuxerNamesItsPackage) {
    const MuxerCase& row = GetParam();
    testfiles::ScratchDir dir;
    const std::string settings = writeDefaults(dir, row.type);
    // An empty folder as the entire PATH hides every installed muxer, so the result does not
    // depend on the machine.
    const std::string empty = dir.file("bin");
    std::filesystem::create_directory(empty);
    const std::string out = dir.file("out.mpg");
    const ProgramRun run =
        runMp2mconfig({"mux", settings, "--muxer", row.muxer, "-o", out, streamPath(row.video)},
                      {"", {"PATH=" + empty}});
    // 127 is what a shell returns for a command it cannot find.
    EXPECT_EQ(run.exitCode, 127) << run.err;
    EXPECT_TRUE(contains(run.err, std::string("Debian package ") + row.package)) << run.err;
    EXPECT_FALSE(std::filesystem::exists(out));
    // No private folder may remain either, although the muxer never got to run.
    EXPECT_EQ(folderEntries(dir.path().string()),
              (std::vector<std::string>{"bin", "settings.cfg"}));
}

// With mplex missing and ffmpeg installed, the message names the other route.
TEST(MuxProgram, AMissingMuxerNamesTheOtherRouteWhenItIsInstalled) {
    testfiles::ScratchDir dir;
    const std::string settings = writeDefaults(dir, MPLEX_DVD);
    const std::string bin = dir.file("bin");
    std::filesystem::create_directory(bin);
    writeFile(bin + "/ffmpeg", "#!/bin/sh\nexit 1\n");
    // No --muxer is given, so the DVD record goes to mplex, which makes that type first. PATH
    // holds just an ffmpeg, so the message has another route to offer.
    const ProgramRun run = runMp2mconfig(
        {"mux", settings, "-o", dir.file("out.vob"), streamPath("dvd.m2v")}, {"", {"PATH=" + bin}});
    EXPECT_EQ(run.exitCode, 127) << run.err;
    EXPECT_TRUE(contains(run.err, "mplex is not installed")) << run.err;
    EXPECT_TRUE(
        contains(run.err, "ffmpeg is installed and makes this type too: add --muxer ffmpeg"))
        << run.err;
}

// Names that begin with "-" are files, never options of the muxer.
TEST_P(EachMuxer, NamesLikeOptionsAreFiles) {
    const MuxerCase& row = GetParam();
    testfiles::ScratchDir dir;
    // The path it returns is not needed: the run below starts in this folder and uses the bare
    // name.
    writeDefaults(dir, row.type);
    // The names are chosen to collide with real options: -v sets the verbosity of both muxers and
    // -y lets ffmpeg overwrite files.
    std::filesystem::copy_file(streamPath(row.video), dir.file("-v.m2v"));
    std::filesystem::copy_file(streamPath(row.audio), dir.file("-y.mp2"));
    // The scratch folder is the working directory, so the names reach the program with their
    // leading "-" and no folder before it. The "--" ends the options of mp2mconfig itself; passing
    // the names on safely to the muxer is then its own task.
    const ProgramRun run = runMp2mconfig(
        {"mux", "settings.cfg", "--muxer", row.muxer, "-o", "-out%d.mpg", "--", "-v.m2v", "-y.mp2"},
        {dir.path().string(), {}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The "%d" must survive in the file name. Had mplex expanded it as a pattern, a numbered file
    // would be there instead.
    EXPECT_GT(std::filesystem::file_size(dir.file("-out%d.mpg")), 0u);
    EXPECT_EQ(folderEntries(dir.path().string()),
              (std::vector<std::string>{"-out%d.mpg", "-v.m2v", "-y.mp2", "settings.cfg"}));
}

TEST_P(EachMuxer, ProgressShowsOnATerminalOnly) {
    const MuxerCase& row = GetParam();
    testfiles::ScratchDir dir;
    const std::string settings = writeDefaults(dir, row.type);
    const std::vector<std::string> arguments = {"mux",
                                                settings,
                                                "--muxer",
                                                row.muxer,
                                                "-o",
                                                dir.file("out.mpg"),
                                                streamPath(row.video),
                                                streamPath(row.audio)};
    RunOptions terminal;
    // On a terminal the test reads the progress from out; in the run on pipes below it looks for
    // it in err.
    terminal.terminal = true;
    const ProgramRun onTerminal = runMp2mconfig(arguments, terminal);
    EXPECT_EQ(onTerminal.exitCode, 0) << onTerminal.out;
    // The number is padded to three places, so "  0%" and "100%" take the same width. Both ends of
    // the range must be seen.
    EXPECT_TRUE(contains(onTerminal.out, std::string(row.muxer) + ":   0% of the input read"))
        << onTerminal.out;
    EXPECT_TRUE(contains(onTerminal.out, std::string(row.muxer) + ": 100% of the input read"))
        << onTerminal.out;
    // The same command without a terminal must succeed and stay silent about progress, so that
    // logs do not fill up with it.
    const ProgramRun onPipe = runMp2mconfig(arguments);
    EXPECT_EQ(onPipe.exitCode, 0) << onPipe.err;
    EXPECT_FALSE(contains(onPipe.err, "of the input read")) << onPipe.err;
}

INSTANTIATE_TEST_SUITE_P(Muxers, EachMuxer, ::testing::ValuesIn(muxerCases),
                         [](const auto& info) { return std::string(info.param.muxer); });

// A mux whose report cannot be printed still puts OUT in place, and ends with 3 and the
// reason; a closed standard output is no place for the muxer's scratch folder either.
struct LostReport {
    const char* name;
    // Whether the report is asked for as JSON; both forms must notice that the write failed.
    bool json;
    testsupport::OutputSink sink;
    // What SIGPIPE does in the program. It matters when the reader has gone.
    testsupport::PipeSignal pipeSignal;
    // The errno value whose text must end the message.
    int reason;
};

std::ostream& operator<<(std::ostream& out, const LostReport& row) {
    return out << row.name;
}

// Each broken output has its own error: a full device gives ENOSPC, a closed descriptor EBADF and
// a pipe without a reader EPIPE. The last row ignores SIGPIPE because its default action would
// kill the program at the write, before it could report anything.
const LostReport lostReports[] = {
    {"full", false, testsupport::OutputSink::Full, testsupport::PipeSignal::Default, ENOSPC},
    {"full_json", true, testsupport::OutputSink::Full, testsupport::PipeSignal::Default, ENOSPC},
    {"closed", false, testsupport::OutputSink::Closed, testsupport::PipeSignal::Default, EBADF},
    {"closed_json", true, testsupport::OutputSink::Closed, testsupport::PipeSignal::Default, EBADF},
    {"reader_gone", false, testsupport::OutputSink::ReaderGone, testsupport::PipeSignal::Ignored,
     EPIPE},
};

class MuxReport : public ::testing::TestWithParam<LostReport> {};

TEST_P(MuxReport, LostReportFailsWithTheReasonAndOutputInPlace) {
    const LostReport& row = GetParam();
    testfiles::ScratchDir dir;
    const std::string settings = writeDefaults(dir, MPLEX_DVD);
    const std::string out = dir.file("out.mpg");
    std::vector<std::string> arguments = {
        "mux", settings, "-o", out, streamPath("dvd.m2v"), streamPath("dvd.mp2")};
    // --json is an option of the program and not of the command, so it goes in front of "mux".
    if (row.json) {
        arguments.insert(arguments.begin(), "--json");
    }
    RunOptions options;
    options.output = row.sink;
    options.pipeSignal = row.pipeSignal;
    const ProgramRun run = runMp2mconfig(arguments, options);
    // The mux itself worked, but a lost report must not pass for success.
    EXPECT_EQ(run.exitCode, 3) << run.err;
    const std::string line =
        std::string("mp2mconfig: cannot write to standard output: ") + std::strerror(row.reason);
    EXPECT_TRUE(contains(run.err, line + "\n")) << run.err;
    // The muxer did its work, so the message must not blame it.
    EXPECT_FALSE(contains(run.err, "mplex failed")) << run.err;
    // The output has to be a real program stream, not just a file of that name.
    EXPECT_TRUE(startsWithPack(out));
    EXPECT_EQ(folderEntries(dir.path().string()),
              (std::vector<std::string>{"out.mpg", "settings.cfg"}));
}

INSTANTIATE_TEST_SUITE_P(EachBrokenOutput, MuxReport, ::testing::ValuesIn(lostReports),
                         [](const auto& info) { return std::string(info.param.name); });

// The muxer library's errors stop the mux before any muxer runs.
TEST(MuxProgram, RefusedSettingsStopWithTheirMessages) {
    testfiles::ScratchDir dir;
    MuxerSettings settings = muxerDefaults(MPLEX_DVD);
    // A DVD sector is 2048 bytes, so this value is wrong for the type while the rest of the record
    // stays at its defaults.
    settings.sector_size = 2000;
    const std::string path = dir.file("settings.cfg");
    writeFile(path, settingsText(settings));
    const std::string out = dir.file("out.vob");
    const ProgramRun run =
        runMp2mconfig({"mux", path, "-o", out, streamPath("dvd.m2v"), streamPath("dvd.mp2")});
    // 6 is the exit code for settings that are refused, here and in the tests of args below.
    EXPECT_EQ(run.exitCode, 6) << run.err;
    EXPECT_TRUE(contains(run.err, "error: ")) << run.err;
    // The message has to show the offending value, so the user can find it in the file.
    EXPECT_TRUE(contains(run.err, "2000")) << run.err;
    EXPECT_FALSE(std::filesystem::exists(out));
}

// args gives no command line for settings that mux refuses, and says why as mux does.
TEST(ArgsProgram, RefusesWhatMuxRefuses) {
    testfiles::ScratchDir dir;
    MuxerSettings settings = muxerDefaults(MPLEX_DVD);
    settings.sector_size = 2000;
    const std::string path = dir.file("settings.cfg");
    writeFile(path, settingsText(settings));
    const ProgramRun run = runMp2mconfig({"args", path, "-o", dir.file("out.vob")});
    EXPECT_EQ(run.exitCode, 6) << run.err;
    // Standard output stays empty, so a script that runs what args prints gets nothing to run.
    EXPECT_TRUE(run.out.empty()) << run.out;
    EXPECT_TRUE(contains(run.err, "error: ")) << run.err;
    EXPECT_TRUE(contains(run.err, "2000")) << run.err;
}

// A type that no muxer here makes, with a fragment of the reason the user must be given.
struct Unmade {
    int32_t type;
    const char* why;
};

// Shows the type's number in a failure. The suite is instantiated without a name function, so the
// tests themselves are numbered by row.
std::ostream& operator<<(std::ostream& out, const Unmade& row) {
    return out << row.type;
}

const Unmade unmadeTypes[] = {
    {MPLEX_OFF, "turned off"},
    {MPLEX_DVD_VR, "real-time data"},
    {MPLEX_MPEG1_DVD_VR, "real-time data"},
    {MPLEX_D10, "MXF"},
    {MPLEX_HD_DVD, "HD DVD navigation packs"},
};

class UnmadeType : public ::testing::TestWithParam<Unmade> {};

TEST_P(UnmadeType, SaysWhyAndWritesNothing) {
    const Unmade& row = GetParam();
    testfiles::ScratchDir dir;
    MuxerSettings settings = muxerDefaults(row.type);
    // Set once more after the defaults, so the record names this type whatever they put there.
    settings.mplex_type = row.type;
    const std::string path = dir.file("settings.cfg");
    writeFile(path, settingsText(settings));
    // args gets neither an output nor inputs: the type alone is enough to refuse.
    const ProgramRun args = runMp2mconfig({"args", path});
    EXPECT_EQ(args.exitCode, 6);
    EXPECT_TRUE(contains(args.err, "no muxer here makes multiplex type")) << args.err;
    EXPECT_TRUE(contains(args.err, row.why)) << args.err;
    const std::string out = dir.file("out.mpg");
    // mux is given an output and a good input, so the type is what stops it.
    const ProgramRun mux = runMp2mconfig({"mux", path, "-o", out, streamPath("dvd.m2v")});
    EXPECT_EQ(mux.exitCode, 6) << mux.err;
    EXPECT_FALSE(std::filesystem::exists(out));
}

INSTANTIATE_TEST_SUITE_P(Types, UnmadeType, ::testing::ValuesIn(unmadeTypes));

// A stream that is made but is not of the type asked says so, and what it needs; it is
// judged before it goes anywhere, so the old OUT stays and the rejected stream is kept
// beside it.
TEST(MuxProgram, WrongInputsGiveAnotherTypeAndSayWhatIsNeeded) {
    testfiles::ScratchDir dir;
    // The inputs are DVD streams, which cannot make an HDV stream. The muxer still succeeds, and
    // only the look at the finished stream finds the mismatch.
    const std::string settings = writeDefaults(dir, MPLEX_HDV_HD1);
    const std::string out = dir.file("out.ts");
    writeFile(out, "the stream of yesterday");
    const ProgramRun run =
        runMp2mconfig({"mux", settings, "-o", out, streamPath("dvd.m2v"), streamPath("dvd.mp2")});
    // 7 sets this case apart from refused settings, which give 6, and from a muxer's own failure,
    // which gives the muxer's code.
    EXPECT_EQ(run.exitCode, 7) << run.err;
    EXPECT_TRUE(contains(run.err, "recognised as multiplex type 5 ")) << run.err;
    EXPECT_TRUE(contains(run.err, "1280x720")) << run.err;
    EXPECT_TRUE(contains(run.err, "rejected stream is kept as " + out + ".rejected")) << run.err;
    EXPECT_EQ(readFile(out), "the stream of yesterday");
    // The rejected stream is kept with its contents, so it can be examined.
    EXPECT_GT(std::filesystem::file_size(out + ".rejected"), 0u);
    EXPECT_EQ(folderEntries(dir.path().string()),
              (std::vector<std::string>{"out.ts", "out.ts.rejected", "settings.cfg"}));
}

TEST(MuxProgram, OutputThatIsAnInputIsRefused) {
    testfiles::ScratchDir dir;
    const std::string settings = writeDefaults(dir, MPLEX_DVD);
    const std::string video = dir.file("video.m2v");
    std::filesystem::copy_file(streamPath("dvd.m2v"), video);
    // Read before the run, since the input is what a careless mux would overwrite.
    const std::string before = readFile(video);
    const ProgramRun run = runMp2mconfig({"mux", settings, "-o", video, video});
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_EQ(readFile(video), before);
}

// args prints one line a shell reads back, and names each field not honoured that the
// preset does not set.
TEST(ArgsProgram, PrintsAQuotedCommandAndTheFieldsNotHonoured) {
    testfiles::ScratchDir dir;
    MuxerSettings changed = muxerDefaults(MPLEX_DVD);
    // frame_timestamps is a field neither muxer honours, while mplex writes what write_pec asks
    // for. The two fields thus tell a warning that belongs to the muxer from one given for every
    // change.
    changed.frame_timestamps = 1;
    changed.write_pec = 1;
    const std::string settings = dir.file("settings.cfg");
    writeFile(settings, settingsText(changed));
    const ProgramRun ffmpeg =
        runMp2mconfig({"args", settings, "--muxer", "ffmpeg", "-o", "my film.vob", "it's.m2v"});
    EXPECT_EQ(ffmpeg.exitCode, 0) << ffmpeg.err;
    // Only words that need quotes get them. Inside single quotes an apostrophe cannot be escaped,
    // so it's becomes it'\''s: close, an escaped apostrophe, open again. The blank in "my
    // film.vob" is why the output is quoted too.
    EXPECT_EQ(ffmpeg.out, "ffmpeg -nostdin -hide_banner -loglevel warning -y -fflags +genpts -i "
                          "'file:it'\\''s.m2v' -map 0 -c copy -f dvd -packetsize 2048 -muxrate "
                          "10080000 'file:my film.vob'\n");
    EXPECT_TRUE(contains(ffmpeg.err, "warning: frame_timestamps = 1 is not honoured by ffmpeg"))
        << ffmpeg.err;
    // With no output or inputs named, the words OUT and INPUT take their places in the printed
    // line.
    const ProgramRun mplex = runMp2mconfig({"args", settings});
    EXPECT_EQ(mplex.exitCode, 0) << mplex.err;
    EXPECT_EQ(mplex.out, "mplex -v 1 -M -f 8 -V -o OUT INPUT\n");
    EXPECT_TRUE(contains(mplex.err, "frame_timestamps = 1 is not honoured by mplex")) << mplex.err;
    EXPECT_FALSE(contains(mplex.err, "write_pec")) << mplex.err; // mplex writes it
    // The preset's own values draw no warning.
    const ProgramRun preset = runMp2mconfig({"args", writeDefaults(dir, MPLEX_DVD)});
    EXPECT_FALSE(contains(preset.err, "honoured")) << preset.err;
}

// The type can be made, only not by the muxer asked for. The message therefore names the one that
// does instead of giving a reason why none can.
TEST(ArgsProgram, MuxerThatDoesNotMakeTheTypeIsRefused) {
    testfiles::ScratchDir dir;
    const std::string settings = writeDefaults(dir, MPLEX_ATSC);
    const ProgramRun run = runMp2mconfig({"args", settings, "--muxer", "mplex"});
    EXPECT_EQ(run.exitCode, 6);
    EXPECT_TRUE(contains(run.err, "mplex does not make multiplex type 11; ffmpeg does")) << run.err;
}

} // namespace

namespace {

// A stand-in for mplex on PATH: writes part of its output (the name after -o), says
// so, then runs what follows.
std::string fakeMplex(const testfiles::ScratchDir& dir, const std::string& then) {
    // Returns the folder, not the script, because callers put it at the front of PATH.
    const std::string bin = dir.file("bin");
    std::filesystem::create_directory(bin);
    const std::string path = bin + "/mplex";
    // The loop drops arguments until -o is the first, which leaves the output name in $2. Only
    // shell builtins are used up to that point, so the script does not need the rest of PATH for
    // them.
    writeFile(path, "#!/bin/sh\n"
                    "while [ \"$1\" != -o ]; do shift; done\n"
                    "printf 'half a stream' > \"$2\"\n"
                    "echo 'fake mplex: the disc is full' >&2\n" +
                        then + "\n");
    // Without the execute permission the script could not be started as mplex.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return bin;
}

// A muxer that fails after writing part of the output: its code and message come
// through, and the half-written stream is gone.
TEST(MuxProgram, HalfWrittenOutputOfAFailedMuxerIsRemoved) {
    testfiles::ScratchDir dir;
    const std::string settings = writeDefaults(dir, MPLEX_DVD);
    const std::string bin = fakeMplex(dir, "exit 3");
    const std::string out = dir.file("out.vob");
    writeFile(out, "the stream of yesterday");
    // The fake's folder comes first in PATH, so it is found before any installed mplex.
    const ProgramRun run = runMp2mconfig({"mux", settings, "-o", out, streamPath("dvd.m2v")},
                                         {"", {"PATH=" + bin + ":" + std::string(getenv("PATH"))}});
    // mp2mconfig uses 3 for failures of its own as well, so the code alone does not show where it
    // came from; the message checked next does.
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_TRUE(contains(run.err, "mplex failed with exit code 3")) << run.err;
    EXPECT_TRUE(contains(run.err, "fake mplex: the disc is full")) << run.err;
    // The fake wrote "half a stream" under the name it was given. The old contents show that this
    // name was not OUT itself.
    EXPECT_EQ(readFile(out), "the stream of yesterday");
    EXPECT_EQ(folderEntries(dir.path().string()),
              (std::vector<std::string>{"bin", "out.vob", "settings.cfg"}));
}

// Stopped while the muxer runs: the muxer is stopped too and nothing is left.
TEST(MuxProgram, InterruptedMuxLeavesNothing) {
    testfiles::ScratchDir dir;
    const std::string settings = writeDefaults(dir, MPLEX_DVD);
    // exec replaces the shell with sleep, so a signal sent to the muxer's process ends the sleep
    // itself and no child of a shell lives on.
    const std::string bin = fakeMplex(dir, "exec sleep 30");
    const std::string out = dir.file("out.vob");
    // The log lies in the scratch folder too and therefore appears in the final listing.
    const std::string log = dir.file("log");
    // Started by hand because the signal has to be sent while the program is still running, and
    // that takes its process id.
    const pid_t pid = fork();
    if (pid == 0) {
        // Changed in the child only, so the test process keeps its own PATH.
        setenv("PATH", (bin + ":" + getenv("PATH")).c_str(), 1);
        const int logFile = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // Both outputs go to the log, which is read after the program has ended.
        dup2(logFile, STDOUT_FILENO);
        dup2(logFile, STDERR_FILENO);
        // The argument list of execl must end in a null pointer. The cast makes it one for
        // certain, as a variadic call does not convert it.
        execl(MP2M_PROGRAM, MP2M_PROGRAM, "--module", MP2M_MODULE_PATH, "mux", settings.c_str(),
              "-o", out.c_str(), streamPath("dvd.m2v").c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit leaves at once, so the copied test process does not
        // go on to run tests or flush gtest's buffers.
        _exit(127);
    }
    // Until the fake has written into the private folder beside out.vob.
    bool started = false;
    // Polls up to 200 times at 50 ms, so it gives up after about 10 seconds, well within the 30
    // that the fake sleeps.
    for (int i = 0; i < 200 && !started; ++i) {
        usleep(50 * 1000);
        for (const std::string& name : folderEntries(dir.path().string())) {
            if (name.rfind(".mp2m-mux-", 0) == 0) {
                // An empty file is not enough: the shell creates it before printf fills it. A size
                // above 0 shows that the fake has begun to write.
                for (const std::string& inside : folderEntries(dir.file(name))) {
                    started =
                        started || std::filesystem::file_size(dir.file(name + "/" + inside)) > 0;
                }
            }
        }
    }
    EXPECT_TRUE(started);
    // Sent to mp2mconfig alone; stopping the muxer is left to it.
    kill(pid, SIGTERM);
    int status = 0;
    // Waits for the program to end, so its cleaning up is over before the folder is listed.
    waitpid(pid, &status, 0);
    // The program has to catch the signal and exit by itself. If the signal killed it, this would
    // be false and nothing would have been tidied up.
    EXPECT_TRUE(WIFEXITED(status));
    // 130 is 128 + 2, the shell's number for an interrupt, and it is expected here although the
    // signal sent is SIGTERM.
    EXPECT_EQ(WEXITSTATUS(status), 130) << readFile(log);
    EXPECT_TRUE(contains(readFile(log), "interrupted")) << readFile(log);
    // Neither out.vob nor the private folder is left, only what the test itself put there.
    EXPECT_EQ(folderEntries(dir.path().string()),
              (std::vector<std::string>{"bin", "log", "settings.cfg"}));
}

} // namespace
