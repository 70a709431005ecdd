#include "classify.h"

#include <algorithm>

#include "audio_es.h"
#include "bounded_text.h"
#include "facts/format_constants.h"
#include "ifo.h"
#include "program_stream.h"
#include "transport_stream.h"
#include "video_es.h"
#include <mp2m/mp2m_module.h>

using namespace streaminfo;

namespace {

constexpr uint32_t cdSectorData = facts::cdXaSectorDataBytes;
constexpr uint32_t dvdSector = facts::dvdSectorBytes;
// Pack headers count the mux rate in units of 50 bytes/s.
constexpr uint32_t vcdMuxRate = facts::vcdMuxRate / facts::muxRateUnitBps;
constexpr uint32_t bluRayH264Level = 41;
// The stream layout BDAV fixes: the programme map and the primary video's PIDs.
constexpr uint16_t bdavPmtPid = 0x0100;
constexpr uint16_t bdavVideoPid = 0x1011;
// SuperVCD runs at most at twice CD speed. Muxers that count the sector overhead declare
// a little more (ffmpeg 2,887,200 bit/s), so a tenth is allowed on top; a DVD-rate stream
// cut into CD-sector packs is well above it.
constexpr uint32_t superVcdMaxMuxRate = facts::svcdMaxMuxRate / facts::muxRateUnitBps +
                                        facts::svcdMaxMuxRate / facts::muxRateUnitBps / 10;
constexpr size_t elementaryStartWindow = 64;
constexpr size_t videoSearchWindow = size_t{64} * 1024;
// Where the first pack header or sync run is looked for before anything else is tried;
// a stream that starts later is looked for only when nothing else was recognised.
constexpr size_t earlyStartWindow = size_t{64} * 1024;

void report(StreamInfoResult& result, int32_t kind, int32_t subtype = -1) {
    result.kind = kind;
    result.hasSubtype = subtype >= 0;
    result.subtype = subtype >= 0 ? subtype : 0;
}

void describeVideo(StreamInfoDetails& details, const VideoInfo& video) {
    details.video_coding = uint32_t(video.coding);
    details.width = video.width;
    details.height = video.height;
    details.profile = video.profile;
    details.level = video.level;
    details.video_bit_rate_bps = video.bitRate;
    details.frame_rate_code = video.frameRateCode;
    details.progressive = video.progressive ? 1 : 0;
}

const char* codingName(VideoCoding coding) {
    switch (coding) {
    case VideoCoding::Mpeg1:
        return "MPEG-1 video";
    case VideoCoding::Mpeg2:
        return "MPEG-2 video";
    case VideoCoding::H264:
        return "H.264 video";
    case VideoCoding::Vc1:
        return "VC-1 video";
    default:
        return "no video header";
    }
}

// The video part of a description: the coding and, where a header gave it, the picture
// size; never a size that was not found.
struct VideoWords {
    char text[48];
    VideoWords(VideoCoding coding, uint32_t width, uint32_t height) {
        BoundedText words(text);
        words.add(codingName(coding));
        if (coding != VideoCoding::None && width != 0 && height != 0) {
            words.add(' ').number(width).add('x').number(height);
        }
    }
};

bool classifyInformationFile(ByteView bytes, bool truncated, StreamInfoResult& result) {
    IfoInfo ifo;
    if (!parseIfo(bytes, ifo)) {
        return false;
    }
    result.wantsMore = truncated && ifo.tableBeyond;
    StreamInfoDetails& details = result.details;
    details.container = STREAMINFO_CONTAINER_INFORMATION_FILE;
    details.video_coding = uint32_t(ifo.coding);
    const char* what = "DVD-Video title set information";
    if (ifo.type == IfoType::RecordingManager) {
        report(result, STREAMINFO_KIND_MPEG2_PROGRAM, MPLEX_DVD_VR);
        what = "DVD-VR manager information";
    } else {
        if (ifo.type == IfoType::VideoManager) {
            what = "DVD-Video manager information";
        }
        if (ifo.coding == VideoCoding::Mpeg1) {
            report(result, STREAMINFO_KIND_MPEG1_SYSTEM, MPLEX_MPEG1_DVD);
        } else {
            report(result, STREAMINFO_KIND_MPEG2_PROGRAM, MPLEX_DVD);
        }
    }
    BoundedText(details.description).add(what).add(", ").add(codingName(ifo.coding));
    return true;
}

// A stream start looked for between searchFrom and searchTo.
struct StartWindow {
    size_t from = 0;
    size_t to = earlyStartWindow;
};

void describeProgramStream(const ProgramStreamSummary& ps, bool truncated,
                           StreamInfoResult& result) {
    result.program = ps;
    StreamInfoDetails& details = result.details;
    details.container = STREAMINFO_CONTAINER_PROGRAM_STREAM;
    details.unit_size = ps.pitch;
    details.start_offset = uint32_t(ps.firstPack);
    details.mux_rate_bps = ps.muxRate * 400;
    describeVideo(details, ps.video);
    bool mpeg1Video = ps.video.coding == VideoCoding::Mpeg1;
    bool dvdPitch = ps.pitch == dvdSector || ps.pitch == 0;
    const char* flavour = "";
    if (ps.version == 1) {
        if (ps.pitch == cdSectorData || (ps.pitch == 0 && ps.muxRate == vcdMuxRate)) {
            report(result, STREAMINFO_KIND_MPEG1_SYSTEM, MPLEX_VCD);
            flavour = ", VideoCD sectors";
        } else {
            report(result, STREAMINFO_KIND_MPEG1_SYSTEM);
        }
    } else if (ps.navigationPacks > 0) {
        report(result, mpeg1Video ? STREAMINFO_KIND_MPEG1_SYSTEM : STREAMINFO_KIND_MPEG2_PROGRAM,
               mpeg1Video ? MPLEX_MPEG1_DVD : MPLEX_DVD);
        flavour = ", DVD-Video navigation packs";
    } else if (ps.otherPrivate2Packs > 0 && dvdPitch) {
        report(result, mpeg1Video ? STREAMINFO_KIND_MPEG1_SYSTEM : STREAMINFO_KIND_MPEG2_PROGRAM,
               mpeg1Video ? MPLEX_MPEG1_DVD_VR : MPLEX_DVD_VR);
        flavour = ", DVD-VR real-time data packs";
    } else if (ps.pitch == cdSectorData && ps.muxRate <= superVcdMaxMuxRate) {
        report(result, STREAMINFO_KIND_MPEG2_PROGRAM, MPLEX_SVCD);
        flavour = ", SuperVCD sectors";
    } else {
        report(result, STREAMINFO_KIND_MPEG2_PROGRAM);
    }
    // The video header decides MPEG-1 against MPEG-2 in DVD packs; it may come later. So
    // may the next navigation pack of a stream cut or damaged at its start: a video
    // object unit lasts up to about a second, 1.26 MB at 10.08 Mbit/s.
    bool dvdUndecided =
        ps.version == 2 && dvdPitch && ps.navigationPacks == 0 && ps.otherPrivate2Packs == 0;
    result.wantsMore = truncated && (ps.video.coding == VideoCoding::None || dvdUndecided);
    // One pack read gives no distance between packs, so no pack size to tell.
    BoundedText text(details.description);
    text.add("MPEG-").signedNumber(ps.version).add(' ');
    text.add(ps.version == 1 ? "system" : "program").add(" stream").add(flavour);
    if (ps.pitch > 0) {
        text.add(", ").number(ps.pitch).add("-byte packs");
    }
    text.add(", ").number(details.mux_rate_bps).add(" bit/s, ");
    text.add(VideoWords(ps.video.coding, ps.video.width, ps.video.height).text);
}

bool classifyProgramStream(ByteView bytes, bool truncated, StartWindow window,
                           StreamInfoResult& result) {
    ProgramStreamSummary ps;
    if (!walkProgramStream(bytes, ps, window.from, window.to)) {
        return false;
    }
    describeProgramStream(ps, truncated, result);
    return true;
}

VideoCoding transportVideoCoding(const TransportSummary& ts) {
    if (ts.video.coding != VideoCoding::None) {
        return ts.video.coding;
    }
    switch (ts.videoStreamType) {
    case 0x01:
    case 0x02:
        return VideoCoding::Mpeg2;
    case 0x1B:
        return VideoCoding::H264;
    case 0xEA:
        return VideoCoding::Vc1;
    default:
        return VideoCoding::None;
    }
}

bool onlyMpegAudio(const TransportSummary& ts) {
    for (const PmtStream& stream : ts.pmt.streams) {
        if (isAudioStreamType(stream.streamType) && !isMpegAudioStreamType(stream.streamType)) {
            return false;
        }
    }
    return true;
}

// BDAV, the stream format of Blu-ray and AVCHD, stores 192-byte source packets: a 4-byte
// arrival time before each transport packet. A 188-byte stream is BDAV only when it keeps
// the stream layout that format fixes, the "HDMV" registration with the programme map on
// PID 0x0100 and the primary video on 0x1011: a disc's stream whose arrival times were
// stripped. The registration alone is no evidence, since general muxers write it on
// every H.264 stream whatever their packet size.
bool isBdav(const TransportSummary& ts) {
    if (ts.layout.packetSize == facts::sourcePacketBytes) {
        return true;
    }
    return ts.hasRegistration("HDMV") && ts.pmtPid == bdavPmtPid &&
           (ts.videoPid == bdavVideoPid || ts.videoPid == 0);
}

int32_t transportSubtype(const TransportSummary& ts) {
    bool bdav = isBdav(ts);
    VideoCoding coding = transportVideoCoding(ts);
    if (bdav) {
        if (coding == VideoCoding::H264) {
            return ts.video.level == bluRayH264Level ? MPLEX_BLURAY : MPLEX_AVCHD;
        }
        if (coding == VideoCoding::Mpeg2 || coding == VideoCoding::Vc1) {
            return MPLEX_BLURAY;
        }
        if (ts.videoPid == 0 && ts.hasRegistration("HDMV")) {
            return MPLEX_BLURAY;
        }
        return -1;
    }
    // HDV needs the sequence extension itself, not only the stream type.
    if (ts.video.coding != VideoCoding::Mpeg2 || !onlyMpegAudio(ts)) {
        return -1;
    }
    if (ts.video.width == 1280 && ts.video.height == 720 && ts.video.progressive) {
        return MPLEX_HDV_HD1;
    }
    if (ts.video.width == 1440 && ts.video.height == 1080) {
        return MPLEX_HDV_HD2;
    }
    return -1;
}

void describeTransportStream(const TransportSummary& ts, bool truncated, StreamInfoResult& result) {
    const TsLayout& layout = ts.layout;
    result.transport = ts;
    StreamInfoDetails& details = result.details;
    details.container = STREAMINFO_CONTAINER_TRANSPORT_STREAM;
    details.unit_size = uint32_t(layout.packetSize);
    details.start_offset =
        uint32_t(layout.packetSize == facts::sourcePacketBytes && layout.firstSync >= 4
                     ? layout.firstSync - 4
                     : layout.firstSync);
    describeVideo(details, ts.video);
    details.video_coding = uint32_t(transportVideoCoding(ts));
    if (layout.packetSize == facts::paritiedPacketBytes) {
        report(result, STREAMINFO_KIND_TRANSPORT_204);
    } else {
        report(result, STREAMINFO_KIND_TRANSPORT, transportSubtype(ts));
    }
    bool videoPending =
        ts.videoPid != 0 && ts.video.coding == VideoCoding::None && ts.videoStreamType != 0xEA;
    result.wantsMore = truncated && (!ts.hasPmt || videoPending);
    BoundedText(details.description)
        .add("Transport stream, ")
        .number(layout.packetSize)
        .add("-byte packets")
        .add(ts.hasRegistration("HDMV") ? ", HDMV registration" : "")
        .add(", ")
        .add(VideoWords(transportVideoCoding(ts), ts.video.width, ts.video.height).text);
}

bool classifyTransportStream(ByteView bytes, bool truncated, StartWindow window,
                             StreamInfoResult& result) {
    TsLayout layout;
    if (!findTsLayout(bytes, layout, 16, window.from, window.to)) {
        return false;
    }
    TransportSummary ts;
    walkTransportStream(bytes, layout, ts);
    describeTransportStream(ts, truncated, result);
    return true;
}

bool classifyElementaryVideo(ByteView bytes, StreamInfoResult& result) {
    size_t first = bytes.sub(0, elementaryStartWindow + 4).findStartCode(0);
    if (first > elementaryStartWindow || first >= bytes.size) {
        return false;
    }
    for (size_t i = 0; i < first; ++i) {
        if (bytes.at(i) != 0) {
            return false;
        }
    }
    uint8_t code = bytes.at(first + 3);
    VideoInfo video;
    bool mpeg = code == 0xB3;
    bool h264 = (code & 0x80) == 0 && ((code & 0x1F) == 7 || (code & 0x1F) == 9);
    if (!mpeg && !h264) {
        return false;
    }
    if (!findVideoHeader(bytes.sub(first, videoSearchWindow),
                         mpeg ? VideoCoding::Mpeg2 : VideoCoding::H264, video)) {
        return false;
    }
    StreamInfoDetails& details = result.details;
    details.container = STREAMINFO_CONTAINER_VIDEO_ELEMENTARY;
    describeVideo(details, video);
    report(result, STREAMINFO_KIND_VIDEO);
    BoundedText(details.description)
        .add("Elementary ")
        .add(VideoWords(video.coding, video.width, video.height).text);
    return true;
}

bool classifyElementaryAudio(ByteView bytes, StreamInfoResult& result) {
    AudioInfo audio;
    if (!detectAudioElementary(bytes, audio)) {
        return false;
    }
    StreamInfoDetails& details = result.details;
    details.container = STREAMINFO_CONTAINER_AUDIO_ELEMENTARY;
    details.audio_coding = uint32_t(audio.coding);
    report(result, STREAMINFO_KIND_AUDIO);
    const char* name = audio.coding == AudioCoding::Ac3   ? "AC-3"
                       : audio.coding == AudioCoding::Aac ? "AAC (ADTS)"
                                                          : "MPEG audio";
    BoundedText(details.description)
        .add("Elementary ")
        .add(name)
        .add(", ")
        .number(audio.sampleRate)
        .add(" Hz");
    return true;
}

// A stream that starts further in (after a damaged or blanked start): the program or
// transport stream whose first pack header or sync run comes first after the early window.
bool classifyLateStream(ByteView bytes, bool truncated, StreamInfoResult& result,
                        size_t from = earlyStartWindow) {
    StartWindow late{from, bytes.size};
    StreamInfoResult program = result;
    StreamInfoResult transport = result;
    bool isProgram = classifyProgramStream(bytes, truncated, late, program);
    bool isTransport = classifyTransportStream(bytes, truncated, late, transport);
    if (isProgram &&
        (!isTransport || program.details.start_offset <= transport.details.start_offset)) {
        result = program;
    } else if (isTransport) {
        result = transport;
    }
    return isProgram || isTransport;
}

} // namespace

