// Every real fixture loaded through the module's MP2MConfigLoad, which finds the
// stream-info library beside itself, gives the preset a user expects.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "fixture_table.h"
#include "module_host.h"
#include "mp2m/mp2m_module.h"
#include "test_files.h"

namespace fs = std::filesystem;

namespace {

// The module routes by extension; give every fixture one that it sends to analysis.
std::string loadableName(const std::string& file) {
    std::string stem = fs::path(file).stem().string();
    std::string extension = fs::path(file).extension().string();
    for (const char* kept :
         {".mpg", ".m2p", ".ts", ".m2t", ".mp2", ".IFO", ".m2ts", ".vob", ".VOB", ".DAT"}) {
        if (extension == kept) {
            return file;
        }
    }
    if (extension == ".mp3" || extension == ".ac3") {
        return stem + ".mp2";
    }
    return stem + ".mpg";
}

class ModuleLoad : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host_.ready());
        load_ = host_.load;
    }

    ModuleHost host_{MP2M_MODULE_PATH};
    MP2MConfigLoadFn load_ = nullptr;
    const testfiles::ScratchDir scratch_;
    const fs::path dir_ = scratch_.path();
};

TEST_F(ModuleLoad, EveryRealFixtureGivesTheExpectedPreset) {
    int index = 0;
    for (const fixtures::RealFixture& f : fixtures::realFixtures) {
        // Numbered, as two fixtures may share a name once renamed.
        fs::path copy = dir_ / (std::to_string(++index) + "_" + loadableName(f.file));
        fs::copy_file(fs::path(STREAMINFO_FIXTURE_DIR) / f.file, copy);
        MuxerSettings settings;
        std::memset(&settings, 0x5A, sizeof settings);
        MuxerSettings before = settings;
        int32_t status = load_(&settings, copy.c_str());
        if (f.presetType == fixtures::none) {
            EXPECT_NE(status, 0) << f.file;
            EXPECT_EQ(std::memcmp(&settings, &before, sizeof settings), 0) << f.file;
            continue;
        }
        ASSERT_EQ(status, 0) << f.file;
        EXPECT_EQ(settings.mplex_type, f.presetType) << f.file;
        if (f.kind == 0 || f.kind == 4) {
            // Elementary streams turn muxing off and keep everything else.
            EXPECT_EQ(std::memcmp(reinterpret_cast<const uint8_t*>(&settings) + 4,
                                  reinterpret_cast<const uint8_t*>(&before) + 4,
                                  sizeof settings - 4),
                      0)
                << f.file;
        }
    }
}

// Resident memory of this process in KiB, from the kernel's own count.
long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// Every load of an MPEG file loads and unloads the stream-info library; a host that
// analyses many files in one process must not grow with each of them.
TEST_F(ModuleLoad, TenThousandStreamLoadsKeepMemoryFlat) {
#ifdef MP2M_SANITIZED_BUILD
    GTEST_SKIP() << "the sanitizers keep freed memory in quarantine";
#endif
    fs::path copy = dir_ / "vcd.mpg";
    fs::copy_file(fs::path(STREAMINFO_FIXTURE_DIR) / "mplex_vcd.mpg", copy);
    MuxerSettings settings;
    // The first loads settle what a process sets up once (the loader's caches).
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(load_(&settings, copy.c_str()), 0);
    }
    long before = residentKiB();
    ASSERT_GT(before, 0);
    for (int i = 0; i < 10000; ++i) {
        ASSERT_EQ(load_(&settings, copy.c_str()), 0) << "load " << i;
    }
    EXPECT_EQ(settings.mplex_type, MPLEX_VCD);
    EXPECT_LT(residentKiB() - before, 1024) << "KiB more after 10,000 loads";
}

} // namespace
