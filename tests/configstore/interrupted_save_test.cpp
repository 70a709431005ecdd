// A save killed at any moment leaves the old file or the new one, whole.
#include "scratch_dir.h"

#include "configstore/config_document.h"
#include "configstore/config_write_steps.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

ConfigDocument* bigDocument(const char* value) {
    ConfigDocument* document = cfgNewComment("# config file");
    for (int i = 0; i < 500; ++i) {
        cfgSetValue(document, "S", ("key_" + std::to_string(i)).c_str(), value);
    }
    return document;
}

// A slow disk: small writes with pauses, so that a kill often lands in the middle of one.
const ConfigWriteSteps slowDisk = [] {
    ConfigWriteSteps steps = systemConfigWriteSteps();
    steps.write = [](int fd, const void* data, size_t size) {
        usleep(20);
        return systemConfigWriteSteps().write(fd, data, size < 512 ? size : 512);
    };
    return steps;
}();

std::string rendered(const char* value) {
    return renderDocument(bigDocument(value));
}

TEST(InterruptedSave, KilledSaverLeavesOneWholeVersion) {
    ScratchDir dir;
    const std::string path = dir.path("a.cfg");
    const std::string first = rendered("first");
    const std::string second = rendered("second");
    writeBytes(path, first);
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMicroseconds(0, 10000);
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(round);
        const pid_t saver = fork();
        ASSERT_GE(saver, 0);
        if (saver == 0) {
            setConfigWriteSteps(&slowDisk);
            for (int i = 0;; ++i) {
                cfgWriteFile(bigDocument(i % 2 == 0 ? "second" : "first"), path.c_str(), 1);
            }
        }
        usleep(static_cast<useconds_t>(delayMicroseconds(random)));
        kill(saver, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(saver, &status, 0), saver);
        const std::string content = readBytes(path);
        EXPECT_TRUE(content == first || content == second) << content.size() << " bytes";
    }
}

} // namespace
