// A save replaces the file whole, keeps links and permission bits, and refuses what is not
// a regular file; a load of such a path does not block.
#include "scratch_dir.h"

#include "configstore/config_document.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const std::string oldText = "# old\r\n\r\n[S]\r\nk = 1\r\n";

ConfigDocument* newDocument() {
    ConfigDocument* document = cfgNewComment("# new");
    cfgSetValue(document, "S", "k", "2");
    return document;
}

const std::string newText = "# new\r\n\r\n[S]\r\nk" + std::string(30, ' ') + " = 2\r\n";

mode_t modeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0);
    return status.st_mode & 07777;
}

bool isLink(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

TEST(FileSafety, SavingReplacesTheFileAndLeavesNoTemporaryBehind) {
    ScratchDir dir;
    const std::string path = dir.path("a.cfg");
    writeBytes(path, oldText);
    EXPECT_EQ(cfgWriteFile(newDocument(), path.c_str(), 1), 0);
    EXPECT_EQ(readBytes(path), newText);
    EXPECT_EQ(listDirectory(dir.path("")), std::vector<std::string>{"a.cfg"});
}

TEST(FileSafety, LinkedConfigKeepsItsLinkAndItsTargetIsReplaced) {
    ScratchDir dir;
    ASSERT_EQ(mkdir(dir.path("real").c_str(), 0755), 0);
    writeBytes(dir.path("real/target.cfg"), oldText);
    ASSERT_EQ(symlink("real/target.cfg", dir.path("relative.cfg").c_str()), 0);
    ASSERT_EQ(symlink(dir.path("relative.cfg").c_str(), dir.path("chained.cfg").c_str()), 0);
    ASSERT_EQ(symlink("real/new.cfg", dir.path("dangling.cfg").c_str()), 0);

    for (const char* link : {"relative.cfg", "chained.cfg"}) {
        SCOPED_TRACE(link);
        writeBytes(dir.path("real/target.cfg"), oldText);
        EXPECT_EQ(cfgWriteFile(newDocument(), dir.path(link).c_str(), 1), 0);
        EXPECT_TRUE(isLink(dir.path(link)));
        EXPECT_EQ(readBytes(dir.path("real/target.cfg")), newText);
    }
    EXPECT_EQ(cfgWriteFile(newDocument(), dir.path("dangling.cfg").c_str(), 1), 0);
    EXPECT_TRUE(isLink(dir.path("dangling.cfg")));
    EXPECT_EQ(readBytes(dir.path("real/new.cfg")), newText);
    EXPECT_EQ(listDirectory(dir.path("real")).size(), 2u);
}

TEST(FileSafety, LinkLoopIsRefused) {
    ScratchDir dir;
    ASSERT_EQ(symlink("b.cfg", dir.path("a.cfg").c_str()), 0);
    ASSERT_EQ(symlink("a.cfg", dir.path("b.cfg").c_str()), 0);
    EXPECT_EQ(cfgWriteFile(newDocument(), dir.path("a.cfg").c_str(), 1), 1);
    EXPECT_TRUE(isLink(dir.path("a.cfg")));
    EXPECT_EQ(listDirectory(dir.path("")).size(), 2u);
}

TEST(FileSafety, ReplacedFileKeepsItsPermissionBitsAndANewOneFollowsTheUmask) {
    ScratchDir dir;
    const std::string existing = dir.path("existing.cfg");
    for (mode_t mode : {0600, 0640, 0604, 0755}) {
        SCOPED_TRACE(mode);
        writeBytes(existing, oldText);
        ASSERT_EQ(chmod(existing.c_str(), mode), 0);
        EXPECT_EQ(cfgWriteFile(newDocument(), existing.c_str(), 1), 0);
        EXPECT_EQ(modeOf(existing), mode);
    }
    for (mode_t mask : {022, 077}) {
        SCOPED_TRACE(mask);
        const std::string fresh = dir.path("fresh" + std::to_string(mask) + ".cfg");
        const mode_t previous = umask(mask);
        EXPECT_EQ(cfgWriteFile(newDocument(), fresh.c_str(), 1), 0);
        umask(previous);
        EXPECT_EQ(modeOf(fresh), 0666 & ~mask);
    }
}

TEST(FileSafety, SuperUserSavingAnotherUsersFileLeavesItTheirs) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only the super-user can give a file away";
    }
    ScratchDir dir;
    const std::string path = dir.path("theirs.cfg");
    writeBytes(path, oldText);
    ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
    ASSERT_EQ(chmod(path.c_str(), 02640), 0);
    EXPECT_EQ(cfgWriteFile(newDocument(), path.c_str(), 1), 0);
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_EQ(status.st_gid, 65534u);
    EXPECT_EQ(status.st_mode & 07777, 02640u);
}

