#include "settings_check.h"

#include "format_rules.h"

namespace muxerlib {

namespace {

// Only 1 counts as on, as the dialog shows it.
bool isOn(int32_t flag) {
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
bool checkSectorSize(const FormatRules& rules, const MuxerSettings& s, CheckReport& report) {
    const int size = s.sector_size;
    if (rules.sectorSize == 0) {
        if (size >= minimumGenericSectorSize && size <= maximumGenericSectorSize) {
            return true;
        }
        report.print<MuxMessage::SectorSizeRange>(size, int{minimumGenericSectorSize},
                                                  int{maximumGenericSectorSize});
        return false;
    }
    if (size == rules.sectorSize ||
        (rules.alternateSectorSize != 0 && size == rules.alternateSectorSize)) {
        return true;
    }
    if (rules.alternateSectorSize != 0) {
        report.print<MuxMessage::SectorSizeEither>(rules.name, int{rules.sectorSize},
                                                   int{rules.alternateSectorSize}, size);
    } else {
        report.print<MuxMessage::SectorSizeFixed>(rules.name, int{rules.sectorSize}, size);
    }
    return false;
}

void checkPacketsPerPack(const FormatRules& rules, const MuxerSettings& s, CheckReport& report) {
    if (rules.transport) {
        return;
    }
    const int packets = s.packets_per_pack;
    if (packets < 1) {
        report.print<MuxMessage::PacketsPerPackTooFew>(packets);
    } else if (rules.onePacketPerPack && packets != 1) {
        report.print<MuxMessage::PacketsPerPackSingle>(rules.name, packets);
    }
}

// The rate the stream will run at: 0 for automatic, -1 after an error.
int checkMuxRate(const FormatRules& rules, const MuxerSettings& s, CheckReport& report) {
    const int rate = s.user_mux_rate_bps;
    const int limit = rules.rateLimit;
    if (rate < 0) {
        report.print<MuxMessage::MuxRateNegative>(rate);
        return -1;
    }
    switch (rules.rateRule) {
    case RateRule::Free:
        break;
    case RateRule::Maximum:
        if (rate > limit) {
            report.print<MuxMessage::MuxRateAboveMaximum>(rate, rules.name, limit);
            return -1;
        }
        break;
    case RateRule::Minimum:
        if (rate != 0 && rate < limit) {
            report.print<MuxMessage::MuxRateBelowMinimum>(rate, rules.name, limit);
            return -1;
        }
        break;
    case RateRule::Fixed:
        // The dialog keeps rates in whole kbit/s.
        if (rate == 0 || rate == limit || rate == limit / 1000 * 1000) {
            return limit;
        }
        report.print<MuxMessage::MuxRateNotFixed>(rate, rules.name, limit);
        return -1;
    }
    return rate;
}

// Extra padding packets are transport packets (null packets, ISO/IEC 13818-1 2.4.3.3 with
// PID 0x1FFF); a program stream fills its packs with padding streams of its own, so
// the field means nothing there and is not judged.
void checkPadding(const FormatRules& rules, const MuxerSettings& s, bool sectorSizeValid, int rate,
                  CheckReport& report) {
    if (!rules.transport) {
        return;
    }
    const int packets = s.extra_padding_packs;
    if (packets < 0) {
        report.print<MuxMessage::PaddingNegative>(packets);
        return;
    }
    if (!sectorSizeValid || rate <= 0 || packets == 0) {
        return;
    }
    const long long paddingRate = static_cast<long long>(packets) * s.sector_size * 8;
    if (paddingRate >= rate) {
        report.print<MuxMessage::PaddingFillsRate>(packets, paddingRate, rate);
    }
}

template <MuxMessage negative, MuxMessage tooLong>
bool checkDelayRange(int64_t delay, CheckReport& report) {
    if (delay < 0) {
        report.print<negative>(static_cast<long long>(delay));
        return false;
    }
    if (delay > timestampRangeMs) {
        report.print<tooLong>(static_cast<long long>(delay), timestampRangeMs);
        return false;
    }
    return true;
}

void checkDelays(const MuxerSettings& s, CheckReport& report) {
    checkDelayRange<MuxMessage::SectorDelayNegative, MuxMessage::SectorDelayTooLong>(
        s.sectors_delay, report);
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

void checkFormatFlags(const FormatRules& rules, const MuxerSettings& s, CheckReport& report) {
    if (rules.constantRate && isOn(s.VBR_multiplex)) {
        report.print<MuxMessage::VbrNotAllowed>(rules.name);
    }
    if (rules.usesVcdAudioPadding && !isOn(s.vcd_audio_pad)) {
        report.print<MuxMessage::VcdAudioPadMissing>();
    }
    if (!rules.usesVcdAudioPadding && isOn(s.vcd_audio_pad)) {
        report.print<MuxMessage::VcdAudioPadMisplaced>(rules.name);
    }
    if (rules.usesSvcdScanOffsets && !isOn(s.mux_SVCD_scan_offsets)) {
        report.print<MuxMessage::SvcdScanOffsetsMissing>();
    }
    if (!rules.usesSvcdScanOffsets && isOn(s.mux_SVCD_scan_offsets)) {
        report.print<MuxMessage::SvcdScanOffsetsMisplaced>(rules.name);
    }
    if (rules.needsNavigationPacks && !isOn(s.put_private2)) {
        report.print<MuxMessage::NavigationPacksMissing>(rules.name);
    }
}

} // namespace

void checkSettings(const MuxerSettings& s, CheckReport& report) {
    const FormatRules* rules = findFormatRules(s.mplex_type);
    if (!rules) {
        report.print<MuxMessage::UnknownType>(int{s.mplex_type});
        return;
    }
    report.print<MuxMessage::CheckingSettings>(rules->name);
    if (rules->muxingOff) {
        report.print<MuxMessage::MuxingOff>();
        return;
    }
    checkFlagValues(s, report);
    const bool sectorSizeValid = checkSectorSize(*rules, s, report);
    checkPacketsPerPack(*rules, s, report);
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

    if (report.errorCount() > 0) {
        return;
    }
    if (rate > 0) {
        report.print<MuxMessage::SummaryWithRate>(rules->name, int{s.sector_size}, rate);
    } else {
        report.print<MuxMessage::SummaryAutomaticRate>(rules->name, int{s.sector_size});
    }
}

} // namespace muxerlib
