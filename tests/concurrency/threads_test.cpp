// Load and Save from several threads of one process at once: through the module on the
// atomic route (and loading MPEG files through the stream-info library beside it), and
// through the config store on the in-place route, where the file's lock is what keeps
// the threads' saves apart. Run under ThreadSanitizer in CI.
#include "settings_record.h"

#include "configstore/config_document.h"
#include "configstore/config_write_steps.h"
#include "module_host.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int threadCount = 6;
constexpr int roundsEach = 120;

template <typename Work> void onThreads(int count, Work work) {
    std::vector<std::thread> threads;
    for (int id = 0; id < count; ++id) {
        threads.emplace_back(work, id);
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

TEST(Threads, LoadsAndSavesThroughTheModuleSeeOneWholeSaveEach) {
    ModuleHost host(MP2M_MODULE_PATH);
    ASSERT_TRUE(host.ready());
    testfiles::ScratchDir dir;
    const std::string shared = dir.file("shared.cfg");
    const std::string stream = std::string(STREAMINFO_FIXTURES) + "/ffmpeg_dvd.mpg";
    std::atomic<int> failedSaves{0};
    std::atomic<int> failedLoads{0};
    std::atomic<int> mixedLoads{0};
    std::atomic<int> failedStreams{0};
    onThreads(threadCount, [&](int id) {
        const std::string own = dir.file("own" + std::to_string(id) + ".ini");
        for (int i = 0; i < roundsEach; ++i) {
            const MuxerSettings settings = race::recordOf(race::seedOf(id, i));
            failedSaves += host.save(&settings, shared.c_str()) != 0;
            failedSaves += host.save(&settings, own.c_str()) != 0;
            MuxerSettings loaded = race::recordOf(0);
            int64_t seed = 0;
            failedLoads += host.load(&loaded, shared.c_str()) != 0;
            mixedLoads += !race::isWhole(loaded, seed);
            failedLoads += host.load(&loaded, own.c_str()) != 0;
            mixedLoads += !race::isWhole(loaded, seed) || seed != race::seedOf(id, i);
            if (i % 10 == 0) {
                MuxerSettings fromStream = race::recordOf(0);
                failedStreams += host.load(&fromStream, stream.c_str()) != 0 ||
                                 fromStream.mplex_type != MPLEX_DVD;
            }
        }
    });
    EXPECT_EQ(failedSaves, 0);
    EXPECT_EQ(failedLoads, 0);
    EXPECT_EQ(mixedLoads, 0);
    EXPECT_EQ(failedStreams, 0) << "the stream-info library beside the module was not used";
    // Every temporary was renamed or removed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              threadCount + 1);
}

// A folder that refuses every new file, as one of another user's does: saves go in place.
const ConfigWriteSteps refusingFolder = [] {
    ConfigWriteSteps steps = systemConfigWriteSteps();
    steps.create = [](const char*, mode_t) {
        errno = EACCES;
        return -1;
    };
    return steps;
}();

ConfigDocument* documentOf(int64_t seed) {
    ConfigDocument* document = cfgNewComment("# written in place");
    const std::string value = std::to_string(seed);
    // Lines of different lengths from one save to the next, all from one number.
    for (int key = 0; key < 40; ++key) {
        cfgSetValue(document, "S", ("key" + std::to_string(key)).c_str(), value.c_str());
    }
    return document;
}

// The number that every key of the document holds; -1 when they differ or one is missing.
int64_t wholeNumberOf(const ConfigDocument* document) {
    const char* first = cfgFindValue(document, "S", "key0");
    if (first == nullptr) {
        return -1;
    }
    for (int key = 1; key < 40; ++key) {
        const char* value = cfgFindValue(document, "S", ("key" + std::to_string(key)).c_str());
        if (value == nullptr || std::string(value) != first) {
            return -1;
        }
    }
    return std::stoll(first);
}

TEST(Threads, InPlaceSavesOfSeveralThreadsFollowOneAnotherWhole) {
    testfiles::ScratchDir dir;
    const std::string path = dir.file("in_place.cfg");
    testfiles::writeFile(path, "# first\r\n");
    const ConfigWriteSteps* previous = setConfigWriteSteps(&refusingFolder);
    std::atomic<int> failedSaves{0};
    std::atomic<int> mixedLoads{0};
    onThreads(threadCount, [&](int id) {
        for (int i = 0; i < roundsEach; ++i) {
            if (id % 3 == 2) {
                ConfigDocument* read = cfgReadFile(path.c_str());
                // Before the first save lands the file holds no keys at all.
                mixedLoads += read->next != nullptr && wholeNumberOf(read) < 0;
                cfgFreeDocument(read);
            } else {
                failedSaves += cfgWriteFile(documentOf(race::seedOf(id, i)), path.c_str(), 1);
            }
        }
    });
    setConfigWriteSteps(previous);
    EXPECT_EQ(failedSaves, 0);
    EXPECT_EQ(mixedLoads, 0);
    const std::string content = testfiles::readFile(path);
    EXPECT_EQ(content.find('\0'), std::string::npos) << "NUL bytes in the file";
    ConfigDocument* last = cfgReadFile(path.c_str());
    const int64_t seed = wholeNumberOf(last);
    cfgFreeDocument(last);
    ASSERT_GE(seed, 0) << content;
    const std::string alone = dir.file("alone.cfg");
    ASSERT_EQ(cfgWriteFile(documentOf(seed), alone.c_str(), 1), 0);
    EXPECT_EQ(content, testfiles::readFile(alone));
}

// A big document has its pages filled ahead on a thread of its own during the read;
// several such reads at once each get their whole document.
TEST(Threads, BigDocumentsReadAtOnceAreWhole) {
    constexpr int keys = 60000;
    std::string text = "[S]\n";
    for (int key = 0; key < keys; ++key) {
        text += "key" + std::to_string(key) + " = " + std::to_string(key * 7) + "\n";
    }
    testfiles::ScratchDir dir;
    const std::string path = dir.file("big.cfg");
    testfiles::writeFile(path, text);
    std::atomic<int> wrongReads{0};
    onThreads(4, [&](int) {
        for (int i = 0; i < 2; ++i) {
            ConfigDocument* read = cfgReadFile(path.c_str());
            int nodes = 0;
            for (const ConfigNode* node = read; node != nullptr; node = node->next) {
                ++nodes;
            }
            const char* last = cfgFindValue(read, "S", ("key" + std::to_string(keys - 1)).c_str());
            wrongReads += cfgDocumentIncomplete(read) || nodes != keys + 1 || last == nullptr ||
                          std::string(last) != std::to_string((keys - 1) * 7);
            cfgFreeDocument(read);
        }
    });
    EXPECT_EQ(wrongReads, 0);
}

} // namespace
