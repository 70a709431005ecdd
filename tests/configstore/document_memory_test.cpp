// A document costs about what its text costs, and running out of memory while reading or
// updating one never passes for success.
#include "scratch_dir.h"

#include "configstore/config_arena.h"
#include "configstore/config_document.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string repeated(const std::string& line, int times) {
    std::string text;
    text.reserve(line.size() * static_cast<size_t>(times));
    for (int i = 0; i < times; ++i) {
        text += line;
    }
    return text;
}

struct MemoryCase {
    const char* name;
    std::string text;
    double bytesPerFileByte; // at most, beside the fixed part
};

class DocumentMemory : public ::testing::TestWithParam<MemoryCase> {};

TEST_P(DocumentMemory, StaysProportionalToTheFile) {
    const MemoryCase& c = GetParam();
    ScratchDir dir;
    writeBytes(dir.path("a.cfg"), c.text);
    ConfigDocument* document = cfgReadFile(dir.path("a.cfg").c_str());
    ASSERT_NE(document, nullptr);
    EXPECT_FALSE(cfgDocumentIncomplete(document));
    const double limit = c.bytesPerFileByte * static_cast<double>(c.text.size()) + 64 * 1024;
    EXPECT_LE(static_cast<double>(cfgDocumentBytes(document)), limit);
    cfgFreeDocument(document);
}

// The million one-character lines are the most nodes 2 MB can hold: at most 64 MB.
INSTANTIATE_TEST_SUITE_P(
    Files, DocumentMemory,
    ::testing::Values(
        MemoryCase{"aligned_keys_with_comments",
                   "\r\n[Section 1] # section comment\r\n" +
                       repeated("key_1                          = 12345 # note\r\n", 20000),
                   3.0},
        MemoryCase{"long_values", repeated("k=" + std::string(400, 'v') + "\n", 2000), 3.0},
        MemoryCase{"long_verbatim_lines", repeated(std::string(3000, 'x') + "\n", 300), 3.0},
        MemoryCase{"million_one_character_lines", repeated("a\n", 1000000), 32.0}),
    [](const ::testing::TestParamInfo<MemoryCase>& info) { return info.param.name; });

// Past a few hundred KB a document's storage is taken from the system instead of the heap;
// such a document, with a line longer than any block in its middle, reads, updates and
// writes as small ones do.
TEST(BigDocument, ReadsUpdatesAndWritesAsSmallOnes) {
    const std::string block =
        "[Section]\r\nkey = value # note\r\n# comment\r\njunk line\r\nlong = " +
        std::string(600, 'x') + "\r\n";
    const std::string huge = "huge = " + std::string(size_t{10} << 20, '7') + "\r\n";
    const int half = 2000;
    std::vector<std::string> expected;
    for (const std::string* part : {&block, &huge, &block}) {
        ConfigDocument* alone = parseText(*part);
        const auto nodes = describeNodes(alone);
        cfgFreeDocument(alone);
        for (int i = 0; i < (part == &huge ? 1 : half); ++i) {
            expected.insert(expected.end(), nodes.begin(), nodes.end());
        }
    }
    ConfigDocument* document = parseText(repeated(block, half) + huge + repeated(block, half));
    ASSERT_FALSE(cfgDocumentIncomplete(document));
    ASSERT_EQ(describeNodes(document), expected);
    ASSERT_EQ(expected[1], "1|key|value| note");
    cfgSetValue(document, "Section", "key", "changed");
    expected[1] = "1|key|changed| note";
    const std::string written = renderDocument(document);
    ConfigDocument* reread = parseText(written);
    EXPECT_EQ(describeNodes(reread), expected);
    EXPECT_EQ(renderDocument(reread), written);
}

// Blocks of the document's storage run out after a given number.
int blocksLeft = 0;
void* scarceBlocks(size_t bytes) {
    return blocksLeft-- > 0 ? std::malloc(bytes) : nullptr;
}

class ScarceMemory : public ::testing::Test {
protected:
    void SetUp() override { previous_ = setConfigBlockSource(scarceBlocks); }
    void TearDown() override { setConfigBlockSource(previous_); }

private:
    ConfigBlockSource previous_ = nullptr;
};

