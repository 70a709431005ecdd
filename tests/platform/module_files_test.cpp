// Saves and loads through the module as a host on this system calls it: over files that
// exist, into read-only ones, under names outside ASCII, and over bytes that a text-mode
// read would stop at.
#include "host_path.h"
#include "module_host.h"
#include "test_files.h"

#include <cstring>
#include <fstream>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Saves and loads settings through ModuleHost in a scratch folder and compares whole records byte
// by byte. A typical test builds a record here, passes it to expectRoundTrip and then lists the
// folder to find temporary files left behind. The module answers 0 for success and 1 for a refused
// file, and a refusal must leave both the record and the disk as they were. Fields not set here
// are zero, so records of two types differ in mplex_type alone.
MuxerSettings settingsOfType(int32_t type) {
    MuxerSettings s = {};
    s.mplex_type = type;
    s.sector_size = 2048;
    s.packets_per_pack = 1;
    s.user_mux_rate_bps = 10080000;
    s.video_delay_ms = 120;
    s.frame_timestamps = 2;
    return s;
}

// Comparing raw bytes covers fields added to MuxerSettings later without a change here, but it
// also compares any padding.
bool sameBytes(const MuxerSettings& a, const MuxerSettings& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Lists direct entries only, in no defined order, so callers compare against a single name or a
// count.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().u8string());
    }
    return names;
}

class ModuleFiles : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests need not check the
    // host again.
    void SetUp() override { ASSERT_TRUE(host.ready()); }

    // Saves settings to path and loads them back into a record that differs in every field.
    void expectRoundTrip(const MuxerSettings& settings, const std::string& path) {
        ASSERT_EQ(host.save(&settings, path.c_str()), 0) << path;
        MuxerSettings loaded = settingsOfType(1);
        // Some callers save type 1 as well, and settingsOfType always gives 2048, so without this
        // line a load that changed nothing could pass.
        loaded.sector_size = 1;
        ASSERT_EQ(host.load(&loaded, path.c_str()), 0) << path;
        EXPECT_TRUE(sameBytes(loaded, settings)) << path;
    }

    ModuleHost host{MP2M_MODULE_PATH};
    testfiles::ScratchDir dir;
};

TEST_F(ModuleFiles, SavesOverAnExistingFileAgainAndAgainLeavingNoTemporaryFile) {
    const std::string path = dir.file("settings.cfg");
    // Type 1 comes last, so the text searched for below shows that the final save replaced the
    // earlier ones.
    for (int32_t type : {4, 3, 1}) {
        expectRoundTrip(settingsOfType(type), path);
    }
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"settings.cfg"});
    const std::string bytes = testfiles::readFile(path);
    EXPECT_NE(bytes.find("mplex_type                      = 1\r\n"), std::string::npos);
    // Text mode on Windows turns each \n into \r\n, so a line already ending in \r\n would end in
    // \r\r\n.
    EXPECT_EQ(bytes.find("\r\r"), std::string::npos) << "line breaks written in text mode";
}

TEST_F(ModuleFiles, AReadOnlyFileIsLeftAsItIs) {
    const std::string path = dir.file("locked.ini");
    const MuxerSettings first = settingsOfType(4);
    ASSERT_EQ(host.save(&first, path.c_str()), 0);
    const std::string before = testfiles::readFile(path);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Permissions do not stop a super-user, for whom the save would succeed; the file is made
    // writable again before the skip too.
    if (!testfiles::readOnlyBarsThisUser(path)) {
        fs::permissions(path, fs::perms::owner_all);
        GTEST_SKIP() << "this user writes read-only files (the super-user)";
    }
    const MuxerSettings second = settingsOfType(1);
    // A non-fatal check, so the permissions are restored below even when it fails.
    EXPECT_EQ(host.save(&second, path.c_str()), 1);
    fs::permissions(path, fs::perms::owner_all);
    EXPECT_EQ(testfiles::readFile(path), before);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"locked.ini"});
}

TEST_F(ModuleFiles, AFolderIsNeitherLoadedNorReplaced) {
    const std::string folder = dir.file("folder.cfg");
    fs::create_directory(folder);
    MuxerSettings settings = settingsOfType(4);
    const MuxerSettings before = settings;
    EXPECT_EQ(host.load(&settings, folder.c_str()), 1);
    EXPECT_TRUE(sameBytes(settings, before));
    EXPECT_EQ(host.save(&settings, folder.c_str()), 1);
    EXPECT_TRUE(fs::is_directory(folder));
    // A save that put its temporary file inside the folder would show here.
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(ModuleFiles, AControlZByteDoesNotEndTheFile) {
    const std::string path = dir.file("marked.cfg");
    const MuxerSettings settings = settingsOfType(14);
    ASSERT_EQ(host.save(&settings, path.c_str()), 0);
    // The mark goes into a comment line ahead of all settings, so a read that stopped at it would
    // find none and loaded would keep type 1. The old content is read in full before the file is
    // rewritten.
    testfiles::writeFile(path, "# end of text in MS-DOS: \x1A\r\n" + testfiles::readFile(path));
    MuxerSettings loaded = settingsOfType(1);
    ASSERT_EQ(host.load(&loaded, path.c_str()), 0);
    EXPECT_TRUE(sameBytes(loaded, settings));
}

// Japanese names; in code page 932 the second bytes of "表" (0x95 0x5C) and "ソ"
// (0x83 0x5C) are the byte of "\", which a byte-wise path split takes for a separator.
class JapaneseNames : public ModuleFiles, public ::testing::WithParamInterface<const char*> {};

TEST_P(JapaneseNames, AreSavedAndLoadedUnderTheirOwnName) {
    const std::string name = GetParam();
    std::string hostName;
    if (!hostpath::fromUtf8(name, hostName)) {
        GTEST_SKIP() << "the " << hostpath::encodingName() << " cannot hold " << name;
    }
    // For a name with a slash this is the subfolder, which must exist before the save; for a plain
    // name it is the scratch folder itself.
    const fs::path inner = hostpath::unicodePath(dir.path(), name).parent_path();
    fs::create_directories(inner);
    // Joined as bytes, so the module receives the name exactly in the host's encoding.
    const std::string path = dir.path().string() + "/" + hostName;
    expectRoundTrip(settingsOfType(4), path);
    // The second save has to replace an existing file under the same name.
    expectRoundTrip(settingsOfType(2), path);
    // Looks the file up by its Unicode name, so one saved and loaded under a garbled name would
    // still fail.
    EXPECT_TRUE(fs::is_regular_file(hostpath::unicodePath(dir.path(), name)));
    EXPECT_EQ(namesIn(inner).size(), 1u) << "a temporary file was left beside " << name;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Names, JapaneseNames, ::testing::Values(
    u8"設定.cfg",
    u8"表示ソフト.ini",
    u8"表/ソ.cfg",
    u8"動画フォルダ/設定表.cfg"),
    [](const ::testing::TestParamInfo<const char*>& info) {
        // Test names may hold only ASCII letters, digits and underscores, so the index stands in
        // for the Japanese text, as in name0.
        return "name" + std::to_string(info.index);
    });
// clang-format on

} // namespace
