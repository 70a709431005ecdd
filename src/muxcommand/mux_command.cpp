/*
 * Turns a settings record, input names and an output name into the argument list of mplex or
 * ffmpeg, with warnings for settings the muxer does not carry out as asked. buildMuxCommand picks
 * a route for the multiplex type, checks the delays and hands over to one of two builders. Both
 * write through a Builder, which refers to the record, the route and the command being filled, and
 * which drops a field's warning when its value is the type's preset. A refusal leaves a problem
 * code, its values and a message instead of arguments.
 */
#include "mux_command.h"

#include "field_support.h"

#include "facts/format_constants.h"
#include "facts/multiplex_types.h"
#include "facts/stream_extensions.h"

#include <cstdio>

namespace muxcommand {
namespace {

// Elementary stream names as mjpegtools and ffmpeg write them.
constexpr const char* videoExtensions[] = {".m1v", ".m2v", ".mpv", ".mpg2", ".h264",
                                           ".264", ".avc", ".es",  nullptr};
constexpr const char* audioExtensions[] = {".mp2",  ".mpa", ".mp1", ".mp3", ".ac3", ".a52",
                                           ".lpcm", ".pcm", ".wav", ".dts", ".aac", nullptr};

// mplex's generic profiles (mplex --help).
constexpr int mplexMinimumSector = 256;
constexpr int mplexMaximumSector = 16384;
constexpr int mplexMaximumPacketsPerPack = 100;

// "-name" would read as an option: "./-name" is the same file.
std::string safeName(const std::string& path) {
    if (!path.empty() && path[0] == '-') {
        return "./" + path;
    }
    return path;
}

// mplex takes its output name as a printf pattern for segment numbers; numbered, the
// number goes before the extension.
std::string mplexOutputPattern(const std::string& path, bool numbered) {
    // The result is always a printf pattern, numbered or not: "a/b.mpg" numbered gives
    // "a/b%d.mpg", and "50%.mpg" without numbers gives "50%%.mpg".
    std::string pattern;
    const std::string name = safeName(path);
    const size_t slash = name.rfind('/');
    size_t dot = name.rfind('.');
    // A dot counts as an extension only with at least one character before it in the last path
    // part. In "out/.mpg" the slash is at 3 and the dot at 4, below 5, so the name has none; the
    // same test drops the dot of a folder, as in "a.b/c".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash + 2) || dot == 0) {
        dot = name.size();
    }
    for (size_t i = 0; i < name.size(); ++i) {
        if (numbered && i == dot) {
            pattern += "%d";
        }
        // Doubled even when nothing is numbered, as printf would otherwise take a percent sign in
        // the name for a conversion.
        if (name[i] == '%') {
            pattern += '%';
        }
        pattern += name[i];
    }
    // Without an extension the loop never reaches dot, so the number goes at the end: "out/clip"
    // becomes "out/clip%d".
    if (numbered && dot == name.size()) {
        pattern += "%d";
    }
    return pattern;
}

// ffmpeg reads "proto:..." names as protocols; "file:" keeps every name a file.
std::string ffmpegFileName(const std::string& path) {
    return "file:" + path;
}

std::string seconds(long long milliseconds) {
    char text[40];
    // The size is taken in unsigned arithmetic, where even the lowest value can be negated, and
    // the sign is printed apart. Otherwise -40 would lose it, since -40 / 1000 is 0; here it gives
    // "-0.040", and 1500 gives "1.500".
    const unsigned long long size = milliseconds < 0
                                        ? 0ULL - static_cast<unsigned long long>(milliseconds)
                                        : static_cast<unsigned long long>(milliseconds);
    std::snprintf(text, sizeof text, "%s%llu.%03llu", milliseconds < 0 ? "-" : "", size / 1000,
                  size % 1000);
    return text;
}

// Delays beyond a day are no stream's; refusing them keeps their difference in range.
constexpr long long longestDelayMs = 24LL * 60 * 60 * 1000;

bool delaysInRange(const MuxerSettings& s, MuxCommand& command) {
    // Video is checked first, so when both delays are out of range the video delay is the one
    // reported. Exactly a day, 86400000 ms in either direction, still passes.
    for (const long long delay :
         {static_cast<long long>(s.video_delay_ms), static_cast<long long>(s.audio_delay_ms)}) {
        if (delay > longestDelayMs || delay < -longestDelayMs) {
            command.problemCode = Problem::DelayTooLong;
            command.problemValues = {std::to_string(delay)};
            command.problem = "a delay of " + std::to_string(delay) +
                              " ms is more than a day; no muxer offsets a stream so far";
            return false;
        }
    }
    return true;
}

// The record's value of a field, as the field table orders them.
long long fieldValue(const MuxerSettings& s, Field field) {
    // Values come back as stored, without the on/off reading of flag(). There is no default, so a
    // compiler can point out a Field that has no case.
    switch (field) {
    case Field::SectorsDelay:
        return s.sectors_delay;
    case Field::VideoDelay:
        return s.video_delay_ms;
    case Field::AudioDelay:
        return s.audio_delay_ms;
    case Field::SectorSize:
        return s.sector_size;
    case Field::PacketsPerPack:
        return s.packets_per_pack;
    case Field::ExtraPaddingPacks:
        return s.extra_padding_packs;
    case Field::MuxRate:
        return s.user_mux_rate_bps;
    case Field::VcdAudioPad:
        return s.vcd_audio_pad;
    case Field::AlignSequenceHeaders:
        return s.align_sequence_headers;
    case Field::PutPrivate2:
        return s.put_private2;
    case Field::FrameTimestamps:
        return s.frame_timestamps;
    case Field::VbrMultiplex:
        return s.VBR_multiplex;
    case Field::SvcdScanOffsets:
        return s.mux_SVCD_scan_offsets;
    case Field::MaxFileSize:
        return s.max_file_size;
    case Field::FeatureFlags:
        return s.feature_flags;
    case Field::ResetClocks:
        return s.reset_clocks;
    case Field::WritePec:
        return s.write_pec;
    case Field::WriteEndCodes:
        return s.write_end_codes;
    case Field::SetBrokenLink:
        return s.set_broken_link;
    }
    return 0;
}

// Holds references to the record, route and command, so it must not outlive them. The preset is
// worked out once, from the record's own type, and serves each warning made through warn.
struct Builder {
    Builder(const MuxerSettings& settings, const MuxRoute& route, MuxCommand& command)
        : settings(settings), route(route), command(command) {
        facts::fillTypeDefaults(preset, settings.mplex_type);
    }

