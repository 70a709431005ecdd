// The platform layer on its own: path parts, 64-bit file sizes and offsets, and the save
// step that puts one file in the place of another.
#include "host_path.h"
#include "test_files.h"

#include "platform/bulk_memory.h"
#include "platform/file_reading.h"
#include "platform/file_status.h"
#include "platform/paths.h"
#include "platform/save_steps.h"
#include "platform/thread_number.h"
#include "platform/thread_signals.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <thread>

#ifndef _WIN32
#include <pthread.h>
#include <signal.h>
#endif

namespace {

namespace fs = std::filesystem;

struct PathCase {
    const char* path; // UTF-8; given to the layer in the host's encoding
    const char* directory;
    const char* baseName;
};

// clang-format off
const PathCase pathCases[] = {
    {"a/b.cfg",          "a",          "b.cfg"},
    {"b.cfg",            ".",          "b.cfg"},
    {"/b.cfg",           "/",          "b.cfg"},
    {"x/y/z.ini",        "x/y",        "z.ini"},
    {u8"表/ソ.cfg",      u8"表",       u8"ソ.cfg"},
    {u8"ソ表/表示.ini",  u8"ソ表",     u8"表示.ini"},
};
// clang-format on

class PathParts : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathParts, SplitAtTheLastSeparator) {
    const PathCase& c = GetParam();
    std::string path, directory, baseName;
    if (!hostpath::fromUtf8(c.path, path) || !hostpath::fromUtf8(c.directory, directory) ||
        !hostpath::fromUtf8(c.baseName, baseName)) {
        GTEST_SKIP() << "the " << hostpath::encodingName() << " cannot hold " << c.path;
    }
    EXPECT_EQ(platform::directoryOf(path), directory) << c.path;
    EXPECT_EQ(platform::baseNameOf(path), baseName) << c.path;
}

INSTANTIATE_TEST_SUITE_P(Paths, PathParts, ::testing::ValuesIn(pathCases),
                         [](const ::testing::TestParamInfo<PathCase>& info) {
                             return "path" + std::to_string(info.index);
                         });

// A sparse file past 4 GiB: a 32-bit size would report it as some hundred MB.
TEST(FileSizes, AreSixtyFourBitsWide) {
    testfiles::ScratchDir dir;
    const std::string path = dir.file("large.ts");
    const uint64_t size = 4500000000ull;
    { std::ofstream create(path, std::ios::binary); }
    std::error_code error;
    fs::resize_file(path, size, error);
    if (error) {
        GTEST_SKIP() << "the scratch file system cannot hold a 4.5 GB file: " << error.message();
    }
    platform::FileStatus status;
    ASSERT_EQ(platform::fileStatus(path.c_str(), true, status), 0);
    EXPECT_EQ(status.kind, platform::FileKind::Regular);
    EXPECT_EQ(status.size, size);

    platform::FileStatus opened;
    const int fd = platform::openForReading(path.c_str(), opened);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(opened.size, size);
    char tail[16];
    std::memset(tail, 'x', sizeof tail);
    EXPECT_EQ(platform::readAt(fd, tail, sizeof tail, size - 8), 8);
    EXPECT_EQ(tail[0], '\0');
    EXPECT_EQ(platform::readAt(fd, tail, sizeof tail, size), 0);
    platform::closeFile(fd);
}

TEST(FileReplacement, PutsTheNewFileInThePlaceOfAnExistingOneAndOfNone) {
    testfiles::ScratchDir dir;
    const std::string target = dir.file("target.cfg");
    for (const char* content : {"first\r\n", "second\r\n"}) {
        const std::string temporary = dir.file("new.tmp");
        testfiles::writeFile(temporary, content);
        ASSERT_EQ(platform::replaceFile(temporary.c_str(), target.c_str()), 0) << content;
        EXPECT_EQ(testfiles::readFile(target), content);
        EXPECT_FALSE(fs::exists(temporary));
    }
}

