// How single lines and whole files become nodes.
#include "scratch_dir.h"

#include "configstore/config_document.h"
#include "configstore/config_document_store.h"
#include "configstore/config_line_parser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct LineCase {
    const char* line;
    int32_t kind;
    const char* name;
    const char* value;
    const char* comment;
};

const LineCase lineCases[] = {
    {"key=value", CONFIG_KEY, "key", "value", ""},
    {"key = value", CONFIG_KEY, "key", "value", ""},
    {"   key   =   value   ", CONFIG_KEY, "key", "value", ""},
    {"my key = 5", CONFIG_KEY, "my", "5", ""},
    {"key = a=b # note", CONFIG_KEY, "key", "a=b", " note"},
    {"a=b=c", CONFIG_KEY, "a", "b=c", ""},
    {"key = value # c # d", CONFIG_KEY, "key", "value", " c # d"},
    {"key=#note", CONFIG_KEY, "key", "", ""},
    {"key #note", CONFIG_KEY, "key", "", ""},
    {"key =  # c", CONFIG_KEY, "key", "", " c"},
    {"key = v #", CONFIG_KEY, "key", "v", ""},
    {"key", CONFIG_KEY, "key", "", ""},
    {"  # text", CONFIG_KEY, "", "", ""},
    {"   ", CONFIG_KEY, "", "", ""},
    {"\tname = value", CONFIG_KEY, "name", "value", ""},
    {"key =\tv\t", CONFIG_KEY, "key", "\tv\t", ""},
    {"key\t=\tv", CONFIG_KEY, "key", "\tv", ""},
    {"  [Settings]", CONFIG_KEY, "[Settings]", "", ""},
    {"[]", CONFIG_KEY, "[]", "", ""},
    {"; note = x", CONFIG_KEY, ";", "x", ""},
    {"# text", CONFIG_COMMENT, "# text", "", ""},
    {"=text", CONFIG_COMMENT, "=text", "", ""},
    {"[Settings] # note", CONFIG_SECTION, "Settings", "", " note"},
    {"[Settings", CONFIG_SECTION, "Settings", "", ""},
    {"[a#b]", CONFIG_SECTION, "a#b", "", ""},
    {"[x] y ] # z", CONFIG_SECTION, "x", "", " z"},
    {"[core \"sub\"]", CONFIG_SECTION, "core \"sub\"", "", ""},
};

TEST(LineGrammar, EachLineFormGivesItsNode) {
    for (const LineCase& c : lineCases) {
        SCOPED_TRACE(c.line);
        ConfigDocument* document = parseText(std::string(c.line) + "\n");
        const auto count = nodeCount(document);
        EXPECT_EQ(count, 1);
        if (count != 1) {
            cfgFreeDocument(document);
            continue;
        }
        EXPECT_EQ(document->kind, c.kind);
        EXPECT_STREQ(document->name, c.name);
        EXPECT_STREQ(document->value, c.value);
        EXPECT_STREQ(document->comment, c.comment);
        cfgFreeDocument(document);
    }
}

// A line of one word is taken apart on a short way of its own; it gives the node that the
// full grammar gives, also for the words next to it that must go the full way.
TEST(LineGrammar, SingleWordsGiveTheNodeOfTheFullGrammar) {
    const std::string lines[] = {
        "a",
        "key",
        ";x",
        "a]",
        "]",
        "x[y]",
        "[",
        "[x]",
        "a=",
        "a#",
        "a b",
        "a\tb",
        "a\vb",
        "\x01",
        "\xc3\xa9t\xc3\xa9",
        std::string("x\0y", 3),
        std::string(511, 'k'),
        std::string(512, 'k'),
        std::string(600, 'k') + "=v",
    };
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        ConfigDocument* read = parseText(line + "\n");
        ConfigDocumentStore* full = newDocumentStore(CONFIG_COMMENT);
        ASSERT_NE(full, nullptr);
        ASSERT_NE(parseConfigLineInFull(*full, line.data(), line.size(), true), nullptr);
        const ConfigNode& expected = full->first;
        EXPECT_EQ(read->kind, expected.kind);
        EXPECT_STREQ(read->name, expected.name);
        EXPECT_STREQ(read->value, expected.value);
        EXPECT_STREQ(read->comment, expected.comment);
        ASSERT_EQ(read->verbatim() == nullptr, expected.verbatim() == nullptr);
        if (read->verbatim() != nullptr) {
            EXPECT_EQ(std::string(read->verbatim(), read->verbatimLength),
                      std::string(expected.verbatim(), expected.verbatimLength));
        }
        cfgFreeDocument(&full->first);
        cfgFreeDocument(read);
    }
}

