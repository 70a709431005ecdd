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

std::string joined(const std::vector<std::string>& items, const char* between) {
    std::string text;
    for (const std::string& item : items) {
        text += (text.empty() ? "" : between) + item;
    }
    return text;
}

struct Where {
    std::string text;
    Place place;
    std::vector<std::string> at;
};

Where streamWhere(const StreamFacts& facts, uint32_t stream, uint64_t offset, bool video) {
    const std::string kind = video ? "video" : "audio";
    const std::string byte = std::to_string(offset);
    const std::string tail = ", first packet at byte " + byte;
    if (facts.container == Container::Transport) {
        return {kind + " PID " + hex(stream) + tail,
                video ? Place::VideoPid : Place::AudioPid,
                {hex(stream), byte}};
    }
    if (stream > 0xFF) {
        return {kind + " sub-stream " + hex(stream & 0xFF) + " of 0xBD" + tail,
                video ? Place::VideoSubStream : Place::AudioSubStream,
                {hex(stream & 0xFF), byte}};
    }
    return {kind + " stream " + hex(stream) + tail,
            video ? Place::VideoStream : Place::AudioStream,
            {hex(stream), byte}};
}

Where placeAt(Place place, const char* text) {
    return {text, place, {}};
}

Where bytesAt(Place place, const char* before, uint64_t byte, const char* after = "") {
    return {before + std::to_string(byte) + after, place, {std::to_string(byte)}};
}

// The picture in words, and its parts: coding, width, height, frames/s, level.
std::string pictureText(const VideoFacts& video, std::vector<std::string>& parts) {
    parts = {videoCodingName(video.coding), "", "", "", ""};
    std::string text = parts[0];
    if (video.width != 0) {
        parts[1] = std::to_string(video.width);
        parts[2] = std::to_string(video.height);
        text += " of " + parts[1] + "x" + parts[2];
    }
    if (video.frameRateMilli != 0) {
        parts[3] = rate(video.frameRateMilli);
        text += " at " + parts[3] + " frames/s";
    }
    if (video.coding == VideoCoding::H264 && video.level != 0) {
        parts[4] = std::to_string(video.level / 10) + "." + std::to_string(video.level % 10);
        text += ", level " + parts[4];
    }
    return text;
}

std::vector<std::string> codingNames(uint32_t set) {
    std::vector<std::string> names;
    for (VideoCoding coding :
         {VideoCoding::Mpeg1, VideoCoding::Mpeg2, VideoCoding::H264, VideoCoding::Vc1}) {
        if ((set & videoBit(coding)) != 0) {
            names.emplace_back(videoCodingName(coding));
        }
    }
    return names;
}

std::vector<std::string> audioNames(uint32_t set) {
    if ((set & facts::mpegAudio) == facts::mpegAudio) {
        set &= ~facts::mpegLayer2Audio; // named once, as MPEG audio of any layer
    }
    std::vector<std::string> names;
    for (AudioCoding coding : {AudioCoding::MpegLayer2, AudioCoding::MpegLayer1, AudioCoding::Ac3,
                               AudioCoding::Lpcm, AudioCoding::Dts, AudioCoding::Aac}) {
        if ((set & audioBit(coding)) != 0) {
            names.emplace_back(coding == AudioCoding::MpegLayer1 ? "MPEG audio"
                                                                 : audioCodingName(coding));
        }
    }
    return names;
}

std::vector<std::string> rateNames(uint32_t set) {
    std::vector<std::string> names;
    for (uint32_t code = 1; code <= facts::highestFrameRateCode; ++code) {
        if ((set & facts::frameRateBit(code)) != 0) {
            names.emplace_back(facts::frameRateName(code));
        }
    }
    return names;
}

std::vector<std::string> sizeNames(const facts::MediaFacts& media) {
    std::vector<std::string> names;
    for (const facts::PictureSize& size : media.pictureSizes) {
        if (size.width != 0) {
            names.push_back(std::to_string(size.width) + "x" + std::to_string(size.height));
        }
    }
    return names;
}

void add(Report& report, Severity severity, Check check, std::string what,
         std::vector<std::string> found, Where where, const MultiplexType& row,
         const std::string& rule, std::vector<std::string> allowed = {}) {
    Finding finding;
    finding.severity = severity;
    finding.what = std::move(what);
    finding.where = std::move(where.text);
    finding.rule = std::string(row.name) + ": " + rule;
    finding.check = check;
    finding.place = where.place;
    finding.typeName = row.name;
    finding.found = std::move(found);
    finding.at = std::move(where.at);
    finding.allowed = std::move(allowed);
    report.findings.push_back(std::move(finding));
}

