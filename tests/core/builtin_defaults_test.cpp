// The module's own defaults per multiplex type, checked over the whole record.
#include "core/module_services.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

using namespace core;

namespace {

// Runs applyBuiltinDefaults on a record full of junk bytes and compares the result, byte for byte,
// with a record built from a table row. A row keeps the type asked for apart from the mplex_type
// expected back, because types 28 to 31 come back as 5. expectedRecord turns a row into a record,
// defaultsOf fetches the real one, and expectSameRecord compares the two. Types without a row take
// the same path with one shared row, so both tests hold the whole record to the same standard.
struct Defaults {
    int32_t type;
    int32_t mplexType;
    int64_t sectorsDelay, videoDelay, audioDelay;
    int32_t sectorSize, muxRate;
    int32_t vcdAudioPad, alignSequenceHeaders, putPrivate2, frameTimestamps, vbr, svcdOffsets;
    int32_t featureFlags, resetClocks, writePec, writeEndCodes, setBrokenLink;
};

// clang-format off
const Defaults defaults[] = {
    // type  mplex  delays         sector  rate       vcd al  p2 ts vbr svcd feat rst pec end brk
    {0,      0,     0,   0,   0,   2048,   0,         0,  0,  0, 0, 1,  0,   0,   1,  1,  1,  1},
    {2,      2,     0,   0,   0,   2048,   0,         0,  0,  0, 0, 1,  0,   0,   1,  1,  1,  1},
    {1,      1,     400, 344, 344, 2324,   0x158880,  1,  0,  0, 0, 0,  0,   0,   1,  1,  1,  1},
    {3,      3,     0,   0,   0,   2324,   0x2A8DC0,  0,  1,  0, 0, 1,  1,   0,   1,  1,  1,  1},
    {4,      4,     0,   0,   0,   2048,   0x99CF00,  0,  1,  1, 2, 1,  0,   0,   0,  0,  0,  0},
    {13,     13,    0,   0,   0,   2048,   0x99CF00,  0,  1,  1, 2, 1,  0,   0,   0,  0,  0,  0},
    {14,     14,    0,   0,   0,   2048,   0x99CF00,  0,  1,  1, 2, 1,  0,   0,   0,  0,  0,  0},
    {15,     15,    0,   0,   0,   2048,   0x99CF00,  0,  1,  1, 2, 1,  0,   0,   0,  0,  0,  0},
    {5,      5,     0,   0,   0,   188,    0,         0,  0,  0, 0, 0,  0,   0,   1,  1,  1,  1},
    {8,      8,     0,   0,   0,   188,    0,         0,  0,  0, 0, 0,  0,   4,   1,  1,  1,  1},
    {9,      9,     0,   0,   0,   188,    0,         0,  0,  0, 0, 0,  0,   0,   1,  1,  1,  1},
    {10,     10,    0,   0,   0,   188,    0,         0,  0,  0, 0, 0,  0,   0,   1,  1,  1,  1},
    {11,     11,    0,   0,   0,   188,    0x127E892, 0,  0,  0, 0, 0,  0,   0,   1,  1,  1,  1},
    {12,     12,    0,   0,   0,   188,    0x24FD124, 0,  0,  0, 0, 0,  0,   0,   1,  1,  1,  1},
    {18,     18,    0,   0,   0,   188,    0x12C9920, 0,  0,  0, 0, 0,  0,   0,   1,  1,  1,  1},
    {19,     19,    0,   400, 400, 188,    0,         0,  0,  0, 0, 0,  0,   0,   1,  1,  1,  1},
    {24,     24,    0,   0,   0,   188,    0,         0,  0,  0, 0, 0,  0,   16,  1,  1,  1,  1},
    {27,     27,    0,   0,   0,   188,    0,         0,  0,  0, 0, 0,  0,   1,   1,  1,  1,  1},
    {44,     44,    0,   0,   0,   188,    0,         0,  0,  0, 0, 0,  0,   1,   1,  1,  1,  1},
    {28,     5,     0,   0,   0,   188,    0,         0,  0,  0, 0, 0,  0,   0,   1,  1,  1,  1},
    {29,     5,     0,   0,   0,   188,    0,         0,  0,  0, 0, 0,  0,   0,   1,  1,  1,  1},
    {30,     5,     0,   0,   0,   188,    0,         0,  0,  0, 0, 0,  0,   0,   1,  1,  1,  1},
    {31,     5,     0,   0,   0,   188,    0,         0,  0,  0, 0, 0,  0,   0,   1,  1,  1,  1},
};
// clang-format on

// Types without defaults of their own: only packets_per_pack 1 and write_pec 1 survive.
const int32_t turnedOffTypes[] = {6,  7,  16, 17, 20, 21, 22,   23, 25,      26,
                                  32, 33, 43, 45, 46, 99, 4096, -1, INT_MIN, INT_MAX};

MuxerSettings expectedRecord(const Defaults& d) {
    // The fields without a column, extra_padding_packs and max_file_size, and the reserved bytes
    // stay zero here, so the defaults must clear them too.
    MuxerSettings s = {};
    s.mplex_type = d.mplexType;
    s.sectors_delay = d.sectorsDelay;
    s.video_delay_ms = d.videoDelay;
    s.audio_delay_ms = d.audioDelay;
    s.sector_size = d.sectorSize;
    // Has no column because it is 1 for every type, the turned-off ones included.
    s.packets_per_pack = 1;
    s.user_mux_rate_bps = d.muxRate;
    s.vcd_audio_pad = d.vcdAudioPad;
    s.align_sequence_headers = d.alignSequenceHeaders;
    s.put_private2 = d.putPrivate2;
    s.frame_timestamps = d.frameTimestamps;
    s.VBR_multiplex = d.vbr;
    s.mux_SVCD_scan_offsets = d.svcdOffsets;
    s.feature_flags = d.featureFlags;
    s.reset_clocks = d.resetClocks;
    s.write_pec = d.writePec;
    s.write_end_codes = d.writeEndCodes;
    s.set_broken_link = d.setBrokenLink;
    return s;
}

// Starts from a record with every byte set, so stale fields and tail bytes show.
MuxerSettings defaultsOf(int32_t type) {
    MuxerSettings s;
    std::memset(&s, 0xA5, sizeof s);
    applyBuiltinDefaults(&s, type);
    return s;
}

// Checks three telling fields on their own first, since memcmp can only say that something
// differs. These are EXPECT checks, so one failing type does not stop the loop that called this.
void expectSameRecord(const MuxerSettings& actual, const MuxerSettings& expected, int32_t type) {
    EXPECT_EQ(actual.mplex_type, expected.mplex_type) << "type " << type;
    EXPECT_EQ(actual.sector_size, expected.sector_size) << "type " << type;
    EXPECT_EQ(actual.user_mux_rate_bps, expected.user_mux_rate_bps) << "type " << type;
    // Covers the reserved bytes as well: a byte the module leaves at the 0xA5 from defaultsOf
    // fails here even if every named field is right.
    EXPECT_EQ(std::memcmp(&actual, &expected, sizeof actual), 0)
        << "type " << type << ": the 220 bytes differ";
}

TEST(BuiltinDefaults, EveryTypeWithDefaultsGetsItsColumn) {
    // For example, the row for 28 asks for type 28 and expects mplex_type 5 with sector_size 188,
    // the same record as for type 5.
    for (const Defaults& d : defaults) {
        expectSameRecord(defaultsOf(d.type), expectedRecord(d), d.type);
    }
}

TEST(BuiltinDefaults, TypesWithoutDefaultsAreTurnedOff) {
    // The values go by position: 7 is mplexType and the late 1 is writePec. The leading 0 is not
    // used, because expectedRecord does not read type and the loop passes the real one for the
    // messages.
    const Defaults off = {0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0};
    // The list mixes gaps between known types with values far outside them, down to INT_MIN and up
    // to INT_MAX, so an implementation that indexed a table by type without a bounds check would
    // read outside it.
    for (int32_t type : turnedOffTypes) {
        expectSameRecord(defaultsOf(type), expectedRecord(off), type);
    }
}

TEST(BuiltinDefaults, NullRecordIsIgnored) {
    // There is nothing to assert: the test passes by returning, and a write through the null
    // pointer would end the test program. Type 4 has defaults, so only the null record can be the
    // reason to do nothing.
    applyBuiltinDefaults(nullptr, 4);
}

} // namespace
