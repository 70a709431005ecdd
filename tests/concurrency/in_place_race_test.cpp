// Saves at once through the in-place route, as it is met: a user's own file in a folder
// of the super-user's, which refuses the user a new file, saved and loaded by several
// processes of that user. Each save follows another whole; each load sees one save.
#include "settings_record.h"

#include "child_process.h"
#include "module_host.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr uid_t user = 61003;
constexpr int savers = 4;
constexpr int savesEach = 300;
constexpr int loaders = 2;
constexpr int loadsEach = 600;

const std::string firstText = "# my own settings\r\n\r\n[Other]\r\nkeep = yes\r\n";

std::string setprivProgram() {
    for (const char* candidate : {"/usr/bin/setpriv", "/bin/setpriv"}) {
        if (access(candidate, X_OK) == 0) {
            return candidate;
        }
    }
    return std::string();
}

// The host run as the user, with no group of root's.
testsupport::ProgramCall asUser(const std::string& setpriv,
                                const std::vector<std::string>& hostArguments) {
    testsupport::ProgramCall call;
    call.arguments = {setpriv, "--reuid=" + std::to_string(user), "--regid=" + std::to_string(user),
                      "--clear-groups", "--"};
    call.arguments.insert(call.arguments.end(), hostArguments.begin(), hostArguments.end());
    call.timeoutSeconds = 100;
    return call;
}

TEST(InPlaceRace, SavesOfAnotherUserInARootOwnedFolderFollowOneAnotherWhole) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs the super-user to make a folder of root's and act as another user";
    }
    const std::string setpriv = setprivProgram();
    if (setpriv.empty()) {
        GTEST_SKIP() << "needs setpriv (util-linux) to run the savers as another user";
    }
    testfiles::ScratchDir dir;
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
    // The programs too lie where the user may read them, whatever the build folder allows.
    const std::string module = dir.file("gui_mp2m.so");
    const std::string host = dir.file("settings_race_host");
    fs::copy_file(MP2M_MODULE_PATH, module);
    fs::copy_file(RACE_HOST_PATH, host);
    const std::string folder = dir.file("roots");
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    const std::string path = folder + "/user.cfg";
    testfiles::writeFile(path, firstText);
    ASSERT_EQ(chown(path.c_str(), user, user), 0);
    ASSERT_EQ(chmod(path.c_str(), 0644), 0);

    std::vector<testsupport::ProgramCall> calls;
    for (int id = 0; id < savers; ++id) {
        calls.push_back(asUser(
            setpriv, {host, module, "save", path, std::to_string(id), std::to_string(savesEach)}));
    }
    for (int i = 0; i < loaders; ++i) {
        calls.push_back(asUser(setpriv, {host, module, "load", path, std::to_string(loadsEach)}));
    }
    std::vector<testsupport::ProgramRun> runs(calls.size());
    std::vector<std::thread> running;
    for (size_t i = 0; i < calls.size(); ++i) {
        running.emplace_back([&, i] { runs[i] = testsupport::runProgram(calls[i]); });
    }
    for (std::thread& thread : running) {
        thread.join();
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(i < savers ? "saver " + std::to_string(i) : "loader");
        ASSERT_TRUE(runs[i].started);
        EXPECT_EQ(runs[i].exitCode, 0) << "2: a save failed, 3: a load failed, 4: a load mixed "
                                          "two saves; "
                                       << runs[i].err;
    }

    const std::string content = testfiles::readFile(path);
    EXPECT_EQ(content.find('\0'), std::string::npos) << "NUL bytes in the file";
    ModuleHost reader(module);
    ASSERT_TRUE(reader.ready());
    MuxerSettings last = race::recordOf(0);
    int64_t seed = 0;
    ASSERT_EQ(reader.load(&last, path.c_str()), 0);
    ASSERT_TRUE(race::isWhole(last, seed)) << content;
    // Exactly the file that this one save gives on its own.
    const std::string alone = dir.file("alone.cfg");
    testfiles::writeFile(alone, firstText);
    const MuxerSettings again = race::recordOf(seed);
    ASSERT_EQ(reader.save(&again, alone.c_str()), 0);
    EXPECT_EQ(content, testfiles::readFile(alone));
    struct stat status {};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, user) << "written in place, the file stays the user's";
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

} // namespace
