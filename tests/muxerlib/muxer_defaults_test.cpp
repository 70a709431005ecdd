#include "muxer_library.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// One column of the module's built-in defaults, every named field in record order.
struct BuiltinColumn {
    std::vector<int32_t> types;
    MuxerSettings record; // mplex_type -1: the type itself
};

constexpr int32_t sameType = -1;

// The built-in defaults table, written out column by column (the transport column
// split where single types differ).
const std::vector<BuiltinColumn>& builtinColumns() {
    static const std::vector<BuiltinColumn> columns = {
        {{0, 2}, {sameType, 0, 0, 0, 2048, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, {}}},
        {{1}, {1, 400, 344, 344, 2324, 1, 0, 1411200, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, {}}},
        {{3}, {3, 0, 0, 0, 2324, 1, 0, 2788800, 0, 1, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, {}}},
        {{4, 13, 14, 15},
         {sameType, 0, 0, 0, 2048, 1, 0, 10080000, 0, 1, 1, 2, 1, 0, 0, 0, 0, 0, 0, 0, {}}},
        {{5, 9, 10}, {sameType, 0, 0, 0, 188, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, {}}},
        {{28, 29, 30, 31}, {5, 0, 0, 0, 188, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, {}}},
        {{8}, {8, 0, 0, 0, 188, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 1, 1, 1, 1, {}}},
        {{11}, {11, 0, 0, 0, 188, 1, 0, 19392658, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, {}}},
        {{12}, {12, 0, 0, 0, 188, 1, 0, 38785316, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, {}}},
        {{18}, {18, 0, 0, 0, 188, 1, 0, 19700000, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, {}}},
        {{19}, {19, 0, 400, 400, 188, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, {}}},
        {{24}, {24, 0, 0, 0, 188, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 1, 1, 1, 1, {}}},
        {{27, 44}, {sameType, 0, 0, 0, 188, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, {}}},
    };
    return columns;
}

const MuxerSettings turnedOff = {7, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, {}};

MuxerSettings builtinDefaults(int32_t type) {
    for (const BuiltinColumn& column : builtinColumns()) {
        for (int32_t member : column.types) {
            if (member != type) {
                continue;
            }
            MuxerSettings record = column.record;
            if (record.mplex_type == sameType) {
                record.mplex_type = type;
            }
            return record;
        }
    }
    return turnedOff;
}

void expectSameRecord(const MuxerSettings& actual, const MuxerSettings& expected) {
    EXPECT_EQ(actual.mplex_type, expected.mplex_type);
    // Copies: the packed 64-bit fields cannot be bound to references.
    EXPECT_EQ(int64_t{actual.sectors_delay}, int64_t{expected.sectors_delay});
    EXPECT_EQ(int64_t{actual.video_delay_ms}, int64_t{expected.video_delay_ms});
    EXPECT_EQ(int64_t{actual.audio_delay_ms}, int64_t{expected.audio_delay_ms});
    EXPECT_EQ(actual.sector_size, expected.sector_size);
    EXPECT_EQ(actual.packets_per_pack, expected.packets_per_pack);
    EXPECT_EQ(actual.extra_padding_packs, expected.extra_padding_packs);
    EXPECT_EQ(actual.user_mux_rate_bps, expected.user_mux_rate_bps);
    EXPECT_EQ(actual.vcd_audio_pad, expected.vcd_audio_pad);
    EXPECT_EQ(actual.align_sequence_headers, expected.align_sequence_headers);
    EXPECT_EQ(actual.put_private2, expected.put_private2);
    EXPECT_EQ(actual.frame_timestamps, expected.frame_timestamps);
    EXPECT_EQ(actual.VBR_multiplex, expected.VBR_multiplex);
    EXPECT_EQ(actual.mux_SVCD_scan_offsets, expected.mux_SVCD_scan_offsets);
    EXPECT_EQ(actual.max_file_size, expected.max_file_size);
    EXPECT_EQ(actual.feature_flags, expected.feature_flags);
    EXPECT_EQ(actual.reset_clocks, expected.reset_clocks);
    EXPECT_EQ(actual.write_pec, expected.write_pec);
    EXPECT_EQ(actual.write_end_codes, expected.write_end_codes);
    EXPECT_EQ(actual.set_broken_link, expected.set_broken_link);
    EXPECT_EQ(0, std::memcmp(actual.reserved, expected.reserved, sizeof actual.reserved))
        << "reserved tail";
}

class MuxerDefaults : public ::testing::Test {
protected:
    MuxerLibrary muxer;
};

// Every value that has built-in defaults, and a spread of those that do not.
TEST_F(MuxerDefaults, AgreeWithTheBuiltinDefaultsFieldByField) {
    std::vector<int32_t> types = {INT_MIN, -1, 4096, 0x1014, 0x2800, INT_MAX};
    for (int32_t type = -2; type <= 50; ++type) {
        if (type != 23 && type != 25) {
            types.push_back(type);
        }
    }
    for (int32_t type : types) {
        SCOPED_TRACE("type " + std::to_string(type));
        expectSameRecord(muxer.defaultsOf(type), builtinDefaults(type));
    }
}

TEST_F(MuxerDefaults, ReportWhetherTheTypeHasDefaultsOfItsOwn) {
    MuxerSettings settings{};
    for (int32_t type : catalogueTypes) {
        EXPECT_EQ(0, muxer.defaults(&settings, type)) << "type " << type;
    }
    EXPECT_EQ(0, muxer.defaults(&settings, 30));
    for (int32_t type : {6, 26, 32, 100, -5}) {
        EXPECT_NE(0, muxer.defaults(&settings, type)) << "type " << type;
    }
}

// Neither type has built-in defaults; the library gives each its own format's values.
TEST_F(MuxerDefaults, GiveD10AndHdDvdTheirOwnFormats) {
    const MuxerSettings d10 = {23, 0, 0, 0, 188, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, {}};
    const MuxerSettings hdDvd = {25, 0, 0, 0, 2048, 1, 0, 30240000, 0, 1, 1,
                                 2,  1, 0, 0, 0,    0, 0, 0,        0, {}};
    expectSameRecord(muxer.defaultsOf(23), d10);
    expectSameRecord(muxer.defaultsOf(25), hdDvd);
}

TEST_F(MuxerDefaults, RefuseANullRecord) {
    EXPECT_NE(0, muxer.defaults(nullptr, 4));
}

} // namespace
