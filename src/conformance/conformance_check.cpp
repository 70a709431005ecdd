#include "conformance_check.h"

#include "facts/mpeg_codes.h"
#include "facts/multiplex_types.h"

#include <mp2m/mp2m_module.h>

#include <cstdio>

namespace conformance {
namespace {

using facts::MultiplexType;

const MultiplexType* rowOf(int32_t type) {
    const MultiplexType* row = facts::findMultiplexType(facts::withoutTransportVariant(type));
    return row != nullptr && row->stream != facts::StreamFamily::Off ? row : nullptr;
}

// MPEG-1 system streams (ISO/IEC 11172-1) are those of MPEG-1 video outside the DVD
// family; every other program stream has MPEG-2 pack headers.
bool wantsMpeg1Packs(const MultiplexType& row) {
    return row.media.videoCodings == facts::mpeg1Video && row.family != facts::Family::Dvd &&
           row.family != facts::Family::HdDvd;
}

// Blu-ray Disc and AVCHD streams lie on disc as source packets.
bool wantsSourcePackets(const MultiplexType& row) {
    return (row.featureFlags & facts::bdavFeature) != 0;
}

uint32_t videoBit(VideoCoding coding) {
    switch (coding) {
    case VideoCoding::Mpeg1:
        return facts::mpeg1Video;
    case VideoCoding::Mpeg2:
        return facts::mpeg2Video;
    case VideoCoding::H264:
        return facts::h264Video;
    case VideoCoding::Vc1:
        return facts::vc1Video;
    case VideoCoding::Unknown:
        break;
    }
    return 0;
}

uint32_t audioBit(AudioCoding coding) {
    switch (coding) {
    case AudioCoding::MpegLayer2:
        return facts::mpegLayer2Audio;
    case AudioCoding::MpegLayer1:
    case AudioCoding::MpegLayer3:
        return facts::mpegOtherLayerAudio;
    case AudioCoding::Ac3:
        return facts::ac3Audio;
    case AudioCoding::Lpcm:
        return facts::lpcmAudio;
    case AudioCoding::Dts:
        return facts::dtsAudio;
    case AudioCoding::Aac:
        return facts::aacAudio;
    case AudioCoding::Unknown:
        break;
    }
    return 0;
}

std::string hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", value);
    return text;
}

std::string rate(uint32_t milli) {
    char text[32];
    if (milli % 1000 == 0) {
        std::snprintf(text, sizeof text, "%u", milli / 1000);
    } else {
        std::snprintf(text, sizeof text, "%.3g", milli / 1000.0);
    }
    return text;
}

std::string bits(uint32_t rateBps) {
    char text[32];
    std::snprintf(text, sizeof text, "%u bit/s", rateBps);
    return text;
}

std::string streamWhere(const StreamFacts& facts, uint32_t stream, uint64_t offset,
                        const char* kind) {
    const std::string id =
        facts.container == Container::Transport ? std::string(kind) + " PID " + hex(stream)
        : stream > 0xFF ? std::string(kind) + " sub-stream " + hex(stream & 0xFF) + " of 0xBD"
                        : std::string(kind) + " stream " + hex(stream);
    return id + ", first packet at byte " + std::to_string(offset);
}

std::string pictureText(const VideoFacts& video) {
    std::string text = videoCodingName(video.coding);
    if (video.width != 0) {
        text += " of " + std::to_string(video.width) + "x" + std::to_string(video.height);
    }
    if (video.frameRateMilli != 0) {
        text += " at " + rate(video.frameRateMilli) + " frames/s";
    }
    if (video.coding == VideoCoding::H264 && video.level != 0) {
        text +=
            ", level " + std::to_string(video.level / 10) + "." + std::to_string(video.level % 10);
    }
    return text;
}

std::string codingList(uint32_t set) {
    std::string text;
    for (VideoCoding coding :
         {VideoCoding::Mpeg1, VideoCoding::Mpeg2, VideoCoding::H264, VideoCoding::Vc1}) {
        if ((set & videoBit(coding)) != 0) {
            text += (text.empty() ? "" : " or ") + std::string(videoCodingName(coding));
        }
    }
    return text;
}

std::string audioList(uint32_t set) {
    if ((set & facts::mpegAudio) == facts::mpegAudio) {
        set &= ~facts::mpegLayer2Audio; // named once, as MPEG audio of any layer
    }
    std::string text;
    for (AudioCoding coding : {AudioCoding::MpegLayer2, AudioCoding::MpegLayer1, AudioCoding::Ac3,
                               AudioCoding::Lpcm, AudioCoding::Dts, AudioCoding::Aac}) {
        if ((set & audioBit(coding)) != 0) {
            const std::string name =
                coding == AudioCoding::MpegLayer1 ? "MPEG audio" : audioCodingName(coding);
            text += (text.empty() ? "" : ", ") + name;
        }
    }
    return text;
}

std::string rateList(uint32_t set) {
    std::string text;
    for (uint32_t code = 1; code <= facts::highestFrameRateCode; ++code) {
        if ((set & facts::frameRateBit(code)) != 0) {
            text += (text.empty() ? "" : ", ") + std::string(facts::frameRateName(code));
        }
    }
    return text + " frames/s";
}

std::string sizeList(const facts::MediaFacts& media) {
    std::string text;
    for (const facts::PictureSize& size : media.pictureSizes) {
        if (size.width != 0) {
            text += (text.empty() ? "" : ", ") + std::to_string(size.width) + "x" +
                    std::to_string(size.height);
        }
    }
    return text;
}

void add(Report& report, Severity severity, std::string what, std::string where,
         const MultiplexType& row, const std::string& rule) {
    report.findings.push_back(
        {severity, std::move(what), std::move(where), std::string(row.name) + ": " + rule});
}

void checkVideo(Report& report, const MultiplexType& row, const VideoFacts& video) {
    const facts::MediaFacts& media = row.media;
    const std::string where = streamWhere(report.facts, video.stream, video.offset, "video");
    if (media.videoCodings != 0 && (media.videoCodings & videoBit(video.coding)) == 0) {
        add(report, Severity::Error, pictureText(video), where, row,
            codingList(media.videoCodings));
        return;
    }
    if (video.width != 0 && media.pictureSizes[0].width != 0) {
        bool fits = false;
        for (const facts::PictureSize& size : media.pictureSizes) {
            fits = fits || (size.width == video.width && size.height == video.height);
        }
        if (!fits) {
            add(report, Severity::Error, pictureText(video), where, row,
                "pictures of " + sizeList(media));
        }
    }
    if (video.frameRateCode != 0 && media.frameRates != 0 &&
        (media.frameRates & facts::frameRateBit(video.frameRateCode)) == 0) {
        add(report, Severity::Error, pictureText(video), where, row,
            "a frame rate of " + rateList(media.frameRates));
    }
}

void checkAudio(Report& report, const MultiplexType& row, const AudioFacts& audio) {
    const facts::MediaFacts& media = row.media;
    const std::string where = streamWhere(report.facts, audio.stream, audio.offset, "audio");
    std::string what = audioCodingName(audio.coding);
    if (audio.sampleRate != 0) {
        what += " at " + std::to_string(audio.sampleRate) + " Hz";
    }
    if (media.audioCodings != 0 && (media.audioCodings & audioBit(audio.coding)) == 0) {
        add(report, Severity::Error, what, where, row, audioList(media.audioCodings));
        return;
    }
    if (audio.sampleRate == 0 || media.audioSampleRates[0] == 0) {
        return;
    }
    std::string rates;
    bool fits = false;
    for (int32_t allowed : media.audioSampleRates) {
        if (allowed != 0) {
            fits = fits || static_cast<uint32_t>(allowed) == audio.sampleRate;
            rates += (rates.empty() ? "" : " or ") + std::to_string(allowed) + " Hz";
        }
    }
    if (!fits) {
        add(report, Severity::Error, what, where, row, "audio sampled at " + rates);
    }
}

void checkPacks(Report& report, const MultiplexType& row) {
    const StreamFacts& facts = report.facts;
    const bool mpeg1 = wantsMpeg1Packs(row);
    if (facts.mpeg1System != mpeg1) {
        add(report, Severity::Error,
            facts.mpeg1System ? "ISO/IEC 11172-1 (MPEG-1) pack headers"
                              : "ISO/IEC 13818-1 (MPEG-2) pack headers",
            "the first pack, byte 0", row, mpeg1 ? "MPEG-1 pack headers" : "MPEG-2 pack headers");
    }
    const auto size = static_cast<uint32_t>(row.sectorSize);
    const auto alternate = static_cast<uint32_t>(row.alternateSectorSize);
    const std::string packRule = "packs of " + std::to_string(size) + " bytes";
    if (size != 0 && facts.packSize != 0 && facts.packSize != size && facts.packSize != alternate) {
        add(report, Severity::Error, "packs of " + std::to_string(facts.packSize) + " bytes",
            "the first packs, byte 0", row, packRule);
    } else if (size != 0 && !facts.packSizeSteady) {
        add(report, Severity::Error, "a pack that is not " + std::to_string(size) + " bytes long",
            "the pack at byte " + std::to_string(facts.packSizeAt), row, packRule);
    }
    const auto limit = static_cast<uint32_t>(row.rateLimit);
    const std::string where = "the pack at byte " + std::to_string(facts.muxRateAt);
    const std::string found = "a mux rate of " + bits(facts.muxRate);
    if (row.rateRule == facts::RateRule::Fixed && limit != 0 && facts.muxRate != limit) {
        add(report, Severity::Error, found, where, row, "a mux rate of " + bits(limit));
    } else if (row.rateRule == facts::RateRule::Maximum && limit != 0 && facts.muxRate > limit) {
        add(report, Severity::Error, found, where, row, "a mux rate of at most " + bits(limit));
    } else if (row.rateRule == facts::RateRule::Minimum && facts.muxRate < limit) {
        add(report, Severity::Error, found, where, row, "a mux rate of at least " + bits(limit));
    }
    if (row.navigationPacks && !facts.navigationPacks) {
        add(report, Severity::Error, "no navigation packs (private stream 2)",
            "the first " + std::to_string(facts.bytesRead) + " bytes", row,
            "a navigation pack at the start of each video object unit");
    }
}

void checkPackets(Report& report, const MultiplexType& row) {
    const uint32_t packet = report.facts.packetSize;
    const bool bdav = wantsSourcePackets(row);
    const bool fits = bdav ? packet == static_cast<uint32_t>(facts::sourcePacketBytes)
                           : packet == static_cast<uint32_t>(row.sectorSize) ||
                                 packet == static_cast<uint32_t>(row.alternateSectorSize);
    if (!fits) {
        add(report, Severity::Error, std::to_string(packet) + "-byte packets", "byte 0", row,
            bdav ? std::to_string(facts::sourcePacketBytes) +
                       "-byte source packets (an arrival time stamp and a transport packet)"
                 : std::to_string(row.sectorSize) + "-byte transport packets");
    }
}

} // namespace

