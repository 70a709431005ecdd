// Every step of a save can fail; the old file then stays whole and no temporary is left.
#include "scratch_dir.h"

#include "configstore/config_document.h"
#include "configstore/config_write_steps.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

namespace {

// Names the step that is to fail, and some names stand for a special way of writing. The table's
// lambdas capture nothing, so they read it from here.
std::string failingStep;
int writeCalls = 0;

bool fails(const char* step) {
    if (failingStep == step) {
        // EIO is not among the errors that send a save to the in-place route, so these failures
        // end the save instead of starting a second way of writing.
        errno = EIO;
        return true;
    }
    return false;
}

// Everything that is not told to fail goes to the real calls, so the tests look at actual files
// afterwards. The entries are matched by position and must keep the order of ConfigWriteSteps.
const ConfigWriteSteps faultySteps = {
    [](const char* path, mode_t mode) {
        return fails("create") ? -1 : systemConfigWriteSteps().create(path, mode);
    },
    [](int fd, const void* data, size_t size) -> ssize_t {
        ++writeCalls;
        // Only the first call is interrupted, so a save that tries again gets through.
        if (failingStep == "interrupted write" && writeCalls == 1) {
            errno = EINTR;
            return -1;
        }
        if (failingStep == "short writes") {
            size = size > 7 ? 7 : size;
        }
        // The first call takes 5 bytes, "# new" out of "# new\r\n", and the next one finds the
        // disk full. This leaves a partly written temporary to clean up.
        if (failingStep == "write after some bytes" && writeCalls > 1) {
            errno = ENOSPC;
            return -1;
        }
        if (failingStep == "write after some bytes") {
            size = 5;
        }
        return fails("write") ? -1 : systemConfigWriteSteps().write(fd, data, size);
    },
    [](int fd, mode_t mode) {
        return fails("setMode") ? -1 : systemConfigWriteSteps().setMode(fd, mode);
    },
    [](int fd) { return fails("syncFile") ? -1 : systemConfigWriteSteps().syncFile(fd); },
    [](int fd) {
        // The descriptor is released even when close reports an error.
        const int closed = systemConfigWriteSteps().close(fd);
        return fails("close") ? -1 : closed;
    },
    [](const char* from, const char* to) {
        return fails("rename") ? -1 : systemConfigWriteSteps().rename(from, to);
    },
    [](const char* path) {
        return fails("syncDirectory") ? -1 : systemConfigWriteSteps().syncDirectory(path);
    },
    [](const char* path) { return systemConfigWriteSteps().remove(path); },
    [](const char* path) { return systemConfigWriteSteps().openInPlace(path); },
    [](int fd, int64_t length) { return systemConfigWriteSteps().truncate(fd, length); },
    [](int fd, int64_t owner, int64_t group) {
        return systemConfigWriteSteps().setOwner(fd, owner, group);
    },
};

// Swaps in the failing table for each test and puts the former one back, as the table is shared by
// all saves in the process.
class WriteFailure : public ::testing::Test {
protected:
    void SetUp() override { previous_ = setConfigWriteSteps(&faultySteps); }
    void TearDown() override {
        setConfigWriteSteps(previous_);
        failingStep.clear();
    }

private:
    const ConfigWriteSteps* previous_ = nullptr;
};

const std::string oldText = "# old\r\n\r\n[S]\r\nk = 1\r\n";
const std::string newText = "# new\r\n";

// Up to and including the rename, a failure must leave the old text. The directory sync comes
// after the rename, when the new file is already in place, so its failure still counts as a
// successful save.
TEST_F(WriteFailure, EachFailingStepLeavesTheOldFileWhole) {
    struct Case {
        const char* step;
        int32_t result;
        const std::string& content;
    } cases[] = {
        {"create", 1, oldText},
        {"write", 1, oldText},
        {"write after some bytes", 1, oldText},
        {"setMode", 1, oldText},
        {"syncFile", 1, oldText},
        {"close", 1, oldText},
        {"rename", 1, oldText},
        {"syncDirectory", 0, newText},
        {"interrupted write", 0, newText},
        {"short writes", 0, newText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        ScratchDir dir;
        const std::string path = dir.path("a.cfg");
        writeBytes(path, oldText);
        failingStep = c.step;
        // Counted afresh for each case, because the write lambda acts on whether this is the first
        // call.
        writeCalls = 0;
        EXPECT_EQ(cfgWriteFile(cfgNewComment("# new"), path.c_str(), 1), c.result);
        EXPECT_EQ(readBytes(path), c.content);
        // The exact listing shows that the temporary is gone, not just that the file is there.
        EXPECT_EQ(listDirectory(dir.path("")), std::vector<std::string>{"a.cfg"});
    }
}

// With no earlier file the folder must end up empty, which rules out both a leftover temporary and
// a half-written target.
TEST_F(WriteFailure, FailedSaveToANewPathLeavesNoFile) {
    for (const char* step : {"create", "write", "syncFile", "close", "rename"}) {
        SCOPED_TRACE(step);
        ScratchDir dir;
        failingStep = step;
        EXPECT_EQ(cfgWriteFile(cfgNewComment("# new"), dir.path("a.cfg").c_str(), 1), 1);
        EXPECT_TRUE(listDirectory(dir.path("")).empty());
    }
}

} // namespace
