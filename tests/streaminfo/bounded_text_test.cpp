// Descriptions are put together without the C library's formatter: each row builds the
// same text as an snprintf into a buffer of the same size, cut and terminated alike.
#include "bounded_text.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>

using streaminfo::BoundedText;

namespace {

// size is the room given to both writers, terminator included: 0 allows no byte at all, 1 just the
// terminator.
struct TextCase {
    const char* name;
    size_t size;
};

class BoundedTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(BoundedTextTest, CutsAndTerminatesAsSnprintfDoes) {
    const TextCase c = GetParam();
    char expected[96];
    // Both arrays start out full of '#', so the memcmp over all 96 bytes also catches a byte
    // written past size or behind the terminator, which a string comparison would miss.
    std::memset(expected, '#', sizeof expected);
    std::snprintf(expected, c.size, "MPEG-%d %s, %" PRIu64 "x%u bit/s%c %" PRId64, 2,
                  "program stream", uint64_t{18446744073709551615u}, 0u, ';',
                  int64_t{-9223372036854775807 - 1});
    char built[96];
    std::memset(built, '#', sizeof built);
    BoundedText(built, c.size)
        .add("MPEG-")
        .signedNumber(2)
        .add(' ')
        .add("program stream")
        .add(", ")
        .number(18446744073709551615u)
        .add('x')
        .number(0)
        .add(" bit/s")
        .add(';')
        .add(' ')
        .signedNumber(-9223372036854775807 - 1);
    // With size 0 neither array holds a terminator, so the message must not call strlen on them.
    EXPECT_EQ(std::memcmp(built, expected, sizeof built), 0)
        << "built '" << std::string(built, c.size ? std::strlen(built) : 0) << "' expected '"
        << std::string(expected, c.size ? std::strlen(expected) : 0) << "'";
}

// The full text has 73 characters. Size 30 keeps 29 and ends in "184467" of the first number, 52
// stops just before ';', and 58 keeps "-922" of the last number.
INSTANTIATE_TEST_SUITE_P(
    Sizes, BoundedTextTest,
    testing::Values(TextCase{"no_room", 0}, TextCase{"only_the_zero", 1},
                    TextCase{"cut_in_a_word", 9}, TextCase{"cut_in_a_number", 30},
                    TextCase{"cut_before_a_single_character", 52},
                    TextCase{"cut_in_a_negative_number", 58}, TextCase{"everything", 96}),
    [](const testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// The null word must neither end the chain nor leave a placeholder.
TEST(BoundedText, ANullWordAddsNothing) {
    char text[8];
    BoundedText(text).add("ab").add(static_cast<const char*>(nullptr)).add('c');
    EXPECT_STREQ(text, "abc");
}

} // namespace
