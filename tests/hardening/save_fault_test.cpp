// Saves through the loaded module with each system call of the save failing in turn, and
// saves killed at random moments: the config file always holds the old contents or the
// new ones exactly, and a save that failed leaves no temporary file behind.
#include "child_process.h"
#include "file_snapshot.h"
#include "hostile_files.h"

#include <mp2m/mp2m_module.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <iterator>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace hardening;
using namespace testsupport;

// A config of another program that also holds our section, with lines a save keeps.
const std::string oldConfig = "; written by hand\r\n[General]\r\nname = shared file\r\n\r\n"
                              "[MP2M Settings]\r\nmplex_type = 7\r\nmy own key = 1\r\n\r\n"
                              "[Other]\r\nlast = yes #done\r\n";

struct SaveRun {
    ChildOutcome child;
    int result = -1;
    bool hit = false;
};

// One save of mplex_type in a fresh process, with the n-th call of step failing.
SaveRun saveWithFault(const std::string& path, int mplexType, const char* step, long n) {
    SaveRun run;
    const std::string type = std::to_string(mplexType), count = std::to_string(n);
    run.child = runBounded([&](int reportFd) {
        dup2(reportFd, 1);
        execl(SAVE_FAULT_HOST, SAVE_FAULT_HOST, MP2M_MODULE_PATH, path.c_str(), type.c_str(), step,
              count.c_str(), static_cast<char*>(nullptr));
        return 127;
    });
    int hit = 0;
    if (std::sscanf(run.child.output.c_str(), "result %d hit %d", &run.result, &hit) == 2) {
        run.hit = hit != 0;
    }
    return run;
}

const char* const failingSteps[] = {"create", "write", "chmod", "fsync", "close", "rename"};

struct Totals {
    int injected = 0;
    int failedSaves = 0;
};

// Fails the 1st, 2nd, ... call of each step until a save no longer makes that many.
Totals injectEveryFailure(const std::string& before, bool fileExists) {
    Totals totals;
    HostileDir reference;
    const std::string referencePath =
        fileExists ? reference.file("a.cfg", before) : reference.path("a.cfg");
    EXPECT_EQ(saveWithFault(referencePath, MPLEX_DVD, "none", 0).result, 0);
    const std::string after = readWholeFile(referencePath);

    for (const char* step : failingSteps) {
        for (long n = 1;; ++n) {
            SCOPED_TRACE(std::string(step) + " call " + std::to_string(n));
            HostileDir dir;
            const std::string path = fileExists ? dir.file("a.cfg", before) : dir.path("a.cfg");
            if (fileExists) {
                chmod(path.c_str(), 0640);
            }
            const SaveRun run = saveWithFault(path, MPLEX_DVD, step, n);
            if (!run.child.exited || run.child.exitCode != 0) {
                ADD_FAILURE() << "save host: " << run.child.describe();
                break;
            }
            if (!run.hit) {
                break;
            }
            ++totals.injected;
            const FileSnapshot now = snapshotOf(path);
            if (run.result != 0) {
                ++totals.failedSaves;
                EXPECT_EQ(run.result, 1);
                EXPECT_EQ(now.exists, fileExists);
                EXPECT_EQ(now.content, fileExists ? before : "") << "a failed save changed it";
                EXPECT_EQ(dir.strayTemporaries(), 0) << "a failed save left its temporary";
            } else {
                EXPECT_EQ(now.content, after) << "a save reported done but wrote something else";
            }
            if (fileExists) {
                EXPECT_EQ(now.mode & 07777, 0640u);
            }
        }
    }
    return totals;
}

TEST(SaveFaults, EveryFailingCallLeavesTheOldFileOrTheNewOneWhole) {
    const Totals totals = injectEveryFailure(oldConfig, true);
    EXPECT_GE(totals.injected, static_cast<int>(std::size(failingSteps)));
    EXPECT_GT(totals.failedSaves, 0);
    std::printf("%d failures injected into saves over a file, %d saves failed\n", totals.injected,
                totals.failedSaves);
}

TEST(SaveFaults, EveryFailingCallOnANewPathLeavesNoFileOrTheWholeOne) {
    const Totals totals = injectEveryFailure("", false);
    EXPECT_GT(totals.failedSaves, 0);
    std::printf("%d failures injected into saves to a new path, %d saves failed\n", totals.injected,
                totals.failedSaves);
}