    // A value the type's preset sets is what its format asks of a muxer that writes the
    // format: the format fixes it, or the muxer or the encoder writes it by itself.
    bool presetValue(Field field) const {
        return fieldValue(settings, field) == fieldValue(preset, field);
    }

    // value is the figure shown, which may be only part of the field, such as the flag bits left
    // over or a flag read as 0. The preset test ignores it and compares the whole stored field, so
    // a preset value stays silent whatever the caller found.
    void warn(Field field, long long value, const std::string& what) {
        if (presetValue(field)) {
            return;
        }
        const FieldSupport& entry = fieldSupport(field);
        command.warnings.push_back(std::string(fieldKey(field)) + " = " + std::to_string(value) +
                                   " is " + what + " by " + muxerProgram(route.muxer) + ": " +
                                   entry.how);
    }

    Support support(Field field) const {
        return supportFor(fieldSupport(field), route.muxer, route.packaging);
    }

    // A field without an option: only off (0) is honoured.
    void onlyOff(Field field, long long value) {
        // The table decides first: a field that is approximate, fixed by format or not applicable
        // on this route passes here without a word, whatever its value.
        if (support(field) == Support::NotHonoured && value != 0) {
            warn(field, value, "not honoured");
        }
    }

    // A field the format fixes; fixed < 0: nothing fixed, so nothing on offer.
    void byFormat(Field field, long long value, long long fixed) {
        // The comparison works both ways: with fixed = 1, a value of 0 warns too, since the format
        // turns on what the record leaves off.
        if (fixed < 0) {
            if (value != 0) {
                warn(field, value, "not honoured");
            }
        } else if (value != fixed) {
            warn(field, value, "not honoured");
        }
    }

    // Each word becomes one argument of its own, so an option and its value are passed as two
    // words and a file name with spaces stays whole.
    void add(std::initializer_list<std::string> words) {
        for (const std::string& word : words) {
            command.arguments.push_back(word);
        }
    }

