// What mux does to OUT: a regular file replaced whole with its mode and owner, a link
// kept with its target getting the stream, a FIFO or device written through, a file the
// user may not write left alone, a folder that refuses the rename written in place, a
// settings file never a stream's, names up to the system's limit, and a private folder
// that nobody can swap the stream out of.
#include "mux_run.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using testfiles::readFile;
using testfiles::writeFile;

constexpr int nobody = 65534;
constexpr int otherUser = 65533;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

struct stat statusOf(const std::string& path, bool follow = true) {
    struct stat status {};
    (follow ? stat : lstat)(path.c_str(), &status);
    return status;
}

class MuxOutput : public ::testing::Test {
protected:
    void SetUp() override {
        settings = dir.file("dvd.cfg");
        writeFile(settings, defaultSettingsText(MPLEX_DVD));
    }
    ProgramRun mux(const std::string& out, const RunOptions& options = {},
                   std::vector<std::string> extra = {}) {
        std::vector<std::string> words = {"mux", settings};
        words.insert(words.end(), extra.begin(), extra.end());
        words.insert(words.end(), {"-o", out, streamPath("dvd.m2v"), streamPath("dvd.mp2")});
        return runMp2mconfig(words, options);
    }
    // A folder others may use as the test needs, inside the private scratch folder.
    std::string sharedFolder(mode_t mode) {
        const std::string folder = dir.file("shared");
        std::filesystem::create_directory(folder);
        chmod(dir.path().c_str(), 0755);
        chmod(folder.c_str(), mode);
        return folder;
    }
    testfiles::ScratchDir dir;
    std::string settings;
};

// The mode and the owner come back as they were (the group too, where we may).
TEST_F(MuxOutput, ARegularFileIsReplacedWithItsModeAndOwner) {
    const std::string out = dir.file("film.vob");
    writeFile(out, "the stream of yesterday");
    chmod(out.c_str(), 0600);
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown(out.c_str(), nobody, nobody), 0);
    }
    const ProgramRun run = mux(out);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(startsWithPack(out));
    const struct stat after = statusOf(out);
    EXPECT_EQ(after.st_mode & 07777, 0600u);
    if (root) {
        EXPECT_EQ(after.st_uid, static_cast<uid_t>(nobody));
        EXPECT_EQ(after.st_gid, static_cast<gid_t>(nobody));
    }
    EXPECT_EQ(folderEntries(dir.path().string()),
              (std::vector<std::string>{"dvd.cfg", "film.vob"}));
}

// A link keeps being a link; its target gets the stream, and a dangling one's target is
// made.
TEST_F(MuxOutput, ASymbolicLinkKeepsItsLinkAndItsTargetGetsTheStream) {
    std::filesystem::create_directory(dir.file("discs"));
    const std::string target = dir.file("discs/film.vob");
    for (const bool dangling : {false, true}) {
        SCOPED_TRACE(dangling ? "dangling" : "to a file");
        std::filesystem::remove(target);
        std::filesystem::remove(dir.file("film.vob"));
        if (!dangling) {
            writeFile(target, "the stream of yesterday");
        }
        std::filesystem::create_symlink("discs/film.vob", dir.file("film.vob"));
        const ProgramRun run = mux(dir.file("film.vob"));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_TRUE(std::filesystem::is_symlink(dir.file("film.vob")));
        EXPECT_TRUE(startsWithPack(target));
        EXPECT_EQ(folderEntries(dir.file("discs")), std::vector<std::string>{"film.vob"});
    }
}

// A FIFO stays a FIFO, and its reader gets the whole stream.
TEST_F(MuxOutput, AFifoIsWrittenThroughNeverReplaced) {
    const std::string fifo = dir.file("burner");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string received;
    std::thread reader([&] {
        const int fd = open(fifo.c_str(), O_RDONLY);
        char buffer[65536];
        for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) {
            received.append(buffer, static_cast<size_t>(got));
        }
        close(fd);
    });
    const ProgramRun run = mux(fifo);
    reader.join();
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(S_ISFIFO(statusOf(fifo).st_mode));
    EXPECT_GT(received.size(), 10000u);
    EXPECT_EQ(received.substr(0, 4), std::string("\0\0\1\xba", 4));
}

// A device (a null device made here, as the super-user may) stays a device: the dry run
// "-o /dev/null" must never make it a file.
TEST_F(MuxOutput, ADeviceIsWrittenThroughNeverReplaced) {
    const std::string device = dir.file("null");
    if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
        GTEST_SKIP() << "no device nodes here (not the super-user)";
    }
    const ProgramRun run = mux(device);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(S_ISCHR(statusOf(device).st_mode));
    EXPECT_EQ(folderEntries(dir.path().string()), (std::vector<std::string>{"dvd.cfg", "null"}));
    // And the system's own, which any user may write.
    chmod(dir.path().c_str(), 0755);
    chmod(settings.c_str(), 0644);
    const ProgramRun system = mux("/dev/null", {"", {}, false, geteuid() == 0 ? nobody : -1});
    EXPECT_EQ(system.exitCode, 0) << system.err;
    EXPECT_TRUE(S_ISCHR(statusOf("/dev/null").st_mode));
}