TEST(FileSafety, FileThatCouldNotBeOpenedInPlaceIsNotReplaced) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "permission bits do not stop the super-user";
    }
    ScratchDir dir;
    const std::string path = dir.path("locked.cfg");
    for (mode_t mode : {0444, 0200}) {
        SCOPED_TRACE(mode);
        writeBytes(path, oldText);
        ASSERT_EQ(chmod(path.c_str(), mode), 0);
        EXPECT_EQ(cfgWriteFile(newDocument(), path.c_str(), 1), 1);
        ASSERT_EQ(chmod(path.c_str(), 0600), 0);
        EXPECT_EQ(readBytes(path), oldText);
        EXPECT_EQ(listDirectory(dir.path("")).size(), 1u);
    }
}

TEST(FileSafety, SaveWhereNoFileCanBeMadeFailsAndChangesNothing) {
    ScratchDir dir;
    writeBytes(dir.path("plain"), oldText);
    for (const std::string& path : {dir.path("plain/inside.cfg"), dir.path("missing/a.cfg")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(cfgWriteFile(newDocument(), path.c_str(), 1), 1);
    }
    EXPECT_EQ(readBytes(dir.path("plain")), oldText);
    EXPECT_EQ(listDirectory(dir.path("")), std::vector<std::string>{"plain"});
}

TEST(FileSafety, PathsThatAreNotRegularFilesAreRefusedOnLoadAndSave) {
    ScratchDir dir;
    ASSERT_EQ(mkdir(dir.path("folder.cfg").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo(dir.path("pipe.cfg").c_str(), 0644), 0);
    ASSERT_EQ(symlink("pipe.cfg", dir.path("link-to-pipe.cfg").c_str()), 0);
    for (const char* name : {"folder.cfg", "pipe.cfg", "link-to-pipe.cfg"}) {
        SCOPED_TRACE(name);
        const std::string path = dir.path(name);
        ConfigDocument* document = cfgReadFile(path.c_str());
        EXPECT_EQ(describeNodes(document), std::vector<std::string>{"-1|# config file||"});
        EXPECT_EQ(cfgWriteFile(document, path.c_str(), 1), 1);
    }
    struct stat status {};
    ASSERT_EQ(stat(dir.path("folder.cfg").c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_TRUE(listDirectory(dir.path("folder.cfg")).empty());
    ASSERT_EQ(lstat(dir.path("pipe.cfg").c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    EXPECT_EQ(listDirectory(dir.path("")).size(), 3u);
}

TEST(FileSafety, TargetWithALongNameGetsItsTemporaryBesideIt) {
    ScratchDir dir;
    const std::string path = dir.path(std::string(250, 'n') + ".cfg");
    writeBytes(path, oldText);
    EXPECT_EQ(cfgWriteFile(newDocument(), path.c_str(), 1), 0);
    EXPECT_EQ(readBytes(path), newText);
    EXPECT_EQ(listDirectory(dir.path("")).size(), 1u);
}

} // namespace
