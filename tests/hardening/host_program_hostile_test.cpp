// The host program given hostile files: a documented exit code quickly, a message where
// it failed, and no output file from a failed conversion.
#include "child_process.h"
#include "file_snapshot.h"
#include "hostile_files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace hardening;
using namespace testsupport;

// Each test builds a scratch folder, lets a small maker function put one hostile file in it, and
// runs the real program on that path in a time-bounded child process. The child's exit status and
// its captured stderr come back together, and the tests also look at what is left on disk. One
// table drives show and convert over hostile inputs, while hostile outputs and hostile modules are
// looped over inside their own tests. An exit code is compared only after the child is known to
// have exited by itself.
constexpr int exitOk = 0;
constexpr int exitModuleUnusable = 2;
constexpr int exitFileFailed = 3;

// The captured output is stderr alone, because the child sends stdout to /dev/null, so err() can
// be searched for the program's message and printed when an expectation fails.
struct ProgramOutcome {
    ChildOutcome child;
    std::string err() const { return child.output; }
};

// Runs mp2mconfig with the arguments, without a display; stderr is captured.
ProgramOutcome runProgram(const std::vector<std::string>& arguments) {
    ProgramOutcome outcome;
    outcome.child = runBounded([&](int reportFd) {
        // The argument array borrows the strings' own buffers, which stay alive until execv
        // replaces the process; the casts only satisfy execv's signature.
        std::vector<char*> argv{const_cast<char*>(MP2M_PROGRAM)};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        // Opened for both directions, so that one descriptor serves as stdin, which reads as
        // empty, and as stdout.
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, 0);
        dup2(devNull, 1);
        dup2(reportFd, 2);
        // The program inherits the environment as it stands at execv, so settings of whoever runs
        // the tests must be gone before that.
        unsetenv("DISPLAY");
        unsetenv("MP2M_MODULE");
        execv(MP2M_PROGRAM, argv.data()); // the watchdog's alarm stays set across exec
        // Reached only if execv fails; 127 matches none of the expected codes 0, 2 and 3, so a
        // program that cannot start fails the test.
        return 127;
    });
    return outcome;
}

struct ProgramCase {
    const char* name;
    // Called inside the running test, so the file lands in that test's own folder and nothing is
    // created while the table is set up.
    std::function<std::string(const HostileDir&)> make;
    int exitCode; // of both "show FILE" and "convert FILE OUT"
};

// Found by GoogleTest through the argument's type; without it a failing case would be printed as
// raw bytes.
void PrintTo(const ProgramCase& c, std::ostream* out) {
    *out << c.name;
}

const ProgramCase inputCases[] = {
    {"sparse 4 GiB config file", [](auto& d) { return d.sparse("huge.cfg", 4ull << 30); },
     exitFileFailed},
    {"/dev/zero itself", [](auto&) { return std::string("/dev/zero"); }, exitFileFailed},
    {"FIFO without writer", [](auto& d) { return d.fifo("pipe.cfg"); }, exitFileFailed},
    {"directory with a config name", [](auto& d) { return d.directory("folder.cfg"); },
     exitFileFailed},
    {"symbolic link loop", [](auto& d) { return d.link("loop.cfg", "loop.cfg"); }, exitFileFailed},
    {"NUL bytes inside lines", [](auto& d) { return d.file("nul.cfg", nulConfig); }, exitOk},
    {"a single 10 MB line", [](auto& d) { return d.file("long.cfg", longLineConfig()); }, exitOk},
    {"invalid UTF-8 in the path", [](auto& d) { return d.file(invalidUtF8Name, mixedConfig); },
     exitOk},
    {"invalid UTF-8 in the contents",
     [](auto& d) { return d.file("bytes.cfg", invalidUtF8Config); }, exitOk},
    {"transport stream cut after one packet",
     [](auto& d) { return d.fixturePrefix("cut.ts", "ffmpeg_ts.ts", 188); }, exitFileFailed},
    {"program stream with every seventh byte flipped",
     [](auto& d) { return d.corruptedFixture("bad.mpg", "ffmpeg_dvd.mpg", 7); }, exitFileFailed},
};