// As another user, a read-only file of the super-user in a folder anyone may write stays
// as it is, and nothing is multiplexed.
TEST_F(MuxOutput, AFileTheUserMayNotWriteIsNotReplaced) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs the super-user to run as another user";
    }
    const std::string folder = sharedFolder(0777);
    const std::string out = folder + "/film.vob";
    writeFile(out, "the super-user's stream");
    chmod(out.c_str(), 0444);
    chmod(settings.c_str(), 0644);
    const ProgramRun run = mux(out, {"", {}, false, nobody});
    EXPECT_EQ(run.exitCode, 3) << run.err;
    EXPECT_TRUE(contains(run.err, "not writable by you")) << run.err;
    EXPECT_EQ(readFile(out), "the super-user's stream");
    EXPECT_EQ(folderEntries(folder), std::vector<std::string>{"film.vob"});
}

// In a sticky folder another user's writable file cannot be renamed over: that is known
// before the muxer runs, and the file is written over in place, keeping its owner.
TEST_F(MuxOutput, AStickyFolderThatRefusesTheRenameGetsTheStreamInPlace) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs the super-user to run as another user";
    }
    const std::string folder = sharedFolder(01777);
    const std::string out = folder + "/film.vob";
    writeFile(out, "another user's stream, longer than nothing");
    chmod(out.c_str(), 0666);
    ASSERT_EQ(chown(out.c_str(), otherUser, otherUser), 0);
    chmod(settings.c_str(), 0644);
    const ino_t before = statusOf(out).st_ino;
    const ProgramRun run = mux(out, {"", {}, false, nobody});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const struct stat after = statusOf(out);
    EXPECT_EQ(after.st_ino, before);
    EXPECT_EQ(after.st_uid, static_cast<uid_t>(otherUser));
    EXPECT_TRUE(startsWithPack(out));
    EXPECT_EQ(folderEntries(folder), std::vector<std::string>{"film.vob"});
}

// A settings file is never written over by a stream unless the user says so.
TEST_F(MuxOutput, ASettingsFileIsNeverAnOutputUnlessForced) {
    const std::string config = dir.file("my.cfg");
    const std::string disguised = dir.file("film.mpg");
    writeFile(config, "[MP2M Settings]\nmplex_type = 4\n");
    writeFile(disguised, "\xEF\xBB\xBF[MP2M Settings]\nmplex_type = 3\n");
    for (const std::string& out : {config, disguised, dir.file("new.ini")}) {
        SCOPED_TRACE(out);
        const std::string before = std::filesystem::exists(out) ? readFile(out) : "";
        const ProgramRun run = mux(out);
        EXPECT_EQ(run.exitCode, 3) << run.err;
        EXPECT_TRUE(contains(run.err, "--force")) << run.err;
        EXPECT_EQ(std::filesystem::exists(out) ? readFile(out) : "", before);
    }
    const ProgramRun forced = mux(config, {}, {"--force"});
    EXPECT_EQ(forced.exitCode, 0) << forced.err;
    EXPECT_TRUE(startsWithPack(config));
}

// Names up to the system's limit of 255 bytes.
TEST_F(MuxOutput, NamesUpToTheSystemLimitWork) {
    const std::string name = std::string(251, 'f') + ".vob";
    const ProgramRun run = mux(dir.file(name));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(startsWithPack(dir.file(name)));
}

// Someone who swaps the private folder for one of their own, holding a link to a file
// they want written, gains nothing: the muxer's name leads to the folder that was made.
TEST_F(MuxOutput, SwappingThePrivateFolderDoesNotRedirectTheStream) {
    const std::string victim = dir.file("victim");
    writeFile(victim, "precious");
    const std::string path = fakeMuxerPath(dir.file("tools"), "mplex",
                                           "while [ \"$1\" != -o ]; do shift; done\n"
                                           "out=$2\n"
                                           "cd '" +
                                               dir.path().string() +
                                               "'\n"
                                               "for d in .mp2m-mux-*; do mv \"$d\" moved; "
                                               "mkdir \"$d\"; ln -s ../victim \"$d/stream.vob\"; "
                                               "done\n"
                                               "printf 'not a stream' > \"$out\"");
    const ProgramRun run = mux(dir.file("film.vob"), {"", {path}});
    EXPECT_EQ(readFile(victim), "precious");
    EXPECT_EQ(run.exitCode, 7) << run.err; // what the fake wrote is no stream
    EXPECT_FALSE(std::filesystem::exists(dir.file("film.vob")));
}

} // namespace
