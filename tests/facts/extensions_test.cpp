// One matching rule for every part that asks what a file is by its name: the module's
// load and save, the dialog's drops, the host program and the mux command lines.
#include "facts/stream_extensions.h"

#include <gtest/gtest.h>

namespace {

struct PathCase {
    const char* path;
    bool config;
    bool stream;
};

const PathCase pathCases[] = {
    {"settings.cfg", true, false},
    {"SETTINGS.INI", true, false},
    {"Mixed.CfG", true, false},
    {"/a/b/movie.m2ts", false, true},
    {"C:\\Videos\\MOVIE.VOB", false, true},
    {"VIDEO_TS.IFO", false, true},
    // The last dot of the whole path counts, as load searches it.
    {"archive.cfg.bak", false, false},
    {"movie.mpg.cfg", true, false},
    {"folder.cfg/settings", false, false},
    {"folder.mpg\\settings", false, false},
    {".cfg", true, false},
    {"cfg", false, false},
    {"settings.", false, false},
    {"settings.cfgx", false, false},
    {"settings.cf", false, false},
    {"", false, false},
    // Not case folding beyond ASCII: a dotless capital I is no "i".
    {"settings.\xC4\xB0NI", false, false},
};

TEST(Extensions, PathsAreMatchedByTheLastDotOfTheWholePathIgnoringAsciiCase) {
    for (const PathCase& c : pathCases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(facts::isConfigPath(c.path), c.config);
        EXPECT_EQ(facts::isStreamPath(c.path), c.stream);
    }
}

TEST(Extensions, NullPathsAndListsMatchNothing) {
    EXPECT_EQ(facts::extensionOf(nullptr), nullptr);
    EXPECT_FALSE(facts::isConfigPath(nullptr));
    EXPECT_FALSE(facts::hasExtensionIn("a.cfg", nullptr));
    const char* const empty[] = {nullptr};
    EXPECT_FALSE(facts::hasExtensionIn("a.cfg", empty));
}

TEST(Extensions, TheExtensionIsTheTailFromTheLastDot) {
    EXPECT_STREQ(facts::extensionOf("a.b/c.Ts"), ".Ts");
    EXPECT_STREQ(facts::extensionOf("a.b/c"), ".b/c");
    EXPECT_EQ(facts::extensionOf("abc"), nullptr);
}

// Each list is a set: no extension in both, none written twice, each lower case with
// its dot.
TEST(Extensions, ListsAreLowerCaseDisjointAndWithoutRepeats) {
    for (const char* const* list : {facts::configExtensions, facts::streamExtensions}) {
        for (const char* const* a = list; *a != nullptr; ++a) {
            SCOPED_TRACE(*a);
            EXPECT_EQ((*a)[0], '.');
            for (const char* c = *a; *c != 0; ++c) {
                EXPECT_FALSE(*c >= 'A' && *c <= 'Z');
            }
            for (const char* const* b = a + 1; *b != nullptr; ++b) {
                EXPECT_STRNE(*a, *b);
            }
        }
    }
    for (const char* const* config = facts::configExtensions; *config != nullptr; ++config) {
        EXPECT_FALSE(facts::isStreamPath(*config)) << *config;
    }
}

} // namespace
