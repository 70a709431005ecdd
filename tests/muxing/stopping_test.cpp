// Stopping a mux: the stop signal reaches the muxer, a muxer that will not stop is killed
// after a grace of a few seconds, the muxer never outlives mp2mconfig, what a run that
// died left is removed by the next, and a signal ignored when mp2mconfig starts (nohup)
// stays ignored.
#include "mux_run.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using testfiles::readFile;
using testfiles::writeFile;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

struct Started {
    pid_t pid = -1;
    std::string log;
};

// mp2mconfig in the background, its output in log; with SIGHUP ignored, as nohup starts
// it.
Started start(const std::vector<std::string>& arguments, const std::string& log,
              const std::string& path, bool hangUpIgnored = false) {
    std::vector<std::string> words = {MP2M_PROGRAM, "--module", MP2M_MODULE_PATH};
    words.insert(words.end(), arguments.begin(), arguments.end());
    Started started{-1, log};
    started.pid = fork();
    if (started.pid == 0) {
        if (!path.empty()) {
            setenv("PATH", path.substr(5).c_str(), 1);
        }
        if (hangUpIgnored) {
            signal(SIGHUP, SIG_IGN);
        }
        const int logFile = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(logFile, STDOUT_FILENO);
        dup2(logFile, STDERR_FILENO);
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return started;
}

int finish(const Started& started) {
    int status = 0;
    waitpid(started.pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool waitFor(const std::string& path) {
    for (int i = 0; i < 400; ++i) {
        if (std::filesystem::exists(path)) {
            return true;
        }
        usleep(25 * 1000);
    }
    return false;
}

bool alive(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/stat");
    std::string id, name, state;
    return (status >> id >> name >> state) && state != "Z";
}

std::vector<std::string> privateFolders(const std::string& folder) {
    std::vector<std::string> found;
    for (const std::string& name : folderEntries(folder)) {
        if (name.rfind(".mp2m-mux-", 0) == 0) {
            found.push_back(name);
        }
    }
    return found;
}

class MuxStop : public ::testing::Test {
protected:
    void SetUp() override {
        settings = dir.file("dvd.cfg");
        writeFile(settings, defaultSettingsText(MPLEX_DVD));
        out = dir.file("film.vob");
    }
    // A stand-in mplex that runs setUp, says it runs (its pid in "ready") and then runs
    // body. Traps belong in setUp: a signal sent once "ready" is there must find them set.
    std::string fake(const std::string& body, const std::string& setUp = {}) {
        return fakeMuxerPath(tools.path().string(), "mplex",
                             setUp + "echo $$ > '" + ready() + ".new'; mv '" + ready() + ".new' '" +
                                 ready() + "'\n" + body);
    }
    std::string ready() const { return tools.file("ready"); }
    pid_t muxerPid() const {
        std::ifstream in(ready());
        pid_t pid = -1;
        in >> pid;
        return pid;
    }
    testfiles::ScratchDir dir;
    testfiles::ScratchDir tools;
    std::string settings;
    std::string out;
};

// A muxer that ignores SIGTERM is killed once the grace is over, and nothing is left.
TEST_F(MuxStop, AMuxerThatIgnoresTheSignalIsKilledAfterTheGrace) {
    const std::string path = fake("while :; do sleep 0.1; done", "trap '' TERM INT HUP\n");
    const Started run =
        start({"mux", settings, "-o", out, streamPath("dvd.m2v")}, tools.file("log"), path);
    ASSERT_TRUE(waitFor(ready()));
    const auto stopped = std::chrono::steady_clock::now();
    kill(run.pid, SIGTERM);
    EXPECT_EQ(finish(run), 130) << readFile(run.log);
    EXPECT_LT(std::chrono::steady_clock::now() - stopped, std::chrono::seconds(10));
    EXPECT_TRUE(contains(readFile(run.log), "killed")) << readFile(run.log);
    EXPECT_FALSE(alive(muxerPid()));
    EXPECT_EQ(folderEntries(dir.path().string()), std::vector<std::string>{"dvd.cfg"});
}

// ffmpeg blocked opening a FIFO that nobody writes: SIGINT still ends the mux.
TEST_F(MuxStop, AMuxerBlockedOnAFifoInputStillStops) {
    const std::string input = dir.file("input.m2v");
    ASSERT_EQ(mkfifo(input.c_str(), 0600), 0);
    writeFile(settings, defaultSettingsText(MPLEX_TS));
    const Started run =
        start({"mux", settings, "-o", dir.file("film.ts"), input}, tools.file("log"), "");
    usleep(700 * 1000); // ffmpeg is in its open by now
    const auto stopped = std::chrono::steady_clock::now();
    kill(run.pid, SIGINT);
    EXPECT_EQ(finish(run), 130) << readFile(run.log);
    EXPECT_LT(std::chrono::steady_clock::now() - stopped, std::chrono::seconds(10));
    EXPECT_EQ(folderEntries(dir.path().string()),
              (std::vector<std::string>{"dvd.cfg", "input.m2v"}));
}

// Killed outright, mp2mconfig takes its muxer with it; the next mux in that folder
// removes what the dead run left, and only that.
TEST_F(MuxStop, TheMuxerDiesWithMp2mconfigAndTheLeftoversGoNextTime) {
    const std::string path = fake("while [ \"$1\" != -o ]; do shift; done\n"
                                  "printf 'half a stream' > \"$2\"\nexec sleep 30");
    const Started run =
        start({"mux", settings, "-o", out, streamPath("dvd.m2v")}, tools.file("log"), path);
    ASSERT_TRUE(waitFor(ready()));
    usleep(100 * 1000);
    kill(run.pid, SIGKILL);
    finish(run);
    const pid_t muxer = muxerPid();
    bool gone = false;
    for (int i = 0; i < 100 && !gone; ++i) {
        gone = !alive(muxer);
        usleep(20 * 1000);
    }
    EXPECT_TRUE(gone);
    EXPECT_EQ(privateFolders(dir.path().string()).size(), 1u);
    const ProgramRun again =
        runMp2mconfig({"mux", settings, "-o", out, streamPath("dvd.m2v"), streamPath("dvd.mp2")});
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(folderEntries(dir.path().string()),
              (std::vector<std::string>{"dvd.cfg", "film.vob"}));
}

// Started under nohup, a hang-up leaves the mux running to its end.
TEST_F(MuxStop, AnIgnoredHangUpStaysIgnored) {
    const std::string path = fake("sleep 0.5\nexec /usr/bin/mplex \"$@\"");
    const Started run =
        start({"mux", settings, "-o", out, streamPath("dvd.m2v"), streamPath("dvd.mp2")},
              tools.file("log"), path, true);
    ASSERT_TRUE(waitFor(ready()));
    kill(run.pid, SIGHUP);
    EXPECT_EQ(finish(run), 0) << readFile(run.log);
    EXPECT_TRUE(startsWithPack(out));
}

} // namespace