TEST(FileStatus, TellsAMissingFileFromAFolder) {
    testfiles::ScratchDir dir;
    platform::FileStatus status;
    EXPECT_EQ(platform::fileStatus(dir.file("missing").c_str(), true, status), ENOENT);
    ASSERT_EQ(platform::fileStatus(dir.path().string().c_str(), true, status), 0);
    EXPECT_EQ(status.kind, platform::FileKind::Directory);
}

// Each thread sees its own number, 0 until it sets one; two numbers do not share a slot.
TEST(ThreadNumbers, AreKeptApartPerThreadAndPerObject) {
    const platform::ThreadNumber first;
    const platform::ThreadNumber second;
    first.set(7);
    second.set(-3);
    intptr_t seenByOther[3] = {-1, -1, -1};
    std::thread other([&] {
        seenByOther[0] = first.get();
        first.set(42);
        seenByOther[1] = first.get();
        seenByOther[2] = second.get();
    });
    other.join();
    EXPECT_EQ(seenByOther[0], 0);
    EXPECT_EQ(seenByOther[1], 42);
    EXPECT_EQ(seenByOther[2], 0);
    EXPECT_EQ(first.get(), 7);
    EXPECT_EQ(second.get(), -3);
}

// A block filled later reads as zeros; pages filled on one thread while another writes
// the same block keep what was written, filled or not. Where the system cannot fill
// pages ahead, filling says so and the block works as one backed when written.
TEST(BulkMemory, PagesFilledAheadKeepWhatTheOwnerWritesMeanwhile) {
    constexpr size_t size = size_t{4} << 20;
    constexpr size_t chunk = size_t{64} << 10;
    auto* block =
        static_cast<unsigned char*>(platform::allocateBulkBlock(size, platform::BulkFill::later));
    ASSERT_NE(block, nullptr);
    bool filled = true;
    std::thread filler([&] {
        for (size_t end = size; end > 0; end -= chunk) {
            filled = platform::fillBulkPages(block + end - chunk + 1, chunk - 1) && filled;
        }
    });
    for (size_t i = 0; i < size; i += 3) {
        block[i] = static_cast<unsigned char>(i / 3 % 251 + 1);
    }
    filler.join();
    EXPECT_EQ(filled, platform::canFillBulkPages());
    size_t wrong = 0;
    for (size_t i = 0; i < size; ++i) {
        wrong += block[i] != (i % 3 == 0 ? static_cast<unsigned char>(i / 3 % 251 + 1) : 0);
    }
    EXPECT_EQ(wrong, 0u);
    platform::releaseBulkBlock(block, size);
}

#ifndef _WIN32
// A thread started while the signals are held takes none of the host's signals, and the
// thread that started it gets its own mask back.
TEST(ThreadSignals, ANewThreadStartsWithEverySignalBlocked) {
    const int signals[] = {SIGINT, SIGTERM, SIGALRM, SIGUSR1, SIGCHLD, SIGPIPE};
    sigset_t hostMask;
    sigemptyset(&hostMask);
    sigaddset(&hostMask, SIGUSR2); // one the host blocks itself
    sigset_t before;
    ASSERT_EQ(pthread_sigmask(SIG_SETMASK, &hostMask, &before), 0);
    sigset_t inThread;
    sigemptyset(&inThread);
    std::thread thread;
    {
        const platform::SignalsHeldForNewThread quiet;
        thread = std::thread([&inThread] { pthread_sigmask(SIG_SETMASK, nullptr, &inThread); });
    }
    thread.join();
    sigset_t after;
    pthread_sigmask(SIG_SETMASK, &before, &after);
    for (const int number : signals) {
        SCOPED_TRACE(number);
        EXPECT_EQ(sigismember(&inThread, number), 1);
        EXPECT_EQ(sigismember(&after, number), 0);
    }
    EXPECT_EQ(sigismember(&after, SIGUSR2), 1);
}
#endif

} // namespace
