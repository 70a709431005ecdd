// The format catalogue walked against the parts that act on it: the muxer library's
// defaults and check (through its exports, as the module calls them) and the mux
// command lines' routes. Each row is one case.
#include "catalogue_rows.h"
#include "facts/multiplex_types.h"
#include "muxcommand/mux_routes.h"
#include "muxer_library.h"
#include "recording_host.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using facts::MultiplexType;
using facts::StreamFamily;

namespace {

// Comparing bytes covers every field at once, and any padding too, so both records must have been
// filled alike down to bytes that no field names.
bool sameRecord(const MuxerSettings& a, const MuxerSettings& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class CatalogueAgainstTheMuxer : public ::testing::TestWithParam<MultiplexType> {
protected:
    // The recorded messages are reached through free functions, not through the fixture, so they
    // outlive a test and have to be cleared before the next one.
    void SetUp() override { recordingHost::reset(); }

    // The check's result and its error and warning counts for the row's defaults with
    // one change.
    struct Verdict {
        int32_t result;
        size_t errors;
        size_t warnings;
    };
    // Each call starts again from the row's defaults, so changes from earlier calls never add up.
    // The change is a plain function pointer, which only lambdas without captures convert to; that
    // is why the value travels as a separate argument.
    Verdict judge(void (*change)(MuxerSettings&, int32_t), int32_t value) {
        // SetUp clears only once per test, while a test may call this many times. Without this
        // reset the counts would include messages from earlier calls.
        recordingHost::reset();
        MuxerSettings settings = muxer.defaultsOf(GetParam().type);
        change(settings, value);
        const int32_t result = muxer.check(&recordingHost::resolve, &settings, 0, 0);
        // The counts are read after the check has run, since the check is what sends the messages.
        return {result, recordingHost::texts(MessageKind::Error).size(),
                recordingHost::texts(MessageKind::Warning).size()};
    }

    MuxerLibrary muxer;
};

TEST_P(CatalogueAgainstTheMuxer, TheLibraryDefaultsAreTheRowsRecordAndPassItsCheck) {
    const MultiplexType& row = GetParam();
    const MuxerSettings defaults = muxer.defaultsOf(row.type);
    EXPECT_TRUE(sameRecord(defaults, facts::defaultRecord(row)));
    // A change that does nothing lets judge check the untouched defaults, which must pass without
    // even a warning.
    const Verdict verdict = judge([](MuxerSettings&, int32_t) {}, 0);
    EXPECT_EQ(verdict.result, 0);
    EXPECT_EQ(verdict.errors, 0u);
    EXPECT_EQ(verdict.warnings, 0u);
}

TEST_P(CatalogueAgainstTheMuxer, SectorSizesPassExactlyWhereTheRowTakesThem) {
    const MultiplexType& row = GetParam();
    // The pack limits are tried together with the value just outside each of them, so a limit that
    // is off by one shows. The sizes between them are tried on every row, including rows they do
    // not belong to.
    const int32_t sizes[] = {0,
                             1,
                             facts::minimumProgramPackBytes - 1,
                             facts::minimumProgramPackBytes,
                             facts::transportPacketBytes,
                             facts::sourcePacketBytes,
                             facts::paritiedPacketBytes,
                             facts::dvdSectorBytes,
                             facts::cdXaSectorDataBytes,
                             facts::cdSectorBytes,
                             facts::maximumProgramPackBytes,
                             facts::maximumProgramPackBytes + 1};
    for (int32_t size : sizes) {
        SCOPED_TRACE("sector size " + std::to_string(size));
        const Verdict verdict = judge([](MuxerSettings& s, int32_t v) { s.sector_size = v; }, size);
        // A row of the Off family is expected to pass with any size. For the other rows the check
        // and facts::acceptsSectorSize must agree in both directions. Only the result counts here,
        // so a size that passes with a warning still counts as accepted.
        const bool judged = row.stream != StreamFamily::Off;
        EXPECT_EQ(verdict.result == 0, !judged || facts::acceptsSectorSize(row, size));
    }
}

TEST_P(CatalogueAgainstTheMuxer, MuxRatesPassExactlyWhereTheRowTakesThem) {
    const MultiplexType& row = GetParam();
    const int32_t limit = row.rateLimit;
    // Integer division drops the last three digits: a limit of 1234567 would give 1234000. For a
    // limit that is already a multiple of 1000 this repeats the limit itself, which does no harm.
    // The limit + 1 further on is computed in int32_t, so a row's limit must stay below INT32_MAX.
    const int32_t rates[] = {-1,        0,       1,           limit / 1000 * 1000,
                             limit - 1, limit,   limit + 1,   facts::programStreamMaxMuxRate,
                             INT32_MAX, 1411000, 2788800 - 1, 30000000};
    for (int32_t rate : rates) {
        SCOPED_TRACE("mux rate " + std::to_string(rate));
        const Verdict verdict =
            judge([](MuxerSettings& s, int32_t v) { s.user_mux_rate_bps = v; }, rate);
        const bool judged = row.stream != StreamFamily::Off;
        EXPECT_EQ(verdict.result == 0, !judged || facts::acceptsMuxRate(row, rate));
    }
}

TEST_P(CatalogueAgainstTheMuxer, FormatFlagsAreJudgedByTheRow) {
    const MultiplexType& row = GetParam();
    if (row.stream == StreamFamily::Off) {
        return; // a record of no multiplex is not judged
    }
    const Verdict vbr = judge([](MuxerSettings& s, int32_t v) { s.VBR_multiplex = v; }, 1);
    // Only errors are compared, so a variable rate must raise one on constant-rate rows and none
    // on the others.
    EXPECT_EQ(vbr.errors != 0, row.constantRate);
    // Turning each flag to the other state warns exactly when the row says where the
    // flag belongs.
    const Verdict pad = judge([](MuxerSettings& s, int32_t v) { s.vcd_audio_pad = v; },
                              row.vcdAudioPadding ? 0 : 1);
    // The untouched defaults give no warnings, so the single one counted here comes from the
    // flipped flag. A second message for the same flag would fail this too.
    EXPECT_EQ(pad.warnings, 1u);
    const Verdict scan = judge([](MuxerSettings& s, int32_t v) { s.mux_SVCD_scan_offsets = v; },
                               row.svcdScanOffsets ? 0 : 1);
    EXPECT_EQ(scan.warnings, 1u);
    const Verdict navigation = judge([](MuxerSettings& s, int32_t v) { s.put_private2 = v; }, 0);
    // The flag is cleared on every row, not flipped, so rows without navigation packs must stay
    // silent.
    EXPECT_EQ(navigation.warnings != 0, row.navigationPacks);
    const Verdict packets = judge([](MuxerSettings& s, int32_t v) { s.packets_per_pack = v; }, 2);
    // Both conditions matter: a row outside the Program family must accept two packets per pack
    // even if its onePacketPerPack is set.
    EXPECT_EQ(packets.errors != 0, row.stream == StreamFamily::Program && row.onePacketPerPack);
}

// The cases come straight from the table, so a new row is tested without any change here.
// GoogleTest requires distinct case names, and rowName turns every character but letters and
// digits into an underscore: names such as "A-B" and "A B" would both become A_B and clash.
INSTANTIATE_TEST_SUITE_P(EveryType, CatalogueAgainstTheMuxer,
                         ::testing::ValuesIn(facts::multiplexTypes), rowName);

TEST(CatalogueAgainstTheMuxerDefaults, ValuesWithoutARowGetTheTurnedOffRecord) {
    MuxerLibrary muxer;
    // The result of the lookup is dereferenced unchecked, so the catalogue must keep a row for
    // MPLEX_OFF.
    const MuxerSettings off = facts::defaultRecord(*facts::findMultiplexType(MPLEX_OFF));
    for (int32_t type : {-1, 6, 16, 17, 20, 21, 22, 26, 32, 33, 43, 45, 4096}) {
        SCOPED_TRACE(type);
        MuxerSettings settings = muxer.defaultsOf(type);
        EXPECT_TRUE(sameRecord(settings, off));
        recordingHost::reset();
        // The defaults just received are the turned-off record, which passes the check. The
        // unknown type has to be written into it before the check has anything to refuse.
        settings.mplex_type = type;
        EXPECT_NE(muxer.check(&recordingHost::resolve, &settings, 0, 0), 0);
    }
    // Both ends are included. The variants get the same bytes as MPLEX_TS, so nothing in the
    // record tells which variant was asked for.
    for (int32_t variant = MPLEX_TS_VARIANT_28; variant <= MPLEX_TS_VARIANT_31; ++variant) {
        EXPECT_TRUE(sameRecord(muxer.defaultsOf(variant),
                               facts::defaultRecord(*facts::findMultiplexType(MPLEX_TS))));
    }
}

class CatalogueAgainstTheRoutes : public ::testing::TestWithParam<MultiplexType> {};

// Source packets ask for more than the Transport family: the row must also name their size as its
// alternate sector size.
bool packagingSuits(const MultiplexType& row, muxcommand::Packaging packaging) {
    switch (packaging) {
    case muxcommand::Packaging::ProgramStream:
        return row.stream == StreamFamily::Program;
    case muxcommand::Packaging::Transport:
        return row.stream == StreamFamily::Transport;
    case muxcommand::Packaging::SourcePackets:
        return row.stream == StreamFamily::Transport &&
               row.alternateSectorSize == facts::sourcePacketBytes;
    }
    // Reached only for a value that is none of the enumerators. With no default case in the
    // switch, compilers can warn when an enumerator is added and not handled.
    return false;
}

TEST_P(CatalogueAgainstTheRoutes, EveryRouteMakesWhatTheRowTakes) {
    const MultiplexType& row = GetParam();
    const muxcommand::RouteList list = muxcommand::findRoutes(row.type);
    // Made here, or a reason why not: never both, never neither.
    EXPECT_EQ(list.count > 0, muxcommand::whyNotMade(row.type) == nullptr);
    // A type without routes skips the loop, so the comparison above is then its whole test.
    for (int i = 0; i < list.count; ++i) {
        const muxcommand::MuxRoute& route = *list.routes[i];
        SCOPED_TRACE(muxcommand::muxerProgram(route.muxer));
        EXPECT_TRUE(packagingSuits(row, route.packaging));
        const muxcommand::FixedValues& fixed = route.fixed;
        // In the fixed values -1 marks one that the route leaves open, so there is nothing to hold
        // against the row.
        if (fixed.sectorSize != -1) {
            EXPECT_TRUE(facts::acceptsSectorSize(row, fixed.sectorSize)) << fixed.sectorSize;
        }
        if (fixed.packetsPerPack != -1 && row.onePacketPerPack) {
            EXPECT_EQ(fixed.packetsPerPack, 1);
        }
        // Zero and negative rates are passed over here, not only -1.
        if (fixed.muxRate > 0) {
            EXPECT_TRUE(facts::acceptsMuxRate(row, fixed.muxRate)) << fixed.muxRate;
        }
        // This runs whatever the route's rate is, so a route that leaves the rate open, which the
        // check above lets by, fails here for a fixed-rate program stream.
        if (row.rateRule == facts::RateRule::Fixed && row.stream == StreamFamily::Program) {
            // Left to themselves the muxers choose a rate: the disc's must be given.
            EXPECT_EQ(fixed.muxRate, row.rateLimit);
        }
        if (fixed.vcdAudioPad != -1) {
            EXPECT_EQ(fixed.vcdAudioPad == 1, row.vcdAudioPadding);
        }
        if (fixed.navigationPacks != -1) {
            EXPECT_EQ(fixed.navigationPacks == 1, row.navigationPacks);
        }
        const MultiplexType* readBack = facts::findMultiplexType(route.readsBackAs);
        // The next check dereferences the pointer, so a missing row must end the test here; the
        // remaining routes of this type are then not looked at.
        ASSERT_NE(readBack, nullptr) << route.readsBackAs;
        // Only the family has to match: a route's output may read back as a different row of the
        // same family.
        EXPECT_EQ(readBack->stream, row.stream);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryType, CatalogueAgainstTheRoutes,
                         ::testing::ValuesIn(facts::multiplexTypes), rowName);

TEST(CatalogueAgainstTheRoutesOutside, ValuesWithoutARowHaveNoRoute) {
    for (int32_t type : {-1, 6, 16, 26, 28, 32, 45}) {
        SCOPED_TRACE(type);
        // A type outside the catalogue still needs a reason, just like a known type that has no
        // route.
        EXPECT_EQ(muxcommand::findRoutes(type).count, 0);
        EXPECT_NE(muxcommand::whyNotMade(type), nullptr);
    }
}

} // namespace