TEST_F(ScarceMemory, AReadCutShortIsMarkedIncompleteAndNeverWrittenOver) {
    ScratchDir dir;
    const std::string text = "[S]\r\n" + repeated("key = value # comment\r\n", 5000);
    writeBytes(dir.path("a.cfg"), text);
    for (int blocks : {0, 1, 3, 8}) {
        SCOPED_TRACE(blocks);
        blocksLeft = blocks;
        ConfigDocument* document = cfgReadFile(dir.path("a.cfg").c_str());
        ASSERT_NE(document, nullptr);
        EXPECT_TRUE(cfgDocumentIncomplete(document));
        EXPECT_EQ(cfgLastStatus(), CONFIG_OUT_OF_MEMORY);
        blocksLeft = 1000;
        EXPECT_EQ(cfgWriteFile(document, dir.path("a.cfg").c_str(), 1), 1);
        EXPECT_EQ(cfgLastStatus(), CONFIG_READ_INCOMPLETE);
        EXPECT_EQ(readBytes(dir.path("a.cfg")), text);
    }
}

TEST_F(ScarceMemory, AnUpdateThatFindsNoRoomKeepsTheDocumentFromBeingWritten) {
    ScratchDir dir;
    writeBytes(dir.path("a.cfg"), "[S]\r\nk = 1\r\n");
    blocksLeft = 1000;
    ConfigDocument* document = cfgReadFile(dir.path("a.cfg").c_str());
    ASSERT_FALSE(cfgDocumentIncomplete(document));
    blocksLeft = 0;
    for (int i = 0; i < 200; ++i) {
        cfgSetValue(document, "S", ("key" + std::to_string(i)).c_str(),
                    std::string(300, 'v').c_str());
    }
    EXPECT_TRUE(cfgDocumentIncomplete(document));
    blocksLeft = 1000;
    EXPECT_EQ(cfgWriteFile(document, dir.path("a.cfg").c_str(), 1), 1);
    EXPECT_EQ(readBytes(dir.path("a.cfg")), "[S]\r\nk = 1\r\n");
}

// Windows editors begin UTF-8 files with EF BB BF.
const std::string bom = "\xEF\xBB\xBF";

TEST(ByteOrderMark, IsSkippedOnReadAndKeptOnceOnWrite) {
    ScratchDir dir;
    const std::string path = dir.path("a.cfg");
    writeBytes(path, bom + "[MP2M Settings]\r\nmplex_type = 4\r\n");
    ConfigDocument* document = cfgReadFile(path.c_str());
    ASSERT_NE(cfgFindValue(document, "MP2M Settings", "mplex_type"), nullptr);
    EXPECT_STREQ(cfgFindValue(document, "MP2M Settings", "mplex_type"), "4");
    EXPECT_TRUE(cfgDocumentHasByteOrderMark(document));
    cfgSetValue(document, "MP2M Settings", "sector_size", "2048");
    ASSERT_EQ(cfgWriteFile(document, path.c_str(), 0), 0);
    EXPECT_EQ(readBytes(path), bom + "\r\n[MP2M Settings]\r\nmplex_type=4\r\nsector_size=2048\r\n");
}

TEST(ByteOrderMark, OnlyALeadingCompleteMarkIsOne) {
    struct Case {
        const char* name;
        std::string text;
        bool mark;
        int nodes;
    } cases[] = {
        {"mark alone", bom, true, 1},
        {"mark and a line", bom + "k=1\n", true, 1},
        {"cut mark",
         "\xEF\xBB"
         "k=1\n",
         false, 1},
        {"mark inside", "k=1\n" + bom + "j=2\n", false, 2},
        {"no mark", "k=1\n", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigDocument* document = parseText(c.text);
        EXPECT_EQ(cfgDocumentHasByteOrderMark(document), c.mark);
        EXPECT_EQ(nodeCount(document), c.nodes);
        cfgFreeDocument(document);
    }
}

// Blank lines are not kept, so a first line that begins with the mark's bytes would be
// written at the start of the file.
TEST(ByteOrderMark, BytesOfAMarkOnALaterFirstLineStayALine) {
    for (const std::string& text : {"\r\r" + bom, "\n\n" + bom + "k=1\n", bom + bom + "k=1\n"}) {
        SCOPED_TRACE(text);
        ConfigDocument* document = parseText(text);
        const bool mark = cfgDocumentHasByteOrderMark(document);
        const auto nodes = describeNodes(document);
        const std::string written = renderDocument(document);
        ConfigDocument* reread = parseText(written);
        EXPECT_EQ(cfgDocumentHasByteOrderMark(reread), mark);
        EXPECT_EQ(describeNodes(reread), nodes);
        EXPECT_EQ(renderDocument(reread), written);
    }
}

} // namespace