class HostileProgramInput : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(HostileProgramInput, ShowAndConvertGiveTheirExitCode) {
    const ProgramCase& c = GetParam();
    HostileDir dir;
    const std::string input = c.make(dir);
    // Only the path is formed here. Nothing creates the file, so its existence after the runs
    // shows that convert wrote it.
    const std::string output = dir.path("out.cfg");

    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"show", input}, {"convert", input, output}}) {
        SCOPED_TRACE(arguments[0]);
        const ProgramOutcome run = runProgram(arguments);
        // A child ended by a signal, such as the watchdog's alarm, has no exit code worth
        // comparing.
        ASSERT_TRUE(run.child.exited) << run.child.describe();
        EXPECT_EQ(run.child.exitCode, c.exitCode) << run.err();
        if (c.exitCode != exitOk) {
            EXPECT_NE(run.err().find("mp2mconfig"), std::string::npos) << "no message";
        }
    }
    // Holds both ways: a case expecting 0 must leave an output file, a case expecting 3 must leave
    // none.
    EXPECT_EQ(snapshotOf(output).exists, c.exitCode == exitOk);
    EXPECT_EQ(dir.strayTemporaries(), 0);
}

// testName keeps letters and digits and capitalises each word, as GoogleTest accepts no spaces or
// slashes in names: "/dev/zero itself" becomes DevZeroItself. Two descriptions must not reduce to
// the same name.
INSTANTIATE_TEST_SUITE_P(Files, HostileProgramInput, ::testing::ValuesIn(inputCases),
                         [](const auto& info) { return testName(info.param.name); });

// A conversion into something that is not a config file leaves it as it is.
TEST(HostileProgramOutput, ConvertRefusesOutputsThatAreNotRegularFiles) {
    const std::function<std::string(const HostileDir&)> outputs[] = {
        [](auto& d) { return d.fifo("pipe.cfg"); },
        [](auto& d) { return d.directory("folder.cfg"); },
        [](auto& d) { return d.link("zero.cfg", "/dev/zero"); },
        [](auto& d) { return d.link("loop.cfg", "loop.cfg"); },
    };
    for (const auto& make : outputs) {
        HostileDir dir;
        // The input is a valid config, so the expected failure can only come from the output path.
        const std::string input = dir.file("in.cfg", mixedConfig);
        const std::string output = make(dir);
        SCOPED_TRACE(output);
        // Must be taken before the run, as it is what the path is compared with afterwards.
        const FileSnapshot before = snapshotOf(output);
        const ProgramOutcome run = runProgram({"convert", input, output});
        ASSERT_TRUE(run.child.exited) << run.child.describe();
        EXPECT_EQ(run.child.exitCode, exitFileFailed) << run.err();
        EXPECT_TRUE(snapshotOf(output) == before);
        EXPECT_EQ(dir.strayTemporaries(), 0);
    }
}

// A module path that is no module gives the module's exit code and a message.
TEST(HostileProgramModule, ModulePathsThatAreNoModuleAreRefused) {
    const std::function<std::string(const HostileDir&)> modules[] = {
        [](auto&) { return std::string("/dev/zero"); },
        [](auto& d) { return d.directory("module.so"); },
        [](auto& d) { return d.file("text.so", mixedConfig); },
        [](auto& d) { return d.sparse("empty.so", 0); },
        [](auto& d) { return d.link("loop.so", "loop.so"); },
        [](auto& d) { return d.fixturePrefix("stream.so", "ffmpeg_dvd.mpg", 4096); },
    };
    for (const auto& make : modules) {
        HostileDir dir;
        const std::string module = make(dir);
        SCOPED_TRACE(module);
        // info takes no file, so the exit code speaks for the module alone.
        const ProgramOutcome run = runProgram({"--module", module, "info"});
        ASSERT_TRUE(run.child.exited) << run.child.describe();
        EXPECT_EQ(run.child.exitCode, exitModuleUnusable) << run.err();
        EXPECT_NE(run.err().find("mp2mconfig"), std::string::npos) << "no message";
    }
}

// Opening a FIFO for reading normally blocks until a writer appears, and none ever does here. A
// program that waited would be stopped by the time limit and fail the check that it exited.
TEST(HostileProgramModule, AFifoAsTheModuleIsRefusedWithoutWaiting) {
    HostileDir dir;
    const ProgramOutcome run = runProgram({"--module", dir.fifo("gui_mp2m.so"), "info"});
    ASSERT_TRUE(run.child.exited) << run.child.describe();
    EXPECT_EQ(run.child.exitCode, exitModuleUnusable) << run.err();
}

} // namespace
