// The mapping from a settings record to a muxer's command line.
#include "facts/multiplex_types.h"
#include "muxcommand/field_support.h"
#include "muxcommand/mux_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace muxcommand;

// Starts from all zeroes, so a test sees only the fields it sets itself. One packet per pack is
// why the generic mplex rows expect "-p 1", and VBR_multiplex left at 0 is why the plain ones
// expect "-C".
MuxerSettings record(int32_t type, int32_t sectorSize, int32_t rate) {
    MuxerSettings s = {};
    s.mplex_type = type;
    s.sector_size = sectorSize;
    s.packets_per_pack = 1;
    s.user_mux_rate_bps = rate;
    s.reset_clocks = 1;
    return s;
}

// Puts one blank between words, so a test can look for an option together with its value, such as
// "-r 2500". Word borders are lost: a name with a blank in it looks like two words here.
std::string joined(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words) {
        line += (line.empty() ? "" : " ") + word;
    }
    return line;
}

// A warning counts only if it begins with the key followed by " = ". A key that is merely
// mentioned further on, or that is the start of a longer key, does not match.
bool warnsAbout(const MuxCommand& command, const std::string& key) {
    return std::any_of(command.warnings.begin(), command.warnings.end(),
                       [&](const std::string& w) { return w.rfind(key + " = ", 0) == 0; });
}

// One record with the muxer choice and a piece of the command line it must give. The piece is
// searched for in the joined arguments, so a row may spell out the whole command, as the mplex
// rows do, or only the part it is about.
struct CommandCase {
    const char* name;
    MuxerSettings settings;
    MuxerChoice choice;
    const char* expected; // the arguments between the program's fixed start and the files
};

std::ostream& operator<<(std::ostream& out, const CommandCase& row) {
    return out << row.name;
}

// Takes and returns the record by value, so these helpers can be nested around record() inside the
// table. For mplex this turns the expected "-C" into "-V"; for a transport stream it goes with the
// absence of -muxrate.
MuxerSettings withVbr(MuxerSettings s) {
    s.VBR_multiplex = 1;
    return s;
}

// Both delays are in milliseconds. mplex gets their difference, so 100 and 40 become "-O 60ms",
// while ffmpeg gets the delay of the file in seconds, so 400 becomes "-itsoffset 0.400".
MuxerSettings withDelays(MuxerSettings s, int64_t video, int64_t audio) {
    s.video_delay_ms = video;
    s.audio_delay_ms = audio;
    return s;
}

MuxerSettings withFlags(MuxerSettings s, int32_t flags) {
    s.feature_flags = flags;
    return s;
}