TEST(LineGrammar, LineBreaksOfEveryKindGiveTheSameDocument) {
    const std::vector<std::string> expected = {"-1|# head||", "0|S||", "1|a|1|", "1|b|2| c"};
    for (const char* text :
         {"# head\n[S]\na=1\nb=2# c\n", "# head\r\n[S]\r\na=1\r\nb=2# c\r\n",
          "# head\r[S]\ra=1\rb=2# c\r", "# head\n\n\r\n[S]\r\r\na=1\n\nb=2# c"}) {
        SCOPED_TRACE(text);
        ConfigDocument* document = parseText(text);
        EXPECT_EQ(describeNodes(document), expected);
        cfgFreeDocument(document);
    }
}

TEST(LineGrammar, FilesWithoutNodesGiveThePlaceholderDocument) {
    ScratchDir dir;
    writeBytes(dir.path("empty.cfg"), "");
    writeBytes(dir.path("blank.cfg"), "\n\r\n\r\n\n");
    for (const std::string& path :
         {dir.path("missing.cfg"), dir.path("empty.cfg"), dir.path("blank.cfg")}) {
        SCOPED_TRACE(path);
        ConfigDocument* document = cfgReadFile(path.c_str());
        EXPECT_EQ(describeNodes(document), std::vector<std::string>{"-1|# config file||"});
        cfgFreeDocument(document);
    }
    ConfigDocument* document = cfgReadFile(nullptr);
    EXPECT_EQ(nodeCount(document), 1);
    cfgFreeDocument(document);
}

// A binary stream that reads back text, on any system (fmemopen is POSIX only).
FILE* streamOver(const std::string& text) {
    FILE* file = std::tmpfile();
    if (file != nullptr) {
        std::fwrite(text.data(), 1, text.size(), file);
        std::rewind(file);
    }
    return file;
}

TEST(LineGrammar, ReadLineStopsAfterALineBreakOrWhenTheBufferIsFull) {
    const char text[] = "ab\ncd\r\nef";
    FILE* file = streamOver(text);
    ASSERT_NE(file, nullptr);
    char buffer[512];
    std::vector<std::string> lines;
    while (cfgReadLine(buffer, sizeof buffer, file) != nullptr) {
        lines.emplace_back(buffer);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"ab\n", "cd\r", "\n", "ef"}));
    fclose(file);

    const char longText[] = "abcde\n";
    file = streamOver(longText);
    ASSERT_NE(file, nullptr);
    char small[3];
    lines.clear();
    while (cfgReadLine(small, sizeof small, file) != nullptr) {
        lines.emplace_back(small);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"ab", "cd", "e\n"}));
    fclose(file);
}

TEST(LineGrammar, ReadLineRefusesMissingBuffers) {
    const char text[] = "x\n";
    FILE* file = streamOver(text);
    ASSERT_NE(file, nullptr);
    char buffer[4];
    EXPECT_EQ(cfgReadLine(nullptr, 4, file), nullptr);
    EXPECT_EQ(cfgReadLine(buffer, 0, file), nullptr);
    EXPECT_EQ(cfgReadLine(buffer, 4, nullptr), nullptr);
    EXPECT_STREQ(cfgReadLine(buffer, 4, file), "x\n");
    fclose(file);
}

} // namespace