int streamInfoClassify(const uint8_t* data, size_t size, uint64_t fileSize,
                       StreamInfoResult* result) {
    if (!result) {
        return 1;
    }
    *result = StreamInfoResult{};
    ByteView bytes(data, size);
    bool truncated = fileSize > bytes.size;
    result->details.bytes_read = bytes.size;
    StartWindow early;
    bool recognised = classifyInformationFile(bytes, truncated, *result) ||
                      classifyProgramStream(bytes, truncated, early, *result) ||
                      classifyTransportStream(bytes, truncated, early, *result) ||
                      classifyElementaryVideo(bytes, *result) ||
                      classifyElementaryAudio(bytes, *result) ||
                      classifyLateStream(bytes, truncated, *result);
    if (!recognised) {
        *result = StreamInfoResult{};
        result->details.bytes_read = bytes.size;
        // Nothing settled yet: a stream may still start further in.
        result->wantsMore = truncated;
        return 1;
    }
    return 0;
}

int streamInfoClassifyFurther(const uint8_t* data, size_t size, uint64_t offset, uint64_t fileSize,
                              StreamInfoResult* result) {
    if (!result) {
        return 1;
    }
    ByteView bytes(data, size);
    bool truncated = offset + bytes.size < fileSize;
    uint32_t container = result->details.container;
    if (!result->wantsMore) {
        return container == STREAMINFO_CONTAINER_NONE ? 1 : 0;
    }
    if (container == STREAMINFO_CONTAINER_PROGRAM_STREAM) {
        // The same stream further on: navigation or real-time data packs, the video header.
        ProgramStreamSummary later;
        ProgramStreamSummary ps = result->program;
        if (walkProgramStream(bytes, later, 0, bytes.size)) {
            ps.navigationPacks += later.navigationPacks;
            ps.otherPrivate2Packs += later.otherPrivate2Packs;
            if (ps.video.coding == VideoCoding::None) {
                ps.video = later.video;
            }
        }
        describeProgramStream(ps, truncated, *result);
        return 0;
    }
    if (container == STREAMINFO_CONTAINER_TRANSPORT_STREAM) {
        // The same packets further on: the PMT, the video's first header.
        TransportSummary ts = result->transport;
        TsLayout layout;
        if (findTsLayout(bytes, layout, 16, 0, bytes.size) &&
            layout.packetSize == ts.layout.packetSize) {
            continueTransportStream(bytes, layout, ts);
        }
        describeTransportStream(ts, truncated, *result);
        return 0;
    }
    if (container != STREAMINFO_CONTAINER_NONE) {
        result->wantsMore = false;
        return 0;
    }
    // Nothing recognised yet: a program or transport stream that starts in these bytes.
    StreamInfoResult found;
    if (!classifyLateStream(bytes, truncated, found, 0)) {
        result->wantsMore = truncated;
        return 1;
    }
    found.program.firstPack += size_t(offset);
    found.transport.layout.firstSync += size_t(offset);
    found.details.start_offset =
        uint32_t(std::min<uint64_t>(uint64_t(found.details.start_offset) + offset, UINT32_MAX));
    found.details.bytes_read = result->details.bytes_read;
    *result = found;
    return 0;
}
