/*
 * Drives the loaded library's settings check through its exported functions and compares the
 * return value and the printed messages with what each multiplex type should give. The usual path
 * is to reset the recording host, take a type's defaults, change a field or more, run the check
 * and read the recorded texts back. Errors make the result non-zero and warnings do not, so the
 * result alone can't show everything a run reported. The recorder is shared by all tests here, and
 * loops that make several runs reset it before each one.
 */
#include "muxer_library.h"
#include "recording_host.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

namespace {

// Short names for the kinds. The format table below has string members called progress and info,
// so there c.info is the expected text while plain info is the kind.
constexpr MessageKind error = MessageKind::Error;
constexpr MessageKind warning = MessageKind::Warning;
constexpr MessageKind info = MessageKind::Info;
constexpr MessageKind progress = MessageKind::Progress;

class MuxerSettingsCheck : public ::testing::Test {
protected:
    // The recorder is global, so messages of an earlier test would otherwise count in this one;
    // this also lifts any limit set by answerOnly.
    void SetUp() override { recordingHost::reset(); }

    // Takes the record by value, so whatever the check does to it, the caller's copy stays as it
    // was. The messages stay in the recorder, and a second call without a reset adds to them.
    int32_t check(MuxerSettings settings) {
        return muxer.check(&recordingHost::resolve, &settings, 0, 0);
    }

    // Errors and warnings, in the order they came.
    static std::vector<HostMessage> problems() {
        std::vector<HostMessage> result;
        for (const HostMessage& message : recordingHost::messages()) {
            if (message.kind == error || message.kind == warning) {
                result.push_back(message);
            }
        }
        return result;
    }

