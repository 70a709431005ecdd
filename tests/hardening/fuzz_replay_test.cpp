// Inputs that fuzzing found, fed again through the fuzz target they were found with,
// each in a child of its own: a target aborts when its property fails.
#include "child_process.h"
#include "fuzz_scratch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

std::vector<std::filesystem::path> storedCases() {
    std::vector<std::filesystem::path> cases;
    for (const auto& entry : std::filesystem::directory_iterator(FUZZ_CASES)) {
        if (entry.is_regular_file()) {
            cases.push_back(entry.path());
        }
    }
    return cases;
}

TEST(FuzzReplay, EveryStoredInputKeepsTheTargetsProperty) {
    const std::vector<std::filesystem::path> cases = storedCases();
    ASSERT_FALSE(cases.empty()) << "no stored inputs in " << FUZZ_CASES;
    scratchPath(""); // made here, so that this process removes it when the children are done
    for (const std::filesystem::path& path : cases) {
        SCOPED_TRACE(path.filename().string());
        std::ifstream in(path, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        const testsupport::ChildOutcome outcome = testsupport::runBounded([&](int) {
            if (LLVMFuzzerInitialize) {
                int argc = 0;
                char** argv = nullptr;
                LLVMFuzzerInitialize(&argc, &argv);
            }
            return LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()),
                                          bytes.size());
        });
        EXPECT_TRUE(outcome.exited && outcome.exitCode == 0) << outcome.describe();
    }
}

} // namespace
