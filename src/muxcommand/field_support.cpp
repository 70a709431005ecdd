#include "field_support.h"

#include "facts/settings_keys.h"

namespace muxcommand {
namespace {

constexpr Support yes = Support::Honoured;
constexpr Support about = Support::Approximate;
constexpr Support format = Support::ByFormat;
constexpr Support no = Support::NotHonoured;
constexpr Support na = Support::NotApplicable;

// Columns: mplex, ffmpeg program stream muxers (mpeg, vcd, vob, svcd, dvd), ffmpeg
// mpegts. What was checked on the tools themselves (mplex --help, ffmpeg -h
// muxer=NAME, and the streams they write):
// - mplex -O shifts video against audio, so only the difference of the delays
//   survives; ffmpeg's -itsoffset shifts each input on its own.
// - mplex takes -s 256..16384 and -p 1..100 in its generic profiles only.
// - mplex -r counts kbit/s; ffmpeg -muxrate counts bit/s.
// - mplex's SuperVCD and DVD profiles start each sequence header at the start of a
//   packet's payload; its generic profiles and ffmpeg do not.
// - mplex writes the program end code (ISO/IEC 13818-1 MPEG_program_end_code),
//   ffmpeg's program stream muxers do not; transport streams have none.
// - Both start their clocks at the start of the new stream.
// - Neither writes sequence end codes or broken-link flags of its own, nor chooses
//   which frames carry time stamps on request, nor pads beyond what its format needs.
// - mplex -S cuts the output into numbered segment files; ffmpeg's -fs only stops
//   writing, which would cut the stream short, so ffmpeg refuses a size limit.
constexpr FieldSupport table[] = {
    {Field::SectorsDelay, no, no, no, "no option of either muxer"},
    {Field::VideoDelay, about, yes, yes,
     "mplex -O (video minus audio delay); ffmpeg -itsoffset on the video inputs"},
    {Field::AudioDelay, about, yes, yes,
     "mplex -O (video minus audio delay); ffmpeg -itsoffset on the audio inputs"},
    {Field::SectorSize, yes, yes, format,
     "mplex -s (generic profiles, 256 to 16384); ffmpeg -packetsize; transport packets "
     "in transport streams, BDAV source packets with -mpegts_m2ts_mode 1"},
    {Field::PacketsPerPack, yes, format, na,
     "mplex -p (generic profiles, 1 to 100); ffmpeg writes one packet per pack"},
    {Field::ExtraPaddingPacks, no, no, no, "no option of either muxer"},
    {Field::MuxRate, about, yes, yes,
     "mplex -r in whole kbit/s (rounded down); ffmpeg -muxrate in bit/s"},
    {Field::VcdAudioPad, format, format, na,
     "the VideoCD profiles pad audio sectors, no other does"},
    {Field::AlignSequenceHeaders, format, no, no,
     "mplex aligns them in its SuperVCD and DVD profiles"},
    {Field::PutPrivate2, format, format, na,
     "the DVD profiles write navigation packs (private stream 2), no other does"},
    {Field::FrameTimestamps, no, no, no, "both muxers choose the time-stamped frames themselves"},
    {Field::VbrMultiplex, yes, about, about,
     "mplex -V or -C; ffmpeg runs at the rate given, else at the streams' own rate"},
    {Field::SvcdScanOffsets, no, no, no,
     "neither muxer fills them: mpeg2enc leaves room for them and vcdimager fills them "
     "when it makes the disc image"},
    {Field::MaxFileSize, yes, no, no,
     "mplex -S (numbered files of at most that many megabytes); ffmpeg refuses it"},
    {Field::FeatureFlags, no, no, about,
     "ffmpeg mpegts: 1 -mpegts_m2ts_mode 1, 4 -mpegts_flags +system_b; 16 not honoured"},
    {Field::ResetClocks, format, format, format, "both muxers start the clocks afresh"},
    {Field::WritePec, format, format, format,
     "mplex writes the program end code, ffmpeg does not, transport streams have none"},
    {Field::WriteEndCodes, no, no, no, "no option of either muxer"},
    {Field::SetBrokenLink, no, no, no, "no option of either muxer"},
};

constexpr bool inFieldOrder() {
    for (size_t i = 0; i < sizeof table / sizeof table[0]; ++i) {
        if (static_cast<size_t>(table[i].field) != i) {
            return false;
        }
    }
    return true;
}
static_assert(inFieldOrder(), "one row per field, in the order of Field");

// Field lists the record's fields after mplex_type, in the order of the settings keys.
static_assert(sizeof table / sizeof table[0] == facts::settingsKeyCount - 1,
              "one row per settings key but mplex_type");

constexpr bool sameText(const char* a, const char* b) {
    for (; *a != 0 && *a == *b; ++a, ++b) {
    }
    return *a == *b;
}
static_assert(sameText(facts::settingsKeys[1].key, "sectors_delay") &&
                  sameText(facts::settingsKeys[facts::settingsKeyCount - 1].key, "set_broken_link"),
              "Field starts after mplex_type and ends with the last key");

} // namespace

const FieldSupport& fieldSupport(Field field) {
    return table[static_cast<size_t>(field)];
}

const char* fieldKey(Field field) {
    return facts::settingsKeys[static_cast<size_t>(field) + 1].key;
}

const FieldSupport* fieldSupportTable(size_t& count) {
    count = sizeof table / sizeof table[0];
    return table;
}

Support supportFor(const FieldSupport& entry, Muxer muxer, Packaging packaging) {
    if (muxer == Muxer::Mplex) {
        return entry.mplex;
    }
    return packaging == Packaging::ProgramStream ? entry.ffmpegProgram : entry.ffmpegTransport;
}

const char* supportName(Support support) {
    switch (support) {
    case Support::Honoured:
        return "honoured";
    case Support::Approximate:
        return "approximate";
    case Support::ByFormat:
        return "by format";
    case Support::NotHonoured:
        return "not honoured";
    case Support::NotApplicable:
        return "does not apply";
    }
    return "";
}

} // namespace muxcommand
