// Loading and saving settings files through the module's services.
#include "module_host.h"
#include "test_files.h"

#include <cstring>

namespace {

using testfiles::readFile;
using testfiles::writeFile;

// The record of the built-in DVD defaults.
MuxerSettings dvdSettings() {
    // The same values as the type 4 row of the built-in defaults, where the rate is written
    // 0x99CF00. Everything not set below is zero, the reserved bytes included.
    MuxerSettings s = {};
    s.mplex_type = 4;
    s.sector_size = 2048;
    s.packets_per_pack = 1;
    s.user_mux_rate_bps = 10080000;
    s.align_sequence_headers = 1;
    s.put_private2 = 1;
    s.frame_timestamps = 2;
    s.VBR_multiplex = 1;
    return s;
}

// A record whose every byte is set, so that any field a call touches shows.
MuxerSettings patternedSettings() {
    MuxerSettings s;
    std::memset(&s, 0x5A, sizeof s);
    return s;
}

// Includes the reserved bytes, which no key in a file can set.
bool sameBytes(const MuxerSettings& a, const MuxerSettings& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The exact bytes a save to a new path must give: key names padded to 32 columns before the equals
// sign, every line ended by \r\n on any system, and the 20 keys in the record's order. A change to
// the writer's layout has to be repeated here.
const char newDvdFile[] = "# config file\r\n"
                          "\r\n"
                          "[MP2M Settings]\r\n"
                          "mplex_type                      = 4\r\n"
                          "sectors_delay                   = 0\r\n"
                          "video_delay_ms                  = 0\r\n"
                          "audio_delay_ms                  = 0\r\n"
                          "sector_size                     = 2048\r\n"
                          "packets_per_pack                = 1\r\n"
                          "extra_padding_packs             = 0\r\n"
                          "user_mux_rate_bps               = 10080000\r\n"
                          "vcd_audio_pad                   = 0\r\n"
                          "align_sequence_headers          = 1\r\n"
                          "put_private2                    = 1\r\n"
                          "frame_timestamps                = 2\r\n"
                          "VBR_multiplex                   = 1\r\n"
                          "mux_SVCD_scan_offsets           = 0\r\n"
                          "max_file_size                   = 0\r\n"
                          "feature_flags                   = 0\r\n"
                          "reset_clocks                    = 0\r\n"
                          "write_pec                       = 0\r\n"
                          "write_end_codes                 = 0\r\n"
                          "set_broken_link                 = 0\r\n";

// Gives each test its own loaded module and scratch folder. The ASSERT in SetUp keeps gtest from
// running the test body when the module is not ready, so the bodies call load and save without
// checking again.
class SettingsFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(host.ready()); }

    ModuleHost host{MP2M_MODULE_PATH};
    testfiles::ScratchDir dir;
};

TEST_F(SettingsFileTest, SaveToNewPathWritesTheCanonicalFile) {
    const MuxerSettings settings = dvdSettings();
    const std::string path = dir.file("new.cfg");
    ASSERT_EQ(host.save(&settings, path.c_str()), 0);
    EXPECT_EQ(readFile(path), newDvdFile);
}

TEST_F(SettingsFileTest, SavingTwiceGivesTheSameFile) {
    const MuxerSettings settings = dvdSettings();
    const std::string path = dir.file("twice.ini");
    // The input is not in the written layout: plain \n, no spaces around one equals sign, a
    // trailing note and a foreign section. The first save may reshape it, and the second must then
    // find nothing left to change.
    writeFile(path, "# mine\n[Other]\nname = x # note\n[MP2M Settings]\nmplex_type=1\n");
    ASSERT_EQ(host.save(&settings, path.c_str()), 0);
    const std::string first = readFile(path);
    ASSERT_EQ(host.save(&settings, path.c_str()), 0);
    EXPECT_EQ(readFile(path), first);
}

