// check's reading of settings files: what it finds on which line, and that its number
// reading is the module's.
#include "configstore/config_binding.h"
#include "json_writer.h"
#include "settings_lint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct LintCase {
    const char* name;
    const char* text;
    int line;
    const char* kind;
    const char* key;
    const char* suggestion;
};

const LintCase lintCases[] = {
    {"typo_swapped_letters", "[MP2M Settings]\nmplex_tpye = 4\n", 2, "unknown_key", "mplex_tpye",
     "mplex_type"},
    {"typo_missing_letter", "[MP2M Settings]\nsector_sze = 2048\n", 2, "unknown_key", "sector_sze",
     "sector_size"},
    {"unrelated_key", "[MP2M Settings]\nbitrate = 1\n", 2, "unknown_key", "bitrate", ""},
    {"trailing_letter", "[MP2M Settings]\nsector_size = 2048x\n", 2, "value_not_whole",
     "sector_size", ""},
    {"empty_value", "[MP2M Settings]\nsector_size =\n", 2, "value_not_whole", "sector_size", ""},
    {"decimal_point", "[MP2M Settings]\nuser_mux_rate_bps = 1.5e6\n", 2, "value_not_whole",
     "user_mux_rate_bps", ""},
    {"plus_on_64_bit", "[MP2M Settings]\naudio_delay_ms = +5\n", 2, "value_not_whole",
     "audio_delay_ms", ""},
    {"beyond_32_bits", "[MP2M Settings]\nuser_mux_rate_bps = 4294967296\n", 2, "value_clamped",
     "user_mux_rate_bps", ""},
    {"below_32_bits", "[MP2M Settings]\nsector_size = -2147483649\n", 2, "value_clamped",
     "sector_size", ""},
    {"beyond_64_bits", "[MP2M Settings]\nsectors_delay = 99999999999999999999\n", 2,
     "value_clamped", "sectors_delay", ""},
    {"repeated_in_second_section",
     "[MP2M Settings]\nsector_size = 1\n[Other]\nx = 1\n[mp2m settings]\nSECTOR_SIZE = 2\n", 6,
     "duplicate_key", "sector_size", ""},
    {"crlf_lines_counted_once", "# c\r\n\r\n[MP2M Settings]\r\nmplex_tpye = 4\r\n", 4,
     "unknown_key", "mplex_tpye", "mplex_type"},
    {"lone_cr_ends_a_line", "[MP2M Settings]\rfoo = 1\r", 2, "unknown_key", "foo", ""},
    {"before_any_section", "mplex_type = 4\n[MP2M Settings]\nsector_size = 2048\n", 1,
     "outside_section", "mplex_type", ""},
    {"no_settings_section", "# c\n[Other]\nmplex_type = 4\n", 0, "no_section", "", ""},
};

void PrintTo(const LintCase& c, std::ostream* out) {
    *out << c.name;
}

class LintCases : public testing::TestWithParam<LintCase> {};

TEST_P(LintCases, FindsTheFaultOnItsLine) {
    const LintCase& c = GetParam();
    std::vector<Finding> findings;
    ASSERT_TRUE(lintSettingsText(c.text, findings));
    std::vector<const Finding*> warnings;
    for (const Finding& finding : findings) {
        if (finding.severity != Severity::Info) {
            warnings.push_back(&finding);
        }
    }
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0]->line, c.line);
    EXPECT_EQ(warnings[0]->kind, c.kind);
    EXPECT_EQ(warnings[0]->key, c.key);
    EXPECT_EQ(warnings[0]->suggestion, c.suggestion);
    EXPECT_FALSE(warnings[0]->message.empty());
}

