// A save killed at any moment leaves the old file or the new one, whole, and its temporary
// for a later save to remove.
#include "scratch_dir.h"

#include "configstore/config_document.h"
#include "configstore/config_write_steps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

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
    // The temporaries that the killed saves left are the next save's to remove.
    ASSERT_EQ(cfgWriteFile(bigDocument("first"), path.c_str(), 1), 0);
    EXPECT_EQ(listDirectory(dir.path("")), std::vector<std::string>{"a.cfg"});
}

// A save that stops in the middle of writing its temporary, and tells the test so.
const ConfigWriteSteps stoppingDisk = [] {
    ConfigWriteSteps steps = systemConfigWriteSteps();
    steps.write = [](int fd, const void* data, size_t size) {
        const ssize_t written = systemConfigWriteSteps().write(fd, data, size / 2);
        raise(SIGSTOP);
        return written;
    };
    return steps;
}();

// A saver stopped part way through its temporary (the only hidden file in dir).
struct StoppedSaver {
    explicit StoppedSaver(const std::string& path) {
        pid = fork();
        if (pid == 0) {
            setConfigWriteSteps(&stoppingDisk);
            _exit(cfgWriteFile(bigDocument("stopped"), path.c_str(), 1));
        }
        int status = 0;
        stopped = pid > 0 && waitpid(pid, &status, WUNTRACED) == pid && WIFSTOPPED(status);
    }
    ~StoppedSaver() { end(); }
    void end() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            pid = -1;
        }
    }
    pid_t pid = -1;
    bool stopped = false;
};

std::vector<std::string> hiddenNames(const std::string& folder) {
    std::vector<std::string> hidden;
    for (const std::string& name : listDirectory(folder)) {
        if (name[0] == '.') {
            hidden.push_back(name);
        }
    }
    std::sort(hidden.begin(), hidden.end());
    return hidden;
}

std::vector<std::string> fieldsOf(const std::string& name) {
    std::vector<std::string> fields;
    std::stringstream in(name);
    for (std::string field; std::getline(in, field, '.');) {
        fields.push_back(field);
    }
    return fields;
}

std::string joined(const std::vector<std::string>& fields) {
    std::string name = fields[0];
    for (size_t i = 1; i < fields.size(); ++i) {
        name += "." + fields[i];
    }
    return name;
}

uint64_t startOf(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::stringstream after(text.substr(text.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22 && after >> field; ++i) {
    }
    return std::stoull(field);
}

TEST(InterruptedSave, ATemporaryIsRemovedOnlyOnceItsSaverIsSurelyGone) {
    ScratchDir dir;
    const std::string path = dir.path("a.cfg");
    writeBytes(path, rendered("first"));
    StoppedSaver saver(path);
    ASSERT_TRUE(saver.stopped);
    const std::vector<std::string> left = hiddenNames(dir.path(""));
    ASSERT_EQ(left.size(), 1u);
    // "", "a", "cfg", host, process, start, suffix, "tmp"
    const std::vector<std::string> fields = fieldsOf(left[0]);
    ASSERT_EQ(fields.size(), 8u) << left[0];
    EXPECT_EQ(fields[4], std::to_string(saver.pid));

    auto named = [&](const char* host, const std::string& process, const std::string& start) {
        std::vector<std::string> changed = fields;
        changed[3] = host != nullptr ? host : fields[3];
        changed[4] = process;
        changed[5] = start;
        const std::string name = joined(changed);
        writeBytes(dir.path(name), "half a save");
        return name;
    };
    const pid_t parent = getppid();
    const std::string parentStart = std::to_string(startOf(parent));
    const std::string reusedNumber = named(nullptr, std::to_string(parent), parentStart + "1");
    const std::string liveParent = named(nullptr, std::to_string(parent), parentStart);
    const std::string otherHost = named("elsewhere", "999999999", "1");
    const std::string notATemporary = ".a.cfg.notes.tmp";
    writeBytes(dir.path(notATemporary), "kept");
    const std::string otherFile = ".b.cfg" + left[0].substr(6);
    writeBytes(dir.path(otherFile), "kept");

    // The stopped saver may go on: its temporary stays, and so does that of a live process.
    ASSERT_EQ(cfgWriteFile(bigDocument("second"), path.c_str(), 1), 0);
    std::vector<std::string> expected = {left[0], liveParent, otherHost, notATemporary, otherFile};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(hiddenNames(dir.path("")), expected) << "a number used again means its saver died";

    saver.end();
    ASSERT_EQ(cfgWriteFile(bigDocument("first"), path.c_str(), 1), 0);
    expected = {liveParent, otherHost, notATemporary, otherFile};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(hiddenNames(dir.path("")), expected);
    EXPECT_EQ(readBytes(path), rendered("first"));
}

} // namespace
