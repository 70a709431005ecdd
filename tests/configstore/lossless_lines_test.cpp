// Lines the parse would alter are written back as they were read, until their key is set.
#include "scratch_dir.h"

#include "configstore/config_document.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string pad(const std::string& key) {
    return key + std::string(31 - key.size(), ' ');
}

// What one line of a file becomes when the document is written back aligned.
std::string rewritten(const std::string& line) {
    return renderDocument(parseText("# head\n" + line + "\n"))
        .substr(std::string("# head\r\n").size());
}

TEST(LosslessLines, LinesThatParseWithoutLossTakeTheAlignedLayout) {
    struct Case {
        std::string line;
        std::string written;
    } cases[] = {
        {"key=value", pad("key") + " = value\r\n"},
        {"   key   =   value   ", pad("key") + " = value\r\n"},
        {"\tname = value", pad("name") + " = value\r\n"},
        {"key = a=b # note", pad("key") + " = a=b # note\r\n"},
        {"key =  # c", pad("key") + " =  # c\r\n"},
        {"key =", pad("key") + " = \r\n"},
        {"key\t= v", pad("key") + " = v\r\n"},
        {"[Settings]#c", "\r\n[Settings] #c\r\n"},
        {"[Settings] \t ", "\r\n[Settings]\r\n"},
        {"# text", "# text\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(rewritten(c.line), c.written);
    }
}

TEST(LosslessLines, LinesThatWouldChangeAreKeptByteForByte) {
    const std::string longValue(300, 'v');
    const std::string cases[] = {
        "my key = 5",                   // second word of the key part
        "key #note",                    // comment after a key without value
        "key=#note",                    // comment after an empty value
        "key = v #",                    // empty comment
        "  # text",                     // comment after blanks
        "key",                          // no "=" to add
        "   ",                          // blanks only
        "[Settings] junk # c",          // text between "]" and "#"
        "[Settings",                    // no "]" to add
        "[Settings] #",                 // empty section comment
        "; php comment",                // comment in other dialects
        ";key = 1",                     //
        "  [Settings] = 1",             // would read back as a section
        "k\v= v",                       // vertical tab in the key part
        "key =   " + longValue + "   ", // value part beyond the format's limit
        "#" + std::string(600, 'c'),    // comment line longer than a field
        std::string("k = a\0b", 7),     // zero byte
    };
    for (const std::string& line : cases) {
        SCOPED_TRACE(line);
        // Section headers, kept or not, still get their empty line before them.
        const std::string before = line[0] == '[' ? "\r\n" : "";
        EXPECT_EQ(rewritten(line), before + line + "\r\n");
    }
}

TEST(LosslessLines, KeptLinesStillAnswerLookupByTheParseRules) {
    const std::string longValue(300, 'v');
    ConfigDocument* document =
        parseText("[S] junk\nmy key = 5\nlong = " + longValue + "\n; php = 1\n");
    EXPECT_STREQ(cfgFindValue(document, "S", "my"), "5");
    EXPECT_EQ(std::string(cfgFindValue(document, "S", "long")), longValue);
    EXPECT_STREQ(cfgFindValue(document, "S", ";"), "1");
    cfgFreeDocument(document);
}

TEST(LosslessLines, SettingAKeptKeyRewritesItAlignedWithItsComment) {
    ConfigDocument* document = parseText("[S]\nmy key = 5 # c\nother word = 1\n");
    cfgSetValue(document, "S", "my", "6");
    EXPECT_EQ(renderDocument(document),
              "\r\n[S]\r\n" + pad("my") + " = 6 # c\r\nother word = 1\r\n");
}

TEST(LosslessLines, KeptLinesReadBackAsTheSameNodesAndRewriteTheSameBytes) {
    const std::string text = "[S] junk\r\nmy key = 5\r\nkey #note\r\n  # x\r\n; c\r\nkey\r\n"
                             "[T\r\n   \r\n" +
                             std::string(700, 'x') + " = 1\r\n";
    ConfigDocument* original = parseText(text);
    const auto nodes = describeNodes(original);
    const std::string first = renderDocument(original);
    ConfigDocument* reread = parseText(first);
    EXPECT_EQ(describeNodes(reread), nodes);
    EXPECT_EQ(renderDocument(reread), first);
}

TEST(LosslessLines, AVeryLongLineIsOneLineKeptWhole) {
    const std::string value(10 * 1024 * 1024, '7');
    const std::string line = "huge = " + value;
    ConfigDocument* document = parseText("[S]\n" + line + "\nafter = 1\n");
    ASSERT_EQ(nodeCount(document), 3);
    EXPECT_EQ(std::string(cfgFindValue(document, "S", "huge")), value.substr(0, 511));
    EXPECT_STREQ(cfgFindValue(document, "S", "after"), "1");
    EXPECT_EQ(renderDocument(document), "\r\n[S]\r\n" + line + "\r\n" + pad("after") + " = 1\r\n");
}

} // namespace