INSTANTIATE_TEST_SUITE_P(HandWrittenFiles, LintCases, testing::ValuesIn(lintCases),
                         [](const testing::TestParamInfo<LintCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Lint, ValuesTheModuleReadsWholeAreClean) {
    std::vector<Finding> findings;
    ASSERT_TRUE(lintSettingsText("[MP2M Settings]\nmplex_type = 0x10\n"
                                 "sector_size = 2048 # DVD\n"
                                 "audio_delay_ms = -40\nvideo_delay_ms = 0x10\n",
                                 findings));
    int warnings = 0;
    int missing = 0;
    for (const Finding& finding : findings) {
        warnings += finding.severity == Severity::Warning;
        missing += finding.kind == "missing_key";
    }
    EXPECT_EQ(warnings, 0);
    EXPECT_EQ(missing, 16);
}

TEST(Lint, KeysOfOtherSectionsAreNotReported) {
    std::vector<Finding> findings;
    ASSERT_TRUE(
        lintSettingsText("[Encoder]\nbitrate = fast\n[MP2M Settings]\nmplex_type = 4\n", findings));
    for (const Finding& finding : findings) {
        EXPECT_EQ(finding.severity, Severity::Info) << finding.message;
    }
}

// The texts as the module's readers take them: check reports what they store.
const char* const numberTexts[] = {"2048",
                                   "2048x",
                                   "12 ",
                                   " 12",
                                   "\t7",
                                   "0x1F",
                                   "0X7fffffff",
                                   "0x",
                                   "0xg",
                                   "-0x10",
                                   "+7",
                                   "-7",
                                   "--7",
                                   "-2147483648",
                                   "-2147483649",
                                   "2147483647",
                                   "2147483648",
                                   "99999999999999999999",
                                   "-9223372036854775808",
                                   "-9223372036854775809",
                                   "abc",
                                   "",
                                   "1.5",
                                   "0x8000000000000000"};

class NumberTexts : public testing::TestWithParam<const char*> {};

TEST_P(NumberTexts, ReadAsTheModuleReadsThem) {
    const char* text = GetParam();
    EXPECT_EQ(readInt32Text(text).value, cfgParseInt32(text)) << "'" << text << "'";
    EXPECT_EQ(readInt64Text(text).value, cfgParseInt64(text)) << "'" << text << "'";
}

INSTANTIATE_TEST_SUITE_P(Module, NumberTexts, testing::ValuesIn(numberTexts));

struct WholeCase {
    const char* text;
    bool wide;
    bool whole;
    bool clamped;
};

const WholeCase wholeCases[] = {
    {"2048", false, true, false},        {"2048 ", false, true, false},
    {" 2048", false, true, false},       {"2048x", false, false, false},
    {"0x7fffffff", false, true, false},  {"0x80000000", false, true, true},
    {"-2147483648", false, true, false}, {"", false, false, false},
    {" 5", true, false, false},          {"-40", true, true, false},
    {"0x10", true, true, false},         {"9223372036854775808", true, true, true},
};

TEST(NumberReading, TellsWholeAndClampedValues) {
    for (const WholeCase& c : wholeCases) {
        const NumberReading reading = c.wide ? readInt64Text(c.text) : readInt32Text(c.text);
        EXPECT_EQ(reading.whole, c.whole) << "'" << c.text << "' wide " << c.wide;
        EXPECT_EQ(reading.clamped, c.clamped) << "'" << c.text << "' wide " << c.wide;
    }
}

TEST(NearestKey, SuggestsOnlyKeysThatWereMeant) {
    EXPECT_EQ(nearestKey("mplex_tpye"), "mplex_type");
    EXPECT_EQ(nearestKey("VBR_MULTIPLEX"), "VBR_multiplex");
    EXPECT_EQ(nearestKey("write_end_code"), "write_end_codes");
    EXPECT_EQ(nearestKey("colour"), "");
    EXPECT_EQ(keyDistance("ab", "ba"), 1u);
}

struct QuoteCase {
    const char* text;
    const char* json;
};

const QuoteCase quoteCases[] = {
    {"plain", "\"plain\""},
    {"a\"b\\c", "\"a\\\"b\\\\c\""},
    {"tab\tline\ncr\r", "\"tab\\tline\\ncr\\r\""},
    {"\x01\x1f\x7f", "\"\\u0001\\u001f\\u007f\""},
    {"caf\xC3\xA9 \xE3\x83\x86", "\"caf\xC3\xA9 \xE3\x83\x86\""},
    {"\xFF", "\"\xEF\xBF\xBD\""},
    {"\xC3", "\"\xEF\xBF\xBD\""},
    {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
    {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
    {"\xF4\x90\x80\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
};

TEST(JsonWriter, QuotesAnyBytesAsValidJson) {
    for (const QuoteCase& c : quoteCases) {
        EXPECT_EQ(JsonWriter::quote(c.text), c.json) << c.json;
    }
}

TEST(JsonWriter, SeparatesMembersAndElements) {
    JsonWriter json;
    json.beginObject();
    json.key("a").beginArray().number(1).number(-2).boolean(true).null().endArray();
    json.key("b").beginObject().endObject();
    json.key("c").string("x");
    json.endObject();
    EXPECT_EQ(json.text(), "{\"a\":[1,-2,true,null],\"b\":{},\"c\":\"x\"}\n");
}

} // namespace