// Each row names what the command must contain, in order.
const CommandCase commandCases[] = {
    {"vcd_fixed_rate_no_r", record(MPLEX_VCD, 2324, 1411200), MuxerChoice::Preferred,
     "mplex -v 1 -M -f 1 -C -o out in.m1v"},
    {"vcd_rate_in_kbit", record(MPLEX_VCD, 2324, 1411000), MuxerChoice::Preferred,
     "mplex -v 1 -M -f 1 -C -o out in.m1v"},
    {"svcd_own_rate", withVbr(record(MPLEX_SVCD, 2324, 2788800)), MuxerChoice::Preferred,
     "mplex -v 1 -M -f 4 -V -o out in.m1v"},
    {"svcd_user_rate", withVbr(record(MPLEX_SVCD, 2324, 2500000)), MuxerChoice::Preferred,
     "mplex -v 1 -M -f 5 -r 2500 -V -o out in.m1v"},
    {"dvd_user_rate", withVbr(record(MPLEX_DVD, 2048, 9000000)), MuxerChoice::Preferred,
     "mplex -v 1 -M -f 8 -r 9000 -V -o out in.m1v"},
    {"generic_sector", record(MPLEX_MPEG2, 4096, 0), MuxerChoice::Preferred,
     "mplex -v 1 -M -f 3 -s 4096 -p 1 -C -o out in.m1v"},
    {"mplex_delay_difference", withDelays(record(MPLEX_MPEG1, 2048, 0), 100, 40),
     MuxerChoice::Mplex, "mplex -v 1 -M -f 0 -s 2048 -p 1 -C -O 60ms -o out in.m1v"},
    {"ffmpeg_vcd_gets_the_cd_rate", record(MPLEX_VCD, 2324, 0), MuxerChoice::Ffmpeg,
     "-f vcd -packetsize 2324 -muxrate 1411200 file:out"},
    {"ffmpeg_svcd_gets_the_ceiling", record(MPLEX_SVCD, 2324, 0), MuxerChoice::Ffmpeg,
     "-f svcd -packetsize 2324 -muxrate 2788800 file:out"},
    {"atsc_rate", record(MPLEX_ATSC, 188, 19392658), MuxerChoice::Preferred,
     "-f mpegts -muxrate 19392658 file:out"},
    {"bluray_source_packets", withVbr(record(MPLEX_BLURAY, 188, 0)), MuxerChoice::Preferred,
     "-f mpegts -mpegts_m2ts_mode 1 file:out"},
    {"dvb_system_b", withVbr(withFlags(record(MPLEX_DVB, 188, 0), 4)), MuxerChoice::Preferred,
     "-f mpegts -mpegts_flags +system_b file:out"},
    {"ffmpeg_video_delay", withDelays(withVbr(record(MPLEX_TS, 188, 0)), 400, 0),
     MuxerChoice::Preferred, "-itsoffset 0.400 -fflags +genpts -i file:in.m1v"},
};

class Commands : public ::testing::TestWithParam<CommandCase> {};

// The rate rows show when a rate is spelled out. A SuperVCD at 2788800 is at the format's own rate
// and stays on profile 4 without -r; at 2500000 it moves to profile 5 with "-r 2500", since mplex
// counts in kbit/s. A VideoCD at 1411000 is taken like 1411200, because both are 1411 in whole
// kbit/s.
TEST_P(Commands, HoldTheArgumentsOfTheRecord) {
    const CommandCase& row = GetParam();
    const MuxCommand command = buildMuxCommand(row.settings, row.choice, {"in.m1v"}, "out");
    // Stops here when the command was refused, since the arguments would then say nothing about
    // the row.
    ASSERT_TRUE(command.ok) << command.problem;
    EXPECT_NE(joined(command.arguments).find(row.expected), std::string::npos)
        << joined(command.arguments);
}

