// The platform's child-process runner, with a child that echoes its arguments: each
// argument arrives as it was given, without a shell, and the exit code comes back. On
// POSIX also how a child is stopped: the stop signal passed on, a child that ignores it
// killed after the grace, signals ignored at our start left ignored, and no child left
// running once we are gone.
#include "platform/child_process.h"
#include "platform/scratch_folder.h"
#include "test_files.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <atomic>
#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#endif

namespace {

TEST(ChildRunner, HandsEveryArgumentOverAsItIsAndReturnsTheExitCode) {
    const std::vector<std::string> arguments = {
        ARGUMENT_ECHO, "plain", "two words", "a \"quoted\" word", "trailing\\", "back\\\\\"slash",
        "$HOME;|&*",   "",      "7"};
    std::vector<std::string> lines;
    platform::ChildOptions options;
    options.onLine = [&lines](const std::string& line) { lines.push_back(line); };
    const platform::ChildRun run = platform::runChild(arguments, options);
    ASSERT_TRUE(run.started) << run.startError;
    EXPECT_EQ(run.exitCode, 7);
    EXPECT_FALSE(run.interrupted);
    std::string expected;
    std::vector<std::string> expectedLines;
    for (size_t i = 1; i < arguments.size(); ++i) {
        expected += "[" + arguments[i] + "]\n";
        expectedLines.push_back("[" + arguments[i] + "]");
    }
    expectedLines.push_back("done");
    std::string output = run.output;
    // The child's C runtime writes CR LF on Windows.
    for (size_t at; (at = output.find('\r')) != std::string::npos;) {
        output.erase(at, 1);
    }
    EXPECT_EQ(output, expected + "done\n");
    EXPECT_EQ(lines, expectedLines);
}

TEST(ChildRunner, AProgramThatIsNotThereIsNotStarted) {
    const platform::ChildRun run = platform::runChild({"mp2m-no-such-muxer"});
    EXPECT_FALSE(run.started);
    EXPECT_EQ(run.startError, ENOENT);
}

// A folder a run still uses is left alone; one whose run has ended is removed.
TEST(ScratchFolders, OnlyThoseOfEndedRunsAreStale) {
    testfiles::ScratchDir dir;
    const std::string parent = dir.path().string();
    platform::ScratchFolder live;
    ASSERT_TRUE(live.create(parent, ".live-"));
    { std::ofstream(live.fileName("stream")) << "half"; }
    EXPECT_EQ(platform::removeStaleScratchFolders(parent, ".live-"), 0);
    EXPECT_TRUE(std::filesystem::exists(live.path()));
    const std::string livePath = live.path();
    live.remove();
    EXPECT_FALSE(std::filesystem::exists(livePath));
}

#ifndef _WIN32

// Two runs at once in one folder: one run's sweep of stale folders never takes the folder
// the other is just making, so that each run gets a folder and keeps it.
TEST(ScratchFolders, ASweepNeverTakesAFolderBeingMade) {
    testfiles::ScratchDir dir;
    const std::string parent = dir.path().string();
    std::atomic<bool> done{false};
    std::thread sweeper([&] {
        while (!done) {
            platform::removeStaleScratchFolders(parent, ".run-");
        }
    });
    int notMade = 0;
    int lost = 0;
    for (int i = 0; i < 3000; ++i) {
        platform::ScratchFolder folder;
        if (!folder.create(parent, ".run-")) {
            ADD_FAILURE() << "not made: " << std::strerror(errno);
            ++notMade;
            continue;
        }
        { std::ofstream(folder.fileName("stream")) << "part"; }
        std::error_code error;
        if (!std::filesystem::exists(folder.path() + "/stream", error)) {
            ++lost;
        }
    }
    done = true;
    sweeper.join();
    EXPECT_EQ(notMade, 0);
    EXPECT_EQ(lost, 0);
}

// The run of a helper that runs a shell script as the child, so that its own signals
// can be set and it can be signalled from outside.
std::string script(const testfiles::ScratchDir& dir, const std::string& name,
                   const std::string& body) {
    const std::string path = dir.file(name);
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

bool waitForFile(const std::string& path) {
    for (int i = 0; i < 200; ++i) {
        if (std::filesystem::exists(path)) {
            return true;
        }
        usleep(20 * 1000);
    }
    return false;
}

struct StopCase {
    const char* name;
    const char* childBody; // the child writes "ready" once its traps are set
    int grace;
    bool killed;
    int exitCode;
};

std::ostream& operator<<(std::ostream& out, const StopCase& row) {
    return out << row.name;
}

const StopCase stopCases[] = {
    // The signal is passed on and the child ends by it.
    {"forwarded", "touch \"$1\"; exec sleep 30", 5000, false, 128 + SIGTERM},
    // A child that ignores it is killed once the grace is over.
    {"killed_after_grace", "trap '' TERM; touch \"$1\"; while :; do sleep 0.1; done", 300, true,
     128 + SIGKILL},
};

class ChildStop : public ::testing::TestWithParam<StopCase> {};

TEST_P(ChildStop, EndsWithinTheGrace) {
    const StopCase& row = GetParam();
    testfiles::ScratchDir dir;
    const std::string child = script(dir, "child", row.childBody);
    const std::string ready = dir.file("ready");
    platform::ChildOptions options;
    options.graceMs = row.grace;
    const auto start = std::chrono::steady_clock::now();
    std::thread stopper([&] {
        if (waitForFile(ready)) {
            kill(getpid(), SIGTERM);
        }
    });
    const platform::ChildRun run = platform::runChild({child, ready}, options);
    stopper.join();
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(run.started);
    EXPECT_TRUE(run.interrupted);
    EXPECT_EQ(run.stopSignal, SIGTERM);
    EXPECT_EQ(run.killed, row.killed);
    EXPECT_EQ(run.exitCode, row.exitCode);
    EXPECT_LT(took, std::chrono::milliseconds(row.grace + 3000));
}

INSTANTIATE_TEST_SUITE_P(Stops, ChildStop, ::testing::ValuesIn(stopCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A stop asked by the caller (a window's Cancel) ends the child the same way, and the
// run says it was stopped, not interrupted.
class ChildStopRequest : public ::testing::TestWithParam<StopCase> {};

TEST_P(ChildStopRequest, EndsWithinTheGrace) {
    const StopCase& row = GetParam();
    testfiles::ScratchDir dir;
    const std::string child = script(dir, "child", row.childBody);
    const std::string ready = dir.file("ready");
    platform::ChildOptions options;
    options.graceMs = row.grace;
    int asked = 0;
    options.stopRequested = [&] {
        ++asked;
        return std::filesystem::exists(ready);
    };
    const auto start = std::chrono::steady_clock::now();
    const platform::ChildRun run = platform::runChild({child, ready}, options);
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(run.started);
    EXPECT_TRUE(run.stopped);
    EXPECT_FALSE(run.interrupted);
    EXPECT_GT(asked, 0);
    EXPECT_EQ(run.killed, row.killed);
    EXPECT_EQ(run.exitCode, row.exitCode);
    EXPECT_LT(took, std::chrono::milliseconds(row.grace + 3000));
}

INSTANTIATE_TEST_SUITE_P(Stops, ChildStopRequest, ::testing::ValuesIn(stopCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What the child finds: a signal ignored before the run stays ignored for it.
TEST(ChildRunner, SignalsIgnoredAtTheStartStayIgnored) {
    testfiles::ScratchDir dir;
    const std::string child = script(dir, "child", "grep -E '^SigIgn' /proc/self/status");
    struct sigaction ignore {};
    struct sigaction before {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGHUP, &ignore, &before);
    const platform::ChildRun run = platform::runChild({child});
    struct sigaction after {};
    sigaction(SIGHUP, &before, &after);
    ASSERT_TRUE(run.started);
    EXPECT_EQ(after.sa_handler, SIG_IGN); // and for us
    const size_t at = run.output.find("SigIgn:");
    ASSERT_NE(at, std::string::npos) << run.output;
    const unsigned long long mask = std::stoull(run.output.substr(at + 7), nullptr, 16);
    EXPECT_NE(mask & (1ULL << (SIGHUP - 1)), 0u) << run.output;
    EXPECT_EQ(mask & (1ULL << (SIGTERM - 1)), 0u) << run.output;
}

// A process that runs a child and is killed outright: the child goes with it.
TEST(ChildRunner, TheChildDoesNotOutliveItsParent) {
    testfiles::ScratchDir dir;
    const std::string pidFile = dir.file("pid");
    const std::string child = script(dir, "child",
                                     "echo $$ > \"$1.new\"; mv \"$1.new\" \"$1\"; "
                                     "exec sleep 30");
    const pid_t parent = fork();
    if (parent == 0) {
        platform::runChild({child, pidFile});
        _exit(0);
    }
    ASSERT_TRUE(waitForFile(pidFile));
    std::ifstream in(pidFile);
    pid_t grandchild = 0;
    in >> grandchild;
    ASSERT_GT(grandchild, 0);
    kill(parent, SIGKILL);
    waitpid(parent, nullptr, 0);
    bool gone = false;
    for (int i = 0; i < 100 && !gone; ++i) {
        // Once reaped by init, or a zombie of it.
        std::ifstream status("/proc/" + std::to_string(grandchild) + "/stat");
        std::string pid, name, state;
        gone = !(status >> pid >> name >> state) || state == "Z";
        if (!gone) {
            usleep(20 * 1000);
        }
    }
    EXPECT_TRUE(gone);
    if (!gone) {
        kill(grandchild, SIGKILL);
    }
}

// A run that died left its folder: the next one removes it, and nothing of another user.
TEST(ScratchFolders, TheFolderOfARunThatDiedIsRemoved) {
    testfiles::ScratchDir dir;
    const std::string parent = dir.path().string();
    const pid_t run = fork();
    if (run == 0) {
        platform::ScratchFolder folder;
        folder.create(parent, ".run-");
        std::ofstream(folder.fileName("stream")) << "half a stream";
        std::ofstream(parent + "/made");
        pause();
        _exit(0);
    }
    ASSERT_TRUE(waitForFile(parent + "/made"));
    EXPECT_EQ(platform::removeStaleScratchFolders(parent, ".run-"), 0); // still running
    kill(run, SIGKILL);
    waitpid(run, nullptr, 0);
    EXPECT_EQ(platform::removeStaleScratchFolders(parent, ".run-"), 1);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(parent)) {
        left.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(left, std::vector<std::string>{"made"});
}

#endif

} // namespace
