// A host under a memory limit (ulimit -v) loads and saves a file that does not fit: the
// load fails instead of passing with keys missing, the save refuses to write over the file,
// and nothing thrown reaches the host.
#include "child_process.h"
#include "file_snapshot.h"
#include "hostile_files.h"
#include "module_host.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <sys/resource.h>

namespace {

// The process's mapped size now, in bytes.
long long mappedBytes() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0;
    statm >> pages;
    return pages * sysconf(_SC_PAGESIZE);
}

TEST(MemoryLimit, AFileThatDoesNotFitFailsItsLoadAndIsNotWrittenOver) {
#ifdef MP2M_SANITIZED_BUILD
    GTEST_SKIP() << "the sanitizers' allocator aborts instead of failing under a memory limit";
#endif
    hardening::HostileDir dir;
    // Ten million one-character lines after the settings: 20 MB of file, far more as nodes.
    std::string text = "[MP2M Settings]\nmplex_type = 4\n";
    text.reserve(text.size() + 20000000 + 64);
    for (int i = 0; i < 10000000; ++i) {
        text += "a\n";
    }
    text += "sector_size = 2048\n";
    const std::string path = dir.file("big.cfg", text);
    text.clear();
    text.shrink_to_fit();

    const testsupport::ChildOutcome outcome = testsupport::runBounded(
        [&](int reportFd) {
            ModuleHost module(MP2M_MODULE_PATH);
            if (!module.ready()) {
                return testsupport::childSetupFailed;
            }
            // Room for the program and the module, not for the document.
            const rlim_t limit = static_cast<rlim_t>(mappedBytes() + (48ll << 20));
            const rlimit bounded{limit, limit};
            if (setrlimit(RLIMIT_AS, &bounded) != 0) {
                return testsupport::childSetupFailed;
            }
            MuxerSettings settings{};
            const int loaded = module.load(&settings, path.c_str());
            settings.mplex_type = 7;
            const int saved = module.save(&settings, path.c_str());
            const std::string report = "load " + std::to_string(loaded) + " save " +
                                       std::to_string(saved) + " sector " +
                                       std::to_string(settings.sector_size);
            return write(reportFd, report.data(), report.size()) < 0 ? 1 : 0;
        },
        60);
    ASSERT_TRUE(outcome.exited) << outcome.describe();
    ASSERT_EQ(outcome.exitCode, 0) << outcome.describe();
    EXPECT_EQ(outcome.output, "load 1 save 1 sector 0");
    EXPECT_EQ(hardening::snapshotOf(path).content.size(), 20000000u + 50u);
}

} // namespace