TEST_F(SettingsFileTest, SaveUpdatesKeysInPlaceAndKeepsFollowingSections) {
    const std::string path = dir.file("merge.cfg");
    writeFile(path, "[MP2M Settings]\nsector_size = 2324\n[Other]\nname = x\n");
    const MuxerSettings settings = dvdSettings();
    ASSERT_EQ(host.save(&settings, path.c_str()), 0);
    const std::string text = readFile(path);

    // The old sector_size line keeps its place with the new value 2048, and the missing keys
    // follow it in the record's order. The leading empty line is not in the input; the writer puts
    // one before a section.
    const std::string head = "\r\n[MP2M Settings]\r\nsector_size                     = 2048\r\n"
                             "mplex_type                      = 4\r\n"
                             "sectors_delay                   = 0\r\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    // The new keys must go in before [Other]. Appended at the end of the file, they would land in
    // the wrong section.
    const std::string tail = "set_broken_link                 = 0\r\n\r\n[Other]\r\n"
                             "name                            = x\r\n";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    // Every one of the 20 keys once, in the first section.
    EXPECT_EQ(text.find("sector_size", head.size()), std::string::npos);
    size_t lines = 0;
    for (char c : text) {
        lines += c == '\n';
    }
    // In order: an empty line, the section line, the 20 keys, an empty line, [Other] and its one
    // key, 25 in all. A duplicated key would raise the count.
    EXPECT_EQ(lines, 1u + 1 + 20 + 1 + 1 + 1);
}

TEST_F(SettingsFileTest, SavedRecordLoadsBackIncludingNegativeDelays) {
    MuxerSettings settings = dvdSettings();
    settings.audio_delay_ms = -40;
    settings.video_delay_ms = 9007199254740992LL; // 2^53: still exact through a double
    settings.sectors_delay = 400;
    settings.extra_padding_packs = -7;
    const std::string path = dir.file("delays.cfg");
    ASSERT_EQ(host.save(&settings, path.c_str()), 0);
    EXPECT_NE(readFile(path).find("audio_delay_ms                  = -40\r\n"), std::string::npos);

    MuxerSettings loaded = {};
    ASSERT_EQ(host.load(&loaded, path.c_str()), 0);
    // The reserved bytes are not in the file; they match because both records start out zeroed.
    EXPECT_TRUE(sameBytes(loaded, settings));
}

TEST_F(SettingsFileTest, PartialFileSetsOnlyItsKeysAndKeepsTheReservedTail) {
    const std::string path = dir.file("partial.cfg");
    writeFile(path, "[MP2M Settings]\nmplex_type = 2\n");
    MuxerSettings settings = patternedSettings();
    MuxerSettings expected = settings;
    expected.mplex_type = 2;
    // Load reports success with 19 of the 20 keys missing, although bindMuxerSettings returns 1
    // for a missing key. A caller therefore cannot take 0 to mean that every field was set, and
    // should fill the record before loading.
    ASSERT_EQ(host.load(&settings, path.c_str()), 0);
    EXPECT_TRUE(sameBytes(settings, expected));
}

TEST_F(SettingsFileTest, KeysAndSectionAreFoundWhateverTheirCase) {
    const std::string path = dir.file("case.cfg");
    // Changes the case of the section and of both keys, and leaves out the spaces around one
    // equals sign.
    writeFile(path, "[mp2m settings]\r\nMPLEX_TYPE = 3\r\nSector_Size=2324\r\n");
    MuxerSettings settings = {};
    ASSERT_EQ(host.load(&settings, path.c_str()), 0);
    EXPECT_EQ(settings.mplex_type, 3);
    EXPECT_EQ(settings.sector_size, 2324);
}

TEST_F(SettingsFileTest, FilesThatYieldASingleLineAreRefused) {
    // The first file holds a usable key but no section line, and it must still be refused without
    // setting mplex_type. The blank one shows that several empty lines are no better than an empty
    // file.
    const struct {
        const char* name;
        const char* content; // null: no file at all
    } cases[] = {
        {"keyonly.cfg", "mplex_type = 2\n"},
        {"empty.cfg", ""},
        {"blank.cfg", "\n\r\n\n"},
        {"missing.cfg", nullptr},
    };
    for (const auto& c : cases) {
        const std::string path = dir.file(c.name);
        if (c.content != nullptr) {
            writeFile(path, c.content);
        }
        MuxerSettings settings = patternedSettings();
        const MuxerSettings before = settings;
        EXPECT_EQ(host.load(&settings, path.c_str()), 1) << c.name;
        // A refused load must leave the caller's record as it was, down to the last byte.
        EXPECT_TRUE(sameBytes(settings, before)) << c.name;
    }
}

