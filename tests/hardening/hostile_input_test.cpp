// Files that people and other programs can hand a host, through the module loaded as a
// host loads it: every load and save gives its documented result quickly, a failed load
// leaves the record alone, and a save never harms what it cannot merge into.
#include "child_process.h"
#include "file_snapshot.h"
#include "hostile_files.h"
#include "module_host.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <grp.h>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace hardening;
using namespace testsupport;

// Calls the module's load and save on hostile paths inside time-bounded child processes, so a hang
// or crash ends one child and not the test run. The module is opened once, on first use in the
// parent, and the children inherit it already loaded. What a child learns is lost with its memory,
// so it sends the result, and for a load the record too, as raw bytes through the report
// descriptor. The parent then compares the record for a load, or the file on disk for a save, with
// what the case's table row expects.
ModuleHost& module() {
    static ModuleHost host(MP2M_MODULE_PATH);
    return host;
}

// Fills the whole struct, padding included, so that two records can be compared with memcmp. With
// 0x5A a four-byte field reads 0x5A5A5A5A, which no expected value equals, so a field that load
// did not set shows up.
MuxerSettings recordOfBytes(unsigned char fill) {
    MuxerSettings settings;
    std::memset(&settings, fill, sizeof settings);
    return settings;
}

// In the child: the rest runs as an ordinary user, for whom permission bits count.
bool becomeUnprivileged() {
    // An ordinary user is already bound by permission bits and could not change identity anyway.
    if (geteuid() != 0) {
        return true;
    }
    // The order matters: dropping the groups and changing the group id need root, which setuid
    // gives up for good. The first failing step stops the chain and makes the function return
    // false.
    return setgroups(0, nullptr) == 0 && setgid(nobodyId) == 0 && setuid(nobodyId) == 0;
}

// Crosses the process boundary as plain bytes, so it must hold no pointers or owning members. The
// initial -1 is neither of the results 0 and 1 that the table expects.
struct LoadReport {
    int32_t result = -1;
    MuxerSettings record{};
};

struct LoadCase {
    const char* name;
    std::function<std::string(const HostileDir&)> make;
    // 0 for a load that succeeds, 1 for one that fails.
    int32_t result;
    // For streams this depends on how much is left: 100 bytes of the DVD fixture give MPLEX_MPEG2,
    // 12288 bytes give MPLEX_DVD, and 14 bytes fail.
    int32_t mplexType;      // after a successful load; the record is untouched after a failure
    int32_t sectorSize = 0; // after a successful load, where the file says it
    // Set where the case rests on file permissions, since root may read a file even with mode
    // 0000.
    bool unprivileged = false;
};

void PrintTo(const LoadCase& c, std::ostream* out) {
    *out << c.name;
}

// Each config that loads says mplex_type 7 and sector_size 2324 around the hostile part.
const LoadCase loadCases[] = {
    {"sparse 4 GiB config file", [](auto& d) { return d.sparse("huge.cfg", 4ull << 30); }, 1, 0},
    {"config with settings, grown past 64 MiB by a hole",
     [](auto& d) { return d.grown("grown.cfg", mixedConfig, (64ull << 20) + 1); }, 1, 0},
    {"sparse 4 GiB stream file of zero bytes",
     [](auto& d) { return d.sparse("huge.mpg", 4ull << 30); }, 1, 0},
    {"DVD stream grown to 5 GiB by a hole",
     [](auto& d) { return d.fixturePrefix("big.mpg", "ffmpeg_dvd.mpg", 12288, 5ull << 30); }, 0,
     MPLEX_DVD},
    {"/dev/zero itself", [](auto&) { return std::string("/dev/zero"); }, 1, 0},
    {"config name linked to /dev/zero", [](auto& d) { return d.link("zero.cfg", "/dev/zero"); }, 1,
     0},
    {"stream name linked to /dev/zero", [](auto& d) { return d.link("zero.mpg", "/dev/zero"); }, 1,
     0},
    {"FIFO without writer, config name", [](auto& d) { return d.fifo("pipe.cfg"); }, 1, 0},
    {"FIFO without writer, stream name", [](auto& d) { return d.fifo("pipe.ts"); }, 1, 0},
    {"directory with a config name", [](auto& d) { return d.directory("folder.ini"); }, 1, 0},
    {"directory with a stream name", [](auto& d) { return d.directory("folder.mpg"); }, 1, 0},
    {"config without read permission",
     [](auto& d) { return d.unreadable("secret.cfg", mixedConfig); }, 1, 0, 0, true},
    {"stream without read permission",
     [](auto& d) { return d.unreadable("secret.mpg", d.fixtureText("ffmpeg_dvd.mpg")); }, 1, 0, 0,
     true},
    {"symbolic link loop, config name", [](auto& d) { return d.link("loop.cfg", "loop.cfg"); }, 1,
     0},
    {"symbolic link loop, stream name", [](auto& d) { return d.link("loop.mpg", "loop.mpg"); }, 1,
     0},
    {"NUL bytes inside lines", [](auto& d) { return d.file("nul.cfg", nulConfig); }, 0, MPLEX_OFF,
     2324},
    {"a single 10 MB line", [](auto& d) { return d.file("long.cfg", longLineConfig()); }, 0,
     MPLEX_OFF, 2324},
    {"invalid UTF-8 in the path", [](auto& d) { return d.file(invalidUtF8Name, mixedConfig); }, 0,
     MPLEX_OFF, 2324},
    {"invalid UTF-8 in the contents",
     [](auto& d) { return d.file("bytes.cfg", invalidUtF8Config); }, 0, MPLEX_OFF, 2324},
    {"path longer than the system allows",
     [](auto& d) { return d.path(std::string(5000, 'x') + ".cfg"); }, 1, 0},
    {"empty path", [](auto&) { return std::string(); }, 1, 0},
    {"program stream cut after its first bytes",
     [](auto& d) { return d.fixturePrefix("cut.mpg", "ffmpeg_dvd.mpg", 14); }, 1, 0},
    {"program stream cut inside its first pack",
     [](auto& d) { return d.fixturePrefix("cut.mpg", "ffmpeg_dvd.mpg", 100); }, 0, MPLEX_MPEG2},
    {"transport stream cut after one packet",
     [](auto& d) { return d.fixturePrefix("cut.ts", "ffmpeg_ts.ts", 188); }, 1, 0},
    {"program stream with every seventh byte flipped",
     [](auto& d) { return d.corruptedFixture("bad.mpg", "ffmpeg_dvd.mpg", 7); }, 1, 0},
    {"transport stream with every fifth byte flipped",
     [](auto& d) { return d.corruptedFixture("bad.ts", "ffmpeg_ts.ts", 5); }, 1, 0},
};

class HostileLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(HostileLoad, GivesItsResultQuicklyAndKeepsTheRecordOnFailure) {
    const LoadCase& c = GetParam();
    // Besides checking the module, this first call loads it in the parent, before any child starts
    // and gives up its rights.
    ASSERT_TRUE(module().ready());
    HostileDir dir;
    // Made with the parent's rights; the child may already be another user when it opens the path.
    const std::string path = c.make(dir);
    const MuxerSettings before = recordOfBytes(0x5A);

    const ChildOutcome outcome = runBounded([&](int reportFd) {
        // A distinct exit code tells a failed change of user apart from a failing load.
        if (c.unprivileged && !becomeUnprivileged()) {
            return childSetupFailed;
        }
        LoadReport report;
        report.record = before;
        report.result = module().load(&report.record, path.c_str());
        writeReport(reportFd, &report, sizeof report);
        return 0;
    });
    // Has to come before the check for exit code 0, which would turn a machine that cannot switch
    // users into a failure.
    if (outcome.exited && outcome.exitCode == childSetupFailed) {
        GTEST_SKIP() << "cannot switch to an unprivileged user to make permission bits count";
    }
    ASSERT_TRUE(outcome.exited && outcome.exitCode == 0) << outcome.describe();
    // Guards the memcpy below, which would read past the end of a report that was cut short.
    ASSERT_EQ(outcome.output.size(), sizeof(LoadReport));
    LoadReport report;
    std::memcpy(&report, outcome.output.data(), sizeof report);