INSTANTIATE_TEST_SUITE_P(Records, Commands, ::testing::ValuesIn(commandCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Walks the whole type table, so a type added there is checked too. A type has either at least one
// route or a reason why it is not made; having both or neither fails.
TEST(Commands, EveryPresetTypeHasAMuxerOrAReason) {
    for (const facts::MultiplexType& entry : facts::multiplexTypes) {
        const int32_t type = entry.type;
        const RouteList routes = findRoutes(type);
        EXPECT_EQ(routes.count == 0, whyNotMade(type) != nullptr) << type;
        // mplex first wherever it knows the format.
        if (routes.count == 2) {
            EXPECT_EQ(routes.routes[0]->muxer, Muxer::Mplex) << type;
        }
    }
}

TEST(Commands, FieldsNotHonouredAreNamedNeverDropped) {
    MuxerSettings s = record(MPLEX_MPEG2, 2048, 0);
    s.sectors_delay = 400;
    s.extra_padding_packs = 3;
    s.frame_timestamps = 1;
    s.set_broken_link = 1;
    s.put_private2 = 1;
    const MuxCommand mplex = buildMuxCommand(s, MuxerChoice::Mplex, {"in.m2v"}, "out");
    ASSERT_TRUE(mplex.ok);
    // write_pec is not set above: it is still 0 from record(), and 0 is the value mplex cannot
    // follow here. The warning is therefore about a field that is off, not one that is on.
    for (const char* key : {"sectors_delay", "extra_padding_packs", "frame_timestamps",
                            "put_private2", "write_pec"}) {
        EXPECT_TRUE(warnsAbout(mplex, key)) << key;
    }
    // The MPEG-2 preset sets the broken-link flag; the DVD preset does not.
    EXPECT_FALSE(warnsAbout(mplex, "set_broken_link"));
    // The same value in a record of another type must be named, so a field is judged against the
    // type's preset and not by its value alone.
    MuxerSettings dvd = record(MPLEX_DVD, 2048, 0);
    dvd.set_broken_link = 1;
    EXPECT_TRUE(
        warnsAbout(buildMuxCommand(dvd, MuxerChoice::Mplex, {"in.m2v"}, "out"), "set_broken_link"));
}

// Every preset, with each muxer that makes its type, draws no warning for what the preset
// itself sets.
TEST(Commands, PresetsDrawNoWarningOfTheirOwn) {
    for (const facts::MultiplexType& entry : facts::multiplexTypes) {
        MuxerSettings s = {};
        facts::fillTypeDefaults(s, entry.type);
        // A type without routes gives an empty loop and is passed over here; the test above checks
        // that it has a reason instead.
        const RouteList routes = findRoutes(entry.type);
        for (int i = 0; i < routes.count; ++i) {
            SCOPED_TRACE(std::to_string(entry.type) + " " + muxerProgram(routes.routes[i]->muxer));
            // The muxer is forced to match the route. With Preferred, the second route of a type
            // that both muxers make would not be tried.
            const MuxCommand command = buildMuxCommand(
                s,
                routes.routes[i]->muxer == Muxer::Mplex ? MuxerChoice::Mplex : MuxerChoice::Ffmpeg,
                {"in.m2v", "in.mp2"}, "out.mpg");
            ASSERT_TRUE(command.ok) << command.problem;
            // Compared with an empty list rather than tested for emptiness, so a failure prints
            // the warnings themselves.
            EXPECT_EQ(command.warnings, std::vector<std::string>{});
        }
    }
}

// A size limit never cuts a stream short: mplex cuts it into numbered files, ffmpeg,
// which can only stop writing, refuses it.
TEST(Commands, MaxFileSizeCutsIntoNumberedFilesOrIsRefused) {
    MuxerSettings s = record(MPLEX_MPEG2, 2048, 0);
    s.max_file_size = 700;
    const MuxCommand mplex = buildMuxCommand(s, MuxerChoice::Mplex, {"in.m2v"}, "film.mpg");
    ASSERT_TRUE(mplex.ok) << mplex.problem;
    // Tells the caller to expect several files instead of one under the name given.
    EXPECT_TRUE(mplex.pieces);
    EXPECT_FALSE(warnsAbout(mplex, "max_file_size"));
    // The blank after 700 keeps a longer number such as 7000 from passing.
    EXPECT_NE(joined(mplex.arguments).find("-S 700 "), std::string::npos)
        << joined(mplex.arguments);
    // The number goes in front of the extension, so film.mpg becomes film%d.mpg and the pieces
    // keep their ending.
    EXPECT_NE(joined(mplex.arguments).find("-o film%d.mpg"), std::string::npos);
    // Both kinds of container are tried with ffmpeg, each with a sector size that suits it: 188
    // bytes for the transport stream, 2048 for the program stream.
    for (const int32_t type : {MPLEX_MPEG2, MPLEX_TS}) {
        SCOPED_TRACE(type);
        MuxerSettings t = record(type, type == MPLEX_TS ? 188 : 2048, 0);
        t.max_file_size = 700;
        const MuxCommand ffmpeg = buildMuxCommand(t, MuxerChoice::Ffmpeg, {"in.m2v"}, "out");
        EXPECT_FALSE(ffmpeg.ok);
        EXPECT_NE(ffmpeg.problem.find("max_file_size = 700"), std::string::npos) << ffmpeg.problem;
        // -fs is ffmpeg's option to stop at a size. It must not turn up even in the arguments of a
        // refused command.
        EXPECT_EQ(joined(ffmpeg.arguments).find("-fs"), std::string::npos);
    }
}

// Delays of either sign come out as the muxers read them; delays no stream has are
// refused rather than overflowing their difference.
TEST(Commands, DelaysOfEitherSignAndOutOfRange) {
    // Delays in milliseconds with the text each muxer must be given. An empty text means that
    // muxer has to refuse the row.
    struct Row {
        long long video;
        long long audio;
        const char* ffmpeg; // empty: refused
        const char* mplex;
    };
    // mplex gets video minus audio: -1500 - 0 gives -1500ms, and 250 - (-40) gives 290ms. ffmpeg
    // gets the video delay by itself, as the only input is the video. In the last two rows the
    // difference does not fit in 64 bits; 0 - INT64_MIN is 2^63, just one more than INT64_MAX.
    const Row rows[] = {
        {-1500, 0, "-itsoffset -1.500 -fflags +genpts -i file:in.m2v", "-O -1500ms"},
        {250, -40, "-itsoffset 0.250 -fflags +genpts -i file:in.m2v", "-O 290ms"},
        {INT64_MAX, INT64_MIN, "", ""},
        {0, INT64_MIN, "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.video) + " " + std::to_string(row.audio));
        MuxerSettings s = record(MPLEX_MPEG2, 2048, 0);
        s.video_delay_ms = row.video;
        s.audio_delay_ms = row.audio;
        const MuxCommand ffmpeg = buildMuxCommand(s, MuxerChoice::Ffmpeg, {"in.m2v"}, "out");
        const MuxCommand mplex = buildMuxCommand(s, MuxerChoice::Mplex, {"in.m2v"}, "out");
        // An empty text has the terminating zero as its first character, so this compares
        // acceptance with what the row expects.
        EXPECT_EQ(ffmpeg.ok, row.ffmpeg[0] != 0) << ffmpeg.problem;
        EXPECT_EQ(mplex.ok, row.mplex[0] != 0) << mplex.problem;
        // A refused command has no arguments worth searching; the check above has already judged
        // the refusal.
        if (ffmpeg.ok) {
            EXPECT_NE(joined(ffmpeg.arguments).find(row.ffmpeg), std::string::npos)
                << joined(ffmpeg.arguments);
        }
        if (mplex.ok) {
            EXPECT_NE(joined(mplex.arguments).find(row.mplex), std::string::npos)
                << joined(mplex.arguments);
        }
    }
}

TEST(Commands, NamesAreNeverOptionsNorPatternsNorProtocols) {
    MuxerSettings s = record(MPLEX_MPEG2, 2048, 0);
    // A leading "-" is hidden behind "./", so the name cannot be read as an option. mplex takes
    // the output name as a pattern, so "%" is doubled and "-a%d.mpg" still stands for that one
    // name.
    const MuxCommand mplex = buildMuxCommand(s, MuxerChoice::Mplex, {"-v.m2v"}, "-a%d.mpg");
    ASSERT_TRUE(mplex.ok);
    EXPECT_EQ(mplex.arguments.back(), "./-v.m2v");
    EXPECT_NE(joined(mplex.arguments).find("-o ./-a%%d.mpg"), std::string::npos);
    // ffmpeg reads "http:" or "concat:" at the start of a name as a protocol. With "file:" in
    // front, the rest is taken as a plain path.
    const MuxCommand ffmpeg =
        buildMuxCommand(s, MuxerChoice::Ffmpeg, {"http://x/y.m2v"}, "concat:a|b");
    ASSERT_TRUE(ffmpeg.ok);
    EXPECT_NE(joined(ffmpeg.arguments).find("-i file:http://x/y.m2v"), std::string::npos);
    // ffmpeg takes the output as its last word, whereas mplex above ends with its inputs.
    EXPECT_EQ(ffmpeg.arguments.back(), "file:concat:a|b");
}

// mpeg2enc leaves room for SuperVCD scan offsets and vcdimager fills them in; neither
// muxer does. The preset's value and off both go without a warning; elsewhere the field
// is named.
TEST(Commands, SvcdScanOffsetsHaveWarningFreeSettings) {
    // The preset is filled in first and only this field is changed, so both settings are tried in
    // an otherwise ordinary SuperVCD record.
    for (const int32_t offsets : {0, 1}) {
        SCOPED_TRACE(offsets);
        MuxerSettings s = {};
        facts::fillTypeDefaults(s, MPLEX_SVCD);
        s.mux_SVCD_scan_offsets = offsets;
        for (const MuxerChoice choice : {MuxerChoice::Mplex, MuxerChoice::Ffmpeg}) {
            const MuxCommand command = buildMuxCommand(s, choice, {"in.m2v"}, "out");
            EXPECT_FALSE(warnsAbout(command, "mux_SVCD_scan_offsets"));
        }
    }
    MuxerSettings dvd = record(MPLEX_DVD, 2048, 0);
    dvd.mux_SVCD_scan_offsets = 1;
    // Already 0 from record(), but set here because the last check depends on it.
    dvd.align_sequence_headers = 0;
    EXPECT_TRUE(warnsAbout(buildMuxCommand(dvd, MuxerChoice::Mplex, {"in.m2v"}, "out"),
                           "mux_SVCD_scan_offsets"));
    // mplex's DVD profile aligns sequence headers whatever the record says.
    EXPECT_TRUE(warnsAbout(buildMuxCommand(dvd, MuxerChoice::Mplex, {"in.m2v"}, "out"),
                           "align_sequence_headers"));
}

// Program-stream fields set in a transport stream record are named too.
TEST(Commands, ProgramStreamFieldsInATransportStreamAreNamed) {
    // VBR_multiplex has a meaning in a transport stream too, so it must stay unnamed while the two
    // program-stream fields beside it are reported.
    MuxerSettings s = record(MPLEX_TS, 188, 0);
    s.VBR_multiplex = 1;
    s.put_private2 = 1;
    s.vcd_audio_pad = 1;
    const MuxCommand command = buildMuxCommand(s, MuxerChoice::Preferred, {"in.m2v"}, "out");
    ASSERT_TRUE(command.ok);
    EXPECT_TRUE(warnsAbout(command, "put_private2"));
    EXPECT_TRUE(warnsAbout(command, "vcd_audio_pad"));
    EXPECT_FALSE(warnsAbout(command, "VBR_multiplex"));
}

// mplex's generic profiles take 256 to 16384 bytes; the format allows up to 65535.
TEST(Commands, SectorBeyondMplexGoesToFfmpeg) {
    // 32768 lies between the two limits: too large for mplex, still allowed by the format.
    // Preferred does not switch to ffmpeg by itself; it fails and names the option that would, so
    // the user makes the change knowingly.
    const MuxerSettings s = record(MPLEX_MPEG2, 32768, 0);
    const MuxCommand mplex = buildMuxCommand(s, MuxerChoice::Preferred, {"in.m2v"}, "out");
    EXPECT_FALSE(mplex.ok);
    EXPECT_NE(mplex.problem.find("--muxer ffmpeg"), std::string::npos) << mplex.problem;
    const MuxCommand ffmpeg = buildMuxCommand(s, MuxerChoice::Ffmpeg, {"in.m2v"}, "out");
    EXPECT_TRUE(ffmpeg.ok);
    EXPECT_NE(joined(ffmpeg.arguments).find("-packetsize 32768"), std::string::npos);
}

// Guards the table's size and both its ends. Adding or removing a field, or moving the first or
// last one, means changing this test as well.
TEST(Commands, FieldTableCoversEveryNamedFieldButTheType) {
    size_t count = 0;
    const FieldSupport* table = fieldSupportTable(count);
    EXPECT_EQ(count, 19u);
    EXPECT_STREQ(fieldKey(table[0].field), "sectors_delay");
    EXPECT_STREQ(fieldKey(table[count - 1].field), "set_broken_link");
}

} // namespace