TEST_F(SettingsFileTest, LoadRoutesByTheLastDotOfThePathIgnoringCase) {
    const char content[] = "[MP2M Settings]\nmplex_type = 13\n";
    // Needed so that folder.cfg/settings can be written below; otherwise its refusal could come
    // from a missing file and not from its name.
    std::filesystem::create_directory(dir.path() / "folder.cfg");
    // The text after the last dot decides. For a.cfg.bak that is bak, for a. it is empty, and for
    // folder.cfg/settings it runs on through the slash to cfg/settings, so none of them matches.
    const struct {
        const char* name;
        int32_t result;
    } cases[] = {
        {"a.CFG", 0},
        {"a.Ini", 0},
        {"b.cfg", 0},
        {"c.INI", 0},
        {"a.txt", 1},
        {"noextension", 1},
        {"a.cfg.bak", 1},
        {"a.", 1},
        {"folder.cfg/settings", 1}, // the dot is in the folder's name
    };
    for (const auto& c : cases) {
        const std::string path = dir.file(c.name);
        // Every case gets the same valid content, so a result of 1 can only come from the path.
        writeFile(path, content);
        MuxerSettings settings = {};
        EXPECT_EQ(host.load(&settings, path.c_str()), c.result) << c.name;
        EXPECT_EQ(settings.mplex_type, c.result == 0 ? 13 : 0) << c.name;
    }
}

TEST_F(SettingsFileTest, SaveRefusesPathsThatAreNotConfigFiles) {
    const MuxerSettings settings = dvdSettings();
    for (const char* name : {"a.ts", "a.mpg", "a.txt", "noextension"}) {
        const std::string path = dir.file(name);
        EXPECT_EQ(host.save(&settings, path.c_str()), 1) << name;
        // The extension must be judged before the file is created, or a refused save would leave
        // an empty file behind.
        EXPECT_FALSE(std::filesystem::exists(path)) << name;
    }
    EXPECT_EQ(host.save(&settings, dir.file("A.INI").c_str()), 0);
}

TEST_F(SettingsFileTest, NullArgumentsAreRefused) {
    MuxerSettings settings = patternedSettings();
    const std::string path = dir.file("null.cfg");
    // A valid file at a valid path, so the null argument is the only reason left to refuse.
    writeFile(path, "[MP2M Settings]\nmplex_type = 2\n");
    EXPECT_EQ(host.load(nullptr, path.c_str()), 1);
    EXPECT_EQ(host.load(&settings, nullptr), 1);
    EXPECT_EQ(host.save(nullptr, path.c_str()), 1);
    EXPECT_EQ(host.save(&settings, nullptr), 1);
    EXPECT_TRUE(sameBytes(settings, patternedSettings()));
}

TEST_F(SettingsFileTest, SaveThatCannotWriteReportsFailure) {
    const MuxerSettings settings = dvdSettings();
    // An ordinary file that the second path below uses as if it were a folder. The last check
    // makes sure the failed save did not replace or empty it.
    writeFile(dir.file("plain"), "not a folder\n");
    // Both fail for root too, unlike a folder without write permission.
    for (const char* name : {"no/such/folder/a.cfg", "plain/a.cfg"}) {
        EXPECT_EQ(host.save(&settings, dir.file(name).c_str()), 1) << name;
    }
    EXPECT_EQ(readFile(dir.file("plain")), "not a folder\n");
}

TEST_F(SettingsFileTest, PathsThatAreNotRegularFilesAreRefusedWithoutBlocking) {
    if (!testfiles::systemHasFifos) {
        GTEST_SKIP() << "no FIFOs or device files in this system's file system";
    }
    const std::string fifo = dir.file("pipe.cfg");
    // Opening a FIFO normally waits for the other end, and no one opens it here. A load or save
    // that did so would hang this test instead of failing it, so the kind of file has to be
    // settled without a blocking open.
    ASSERT_TRUE(testfiles::makeFifo(fifo));
    const std::string folder = dir.file("folder.ini");
    std::filesystem::create_directory(folder);
    const std::string device = dir.file("device.cfg");
    // All three names end in an accepted extension, so the refusal must come from the kind of
    // file. This one is reached through a link, which must not hide the device behind it.
    std::filesystem::create_symlink("/dev/null", device);

    const MuxerSettings settings = dvdSettings();
    for (const std::string& path : {fifo, folder, device}) {
        MuxerSettings loaded = patternedSettings();
        EXPECT_EQ(host.load(&loaded, path.c_str()), 1) << path;
        EXPECT_TRUE(sameBytes(loaded, patternedSettings())) << path;
        EXPECT_EQ(host.save(&settings, path.c_str()), 1) << path;
    }
    // A save that writes a new file and renames it over the path would turn the FIFO or the link
    // into a regular file, and these checks would catch it. The folder must also be empty, with no
    // temporary file left inside.
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_TRUE(std::filesystem::is_character_file(device));
}

} // namespace
