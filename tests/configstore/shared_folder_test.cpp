// Files shared with others: a save keeps the file's group where it cannot keep its owner,
// and where the folder refuses a new file or the rename but the file may be written, the
// file is written in place; the atomic route stays the rule wherever the folder allows it.
#include "scratch_dir.h"

#include "configstore/config_document.h"
#include "configstore/config_write_steps.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <grp.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The old text is longer than the new one so that an in-place write without its truncate shows:
// old bytes would remain after "# new\r\n".
const std::string oldText = "# old settings that are longer than the new\r\n\r\n[S]\r\nk = 1\r\n";
const std::string newText = "# new\r\n";

// An error of 0 lets the real create or rename run; any other value is the errno that the call
// fails with. failingInPlaceStep picks a step of the in-place route by name.
struct Refusal {
    int createError = 0;
    int renameError = 0;
    const char* failingInPlaceStep = "";
};
// The lambdas in refusingFolder capture nothing, so what they refuse and what they record passes
// through globals. TearDown resets these two, which keeps one test's refusals out of the next.
Refusal refusal;
std::vector<std::string> ownerCalls;

const ConfigWriteSteps& system() {
    return systemConfigWriteSteps();
}

// Compares the step names as text and sets errno the way a failing system call would: ENOSPC for a
// write, EIO for the others.
bool failsInPlace(const char* step) {
    if (std::string(refusal.failingInPlaceStep) == step) {
        errno = step == std::string("write") ? ENOSPC : EIO;
        return true;
    }
    return false;
}

// Writing and syncing use the same table entries for the temporary file and for the in-place file.
// Comparing with this descriptor makes only the in-place calls fail; in the "sync fails" case the
// temporary must first sync well, or the refused rename would never be reached.
int inPlaceFd = -1;

// The entries are matched to the members of ConfigWriteSteps by position, so keep their order.
// Neighbours such as syncFile and close take the same argument, and the compiler would not notice
// a swap.
const ConfigWriteSteps refusingFolder = {
    [](const char* path, mode_t mode) {
        if (refusal.createError != 0) {
            errno = refusal.createError;
            return -1;
        }
        return system().create(path, mode);
    },
    [](int fd, const void* data, size_t size) -> ssize_t {
        return fd == inPlaceFd && failsInPlace("write") ? -1 : system().write(fd, data, size);
    },
    [](int fd, mode_t mode) { return system().setMode(fd, mode); },
    [](int fd) { return fd == inPlaceFd && failsInPlace("sync") ? -1 : system().syncFile(fd); },
    [](int fd) { return system().close(fd); },
    [](const char* from, const char* to) {
        if (refusal.renameError != 0) {
            errno = refusal.renameError;
            return -1;
        }
        return system().rename(from, to);
    },
    [](const char* path) { return system().syncDirectory(path); },
    [](const char* path) { return system().remove(path); },
    [](const char* path) {
        if (failsInPlace("open")) {
            return -1;
        }
        inPlaceFd = system().openInPlace(path);
        return inPlaceFd;
    },
    [](int fd, int64_t length) {
        return failsInPlace("truncate") ? -1 : system().truncate(fd, length);
    },
    [](int fd, int64_t owner, int64_t group) {
        // Recorded before the refusal below, so that a rejected attempt is in the list too.
        ownerCalls.push_back(std::to_string(static_cast<int>(owner)) + ":" +
                             std::to_string(static_cast<int>(group)));
        // As for a member of the file's group who is not its owner.
        if (owner != -1) {
            errno = EPERM;
            return -1;
        }
        return system().setOwner(fd, owner, group);
    },
};

// Puts refusingFolder in force for each test. The table is global to the store, so TearDown has to
// put the former one back or later suites would save through these refusals.
class RefusingFolder : public ::testing::Test {
protected:
    void SetUp() override { previous_ = setConfigWriteSteps(&refusingFolder); }
    void TearDown() override {
        setConfigWriteSteps(previous_);
        refusal = Refusal{};
        ownerCalls.clear();
    }

private:
    const ConfigWriteSteps* previous_ = nullptr;
};