void checkVideo(Report& report, const MultiplexType& row, const VideoFacts& video) {
    const facts::MediaFacts& media = row.media;
    const Where where = streamWhere(report.facts, video.stream, video.offset, true);
    std::vector<std::string> parts;
    const std::string picture = pictureText(video, parts);
    if (media.videoCodings != 0 && (media.videoCodings & videoBit(video.coding)) == 0) {
        const std::vector<std::string> codings = codingNames(media.videoCodings);
        add(report, Severity::Error, Check::VideoCoding, picture, parts, where, row,
            joined(codings, " or "), codings);
        return;
    }
    if (video.width != 0 && media.pictureSizes[0].width != 0) {
        bool fits = false;
        for (const facts::PictureSize& size : media.pictureSizes) {
            fits = fits || (size.width == video.width && size.height == video.height);
        }
        if (!fits) {
            const std::vector<std::string> sizes = sizeNames(media);
            add(report, Severity::Error, Check::PictureSize, picture, parts, where, row,
                "pictures of " + joined(sizes, ", "), sizes);
        }
    }
    if (video.frameRateCode != 0 && media.frameRates != 0 &&
        (media.frameRates & facts::frameRateBit(video.frameRateCode)) == 0) {
        const std::vector<std::string> rates = rateNames(media.frameRates);
        add(report, Severity::Error, Check::FrameRate, picture, parts, where, row,
            "a frame rate of " + joined(rates, ", ") + " frames/s", rates);
    }
}

void checkAudio(Report& report, const MultiplexType& row, const AudioFacts& audio) {
    const facts::MediaFacts& media = row.media;
    const Where where = streamWhere(report.facts, audio.stream, audio.offset, false);
    std::vector<std::string> parts = {audioCodingName(audio.coding), ""};
    std::string what = parts[0];
    if (audio.sampleRate != 0) {
        parts[1] = std::to_string(audio.sampleRate);
        what += " at " + parts[1] + " Hz";
    }
    if (media.audioCodings != 0 && (media.audioCodings & audioBit(audio.coding)) == 0) {
        const std::vector<std::string> codings = audioNames(media.audioCodings);
        add(report, Severity::Error, Check::AudioCoding, what, parts, where, row,
            joined(codings, ", "), codings);
        return;
    }
    if (audio.sampleRate == 0 || media.audioSampleRates[0] == 0) {
        return;
    }
    std::vector<std::string> rates;
    bool fits = false;
    for (int32_t allowed : media.audioSampleRates) {
        if (allowed != 0) {
            fits = fits || static_cast<uint32_t>(allowed) == audio.sampleRate;
            rates.push_back(std::to_string(allowed));
        }
    }
    if (!fits) {
        add(report, Severity::Error, Check::AudioSampleRate, what, parts, where, row,
            "audio sampled at " + joined(rates, " Hz or ") + " Hz", rates);
    }
}

