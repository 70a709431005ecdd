/*
 * Judges a settings record by the catalogue row of its multiplex type and prints the findings to
 * the report. checkSettings looks up the row, stops early for an unknown type or one with muxing
 * off, and then runs the checks in turn; a finding in one does not stop the next, so a single call
 * can report several. The sector size verdict and the effective rate are passed on to the padding
 * check, which needs both. The closing summary is printed only when the report counts no error.
 */
#include "settings_check.h"

#include "facts/multiplex_types.h"

namespace muxerlib {

namespace {

using facts::MultiplexType;
using facts::RateRule;
using facts::StreamFamily;

// 33-bit timestamps at 90 kHz: the longest delay a timestamp can carry, in ms.
constexpr long long timestampRangeMs = ((1LL << 33) - 1) / 90;
// The longest time data may stay in the system target decoder's buffers.
constexpr int decoderBufferDelayMs = 1000;

// Only 1 counts as on, as the dialog shows it.
bool isOn(int32_t flag) {
    // A value such as 2 is therefore off for the format rules, while checkFlagValues still reports
    // it.
    return flag == 1;
}

void checkFlagValues(const MuxerSettings& s, CheckReport& report) {
    // Named as the settings dialog labels them; the flags it has no control for, in
    // the words of the formats.
    const struct {
        const char* name;
        int32_t value;
    } flags[] = {
        {"Pad VCD Audio", s.vcd_audio_pad},
        {"Align Sequence Headers", s.align_sequence_headers},
        {"navigation packs", s.put_private2},
        {"VBR muxing", s.VBR_multiplex},
        {"Add SVCD scan offsets", s.mux_SVCD_scan_offsets},
        {"clock reset", s.reset_clocks},
        {"Write Program End Code", s.write_pec},
        {"sequence end codes", s.write_end_codes},
        {"broken links", s.set_broken_link},
    };
    for (const auto& flag : flags) {
        if (flag.value != 0 && flag.value != 1) {
            report.print<MuxMessage::FlagNotBoolean>(flag.name, int{flag.value});
        }
    }
}

// True when the sector size suits the format.
bool checkSectorSize(const MultiplexType& rules, const MuxerSettings& s, CheckReport& report) {
    const int size = s.sector_size;
    if (facts::acceptsSectorSize(rules, size)) {
        return true;
    }
    // The size is already refused here; the row only decides the wording, by its generic range,
    // its two accepted sizes or its single one.
    if (rules.sectorSize == 0) {
        report.print<MuxMessage::SectorSizeRange>(size, int{facts::minimumProgramPackBytes},
                                                  int{facts::maximumProgramPackBytes});
    } else if (rules.alternateSectorSize != 0) {
        report.print<MuxMessage::SectorSizeEither>(rules.name, int{rules.sectorSize},
                                                   int{rules.alternateSectorSize}, size);
    } else {
        report.print<MuxMessage::SectorSizeFixed>(rules.name, int{rules.sectorSize}, size);
    }
    return false;
}

void checkPacketsPerPack(const MultiplexType& rules, const MuxerSettings& s, CheckReport& report) {
    // The field is ignored for a transport stream whatever it holds, even a negative count.
    if (rules.stream == StreamFamily::Transport) {
        return;
    }
    const int packets = s.packets_per_pack;
    // Tested first, so that a count of 0 gets one message and not also the single-packet one.
    if (packets < 1) {
        report.print<MuxMessage::PacketsPerPackTooFew>(packets);
    } else if (rules.onePacketPerPack && packets != 1) {
        report.print<MuxMessage::PacketsPerPackSingle>(rules.name, packets);
    }
}

// The rate the stream will run at: 0 for automatic, -1 after an error.
int checkMuxRate(const MultiplexType& rules, const MuxerSettings& s, CheckReport& report) {
    const int rate = s.user_mux_rate_bps;
    const int limit = rules.rateLimit;
    // Comes before the format's own rule, so a negative rate gets the same message under every
    // RateRule.
    if (rate < 0) {
        report.print<MuxMessage::MuxRateNegative>(rate);
        return -1;
    }
    if (facts::acceptsMuxRate(rules, rate)) {
        // A fixed rate runs at the format's rate, also when given in whole kbit/s.
        return rules.rateRule == RateRule::Fixed ? limit : rate;
    }
    switch (rules.rateRule) {
    case RateRule::Maximum:
        report.print<MuxMessage::MuxRateAboveMaximum>(rate, rules.name, limit);
        break;
    case RateRule::Minimum:
        report.print<MuxMessage::MuxRateBelowMinimum>(rate, rules.name, limit);
        break;
    case RateRule::Fixed:
    case RateRule::Free:
        report.print<MuxMessage::MuxRateNotFixed>(rate, rules.name, limit);
        break;
    }
    // As for a negative rate, -1 tells checkPadding that there is no usable rate to compare with.
    return -1;
}

// Extra padding packets are transport packets (null packets, ISO/IEC 13818-1 2.4.3.3 with
// PID 0x1FFF); a program stream fills its packs with padding streams of its own, so
// the field means nothing there and is not judged.
void checkPadding(const MultiplexType& rules, const MuxerSettings& s, bool sectorSizeValid,
                  int rate, CheckReport& report) {
    if (rules.stream != StreamFamily::Transport) {
        return;
    }
    const int packets = s.extra_padding_packs;
    if (packets < 0) {
        report.print<MuxMessage::PaddingNegative>(packets);
        return;
    }
    // A rate of 0 is automatic and -1 was reported already, so neither gives a limit; a bad sector
    // size would make the product below meaningless.
    if (!sectorSizeValid || rate <= 0 || packets == 0) {
        return;
    }
    // The count is taken as packets per second: 100 packets of 188 bytes make 100 * 188 * 8 =
    // 150400 bit/s. The cast comes first because the product can exceed an int.
    const long long paddingRate = static_cast<long long>(packets) * s.sector_size * 8;
    // Equality is reported too, since padding that takes the whole rate leaves nothing for the
    // streams.
    if (paddingRate >= rate) {
        report.print<MuxMessage::PaddingFillsRate>(packets, paddingRate, rate);
    }
}

// The two messages are template parameters because report.print takes its message as a template
// argument. The result is true only for a delay from 0 to timestampRangeMs.
template <MuxMessage negative, MuxMessage tooLong>
bool checkDelayRange(int64_t delay, CheckReport& report) {
    if (delay < 0) {
        report.print<negative>(static_cast<long long>(delay));
        return false;
    }
    // The limit works out at 8589934591 / 90 = 95443717 ms, about 26.5 hours.
    if (delay > timestampRangeMs) {
        report.print<tooLong>(static_cast<long long>(delay), timestampRangeMs);
        return false;
    }
    return true;
}

void checkDelays(const MuxerSettings& s, CheckReport& report) {
    checkDelayRange<MuxMessage::SectorDelayNegative, MuxMessage::SectorDelayTooLong>(
        s.sectors_delay, report);
    // The buffer limit is tested only after the range check has passed, so a delay gets one
    // message at most: 1000 ms passes, 1001 ms is beyond the buffer, and a negative value stops at
    // the range check.
    if (checkDelayRange<MuxMessage::VideoDelayNegative, MuxMessage::VideoDelayTooLong>(
            s.video_delay_ms, report) &&
        s.video_delay_ms > decoderBufferDelayMs) {
        report.print<MuxMessage::VideoDelayBeyondBuffer>(static_cast<long long>(s.video_delay_ms),
                                                         int{decoderBufferDelayMs});
    }
    if (checkDelayRange<MuxMessage::AudioDelayNegative, MuxMessage::AudioDelayTooLong>(
            s.audio_delay_ms, report) &&
        s.audio_delay_ms > decoderBufferDelayMs) {
        report.print<MuxMessage::AudioDelayBeyondBuffer>(static_cast<long long>(s.audio_delay_ms),
                                                         int{decoderBufferDelayMs});
    }
}

// Audio padding and scan offsets are checked both ways, missing where the format wants them and
// misplaced elsewhere. Navigation packs are reported only when missing; switching them on for
// another format brings no message here.
void checkFormatFlags(const MultiplexType& rules, const MuxerSettings& s, CheckReport& report) {
    if (rules.constantRate && isOn(s.VBR_multiplex)) {
        report.print<MuxMessage::VbrNotAllowed>(rules.name);
    }
    if (rules.vcdAudioPadding && !isOn(s.vcd_audio_pad)) {
        report.print<MuxMessage::VcdAudioPadMissing>();
    }
    if (!rules.vcdAudioPadding && isOn(s.vcd_audio_pad)) {
        report.print<MuxMessage::VcdAudioPadMisplaced>(rules.name);
    }
    if (rules.svcdScanOffsets && !isOn(s.mux_SVCD_scan_offsets)) {
        report.print<MuxMessage::SvcdScanOffsetsMissing>();
    }
    if (!rules.svcdScanOffsets && isOn(s.mux_SVCD_scan_offsets)) {
        report.print<MuxMessage::SvcdScanOffsetsMisplaced>(rules.name);
    }
    if (rules.navigationPacks && !isOn(s.put_private2)) {
        report.print<MuxMessage::NavigationPacksMissing>(rules.name);
    }
}

} // namespace

void checkSettings(const MuxerSettings& s, CheckReport& report) {
    // A value without a row of the catalogue, a transport variant too, is an error.
    const MultiplexType* rules = facts::findMultiplexType(s.mplex_type);
    if (!rules) {
        report.print<MuxMessage::UnknownType>(int{s.mplex_type});
        return;
    }
    report.print<MuxMessage::CheckingSettings>(rules->name);
    // With muxing off the other fields are not judged, so bad values in them go unreported.
    if (rules->stream == StreamFamily::Off) {
        report.print<MuxMessage::MuxingOff>();
        return;
    }
    checkFlagValues(s, report);
    const bool sectorSizeValid = checkSectorSize(*rules, s, report);
    checkPacketsPerPack(*rules, s, report);
    // Has to run before checkPadding, and for a fixed-rate format it gives the format's rate, not
    // the number in the record.
    const int rate = checkMuxRate(*rules, s, report);
    checkPadding(*rules, s, sectorSizeValid, rate, report);
    checkDelays(s, report);
    if (s.frame_timestamps < 0 || s.frame_timestamps > 2) {
        report.print<MuxMessage::TimestampModeUnknown>(int{s.frame_timestamps});
    }
    checkFormatFlags(*rules, s, report);
    if (s.max_file_size < 0) {
        report.print<MuxMessage::MaxFileSizeNegative>(int{s.max_file_size});
    }

    // The summary describes settings that can be used, so an error leaves it out.
    if (report.errorCount() > 0) {
        return;
    }
    // A rate of 0 is automatic here; -1 does not get this far, because checkMuxRate returns it
    // only after printing an error.
    if (rate > 0) {
        report.print<MuxMessage::SummaryWithRate>(rules->name, int{s.sector_size}, rate);
    } else {
        report.print<MuxMessage::SummaryAutomaticRate>(rules->name, int{s.sector_size});
    }
}

} // namespace muxerlib
