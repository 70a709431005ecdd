// The bytes the writer puts out, and that reading them back gives the same document.
#include "scratch_dir.h"

#include "configstore/config_document.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string pad(const std::string& key) {
    return key + std::string(31 - key.size(), ' ');
}

TEST(FileLayout, NewFileHasTheCommentAnEmptyLineAndTheSection) {
    ConfigDocument* document = parseText("");
    cfgSetValue(document, "MP2M Settings", "mplex_type", "4");
    cfgSetValue(document, "MP2M Settings", "sectors_delay", "0");
    EXPECT_EQ(renderDocument(document), "# config file\r\n\r\n[MP2M Settings]\r\n" +
                                            pad("mplex_type") + " = 4\r\n" + pad("sectors_delay") +
                                            " = 0\r\n");
}

TEST(FileLayout, NodesAreWrittenInTheirLayouts) {
    const std::string key31(31, 'k');
    const std::string key40(40, 'k');
    struct Case {
        const char* name;
        ConfigNode* node;
        int aligned;
        std::string expected;
    } cases[] = {
        {"aligned key with comment", cfgNewKey("key", "a=b", " note"), 1,
         "key" + std::string(28, ' ') + " = a=b # note\r\n"},
        {"aligned empty value", cfgNewKey("key", "", ""), 1, pad("key") + " = \r\n"},
        {"key of 31 characters", cfgNewKey(key31.c_str(), "1", nullptr), 1, key31 + " = 1\r\n"},
        {"longer key is written whole", cfgNewKey(key40.c_str(), "1", nullptr), 1,
         key40 + " = 1\r\n"},
        {"compact key", cfgNewKey("key", "value", " c"), 0, "key=value # c\r\n"},
        {"section with comment", cfgNewSection("Settings", " note"), 1,
         "\r\n[Settings] # note\r\n"},
        {"section without comment", cfgNewSection("Settings", nullptr), 0, "\r\n[Settings]\r\n"},
        {"comment line", cfgNewComment("=text"), 1, "=text\r\n"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(renderDocument(c.node, c.aligned), c.expected);
    }
}

TEST(FileLayout, WrittenFileReadsBackAsTheSameNodesAndRewritesTheSameBytes) {
    const std::string text = "[First] # c\n"
                             "key = a=b # note\n"
                             "   spaced   =   value   \n"
                             "tabs =\tv\t# t\n"
                             "# comment\n"
                             "=equals comment\n"
                             "\n"
                             "[Second]\n"
                             "empty =\n"
                             "k=v\n";
    for (int aligned : {1, 0}) {
        SCOPED_TRACE(aligned);
        ConfigDocument* original = parseText(text);
        const auto nodes = describeNodes(original);
        const std::string first = renderDocument(original, aligned);
        ConfigDocument* reread = parseText(first);
        EXPECT_EQ(describeNodes(reread), nodes);
        EXPECT_EQ(renderDocument(reread, aligned), first);
    }
}

TEST(FileLayout, WriteWithoutDocumentOrPathFailsAndWritesNothing) {
    ScratchDir dir;
    const std::string path = dir.path("out.cfg");
    EXPECT_EQ(cfgWriteFile(nullptr, path.c_str(), 1), 1);
    EXPECT_FALSE(exists(path));
    EXPECT_EQ(cfgWriteFile(cfgNewComment("# x"), nullptr, 1), 1);
    EXPECT_EQ(cfgWriteFile(cfgNewComment("# x"), "", 1), 1);
    EXPECT_TRUE(listDirectory(dir.path("")).empty());
}

} // namespace