bool Report::passed() const {
    for (const Finding& finding : findings) {
        if (finding.severity == Severity::Error) {
            return false;
        }
    }
    return true;
}

bool hasRules(int32_t type) {
    return rowOf(type) != nullptr;
}

Report checkFacts(const StreamFacts& facts, int32_t type) {
    Report report;
    report.facts = facts;
    const MultiplexType* found = rowOf(type);
    if (found == nullptr) {
        return report;
    }
    report.checked = true;
    const MultiplexType& row = *found;
    const bool program = row.stream == facts::StreamFamily::Program;
    if (!facts.opened) {
        add(report, Severity::Error, "a file that cannot be read (" + facts.problem + ")",
            "the file", row, "a stream to check");
        return report;
    }
    const Container wanted = program ? Container::ProgramStream : Container::Transport;
    if (facts.container != wanted) {
        const char* what = facts.container == Container::ProgramStream ? "a program stream"
                           : facts.container == Container::Transport   ? "a transport stream"
                                                                       : "no MPEG system stream";
        add(report, Severity::Error, what, "byte 0", row,
            program ? "a program stream of packs" : "a transport stream");
        return report;
    }
    if (program) {
        checkPacks(report, row);
    } else {
        checkPackets(report, row);
    }
    if (row.media.needsVideo && facts.video.empty()) {
        add(report, Severity::Error, "no video stream",
            "the first " + std::to_string(facts.bytesRead) + " bytes", row,
            "a video stream (" +
                (row.media.videoCodings != 0 ? codingList(row.media.videoCodings)
                                             : std::string("any coding")) +
                ")");
    }
    if (facts.video.empty() && facts.audio.empty()) {
        add(report, Severity::Error, "no video or audio stream",
            "the first " + std::to_string(facts.bytesRead) + " bytes", row,
            "at least one elementary stream");
    }
    for (const VideoFacts& video : facts.video) {
        checkVideo(report, row, video);
    }
    for (const AudioFacts& audio : facts.audio) {
        checkAudio(report, row, audio);
    }
    return report;
}

Report checkStreamFile(const std::string& path, int32_t type) {
    return checkFacts(readStreamFacts(path), type);
}

std::string findingText(const Finding& finding) {
    return std::string(finding.severity == Severity::Error ? "error: " : "warning: ") +
           finding.what + " (" + finding.where + "); " + finding.rule;
}

} // namespace conformance