    MuxerLibrary muxer;
};

TEST_F(MuxerSettingsCheck, PassesTheDefaultsOfEveryCatalogueTypeWithOneInfoLine) {
    for (int32_t type : catalogueTypes) {
        SCOPED_TRACE("type " + std::to_string(type));
        recordingHost::reset();
        // defaultsOf fills the record with 0xA5 bytes before the library writes it, so a flag the
        // defaults forget would hold neither 0 nor 1 instead of passing by luck as zero.
        EXPECT_EQ(0, check(muxer.defaultsOf(type)));
        // Needed beside the result, since a warning alone leaves that at 0.
        EXPECT_EQ(problems(), std::vector<HostMessage>{});
        EXPECT_EQ(recordingHost::texts(info).size(), 1u);
    }
}

TEST_F(MuxerSettingsCheck, SummarisesTheFormatAndReportsProgress) {
    const struct {
        int32_t type;
        int32_t rate;
        const char* progress;
        const char* info;
    } cases[] = {
        {1, 1411200, "Checking the MPEG-1 VideoCD settings.",
         "MPEG-1 VideoCD: 2324-byte sectors, mux rate 1411200 bit/s."},
        // The dialog's whole kbit/s and the automatic rate both mean the fixed rate.
        {1, 1411000, "Checking the MPEG-1 VideoCD settings.",
         "MPEG-1 VideoCD: 2324-byte sectors, mux rate 1411200 bit/s."},
        {11, 0, "Checking the MPEG-2 ATSC settings.",
         "MPEG-2 ATSC: 188-byte sectors, mux rate 19392658 bit/s."},
        {0, 0, "Checking the MPEG-1 settings.", "MPEG-1: 2048-byte sectors, automatic mux rate."},
        {7, 0, "Checking the Turned OFF settings.", "Multiplexing is turned off."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.info);
        recordingHost::reset();
        MuxerSettings settings = muxer.defaultsOf(c.type);
        // Replaces the default rate in each row. 0 asks for the automatic one, which must be
        // reported as 19392658 for type 11 but as automatic for type 0.
        settings.user_mux_rate_bps = c.rate;
        EXPECT_EQ(0, check(settings));
        EXPECT_EQ(recordingHost::texts(progress), std::vector<std::string>{c.progress});
        EXPECT_EQ(recordingHost::texts(info), std::vector<std::string>{c.info});
    }
}

// One row: change edits the defaults of type in place, and the check must then print exactly
// expected. An empty list means the record passes without a warning. Order counts, because the
// lists are compared element by element.
struct RuleCase {
    const char* name;
    int32_t type;
    std::function<void(MuxerSettings&)> change;
    std::vector<HostMessage> expected; // every error and warning
};

// Many rows sit on a limit or one step past it, to pin down which side the limit itself falls on:
// 2788800 bit/s passes for SuperVCD and 2788801 does not. The program stream ceiling is that of a
// 22-bit field counting units of 50 bytes per second: 4194303 * 50 * 8 = 1677721200. A new row
// changes only what differs from the type's defaults, since those must give no problem by
// themselves.
const std::vector<RuleCase>& ruleCases() {
    // Padding is judged in bits per second at 188 bytes a packet: 12895 * 188 * 8 = 19394080, over
    // the ATSC rate of 19392658, while 12894 packets take 19392576 and still fit. The delay limit
    // is the range of a 33-bit timestamp at 90 kHz: 8589934592 / 90 gives 95443717 whole
    // milliseconds. The table is built on the first call and shared by later ones.
    static const std::vector<RuleCase> cases = {
        // Sector sizes.
        {"VideoCD with DVD sectors",
         1,
         [](MuxerSettings& s) { s.sector_size = 2048; },
         {{error, "MPEG-1 VideoCD needs a sector size of 2324 bytes, not 2048."}}},
        {"DVD with CD sectors",
         4,
         [](MuxerSettings& s) { s.sector_size = 2324; },
         {{error, "MPEG-2 DVD needs a sector size of 2048 bytes, not 2324."}}},
        {"transport with DVD sectors",
         5,
         [](MuxerSettings& s) { s.sector_size = 2048; },
         {{error, "Transport Stream needs a sector size of 188 bytes, not 2048."}}},
        {"Blu-ray source packets", 27, [](MuxerSettings& s) { s.sector_size = 192; }, {}},
        {"Blu-ray with parity packets",
         27,
         [](MuxerSettings& s) { s.sector_size = 204; },
         {{error, "MPEG-2 Blu-ray Disc needs a sector size of 188 or 192 bytes, not 204."}}},
        {"generic pack too small",
         0,
         [](MuxerSettings& s) { s.sector_size = 255; },
         {{error, "Sector size 255 bytes is outside the range of 256 to 65535 bytes."}}},
        {"generic pack at its limits", 2, [](MuxerSettings& s) { s.sector_size = 65535; }, {}},
        {"generic pack size INT_MIN",
         2,
         [](MuxerSettings& s) { s.sector_size = INT_MIN; },
         {{error, "Sector size -2147483648 bytes is outside the range of 256 to 65535 bytes."}}},
        // Packets per pack.
        {"no packets per pack",
         2,
         [](MuxerSettings& s) { s.packets_per_pack = 0; },
         {{error, "Packets per pack must be at least 1, not 0."}}},
        {"several packets in a generic pack",
         2,
         [](MuxerSettings& s) { s.packets_per_pack = 29; },
         {}},
        {"several packets in a DVD pack",
         14,
         [](MuxerSettings& s) { s.packets_per_pack = 2; },
         {{error, "MPEG-2 DVD-VR needs exactly one packet per pack, not 2."}}},
        {"transport streams have no packs",
         5,
         [](MuxerSettings& s) { s.packets_per_pack = 0; },
         {}},
        // Mux rates.
        {"negative rate",
         0,
         [](MuxerSettings& s) { s.user_mux_rate_bps = INT_MIN; },
         {{error, "Mux rate -2147483648 bit/s is negative."}}},
        {"VideoCD off its rate",
         1,
         [](MuxerSettings& s) { s.user_mux_rate_bps = 1500000; },
         {{error, "Mux rate 1500000 bit/s does not match the MPEG-1 VideoCD rate of 1411200 "
                  "bit/s."}}},
        {"SuperVCD at its ceiling", 3, [](MuxerSettings& s) { s.user_mux_rate_bps = 2788800; }, {}},
        {"SuperVCD above its ceiling",
         3,
         [](MuxerSettings& s) { s.user_mux_rate_bps = 2788801; },
         {{error, "Mux rate 2788801 bit/s exceeds the MPEG-2 SuperVCD maximum of 2788800 bit/s."}}},
        {"DVD above its ceiling",
         13,
         [](MuxerSettings& s) { s.user_mux_rate_bps = 10080001; },
         {{error, "Mux rate 10080001 bit/s exceeds the MPEG-1 DVD maximum of 10080000 bit/s."}}},
        {"program stream above the mux_rate field",
         2,
         [](MuxerSettings& s) { s.user_mux_rate_bps = 1677721201; },
         {{error, "Mux rate 1677721201 bit/s exceeds the MPEG-2 maximum of 1677721200 bit/s."}}},
        {"ATSC in whole kbit/s", 11, [](MuxerSettings& s) { s.user_mux_rate_bps = 19392000; }, {}},
        {"ATSC high at the low rate",
         12,
         [](MuxerSettings& s) { s.user_mux_rate_bps = 19392658; },
         {{error, "Mux rate 19392658 bit/s does not match the MPEG-2 ATSC high rate of 38785316 "
                  "bit/s."}}},
        {"HDV HD1 too fast",
         18,
         [](MuxerSettings& s) { s.user_mux_rate_bps = 19700001; },
         {{error,
           "Mux rate 19700001 bit/s exceeds the MPEG-2 HDV HD1 maximum of 19700000 bit/s."}}},
        {"HDV HD2 too fast",
         19,
         [](MuxerSettings& s) { s.user_mux_rate_bps = 25000001; },
         {{error,
           "Mux rate 25000001 bit/s exceeds the MPEG-2 HDV HD2 maximum of 25000000 bit/s."}}},
        {"D-VHS too fast",
         10,
         [](MuxerSettings& s) { s.user_mux_rate_bps = 28200001; },
         {{error, "Mux rate 28200001 bit/s exceeds the MPEG-2 DVHS maximum of 28200000 bit/s."}}},
        {"DVB too fast",
         8,
         [](MuxerSettings& s) { s.user_mux_rate_bps = 80000001; },
         {{error, "Mux rate 80000001 bit/s exceeds the MPEG-2 DVB maximum of 80000000 bit/s."}}},
        {"CableLabs too fast",
         24,
         [](MuxerSettings& s) { s.user_mux_rate_bps = 38810701; },
         {{error, "Mux rate 38810701 bit/s exceeds the MPEG-2 CableLabs maximum of 38810700 "
                  "bit/s."}}},
        {"Blu-ray too fast",
         44,
         [](MuxerSettings& s) { s.user_mux_rate_bps = 48000001; },
         {{error, "Mux rate 48000001 bit/s exceeds the AVC HD maximum of 48000000 bit/s."}}},
        {"HD DVD too fast",
         25,
         [](MuxerSettings& s) { s.user_mux_rate_bps = 30240001; },
         {{error, "Mux rate 30240001 bit/s exceeds the MPEG-2 HD DVD maximum of 30240000 bit/s."}}},
        {"D10 too slow for its video",
         23,
         [](MuxerSettings& s) { s.user_mux_rate_bps = 29999999; },
         {{error, "Mux rate 29999999 bit/s is below the MPEG-2 D10 minimum of 30000000 bit/s."}}},
        {"plain transport has no ceiling",
         5,
         [](MuxerSettings& s) { s.user_mux_rate_bps = INT_MAX; },
         {}},
        // Padding.
        {"negative padding",
         5,
         [](MuxerSettings& s) { s.extra_padding_packs = -1; },
         {{error, "Extra padding of -1 packets per second is negative."}}},
        {"padding fills the channel",
         11,
         [](MuxerSettings& s) { s.extra_padding_packs = 12895; },
         {{error, "Extra padding of 12895 packets per second takes 19394080 bit/s and leaves no "
                  "room in the mux rate of 19392658 bit/s."}}},
        {"padding just below the channel",
         11,
         [](MuxerSettings& s) { s.extra_padding_packs = 12894; },
         {}},
        {"padding with an automatic rate",
         5,
         [](MuxerSettings& s) { s.extra_padding_packs = INT_MAX; },
         {}},
        // Program streams carry no extra padding packets: whatever the field holds.
        {"DVD with padding left from a transport preset",
         4,
         [](MuxerSettings& s) { s.extra_padding_packs = 1000; },
         {}},
        {"DVD-VR with negative padding",
         14,
         [](MuxerSettings& s) { s.extra_padding_packs = -3; },
         {}},
        {"VideoCD with padding filling the rate",
         1,
         [](MuxerSettings& s) { s.extra_padding_packs = 100000; },
         {}},
        // Delays.
        {"negative sector delay",
         1,
         [](MuxerSettings& s) { s.sectors_delay = -1; },
         {{error, "Sector delay -1 ms is negative."}}},
        {"video delay INT64_MIN",
         4,
         [](MuxerSettings& s) { s.video_delay_ms = INT64_MIN; },
         {{error, "Video delay -9223372036854775808 ms is negative."}}},
        {"audio delay INT64_MAX",
         4,
         [](MuxerSettings& s) { s.audio_delay_ms = INT64_MAX; },
         {{error, "Audio delay 9223372036854775807 ms exceeds the timestamp range of 95443717 "
                  "ms."}}},
        {"sector delay at the timestamp range",
         0,
         [](MuxerSettings& s) { s.sectors_delay = 95443717; },
         {}},
        {"video delay beyond the decoder buffer",
         19,
         [](MuxerSettings& s) { s.video_delay_ms = 1001; },
         {{warning, "Video delay 1001 ms is longer than the 1000 ms a decoder may hold data in its "
                    "buffer."}}},
        {"audio delay at the decoder buffer",
         19,
         [](MuxerSettings& s) { s.audio_delay_ms = 1000; },
         {}},
        // Timestamp modes.
        {"timestamp mode 3",
         2,
         [](MuxerSettings& s) { s.frame_timestamps = 3; },
         {{error, "Timestamp mode 3 is unknown; use 0 (all frames), 1 (only I and P) or 2 (only "
                  "I)."}}},
        {"timestamp mode -1",
         5,
         [](MuxerSettings& s) { s.frame_timestamps = -1; },
         {{error, "Timestamp mode -1 is unknown; use 0 (all frames), 1 (only I and P) or 2 (only "
                  "I)."}}},
        // Flags a format needs or forbids.
        {"VBR VideoCD",
         1,
         [](MuxerSettings& s) { s.VBR_multiplex = 1; },
         {{error, "MPEG-1 VideoCD is a constant-rate format; turn VBR muxing off."}}},
        {"VBR D10",
         23,
         [](MuxerSettings& s) { s.VBR_multiplex = 1; },
         {{error, "MPEG-2 D10 is a constant-rate format; turn VBR muxing off."}}},
        {"VideoCD without audio padding",
         1,
         [](MuxerSettings& s) { s.vcd_audio_pad = 0; },
         {{warning, "VideoCD players expect padded audio sectors; turn Pad VCD Audio on."}}},
        {"DVD with VideoCD audio padding",
         4,
         [](MuxerSettings& s) { s.vcd_audio_pad = 1; },
         {{warning, "Pad VCD Audio is meant for VideoCD, not for MPEG-2 DVD."}}},
        {"SuperVCD without scan offsets",
         3,
         [](MuxerSettings& s) { s.mux_SVCD_scan_offsets = 0; },
         {{warning, "SuperVCD players need scan offsets for fast search; turn Add SVCD scan "
                    "offsets on."}}},
        {"MPEG-2 with scan offsets",
         2,
         [](MuxerSettings& s) { s.mux_SVCD_scan_offsets = 1; },
         {{warning, "SVCD scan offsets are meant for SuperVCD, not for MPEG-2."}}},
        {"DVD without navigation packs",
         4,
         [](MuxerSettings& s) { s.put_private2 = 0; },
         {{warning, "MPEG-2 DVD needs navigation packs in private stream 2, but they are "
                    "turned off."}}},
        {"HD DVD without navigation packs",
         25,
         [](MuxerSettings& s) { s.put_private2 = 0; },
         {{warning, "MPEG-2 HD DVD needs navigation packs in private stream 2, but they "
                    "are turned off."}}},
        // Only 1 is on, so 2 neither trips the VideoCD VBR rule nor passes unnoticed.
        {"flag holding 2",
         1,
         [](MuxerSettings& s) { s.VBR_multiplex = 2; },
         {{warning, "Option VBR muxing holds 2 and counts as off; use 0 or 1."}}},
        {"negative file size limit",
         0,
         [](MuxerSettings& s) { s.max_file_size = -1; },
         {{error, "Maximum file size -1 is negative."}}},
        // Several problems at once all arrive.
        {"broken DVD",
         4,
         [](MuxerSettings& s) {
             // Each line breaks a different rule: 188 is not the 2048-byte sector, 20000000 is
             // above 10080000, and the navigation packs are off. The first error must not end the
             // check, and the messages must come in the order size, rate, packs.
             s.sector_size = 188;
             s.user_mux_rate_bps = 20000000;
             s.put_private2 = 0;
         },
         {{error, "MPEG-2 DVD needs a sector size of 2048 bytes, not 188."},
          {error, "Mux rate 20000000 bit/s exceeds the MPEG-2 DVD maximum of 10080000 bit/s."},
          {warning, "MPEG-2 DVD needs navigation packs in private stream 2, but they are "
                    "turned off."}}},
        // Nothing is judged while muxing is off.
        {"turned off with nonsense",
         7,
         [](MuxerSettings& s) {
             // With a type that is on, a negative rate or delay is an error, as rows above show;
             // type 7 must return 0 and print neither error nor warning.
             s.sector_size = -5;
             s.user_mux_rate_bps = -1;
             s.video_delay_ms = INT64_MIN;
         },
         {}},
    };
    return cases;
}

TEST_F(MuxerSettingsCheck, JudgesEachRuleOfTheFormat) {
    for (const RuleCase& c : ruleCases()) {
        SCOPED_TRACE(c.name);
        recordingHost::reset();
        MuxerSettings settings = muxer.defaultsOf(c.type);
        c.change(settings);
        // The expected result is worked out from the row itself: one error or more makes it 1,
        // warnings alone leave it 0. So "VBR D10" expects 1, and "DVD without navigation packs"
        // expects 0 along with its warning.
        bool anyError = false;
        for (const HostMessage& message : c.expected) {
            anyError = anyError || message.kind == error;
        }
        EXPECT_EQ(anyError ? 1 : 0, check(settings));
        EXPECT_EQ(problems(), c.expected);
        // A record with an error must get no summary line. For rows with only warnings the info
        // line is not looked at.
        if (anyError) {
            EXPECT_EQ(recordingHost::texts(info), std::vector<std::string>{});
        }
    }
}

// A person reads these messages beside the settings dialog, which has no record field
// names: each flag holding 2 is reported, and in words.
TEST_F(MuxerSettingsCheck, NamesNoRecordFieldInItsMessages) {
    // Each row ties a flag to the words a person should see. The member pointer lets one loop set
    // any of the nine flags, and the field name is both the trace label and the text that must not
    // appear.
    const struct {
        const char* field;
        int32_t MuxerSettings::*member;
        const char* shownAs;
    } flags[] = {
        {"vcd_audio_pad", &MuxerSettings::vcd_audio_pad, "Pad VCD Audio"},
        {"align_sequence_headers", &MuxerSettings::align_sequence_headers,
         "Align Sequence Headers"},
        {"put_private2", &MuxerSettings::put_private2, "navigation packs"},
        {"VBR_multiplex", &MuxerSettings::VBR_multiplex, "VBR muxing"},
        {"mux_SVCD_scan_offsets", &MuxerSettings::mux_SVCD_scan_offsets, "Add SVCD scan offsets"},
        {"reset_clocks", &MuxerSettings::reset_clocks, "clock reset"},
        {"write_pec", &MuxerSettings::write_pec, "Write Program End Code"},
        {"write_end_codes", &MuxerSettings::write_end_codes, "sequence end codes"},
        {"set_broken_link", &MuxerSettings::set_broken_link, "broken links"},
    };
    for (const auto& flag : flags) {
        SCOPED_TRACE(flag.field);
        recordingHost::reset();
        MuxerSettings settings = muxer.defaultsOf(4);
        // 2 is neither off nor on, so the check has to mention it whatever the flag's default for
        // type 4 is. The result is ignored, as only the wording matters here.
        settings.*flag.member = 2;
        check(settings);
        const std::vector<std::string> warnings = recordingHost::texts(warning);
        // Calling front on an empty vector is undefined, so the case is failed and skipped by
        // hand; an ASSERT would leave the test with the remaining flags untried.
        if (warnings.empty()) {
            ADD_FAILURE() << "no warning";
            continue;
        }
        // Only the first warning has to be this one. Others may follow, because a flag that counts
        // as off can break a rule of its own: put_private2 holding 2 leaves a DVD without
        // navigation packs.
        EXPECT_EQ(warnings.front(), std::string("Option ") + flag.shownAs +
                                        " holds 2 and counts as off; use 0 or 1.");
        for (const std::string& text : warnings) {
            for (const auto& other : flags) {
                EXPECT_EQ(text.find(other.field), std::string::npos) << text;
            }
        }
    }
}

TEST_F(MuxerSettingsCheck, RefusesTypesOutsideTheCatalogue) {
    for (int32_t type : {6, 16, 26, 28, 32, 100, -1, 4096, INT_MIN}) {
        SCOPED_TRACE(type);
        recordingHost::reset();
        // The rest of the record is valid for type 5 and only the type is replaced afterwards, so
        // the unknown type is the sole fault and exactly one error is expected. Asking defaultsOf
        // for the bad type would bring in what the defaults do with it.
        MuxerSettings settings = muxer.defaultsOf(5);
        settings.mplex_type = type;
        EXPECT_EQ(1, check(settings));
        EXPECT_EQ(problems(),
                  (std::vector<HostMessage>{
                      {error, "Multiplex type " + std::to_string(type) + " is unknown."}}));
    }
}

TEST_F(MuxerSettingsCheck, AsksForEveryHostService) {
    check(muxer.defaultsOf(4));
    // A set drops order and repeats, so the check may ask in any order and more than once, but a
    // name too few or too many fails. Both iterators belong to the same vector because askedNames
    // returns a reference.
    const std::set<std::string> asked(recordingHost::askedNames().begin(),
                                      recordingHost::askedNames().end());
    EXPECT_EQ(asked, (std::set<std::string>{"malloc", "free", "err_printf", "wrn_printf",
                                            "inf_printf", "prg_printf"}));
}

// A record with one error and one warning.
MuxerSettings brokenVideoCd(const MuxerLibrary& muxer) {
    MuxerSettings settings = muxer.defaultsOf(1);
    settings.sector_size = 2048;
    // Brings the warning, which leaves the result alone; the 1 that callers expect comes from the
    // sector size, which should be 2324.
    settings.vcd_audio_pad = 0;
    return settings;
}

TEST_F(MuxerSettingsCheck, CountsErrorsEvenWithoutAResolver) {
    MuxerSettings broken = brokenVideoCd(muxer);
    // Without a resolver no sink can be found, so the return value is the only sign of the error.
    EXPECT_EQ(1, muxer.check(nullptr, &broken, 0, 0));
    MuxerSettings fine = muxer.defaultsOf(1);
    EXPECT_EQ(0, muxer.check(nullptr, &fine, 0, 0));
    // A null record must fail too, but any non-zero value will do.
    EXPECT_NE(0, muxer.check(&recordingHost::resolve, nullptr, 0, 0));
}

TEST_F(MuxerSettingsCheck, DeliversOnlyTheKindsTheHostAnswers) {
    // Each row pairs the names the host answers with the kinds that must arrive. The row with
    // wrn_printf and inf_printf expects only a warning, because the record has an error and so
    // gets no info line.
    const struct {
        std::set<std::string> answered;
        std::vector<MessageKind> delivered;
    } cases[] = {
        {{}, {}},
        {{"err_printf"}, {error}},
        {{"wrn_printf", "inf_printf"}, {warning}},
        {{"malloc", "free", "prg_printf"}, {progress}},
    };
    for (const auto& c : cases) {
        recordingHost::reset();
        // Has to follow reset, which goes back to answering every name.
        recordingHost::answerOnly(c.answered);
        // The result stays 1 in every row, even where the error itself could not be delivered.
        EXPECT_EQ(1, check(brokenVideoCd(muxer)));
        std::vector<MessageKind> kinds;
        for (const HostMessage& message : recordingHost::messages()) {
            kinds.push_back(message.kind);
        }
        EXPECT_EQ(kinds, c.delivered);
    }
}

// Arbitrary records, extremes included: the result follows the error sink exactly.
TEST_F(MuxerSettingsCheck, ResultIsNonZeroExactlyWhenAnErrorWasPrinted) {
    // The seed is fixed and the engine's output is set by the C++ standard, so each run draws the
    // same numbers and a failing round can be repeated.
    std::mt19937_64 random(20261222);
    std::vector<int32_t> types(std::begin(catalogueTypes), std::end(catalogueTypes));
    types.push_back(6);
    int passed = 0;
    for (int round = 0; round < 5000; ++round) {
        MuxerSettings settings;
        auto* bytes = reinterpret_cast<unsigned char*>(&settings);
        for (std::size_t i = 0; i < sizeof settings; ++i) {
            bytes[i] = static_cast<unsigned char>(random());
        }
        // Mostly a real type with a few real values, so that not every record fails early.
        if (round % 4 != 0) {
            // Three rounds in four, 3750 of 5000, replace the random bytes with defaults. The
            // other 1250 keep a random type, which is hardly ever one of the 22 known ones among
            // 2^32 values, so nearly all of them fail.
            settings = muxer.defaultsOf(types[random() % types.size()]);
            const int32_t extremes[] = {INT_MIN, -1, 0, 1, 2, INT_MAX};
            // Goes over one 32-bit word at byte offset 4 to 88: random() % 22 is 0 to 21, adding 1
            // skips word 0, and times 4 gives bytes. If the record changes size, the 22 must
            // follow, or the write runs past the end or never reaches the new fields.
            const int32_t value = extremes[random() % 6];
            // Any 32-bit word after the type, halves of the 64-bit delays included.
            std::memcpy(bytes + 4 * (1 + random() % 22), &value, sizeof value);
        }
        recordingHost::reset();
        const int32_t result = check(settings);
        // Holds both ways: a non-zero result needs a printed error, and a printed error needs a
        // non-zero result. Warnings play no part.
        EXPECT_EQ(result != 0, !recordingHost::texts(error).empty()) << "round " << round;
        passed += result == 0 ? 1 : 0;
    }
    // Both outcomes must occur, or the comparison above proves nothing.
    EXPECT_GT(passed, 100);
    EXPECT_LT(passed, 4900);
}

} // namespace