// Gives 0 when the file cannot be examined. Two equal numbers around a save mean that the same
// file was kept, while a rename over it brings in another inode.
ino_t inodeOf(const std::string& path) {
    struct stat status {};
    return stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

// Runs one save per case against a fresh folder, then tells the two routes apart by the inode: new
// text under the old inode was written in place, new text under another inode came by rename.
// EACCES and EPERM lead to the in-place route; EIO does not.
TEST_F(RefusingFolder, WritesInPlaceOnlyWhereTheFolderRefusesAndEveryStepSucceeds) {
    struct Case {
        const char* name;
        Refusal refusal;
        bool fileExists;
        int32_t result;
        bool inPlace; // written in place (else replaced, or left whole on failure)
    } cases[] = {
        {"folder allows: atomic replacement", {}, true, 0, false},
        {"new file refused (read-only folder)", {EACCES, 0, ""}, true, 0, true},
        {"new file refused (EPERM)", {EPERM, 0, ""}, true, 0, true},
        {"rename refused (sticky folder)", {0, EPERM, ""}, true, 0, true},
        {"rename refused (EACCES)", {0, EACCES, ""}, true, 0, true},
        {"folder refuses and no file to write", {EACCES, 0, ""}, false, 1, false},
        {"other create failure: no fallback", {EIO, 0, ""}, true, 1, false},
        {"other rename failure: no fallback", {0, EIO, ""}, true, 1, false},
        {"in place: open fails", {EACCES, 0, "open"}, true, 1, true},
        {"in place: disk full", {EACCES, 0, "write"}, true, 1, true},
        {"in place: truncate fails", {EACCES, 0, "truncate"}, true, 1, true},
        {"in place: sync fails", {0, EPERM, "sync"}, true, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        const std::string path = dir.path("a.cfg");
        if (c.fileExists) {
            writeBytes(path, oldText);
        }
        const ino_t before = inodeOf(path);
        refusal = c.refusal;
        // Descriptor numbers are reused. One left from the previous case could equal this case's
        // temporary file, whose writes would then fail as if they were in-place ones.
        inPlaceFd = -1;
        EXPECT_EQ(cfgWriteFile(cfgNewComment("# new"), path.c_str(), 1), c.result);
        if (c.result == 0) {
            EXPECT_EQ(readBytes(path), newText);
            EXPECT_EQ(cfgLastStatus(), CONFIG_OK);
        } else {
            EXPECT_NE(cfgLastStatus(), CONFIG_OK);
        }
        // The old text is checked only for failures outside the in-place route. Once a file is
        // being overwritten in place, its content after a failure is not promised.
        if (c.result == 1 && !c.inPlace && c.fileExists) {
            EXPECT_EQ(readBytes(path), oldText);
        }
        if (c.fileExists) {
            // Only a successful atomic replacement puts a new file in the old one's place.
            EXPECT_EQ(inodeOf(path) == before, c.inPlace || c.result == 1);
        }
        // Never a temporary left behind.
        EXPECT_LE(listDirectory(dir.path("")).size(), 1u);
    }
}

TEST_F(RefusingFolder, TheGroupIsKeptWhereTheOwnerCannotBe) {
    ScratchDir dir;
    const std::string path = dir.path("a.cfg");
    writeBytes(path, oldText);
    // Taken before the save, while the path still leads to the original file and its owner and
    // group.
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    ASSERT_EQ(cfgWriteFile(cfgNewComment("# new"), path.c_str(), 1), 0);
    const std::string owner = std::to_string(status.st_uid);
    const std::string group = std::to_string(status.st_gid);
    // The fake setOwner refuses any owner other than -1, the value with which chown leaves an
    // owner alone. So the full pair is tried first, then the group by itself, and the exact list
    // also rules out a third attempt.
    EXPECT_EQ(ownerCalls, (std::vector<std::string>{owner + ":" + group, "-1:" + group}));
}

// The real thing, under other users: only the super-user can set that up.
constexpr uid_t owner = 61001;
// These ids need no accounts on the machine, as chown, setgid and setuid work on bare numbers.
constexpr uid_t saver = 61002;
constexpr gid_t sharedGroup = 61010;
constexpr gid_t saverGroup = 61020;

// Saves path as SAVER, a member of SHARED_GROUP whose own group is SAVER_GROUP; the result.
int saveAsAnotherUser(const std::string& path) {
    // Giving up the super-user cannot be undone, so a child process does it and the parent keeps
    // the rights it needs to inspect the result.
    const pid_t child = fork();
    if (child == 0) {
        const gid_t groups[] = {sharedGroup};
        // The user id has to change last: after setuid the process may no longer set its groups.
        if (setgroups(1, groups) != 0 || setgid(saverGroup) != 0 || setuid(saver) != 0) {
            // 3 stands apart from the 0 and 1 that the saves in these tests return. _exit skips
            // the exit handlers and the buffered output that the child copied from the test
            // program.
            _exit(3);
        }
        _exit(cfgWriteFile(cfgNewComment("# new"), path.c_str(), 1));
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal has no exit code and gives -1, so a crash cannot pass for a
    // successful save.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class OtherUsers : public ::testing::Test {
protected:
    void SetUp() override {
        if (geteuid() != 0) {
            GTEST_SKIP() << "needs the super-user to act as other users";
        }
        // The other user needs search permission on the scratch folder to reach anything below it.
        ASSERT_EQ(chmod(dir_.path("").c_str(), 0755), 0);
    }
    ScratchDir dir_;
};

TEST_F(OtherUsers, AGroupSharedFileStaysWithItsGroup) {
    const std::string folder = dir_.path("shared");
    ASSERT_EQ(mkdir(folder.c_str(), 0777), 0);
    // mkdir's mode is cut by the umask, for example 0777 to 0755 under 022, which would shut the
    // saver out. chmod sets it exactly.
    ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
    const std::string path = folder + "/team.cfg";
    writeBytes(path, oldText);
    ASSERT_EQ(chown(path.c_str(), owner, sharedGroup), 0);
    ASSERT_EQ(chmod(path.c_str(), 0664), 0);
    ASSERT_EQ(saveAsAnotherUser(path), 0);
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    // The folder lets the saver replace the file, and a file the saver creates would normally get
    // the saver's own group, 61020. Finding 61010 shows that the save handed the group over.
    EXPECT_EQ(status.st_gid, sharedGroup);
    // The mask drops the file type bits of st_mode and keeps the permissions with the set-id and
    // sticky bits.
    EXPECT_EQ(status.st_mode & 07777, 0664u);
    EXPECT_EQ(readBytes(path), newText);
}

// The file is writable by everyone in both cases, and the folder is what refuses. The sticky
// folder allows a new file but no rename over another user's file; the read-only one allows no new
// file at all.
TEST_F(OtherUsers, AWritableFileInAFolderThatRefusesIsWrittenInPlace) {
    struct Case {
        const char* name;
        mode_t folderMode;
    } cases[] = {
        {"sticky folder, another user's file", 01777},
        {"read-only folder", 0555},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is named after its mode in decimal, 1023 for 01777 and 365 for 0555, so the
        // cases do not collide.
        const std::string folder = dir_.path(std::to_string(c.folderMode));
        ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
        const std::string path = folder + "/a.cfg";
        writeBytes(path, oldText);
        ASSERT_EQ(chown(path.c_str(), owner, owner), 0);
        ASSERT_EQ(chmod(path.c_str(), 0666), 0);
        ASSERT_EQ(chmod(folder.c_str(), c.folderMode), 0);
        EXPECT_EQ(saveAsAnotherUser(path), 0);
        EXPECT_EQ(readBytes(path), newText);
        struct stat status {};
        ASSERT_EQ(stat(path.c_str(), &status), 0);
        // A replacement would belong to the saver, who has no right to give files away, so the
        // unchanged owner shows that the file was written in place.
        EXPECT_EQ(status.st_uid, owner);
        EXPECT_EQ(listDirectory(folder).size(), 1u);
        chmod(folder.c_str(), 0700);
    }
}

} // namespace