    EXPECT_EQ(report.result, c.result);
    if (c.result != 0) {
        // Compares every byte, so a change to a field that this test never names is caught as
        // well.
        EXPECT_EQ(std::memcmp(&report.record, &before, sizeof before), 0)
            << "a failed load changed the record";
    } else {
        EXPECT_EQ(report.record.mplex_type, c.mplexType);
        // In the configs with NUL bytes, a 10 MB line or invalid UTF-8 contents, sector_size
        // stands after the hostile line, so reading 2324 shows that parsing went on past it. Zero
        // skips the check, as for the stream cases.
        if (c.sectorSize != 0) {
            EXPECT_EQ(report.record.sector_size, c.sectorSize)
                << "a line after the hostile part was lost";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, HostileLoad, ::testing::ValuesIn(loadCases),
                         [](const auto& info) { return testName(info.param.name); });

// In the table, each save expected to return 1 goes with Untouched and each expected to return 0
// with LoadsBack. Untouched also covers paths that did not exist before, such as a new file in a
// locked folder, which must still be absent.
enum class AfterSave {
    Untouched, // the path is exactly as it was
    LoadsBack, // a config that loads back the saved record and keeps the hostile bytes
};

struct SaveCase {
    const char* name;
    std::function<std::string(const HostileDir&)> make;
    int32_t result;
    AfterSave after;
    // A std::string because the line may contain a NUL, as nulLine does in its third byte; empty
    // where there is no such line to look for.
    std::string kept; // bytes of a line that the save did not update and must keep
    // The write-only config needs this: its folder is open to all, so replacing the file would be
    // possible, and the save has to fail because it cannot read the old contents.
    bool unprivileged = false;
};

void PrintTo(const SaveCase& c, std::ostream* out) {
    *out << c.name;
}

const SaveCase saveCases[] = {
    {"sparse 4 GiB config file", [](auto& d) { return d.sparse("huge.cfg", 4ull << 30); }, 1,
     AfterSave::Untouched, ""},
    {"config with settings, grown past 64 MiB by a hole",
     [](auto& d) { return d.grown("grown.cfg", mixedConfig, (64ull << 20) + 1); }, 1,
     AfterSave::Untouched, ""},
    {"config name linked to /dev/zero", [](auto& d) { return d.link("zero.cfg", "/dev/zero"); }, 1,
     AfterSave::Untouched, ""},
    {"FIFO without reader", [](auto& d) { return d.fifo("pipe.cfg"); }, 1, AfterSave::Untouched,
     ""},
    {"directory with a config name", [](auto& d) { return d.directory("folder.ini"); }, 1,
     AfterSave::Untouched, ""},
    {"symbolic link loop", [](auto& d) { return d.link("loop.cfg", "loop.cfg"); }, 1,
     AfterSave::Untouched, ""},
    {"config that may be written but not read",
     [](auto& d) { return d.unreadable("secret.cfg", mixedConfig, true); }, 1, AfterSave::Untouched,
     "", true},
    {"new config in a folder that may not be written",
     [](auto& d) { return d.lockedPath("new.cfg"); }, 1, AfterSave::Untouched, "", true},
    {"path longer than the system allows",
     [](auto& d) { return d.path(std::string(5000, 'x') + ".cfg"); }, 1, AfterSave::Untouched, ""},
    {"NUL bytes inside lines", [](auto& d) { return d.file("nul.cfg", nulConfig); }, 0,
     AfterSave::LoadsBack, nulLine},
    {"a single 10 MB line", [](auto& d) { return d.file("long.cfg", longLineConfig()); }, 0,
     AfterSave::LoadsBack, longLine()},
    {"invalid UTF-8 in the path of a new file", [](auto& d) { return d.path(invalidUtF8Name); }, 0,
     AfterSave::LoadsBack, ""},
    {"invalid UTF-8 in the contents",
     [](auto& d) { return d.file("bytes.cfg", invalidUtF8Config); }, 0, AfterSave::LoadsBack,
     invalidUtF8Line},
};

class HostileSave : public ::testing::TestWithParam<SaveCase> {};

TEST_P(HostileSave, GivesItsResultQuicklyAndLeavesTheFileAsDocumented) {
    const SaveCase& c = GetParam();
    ASSERT_TRUE(module().ready());
    HostileDir dir;
    const std::string path = c.make(dir);
    // Taken by the parent before the child runs, so that it shows the path as the maker left it.
    const FileSnapshot before = snapshotOf(path);
    MuxerSettings saved = recordOfBytes(0);
    // Differs from the mplex_type 7 in the prepared configs, so loading it back proves that the
    // save replaced the old value.
    saved.mplex_type = MPLEX_SVCD;
    saved.sector_size = 2324;

    const ChildOutcome outcome = runBounded([&](int reportFd) {
        if (c.unprivileged && !becomeUnprivileged()) {
            return childSetupFailed;
        }
        const int32_t result = module().save(&saved, path.c_str());
        writeReport(reportFd, &result, sizeof result);
        return 0;
    });
    // As for loads, the skip must be decided before exit code 0 is demanded.
    if (outcome.exited && outcome.exitCode == childSetupFailed) {
        GTEST_SKIP() << "cannot switch to an unprivileged user to make permission bits count";
    }
    ASSERT_TRUE(outcome.exited && outcome.exitCode == 0) << outcome.describe();
    ASSERT_EQ(outcome.output.size(), sizeof(int32_t));
    int32_t result = -1;
    std::memcpy(&result, outcome.output.data(), sizeof result);

    EXPECT_EQ(result, c.result);
    if (c.after == AfterSave::Untouched) {
        EXPECT_TRUE(snapshotOf(path) == before) << "the save changed " << path;
    } else {
        // Starts from 0x5A bytes and not from the saved record, so a value missing from the file
        // cannot pass as loaded.
        MuxerSettings loaded = recordOfBytes(0x5A);
        EXPECT_EQ(module().load(&loaded, path.c_str()), 0);
        EXPECT_EQ(loaded.mplex_type, MPLEX_SVCD);
        EXPECT_EQ(loaded.sector_size, 2324);
        if (!c.kept.empty()) {
            // The search includes the line ending, so the kept line must still end in CR LF right
            // after its last byte.
            EXPECT_NE(readWholeFile(path).find(c.kept + "\r\n"), std::string::npos)
                << "a line the save did not update was changed";
        }
    }
    // Checked for refused and successful saves alike; the search also covers subfolders such as
    // the locked one.
    EXPECT_EQ(dir.strayTemporaries(), 0) << "a failed or finished save left a temporary file";
}

INSTANTIATE_TEST_SUITE_P(Files, HostileSave, ::testing::ValuesIn(saveCases),
                         [](const auto& info) { return testName(info.param.name); });

} // namespace
