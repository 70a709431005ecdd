// Finding and setting keys by section, ignoring ASCII case.
#include "scratch_dir.h"

#include "configstore/config_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Nodes = std::vector<std::string>;

TEST(Lookup, FindsKeysWhateverTheirCaseAndTheFirstMatchWins) {
    ConfigDocument* document = parseText("[MP2M Settings]\nmplex_type = 4\n[Other]\nonly = o\n"
                                         "[mp2m settings]\nmplex_type = 9\nextra = 3\n# note\n");
    struct Case {
        const char* section;
        const char* key;
        const char* value; // null: not found
    } cases[] = {
        {"mp2m settings", "MPLEX_TYPE", "4"},
        {"MP2M SETTINGS", "extra", "3"},
        {"Other", "mplex_type", nullptr},
        {"Missing", "only", nullptr},
        {"Other", "ONLY", "o"},
        {"MP2M Settings", "# note", ""},
        {"Other", "onl", nullptr},
        {"Othe", "only", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        const char* found = cfgFindValue(document, c.section, c.key);
        if (c.value == nullptr) {
            EXPECT_EQ(found, nullptr);
        } else {
            ASSERT_NE(found, nullptr);
            EXPECT_STREQ(found, c.value);
        }
    }
    EXPECT_EQ(cfgFindValue(nullptr, "Other", "only"), nullptr);
    EXPECT_EQ(cfgFindValue(document, nullptr, "only"), nullptr);
    EXPECT_EQ(cfgFindValue(document, "Other", nullptr), nullptr);
    cfgFreeDocument(document);
}

TEST(Lookup, NonAsciiLettersAreComparedExactly) {
    ConfigDocument* document = parseText("[\xc4rger]\nK\xe9y = 1\n");
    EXPECT_NE(cfgFindValue(document, "\xc4rger", "k\xe9y"), nullptr);
    EXPECT_EQ(cfgFindValue(document, "\xe4rger", "k\xe9y"), nullptr);
    EXPECT_EQ(cfgFindValue(document, "\xc4rger", "K\xc9Y"), nullptr);
    cfgFreeDocument(document);
}

struct UpdateCase {
    const char* name;
    const char* text;
    const char* section;
    const char* key;
    Nodes expected;
};

const UpdateCase updateCases[] = {
    {"existing key keeps its place and comment",
     "[A]\nx = 1 # c\ny = 2\n",
     "a",
     "X",
     {"0|A||", "1|x|new| c", "1|y|2|"}},
    {"new key goes to the end of the section, after its comment lines",
     "[A]\nx = 1\n# tail\n[B]\n",
     "A",
     "z",
     {"0|A||", "1|x|1|", "-1|# tail||", "1|z|new|", "0|B||"}},
    {"section that is the last node",
     "# head\n[A]\n",
     "A",
     "z",
     {"-1|# head||", "0|A||", "1|z|new|"}},
    {"empty section followed by another",
     "[A]\n[B]\nq = 1\n",
     "A",
     "z",
     {"0|A||", "1|z|new|", "0|B||", "1|q|1|"}},
    {"key only in the second section of the name is added to the first",
     "[A]\nx = 1\n[B]\n[A]\nz = 2\n",
     "A",
     "z",
     {"0|A||", "1|x|1|", "1|z|new|", "0|B||", "0|A||", "1|z|2|"}},
    {"missing section is appended with the key",
     "[B]\nq = 1\n",
     "A",
     "z",
     {"0|B||", "1|q|1|", "0|A||", "1|z|new|"}},
    {"placeholder document gets the section after its comment",
     "",
     "A",
     "z",
     {"-1|# config file||", "0|A||", "1|z|new|"}},
};

TEST(Update, SetsOrInsertsWhereTheKeyBelongs) {
    for (const UpdateCase& c : updateCases) {
        SCOPED_TRACE(c.name);
        ConfigDocument* document = parseText(c.text);
        cfgSetValue(document, c.section, c.key, "new");
        EXPECT_EQ(describeNodes(document), c.expected);
        EXPECT_STREQ(cfgFindValue(document, c.section, c.key), "new");
        cfgFreeDocument(document);
    }
}

TEST(Update, KeysAddedOneAfterAnotherKeepTheOrderOfTheCalls) {
    ConfigDocument* document = parseText("[Other]\nq = 1\n");
    for (const char* key : {"first", "second", "third"}) {
        cfgSetValue(document, "New", key, key);
    }
    cfgSetValue(document, "Other", "r", "2");
    EXPECT_EQ(describeNodes(document),
              (Nodes{"0|Other||", "1|q|1|", "1|r|2|", "0|New||", "1|first|first|",
                     "1|second|second|", "1|third|third|"}));
    cfgFreeDocument(document);
}

TEST(Update, NullArgumentsChangeNothing) {
    ConfigDocument* document = parseText("[A]\nx = 1\n");
    cfgSetValue(document, nullptr, "x", "2");
    cfgSetValue(document, "A", nullptr, "2");
    cfgSetValue(document, "A", "x", nullptr);
    cfgSetValue(nullptr, "A", "x", "2");
    EXPECT_EQ(describeNodes(document), (Nodes{"0|A||", "1|x|1|"}));
    cfgFreeDocument(document);
}

TEST(Update, OverlongTextsAreCutToTheField) {
    const std::string longValue(2000, 'v');
    ConfigDocument* document = parseText("[A]\n");
    cfgSetValue(document, "A", "x", longValue.c_str());
    EXPECT_EQ(std::string(cfgFindValue(document, "A", "x")), longValue.substr(0, 511));
    cfgFreeDocument(document);

    ConfigNode* node = cfgNewKey(longValue.c_str(), longValue.c_str(), longValue.c_str());
    EXPECT_EQ(std::string(node->name).size(), 511u);
    EXPECT_EQ(std::string(node->comment).size(), 511u);
    cfgFreeDocument(node);
    node = cfgNewSection("S", "");
    EXPECT_STREQ(node->comment, "");
    EXPECT_EQ(node->next, nullptr);
    cfgFreeDocument(node);
}

} // namespace