    const MuxerSettings& settings;
    MuxerSettings preset = {};
    const MuxRoute& route;
    MuxCommand& command;
};

// Flags count as on only at 1, as the dialog shows them.
long long flag(int32_t value) {
    return value == 1 ? 1 : 0;
}

// Covers fields that neither builder turns into an option, so it adds warnings and no arguments.
// Numbers go in as stored, switches through flag(), so a switch stored as 2 is judged as off.
void commonWarnings(Builder& b, const MuxerSettings& s, const MuxRoute& route) {
    b.onlyOff(Field::SectorsDelay, s.sectors_delay);
    b.onlyOff(Field::ExtraPaddingPacks, s.extra_padding_packs);
    b.onlyOff(Field::FrameTimestamps, s.frame_timestamps);
    b.onlyOff(Field::WriteEndCodes, flag(s.write_end_codes));
    b.onlyOff(Field::SetBrokenLink, flag(s.set_broken_link));
    // Transport streams fix both at 0: neither exists there.
    b.byFormat(Field::VcdAudioPad, flag(s.vcd_audio_pad), route.fixed.vcdAudioPad);
    b.byFormat(Field::PutPrivate2, flag(s.put_private2), route.fixed.navigationPacks);
    b.onlyOff(Field::SvcdScanOffsets, flag(s.mux_SVCD_scan_offsets));
    // Only for mplex does the table leave this to the format, so only there is the route's fixed
    // value compared. With ffmpeg the field has no option, and asking for alignment warns.
    if (b.support(Field::AlignSequenceHeaders) == Support::ByFormat) {
        b.byFormat(Field::AlignSequenceHeaders, flag(s.align_sequence_headers),
                   route.fixed.alignSequenceHeaders);
    } else {
        b.onlyOff(Field::AlignSequenceHeaders, flag(s.align_sequence_headers));
    }
    // Both muxers start the clocks afresh, so 1 is the value that agrees and 0 is the one that
    // warns.
    b.byFormat(Field::ResetClocks, flag(s.reset_clocks), 1);
    const bool programEndCode =
        route.muxer == Muxer::Mplex && route.packaging == Packaging::ProgramStream;
    // The warning can go either way: write_pec = 0 disagrees with mplex's program streams, which
    // end with the code, and write_pec = 1 disagrees with every other route.
    b.byFormat(Field::WritePec, flag(s.write_pec), programEndCode ? 1 : 0);
}

// Adds the profile and rate first, then the pack layout, rate mode, delays and size limit, and the
// output and inputs last. It can return false with part of the list already added; the caller
// clears that.
bool buildMplex(const MuxerSettings& s, const MuxRoute& route,
                const std::vector<std::string>& inputs, const std::string& output,
                MuxCommand& command) {
    Builder b(s, route, command);
    // -M: one output file even where the video holds sequence end codes, which would
    // make mplex start a new segment file.
    b.add({"mplex", "-v", "1", "-M"});
    // A negative fixed sector size marks a generic profile: the record's size and packet count are
    // then checked and passed as -s and -p. Any other profile fixes both, so a different value can
    // only warn.
    const bool generic = route.fixed.sectorSize < 0;

    // Rate: the format's own, or the user-rate profile with -r in kbit/s.
    const long long rate = s.user_mux_rate_bps;
    // Rate 0 leaves the rate to the profile. A format's own rate is also recognised when cut to
    // whole kbit/s: for a fixed rate of 1411200, both 1411200 and 1411000 count as the format's.
    const bool formatRate =
        rate == 0 || (route.fixed.muxRate > 0 &&
                      (rate == route.fixed.muxRate || rate == route.fixed.muxRate / 1000 * 1000LL));
    // A route without a user-rate profile keeps its format even when another rate is asked for;
    // the rate is then dropped with a warning.
    if (formatRate || route.userRateFormat[0] == 0) {
        b.add({"-f", route.format});
        if (!formatRate) {
            b.warn(Field::MuxRate, rate, "not honoured");
        }
    } else {
        // The division rounds down: 1234567 bit/s becomes "-r 1234", and the remainder of 567
        // brings the warning below.
        b.add({"-f", route.userRateFormat, "-r", std::to_string(rate / 1000)});
        if (rate % 1000 != 0) {
            b.warn(Field::MuxRate, rate, "honoured in whole kbit/s only");
        }
    }

    if (generic) {
        // Both limits are allowed values. Anything outside is refused rather than clamped, because
        // the stream would get another pack size than the record asks for.
        if (s.sector_size < mplexMinimumSector || s.sector_size > mplexMaximumSector) {
            command.problemCode = Problem::MplexSectorSize;
            // The order is smallest, largest, then the value asked for; the packet count problem
            // below gives only the largest and the value.
            command.problemValues = {std::to_string(mplexMinimumSector),
                                     std::to_string(mplexMaximumSector),
                                     std::to_string(s.sector_size)};
            command.problem = "mplex writes packs of " + std::to_string(mplexMinimumSector) +
                              " to " + std::to_string(mplexMaximumSector) +
                              " bytes, not sector_size " + std::to_string(s.sector_size) +
                              "; ffmpeg (--muxer ffmpeg) writes larger packs";
            return false;
        }
        // Zero is refused as well as too many, since every pack needs at least one packet here.
        if (s.packets_per_pack < 1 || s.packets_per_pack > mplexMaximumPacketsPerPack) {
            command.problemCode = Problem::MplexPacketsPerPack;
            command.problemValues = {std::to_string(mplexMaximumPacketsPerPack),
                                     std::to_string(s.packets_per_pack)};
            command.problem = "mplex puts 1 to " + std::to_string(mplexMaximumPacketsPerPack) +
                              " packets in a pack, not packets_per_pack " +
                              std::to_string(s.packets_per_pack);
            return false;
        }
        b.add({"-s", std::to_string(s.sector_size), "-p", std::to_string(s.packets_per_pack)});
    } else {
        b.byFormat(Field::SectorSize, s.sector_size, route.fixed.sectorSize);
        b.byFormat(Field::PacketsPerPack, s.packets_per_pack, route.fixed.packetsPerPack);
    }
    b.add({flag(s.VBR_multiplex) ? "-V" : "-C"});
    // ISO/IEC 11172-2 marks variable-rate MPEG-1 video with bit_rate 0x3FFFF; mplex
    // then needs a rate to bound the stream by and stops without one: the host program
    // looks at the video before it runs mplex.
    command.needsRateForVariableMpeg1 = std::string(route.format) == "0" && rate == 0;

    // -O: how much later video starts than audio.
    const long long video = s.video_delay_ms;
    const long long audio = s.audio_delay_ms;
    if (video != audio) {
        // Only the difference is passed: video 500 and audio 200 give "300ms", video 0 and audio
        // 40 give "-40ms". Equal delays cancel out and need no option.
        b.add({"-O", std::to_string(video - audio) + "ms"});
    }
    // When both are positive, the part they share is lost, and that is the smaller one: for video
    // 500 and audio 200 the warning names the audio delay with 200. Equal delays are reported
    // under video.
    if (video > 0 && audio > 0) {
        b.warn(video <= audio ? Field::VideoDelay : Field::AudioDelay,
               video <= audio ? video : audio, "honoured only as the difference of the delays");
    }
    // -S cuts the stream at a sequence header into numbered files of at most that size.
    command.pieces = s.max_file_size > 0;
    // Zero or less means no limit. The same switch later decides whether the output name gets a
    // number.
    if (command.pieces) {
        b.add({"-S", std::to_string(s.max_file_size)});
    }
    b.onlyOff(Field::FeatureFlags, s.feature_flags);
    commonWarnings(b, s, route);

    // pieces has to be set before this call: with -S the name must hold "%d", so that each segment
    // file gets a name of its own.
    b.add({"-o", mplexOutputPattern(output, command.pieces)});
    for (const std::string& input : inputs) {
        b.add({safeName(input)});
    }
    return true;
}

// The order of the words matters to ffmpeg: options before an -i belong to that input, and those
// after the last input belong to the output file, whose name must therefore come last.
bool buildFfmpeg(const MuxerSettings& s, const MuxRoute& route,
                 const std::vector<std::string>& inputs, const std::string& output,
                 MuxCommand& command) {
    Builder b(s, route, command);
    // Warnings too: a muxer that calls its stream invalid must be heard.
    b.add({"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "warning", "-y"});
    bool unknownInput = false;
    for (const std::string& input : inputs) {
        // The kind, taken from the extension, picks the delay. An input of unknown kind gets none,
        // and the warning after the loop says so if a delay was set.
        const InputKind kind = inputKindOf(input);
        const long long delay = kind == InputKind::Video   ? s.video_delay_ms
                                : kind == InputKind::Audio ? s.audio_delay_ms
                                                           : 0;
        unknownInput = unknownInput || kind == InputKind::Unknown;
        // The offset has to stand before the -i it shifts, so it is added again for each input: a
        // video delay of 1500 gives "-itsoffset 1.500" before every video file.
        if (delay != 0) {
            b.add({"-itsoffset", seconds(delay)});
        }
        // Elementary streams carry no time stamps of their own.
        b.add({"-fflags", "+genpts", "-i", ffmpegFileName(input)});
    }
    if (unknownInput && (s.video_delay_ms != 0 || s.audio_delay_ms != 0)) {
        command.warnings.push_back("the delays apply only to inputs named as video (.m1v .m2v "
                                   ".h264 ...) or audio (.mp2 .ac3 ...)");
    }
    // Without -map, ffmpeg would choose one stream of each type by itself and leave out a second
    // audio file. Mapping each input by its index keeps them all, in the order given.
    for (size_t i = 0; i < inputs.size(); ++i) {
        b.add({"-map", std::to_string(i)});
    }
    // The streams are copied into the new container, not encoded again.
    b.add({"-c", "copy", "-f", route.format});

    long long rate = s.user_mux_rate_bps;
    // A record without a rate takes the format's. If the format fixes none either, rate stays 0,
    // which below means no -muxrate and a stream at variable rate.
    if (rate == 0 && route.fixed.muxRate > 0) {
        rate = route.fixed.muxRate;
    }
    if (route.packaging == Packaging::ProgramStream) {
        b.add({"-packetsize", std::to_string(s.sector_size)});
        b.byFormat(Field::PacketsPerPack, s.packets_per_pack, route.fixed.packetsPerPack);
        b.onlyOff(Field::FeatureFlags, s.feature_flags);
    } else {
        // BDAV streams are source packets on disc whatever the record's packet size: a
        // transport packet's size there names the packet inside.
        const bool sourcePackets = route.packaging == Packaging::SourcePackets ||
                                   (s.feature_flags & facts::bdavFeature) != 0;
        // Either the route's packaging or the record's own flag is enough to switch the mode on.
        if (sourcePackets) {
            b.add({"-mpegts_m2ts_mode", "1"});
        }
        // A plain transport packet size is accepted on every transport route, the source packet
        // size only when source packets are written. Any other size warns, as no option carries it
        // here.
        if (s.sector_size != facts::transportPacketBytes &&
            !(sourcePackets && s.sector_size == facts::sourcePacketBytes)) {
            b.warn(Field::SectorSize, s.sector_size, "not honoured");
        }
        // Applies when the route itself calls for source packets, not when only the flag does. The
        // note goes straight into the list and not through warn, so the preset test has to be made
        // here.
        if (sourcePackets && s.sector_size == facts::transportPacketBytes &&
            route.packaging == Packaging::SourcePackets && !b.presetValue(Field::SectorSize)) {
            command.warnings.push_back(
                "sector_size = " + std::to_string(facts::transportPacketBytes) + " is written as " +
                std::to_string(facts::sourcePacketBytes) + "-byte source packets, each a " +
                std::to_string(facts::transportPacketBytes) + "-byte packet behind a " +
                std::to_string(facts::arrivalTimeStampBytes) + "-byte arrival time stamp (BDAV)");
        }
        // ETSI EN 300 468: DVB signalling (System B), e.g. AC-3 under stream type 0x06.
        if ((s.feature_flags & facts::dvbServiceInformationFeature) != 0) {
            b.add({"-mpegts_flags", "+system_b"});
        }
        // Masks out the bits that became options above, so that the warning shows only the rest:
        // flags 21, which is 16 + 4 + 1, are reported as 16.
        const int32_t unsupported =
            s.feature_flags & ~(facts::bdavFeature | facts::dvbServiceInformationFeature);
        if (unsupported != 0) {
            b.warn(Field::FeatureFlags, unsupported, "in part not honoured");
        }
    }
    if (rate > 0) {
        b.add({"-muxrate", std::to_string(rate)});
    }
    // A rate makes the stream constant and no rate makes it variable, so VBR_multiplex should be 0
    // with a rate and 1 without. A format's fixed rate counts as a rate, even if the record gives
    // none.
    if (flag(s.VBR_multiplex) != (rate == 0 ? 1 : 0)) {
        b.warn(Field::VbrMultiplex, flag(s.VBR_multiplex), "not honoured as asked");
    }
    // ffmpeg's -fs stops writing at the size, which would cut the stream short.
    if (s.max_file_size > 0) {
        // The two codes differ because the advice does: mplex is offered as the way out only for
        // program streams, while a transport stream has to be cut afterwards.
        command.problemCode = route.packaging == Packaging::ProgramStream
                                  ? Problem::FfmpegCutsNoPieces
                                  : Problem::FfmpegCutsNoStream;
        command.problemValues = {std::to_string(s.max_file_size)};
        command.problem = "max_file_size = " + std::to_string(s.max_file_size) +
                          ": ffmpeg cannot cut a stream into numbered files, it only stops at "
                          "a size, which would end the stream early; " +
                          (route.packaging == Packaging::ProgramStream
                               ? "mplex (--muxer mplex) cuts it into numbered files, or set "
                                 "max_file_size = 0"
                               : "set max_file_size = 0 and cut the stream afterwards");
        return false;
    }
    // Reached only once nothing can be refused any more, so these warnings follow the ones
    // specific to ffmpeg.
    commonWarnings(b, s, route);
    b.add({ffmpegFileName(output)});
    return true;
}

} // namespace

InputKind inputKindOf(const std::string& path) {
    // The two lists share no extension, so the order of the tests does not matter. A name found in
    // neither is still accepted as an input, only without a delay under ffmpeg.
    if (facts::hasExtensionIn(path.c_str(), videoExtensions)) {
        return InputKind::Video;
    }
    if (facts::hasExtensionIn(path.c_str(), audioExtensions)) {
        return InputKind::Audio;
    }
    return InputKind::Unknown;
}

// Callers must look at ok first: it is set, together with route, only after a builder has
// succeeded. Every earlier return carries a problem code, its values and a message.
MuxCommand buildMuxCommand(const MuxerSettings& settings, MuxerChoice choice,
                           const std::vector<std::string>& inputs, const std::string& output) {
    MuxCommand command;
    const RouteList list = findRoutes(settings.mplex_type);
    if (list.count == 0) {
        command.problemCode = Problem::NotMade;
        command.problemValues = {std::to_string(settings.mplex_type)};
        command.problem = std::string("no muxer here makes multiplex type ") +
                          std::to_string(settings.mplex_type) + ": " +
                          whyNotMade(settings.mplex_type);
        return command;
    }
    // The first route in the list is the preferred one. It is used unless the caller names a
    // muxer, and the count check above makes sure it exists.
    const MuxRoute* route = list.routes[0];
    if (choice != MuxerChoice::Preferred) {
        const Muxer wanted = choice == MuxerChoice::Mplex ? Muxer::Mplex : Muxer::Ffmpeg;
        route = nullptr;
        // Looks through all routes of the type, since the named muxer need not be the preferred
        // one; route stays null if none matches.
        for (int i = 0; i < list.count; ++i) {
            if (list.routes[i]->muxer == wanted) {
                route = list.routes[i];
            }
        }
        // The named muxer has no route for this type, but the list is not empty, so its first
        // entry can be named as the one that does.
        if (!route) {
            command.problemCode = Problem::OtherMuxer;
            command.problemValues = {muxerProgram(wanted), std::to_string(settings.mplex_type),
                                     muxerProgram(list.routes[0]->muxer)};
            command.problem = std::string(muxerProgram(wanted)) + " does not make multiplex type " +
                              std::to_string(settings.mplex_type) + "; " +
                              muxerProgram(list.routes[0]->muxer) + " does";
            return command;
        }
    }
    // Must come before either builder runs, as they subtract the delays or print them as offsets.
    if (!delaysInRange(settings, command)) {
        return command;
    }
    const bool built = route->muxer == Muxer::Mplex
                           ? buildMplex(settings, *route, inputs, output, command)
                           : buildFfmpeg(settings, *route, inputs, output, command);
    // A builder may refuse after adding words and warnings. Both lists are emptied so that no
    // half-made command is left beside the problem.
    if (!built) {
        command.arguments.clear();
        command.warnings.clear();
        return command;
    }
    command.ok = true;
    command.route = route;
    return command;
}

} // namespace muxcommand
