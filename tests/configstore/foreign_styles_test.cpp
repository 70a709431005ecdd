// Files written by other programs keep every line outside "MP2M Settings" through a save.
#include "scratch_dir.h"

#include "configstore/config_binding.h"
#include "configstore/config_document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const char* const section = "MP2M Settings";

std::string fixture(const std::string& name) {
    return std::string(CONFIGSTORE_FIXTURES) + "/" + name;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            lines.push_back(line);
            line.clear();
        } else {
            line += text[i];
        }
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

// Non-blank lines outside the module's section, with blanks and tabs taken out.
std::vector<std::string> foreignContent(const std::string& text) {
    std::vector<std::string> kept;
    bool inside = false;
    for (const std::string& line : splitLines(text)) {
        if (line.empty()) {
            continue;
        }
        if (line[0] == '[') {
            inside = line.rfind("[MP2M Settings]", 0) == 0;
        }
        if (!inside) {
            std::string squeezed = line;
            squeezed.erase(std::remove_if(squeezed.begin(), squeezed.end(),
                                          [](char c) { return c == ' ' || c == '\t'; }),
                           squeezed.end());
            kept.push_back(squeezed);
        }
    }
    return kept;
}

std::string saveSettingsInto(const std::string& original) {
    ScratchDir dir;
    const std::string path = dir.path("settings.cfg");
    writeBytes(path, original);
    ConfigDocument* document = cfgReadFile(path.c_str());
    int32_t type = 4;
    int32_t sectorSize = 2048;
    int64_t delay = -40;
    cfgBindValue(document, "save", section, "mplex_type", "int", &type, nullptr);
    cfgBindValue(document, "save", section, "sector_size", "int", &sectorSize, nullptr);
    cfgBindValue(document, "save", section, "audio_delay_ms", "int64", &delay, nullptr);
    EXPECT_EQ(cfgWriteFile(document, path.c_str(), 1), 0);
    return readBytes(path);
}

class ForeignStyles : public ::testing::TestWithParam<const char*> {};

TEST_P(ForeignStyles, SaveKeepsEveryForeignLineAndGivesTheExpectedFile) {
    const std::string original = readBytes(fixture(GetParam()));
    ASSERT_FALSE(original.empty());
    const std::string saved = saveSettingsInto(original);
    EXPECT_EQ(foreignContent(saved), foreignContent(original));
    EXPECT_EQ(saved, readBytes(fixture(std::string(GetParam()) + ".expected")));
    // A second save of the same settings changes nothing.
    EXPECT_EQ(saveSettingsInto(saved), saved);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, ForeignStyles,
    ::testing::Values("php-style.ini", "desktop-entry.desktop", "samba-share.conf", "git-config"),
    [](const auto& info) {
        std::string name = info.param;
        std::replace_if(
            name.begin(), name.end(),
            [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        return name;
    });

} // namespace
