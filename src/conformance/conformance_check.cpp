#include "conformance_check.h"

#include <mp2m/mp2m_module.h>

#include <cstdio>

namespace conformance {
namespace {

struct Picture {
    uint32_t width;
    uint32_t height;
    uint32_t rateMilli; // 0: any rate
};

constexpr VideoCoding none = VideoCoding::Unknown;
constexpr AudioCoding noAudio = AudioCoding::Unknown;

struct TypeRules {
    int32_t type;
    const char* format; // the format and where its rules are written
    Container container;
    uint32_t unitSize; // pack (program stream) or packet (transport) size; 0: any
    int mpeg1System;   // 1: ISO/IEC 11172-1 packs, 0: ISO/IEC 13818-1 packs, -1: either
    uint32_t muxRate;  // the one rate allowed, bit/s; 0: any
    uint32_t maxMuxRate;
    bool needsVideo;
    bool navigationPacks;
    VideoCoding video[3];
    const Picture* pictures; // null: any size
    size_t pictureCount;
    const char* pictureRule;
    AudioCoding audio[4];
    uint32_t audioRates[2]; // 0: any
};

// White Book (VideoCD 2.0): SIF pictures at the PAL or NTSC rate.
constexpr Picture vcdPictures[] = {{352, 288, 25000}, {352, 240, 29970}, {352, 240, 23976}};
// IEC 62107 (SuperVCD).
constexpr Picture svcdPictures[] = {{480, 576, 25000}, {480, 480, 29970}};
// DVD-Video book, part 3: the PAL sizes at 25, the NTSC sizes at 29.97 frames/s.
constexpr Picture dvdPictures[] = {{720, 576, 25000}, {704, 576, 25000}, {352, 576, 25000},
                                   {352, 288, 25000}, {720, 480, 29970}, {704, 480, 29970},
                                   {352, 480, 29970}, {352, 240, 29970}};
constexpr Picture mpeg1DvdPictures[] = {{352, 288, 25000}, {352, 240, 29970}};
constexpr Picture hd1Pictures[] = {{1280, 720, 0}};
constexpr Picture hd2Pictures[] = {{1440, 1080, 0}};

// 75 sectors/s of 2352 bytes (single speed); SuperVCD double speed of 2324-byte
// payloads; the DVD-Video ceiling.
constexpr uint32_t vcdRate = 1411200;
constexpr uint32_t svcdCeiling = 2788800;
constexpr uint32_t dvdCeiling = 10080000;

constexpr AudioCoding mpegAudio = AudioCoding::MpegLayer2;

constexpr TypeRules rules[] = {
    {MPLEX_MPEG1,
     "MPEG-1 system stream (ISO/IEC 11172-1)",
     Container::ProgramStream,
     0,
     1,
     0,
     0,
     false,
     false,
     {VideoCoding::Mpeg1, none, none},
     nullptr,
     0,
     nullptr,
     {AudioCoding::MpegLayer1, AudioCoding::MpegLayer2, AudioCoding::MpegLayer3, noAudio},
     {0, 0}},
    {MPLEX_VCD,
     "VideoCD (White Book)",
     Container::ProgramStream,
     2324,
     1,
     vcdRate,
     0,
     true,
     false,
     {VideoCoding::Mpeg1, none, none},
     vcdPictures,
     3,
     "352x288 at 25 or 352x240 at 29.97 (or 23.976) frames/s",
     {mpegAudio, noAudio, noAudio, noAudio},
     {44100, 0}},
    {MPLEX_MPEG2,
     "MPEG-2 program stream (ISO/IEC 13818-1)",
     Container::ProgramStream,
     0,
     0,
     0,
     0,
     false,
     false,
     {VideoCoding::Mpeg1, VideoCoding::Mpeg2, none},
     nullptr,
     0,
     nullptr,
     {noAudio, noAudio, noAudio, noAudio},
     {0, 0}},
    {MPLEX_SVCD,
     "SuperVCD (IEC 62107)",
     Container::ProgramStream,
     2324,
     0,
     0,
     svcdCeiling,
     true,
     false,
     {VideoCoding::Mpeg2, none, none},
     svcdPictures,
     2,
     "480x576 at 25 or 480x480 at 29.97 frames/s",
     {AudioCoding::MpegLayer1, mpegAudio, noAudio, noAudio},
     {44100, 0}},
    {MPLEX_DVD,
     "DVD-Video",
     Container::ProgramStream,
     2048,
     0,
     0,
     dvdCeiling,
     true,
     true,
     {VideoCoding::Mpeg2, VideoCoding::Mpeg1, none},
     dvdPictures,
     8,
     "720, 704 or 352 x 576 (or 352x288) at 25, or 720, 704 or 352 x 480 (or 352x240) at "
     "29.97 frames/s",
     {mpegAudio, AudioCoding::Ac3, AudioCoding::Lpcm, AudioCoding::Dts},
     {48000, 96000}},
    {MPLEX_MPEG1_DVD,
     "DVD-Video with MPEG-1 video",
     Container::ProgramStream,
     2048,
     0,
     0,
     dvdCeiling,
     true,
     true,
     {VideoCoding::Mpeg1, none, none},
     mpeg1DvdPictures,
     2,
     "352x288 at 25 or 352x240 at 29.97 frames/s",
     {mpegAudio, AudioCoding::Ac3, AudioCoding::Lpcm, AudioCoding::Dts},
     {48000, 96000}},
    {MPLEX_TS,
     "transport stream (ISO/IEC 13818-1)",
     Container::Transport,
     188,
     -1,
     0,
     0,
     false,
     false,
     {none, none, none},
     nullptr,
     0,
     nullptr,
     {noAudio, noAudio, noAudio, noAudio},
     {0, 0}},
    {MPLEX_HDV_HD1,
     "HDV HD1 (720p)",
     Container::Transport,
     188,
     -1,
     0,
     0,
     true,
     false,
     {VideoCoding::Mpeg2, none, none},
     hd1Pictures,
     1,
     "1280x720",
     {mpegAudio, noAudio, noAudio, noAudio},
     {48000, 0}},
    {MPLEX_HDV_HD2,
     "HDV HD2 (1080i)",
     Container::Transport,
     188,
     -1,
     0,
     0,
     true,
     false,
     {VideoCoding::Mpeg2, none, none},
     hd2Pictures,
     1,
     "1440x1080",
     {mpegAudio, noAudio, noAudio, noAudio},
     {48000, 0}},
    {MPLEX_BLURAY,
     "Blu-ray Disc (BDAV)",
     Container::Transport,
     192,
     -1,
     0,
     0,
     true,
     false,
     {VideoCoding::Mpeg2, VideoCoding::H264, VideoCoding::Vc1},
     nullptr,
     0,
     nullptr,
     {AudioCoding::Ac3, AudioCoding::Lpcm, AudioCoding::Dts, noAudio},
     {48000, 96000}},
    {MPLEX_AVCHD,
     "AVCHD (BDAV)",
     Container::Transport,
     192,
     -1,
     0,
     0,
     true,
     false,
     {VideoCoding::H264, none, none},
     nullptr,
     0,
     nullptr,
     {AudioCoding::Ac3, AudioCoding::Lpcm, noAudio, noAudio},
     {48000, 0}},
};

// The transport types that nothing in the stream tells from a plain one.
constexpr int32_t plainTransport[] = {MPLEX_DVB,  MPLEX_MICROMV,   MPLEX_DVHS,
                                      MPLEX_ATSC, MPLEX_ATSC_HIGH, MPLEX_CABLELABS};

const TypeRules* rulesOf(int32_t type) {
    for (int32_t plain : plainTransport) {
        if (type == plain) {
            type = MPLEX_TS;
        }
    }
    for (const TypeRules& entry : rules) {
        if (entry.type == type) {
            return &entry;
        }
    }
    return nullptr;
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

template <typename T, size_t N> bool listed(const T (&list)[N], T value, T empty) {
    bool any = false;
    for (const T& entry : list) {
        any = any || entry != empty;
        if (entry == value && value != empty) {
            return true;
        }
    }
    return !any;
}

std::string codingList(const VideoCoding (&list)[3]) {
    std::string text;
    for (VideoCoding coding : list) {
        if (coding != none) {
            text += (text.empty() ? "" : " or ") + std::string(videoCodingName(coding));
        }
    }
    return text;
}

std::string audioList(const AudioCoding (&list)[4]) {
    std::string text;
    for (AudioCoding coding : list) {
        if (coding != noAudio) {
            text += (text.empty() ? "" : ", ") + std::string(audioCodingName(coding));
        }
    }
    return text;
}

void add(Report& report, Severity severity, std::string what, std::string where,
         const TypeRules& rules, const std::string& rule) {
    report.findings.push_back(
        {severity, std::move(what), std::move(where), std::string(rules.format) + ": " + rule});
}

void checkVideo(Report& report, const TypeRules& r, const VideoFacts& video) {
    const StreamFacts& facts = report.facts;
    const std::string where = streamWhere(facts, video.stream, video.offset, "video");
    if (!listed(r.video, video.coding, none)) {
        add(report, Severity::Error, pictureText(video), where, r, codingList(r.video));
        return;
    }
    if (r.pictures == nullptr || video.width == 0) {
        return;
    }
    bool sizeFits = false;
    bool fits = false;
    for (size_t i = 0; i < r.pictureCount; ++i) {
        const Picture& p = r.pictures[i];
        const bool size = p.width == video.width && p.height == video.height;
        sizeFits = sizeFits || size;
        fits = fits || (size && (p.rateMilli == 0 || video.frameRateMilli == 0 ||
                                 p.rateMilli == video.frameRateMilli));
    }
    if (!fits) {
        add(report, Severity::Error, pictureText(video), where, r,
            std::string(sizeFits ? "the frame rate of that size: " : "pictures of ") +
                r.pictureRule);
    }
}

void checkAudio(Report& report, const TypeRules& r, const AudioFacts& audio) {
    const std::string where = streamWhere(report.facts, audio.stream, audio.offset, "audio");
    std::string what = audioCodingName(audio.coding);
    if (audio.sampleRate != 0) {
        what += " at " + std::to_string(audio.sampleRate) + " Hz";
    }
    if (!listed(r.audio, audio.coding, noAudio)) {
        add(report, Severity::Error, what, where, r, audioList(r.audio));
        return;
    }
    if (audio.sampleRate != 0 && !listed(r.audioRates, audio.sampleRate, 0u)) {
        std::string rates;
        for (uint32_t allowed : r.audioRates) {
            if (allowed != 0) {
                rates += (rates.empty() ? "" : " or ") + std::to_string(allowed) + " Hz";
            }
        }
        add(report, Severity::Error, what, where, r, "audio sampled at " + rates);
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
    return rulesOf(type) != nullptr;
}

Report checkFacts(const StreamFacts& facts, int32_t type) {
    Report report;
    report.facts = facts;
    const TypeRules* found = rulesOf(type);
    if (found == nullptr) {
        return report;
    }
    report.checked = true;
    const TypeRules& r = *found;
    if (!facts.opened) {
        add(report, Severity::Error, "a file that cannot be read (" + facts.problem + ")",
            "the file", r, "a stream to check");
        return report;
    }
    if (facts.container != r.container) {
        const char* found = facts.container == Container::ProgramStream ? "a program stream"
                            : facts.container == Container::Transport   ? "a transport stream"
                                                                        : "no MPEG system stream";
        add(report, Severity::Error, found, "byte 0", r,
            r.container == Container::ProgramStream ? "a program stream of packs"
                                                    : "a transport stream");
        return report;
    }
    if (r.container == Container::ProgramStream) {
        if (r.mpeg1System >= 0 && facts.mpeg1System != (r.mpeg1System == 1)) {
            add(report, Severity::Error,
                facts.mpeg1System ? "ISO/IEC 11172-1 (MPEG-1) pack headers"
                                  : "ISO/IEC 13818-1 (MPEG-2) pack headers",
                "the first pack, byte 0", r,
                r.mpeg1System == 1 ? "MPEG-1 pack headers" : "MPEG-2 pack headers");
        }
        if (r.unitSize != 0 && facts.packSize != 0 && facts.packSize != r.unitSize) {
            add(report, Severity::Error, "packs of " + std::to_string(facts.packSize) + " bytes",
                "the first packs, byte 0", r, "packs of " + std::to_string(r.unitSize) + " bytes");
        } else if (r.unitSize != 0 && !facts.packSizeSteady) {
            add(report, Severity::Error,
                "a pack that is not " + std::to_string(r.unitSize) + " bytes long",
                "the pack at byte " + std::to_string(facts.packSizeAt), r,
                "packs of " + std::to_string(r.unitSize) + " bytes");
        }
        if (r.muxRate != 0 && facts.muxRate != r.muxRate) {
            add(report, Severity::Error, "a mux rate of " + bits(facts.muxRate),
                "the pack at byte " + std::to_string(facts.muxRateAt), r,
                "a mux rate of " + bits(r.muxRate));
        }
        if (r.maxMuxRate != 0 && facts.muxRate > r.maxMuxRate) {
            add(report, Severity::Error, "a mux rate of " + bits(facts.muxRate),
                "the pack at byte " + std::to_string(facts.muxRateAt), r,
                "a mux rate of at most " + bits(r.maxMuxRate));
        }
        if (r.navigationPacks && !facts.navigationPacks) {
            add(report, Severity::Error, "no navigation packs (private stream 2)",
                "the first " + std::to_string(facts.bytesRead) + " bytes", r,
                "a navigation pack (PCI and DSI) at the start of each video object unit");
        }
    } else if (r.unitSize != 0 && facts.packetSize != r.unitSize) {
        add(report, Severity::Error, std::to_string(facts.packetSize) + "-byte packets", "byte 0",
            r,
            r.unitSize == 192 ? "192-byte source packets (a 4-byte arrival time stamp and a "
                                "188-byte transport packet)"
                              : "188-byte transport packets");
    }
    if (r.needsVideo && facts.video.empty()) {
        add(report, Severity::Error, "no video stream",
            "the first " + std::to_string(facts.bytesRead) + " bytes", r,
            "a video stream (" + codingList(r.video) + ")");
    }
    if (facts.video.empty() && facts.audio.empty()) {
        add(report, Severity::Error, "no video or audio stream",
            "the first " + std::to_string(facts.bytesRead) + " bytes", r,
            "at least one elementary stream");
    }
    for (const VideoFacts& video : facts.video) {
        checkVideo(report, r, video);
    }
    for (const AudioFacts& audio : facts.audio) {
        checkAudio(report, r, audio);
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