void checkPacks(Report& report, const MultiplexType& row) {
    const StreamFacts& facts = report.facts;
    const bool mpeg1 = wantsMpeg1Packs(row);
    if (facts.mpeg1System != mpeg1) {
        add(report, Severity::Error, facts.mpeg1System ? Check::Mpeg1Packs : Check::Mpeg2Packs,
            facts.mpeg1System ? "ISO/IEC 11172-1 (MPEG-1) pack headers"
                              : "ISO/IEC 13818-1 (MPEG-2) pack headers",
            {}, placeAt(Place::FirstPack, "the first pack, byte 0"), row,
            mpeg1 ? "MPEG-1 pack headers" : "MPEG-2 pack headers");
    }
    const auto size = static_cast<uint32_t>(row.sectorSize);
    const auto alternate = static_cast<uint32_t>(row.alternateSectorSize);
    const std::string packRule = "packs of " + std::to_string(size) + " bytes";
    if (size != 0 && facts.packSize != 0 && facts.packSize != size && facts.packSize != alternate) {
        add(report, Severity::Error, Check::PackSize,
            "packs of " + std::to_string(facts.packSize) + " bytes",
            {std::to_string(facts.packSize), std::to_string(size)},
            placeAt(Place::FirstPacks, "the first packs, byte 0"), row, packRule);
    } else if (size != 0 && !facts.packSizeSteady) {
        add(report, Severity::Error, Check::PackSizeUnsteady,
            "a pack that is not " + std::to_string(size) + " bytes long", {std::to_string(size)},
            bytesAt(Place::PackAt, "the pack at byte ", facts.packSizeAt), row, packRule);
    }
    const auto limit = static_cast<uint32_t>(row.rateLimit);
    const Where where = bytesAt(Place::PackAt, "the pack at byte ", facts.muxRateAt);
    const std::string found = "a mux rate of " + bits(facts.muxRate);
    const std::vector<std::string> rates = {std::to_string(facts.muxRate), std::to_string(limit)};
    if (row.rateRule == facts::RateRule::Fixed && limit != 0 && facts.muxRate != limit) {
        add(report, Severity::Error, Check::MuxRateFixed, found, rates, where, row,
            "a mux rate of " + bits(limit));
    } else if (row.rateRule == facts::RateRule::Maximum && limit != 0 && facts.muxRate > limit) {
        add(report, Severity::Error, Check::MuxRateMaximum, found, rates, where, row,
            "a mux rate of at most " + bits(limit));
    } else if (row.rateRule == facts::RateRule::Minimum && facts.muxRate < limit) {
        add(report, Severity::Error, Check::MuxRateMinimum, found, rates, where, row,
            "a mux rate of at least " + bits(limit));
    }
    if (row.navigationPacks && !facts.navigationPacks) {
        add(report, Severity::Error, Check::NoNavigationPacks,
            "no navigation packs (private stream 2)", {},
            bytesAt(Place::FirstBytes, "the first ", facts.bytesRead, " bytes"), row,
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
        const std::string wanted = std::to_string(bdav ? facts::sourcePacketBytes : row.sectorSize);
        add(report, Severity::Error, bdav ? Check::SourcePacketSize : Check::TransportPacketSize,
            std::to_string(packet) + "-byte packets", {std::to_string(packet), wanted},
            placeAt(Place::Start, "byte 0"), row,
            bdav ? wanted + "-byte source packets (an arrival time stamp and a transport packet)"
                 : wanted + "-byte transport packets");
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
        add(report, Severity::Error, Check::Unreadable,
            "a file that cannot be read (" + facts.problem + ")", {facts.problem},
            placeAt(Place::File, "the file"), row, "a stream to check");
        return report;
    }
    const Container wanted = program ? Container::ProgramStream : Container::Transport;
    if (facts.container != wanted) {
        const bool none =
            facts.container != Container::ProgramStream && facts.container != Container::Transport;
        const Check check =
            none      ? (program ? Check::NoSystemStreamProgram : Check::NoSystemStreamTransport)
            : program ? Check::TransportNotProgram
                      : Check::ProgramNotTransport;
        const char* what = facts.container == Container::ProgramStream ? "a program stream"
                           : facts.container == Container::Transport   ? "a transport stream"
                                                                       : "no MPEG system stream";
        add(report, Severity::Error, check, what, {}, placeAt(Place::Start, "byte 0"), row,
            program ? "a program stream of packs" : "a transport stream");
        return report;
    }
    if (program) {
        checkPacks(report, row);
    } else {
        checkPackets(report, row);
    }
    const Where start = bytesAt(Place::FirstBytes, "the first ", facts.bytesRead, " bytes");
    if (row.media.needsVideo && facts.video.empty()) {
        const std::vector<std::string> codings = codingNames(row.media.videoCodings);
        add(report, Severity::Error, Check::NoVideo, "no video stream", {}, start, row,
            "a video stream (" +
                (codings.empty() ? std::string("any coding") : joined(codings, " or ")) + ")",
            codings);
    }
    if (facts.video.empty() && facts.audio.empty()) {
        add(report, Severity::Error, Check::NoVideoOrAudio, "no video or audio stream", {}, start,
            row, "at least one elementary stream");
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

Report checkStreamFile(const std::string& path, int32_t type, const std::atomic<bool>& stop) {
    return checkFacts(readStreamFacts(path, headBytes, stop), type);
}

std::string findingText(const Finding& finding) {
    return std::string(finding.severity == Severity::Error ? "error: " : "warning: ") +
           finding.what + " (" + finding.where + "); " + finding.rule;
}

} // namespace conformance