TEST(SaveFaults, InterruptedAndShortWritesStillSaveWhole) {
    HostileDir reference;
    const std::string referencePath = reference.file("a.cfg", oldConfig);
    ASSERT_EQ(saveWithFault(referencePath, MPLEX_DVD, "none", 0).result, 0);
    for (const char* step : {"eintr", "short"}) {
        SCOPED_TRACE(step);
        HostileDir dir;
        const std::string path = dir.file("a.cfg", oldConfig);
        const SaveRun run = saveWithFault(path, MPLEX_DVD, step, 1);
        ASSERT_TRUE(run.hit) << run.child.describe();
        EXPECT_EQ(run.result, 0);
        EXPECT_EQ(readWholeFile(path), readWholeFile(referencePath));
    }
}

// A disk that fails while the old file is read: saving what was read so far would cut the
// file short.
TEST(SaveFaults, ReadErrorOnTheOldFileLeavesItWhole) {
    for (long failAfter : {0L, 10L, static_cast<long>(oldConfig.size()) - 5}) {
        SCOPED_TRACE(failAfter);
        HostileDir dir;
        const std::string path = dir.file("a.cfg", oldConfig);
        const SaveRun run = saveWithFault(path, MPLEX_DVD, "read", failAfter);
        ASSERT_TRUE(run.hit) << run.child.describe();
        EXPECT_EQ(run.result, 1);
        EXPECT_EQ(readWholeFile(path), oldConfig);
        EXPECT_EQ(dir.strayTemporaries(), 0);
    }
}

// The same disk failure under a load: what was read so far is not the file.
TEST(SaveFaults, ReadErrorFailsALoad) {
    HostileDir dir;
    const std::string path = dir.file("a.cfg", oldConfig);
    const long failAfter = static_cast<long>(oldConfig.find("my own key"));
    const ChildOutcome child = runBounded([&](int reportFd) {
        dup2(reportFd, 1);
        execl(SAVE_FAULT_HOST, SAVE_FAULT_HOST, MP2M_MODULE_PATH, path.c_str(), "load", "read",
              std::to_string(failAfter).c_str(), static_cast<char*>(nullptr));
        return 127;
    });
    int result = -1, hit = 0, type = -1;
    ASSERT_EQ(std::sscanf(child.output.c_str(), "result %d hit %d type %d", &result, &hit, &type),
              3)
        << child.describe();
    EXPECT_EQ(hit, 1);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(type, 0) << "a failed load changed the record";
}

// Saves alternate between two records in a child that is killed at a random moment.
TEST(SaveFaults, KilledSaverLeavesOneWholeVersion) {
    HostileDir dir;
    const std::string path = dir.file("a.cfg", oldConfig);
    ASSERT_EQ(saveWithFault(path, MPLEX_DVD, "none", 0).result, 0);
    const std::string dvd = readWholeFile(path);
    ASSERT_EQ(saveWithFault(path, MPLEX_SVCD, "none", 0).result, 0);
    const std::string svcd = readWholeFile(path);
    ASSERT_NE(dvd, svcd);

    std::mt19937 random(20261222);
    std::uniform_int_distribution<int> delayMicroseconds(0, 4000);
    constexpr int rounds = 150;
    int dvdSeen = 0, svcdSeen = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(round);
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t saver = fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            close(ready[0]);
            dup2(ready[1], 1);
            execl(SAVE_FAULT_HOST, SAVE_FAULT_HOST, MP2M_MODULE_PATH, path.c_str(), "loop",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        char line[8] = {};
        const bool started = read(ready[0], line, 6) == 6; // "ready\n", module loaded
        usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        kill(saver, SIGKILL);
        close(ready[0]);
        int status = 0;
        ASSERT_EQ(waitpid(saver, &status, 0), saver);
        ASSERT_TRUE(started) << "the saver did not start";
        const std::string content = readWholeFile(path);
        dvdSeen += content == dvd;
        svcdSeen += content == svcd;
        ASSERT_TRUE(content == dvd || content == svcd)
            << "a killed save left " << content.size() << " bytes of something else";
    }
    std::printf("%d saves killed: the file held the DVD record %d times, the SVCD record %d "
                "times\n",
                rounds, dvdSeen, svcdSeen);
    EXPECT_GT(dvdSeen + svcdSeen, 0);
}

} // namespace
