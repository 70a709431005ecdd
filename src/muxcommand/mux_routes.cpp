#include "mux_routes.h"

#include "facts/format_constants.h"

#include <mp2m/mp2m_module.h>

namespace muxcommand {
namespace {

constexpr Muxer mplex = Muxer::Mplex;
constexpr Muxer ffmpeg = Muxer::Ffmpeg;
constexpr Packaging ps = Packaging::ProgramStream;
constexpr Packaging ts = Packaging::Transport;
constexpr Packaging bdav = Packaging::SourcePackets;

// Fixed values: sector size, packets per pack, rate, VCD audio padding, aligned
// sequence headers, navigation packs; -1 where the record decides
// (or where the muxer has no say, see field_support.cpp).
//
// mplex (mjpegtools): -f 0 generic MPEG-1, 1 VideoCD, 3 generic MPEG-2, 4 SuperVCD,
// 5 SuperVCD at a user rate, 8 DVD with navigation packs. The disc profiles fix the
// sector (of a CD-ROM XA Mode 2 Form 2 sector, or of a DVD logical sector) and one
// packet per pack; -f 1 fixes the single-speed CD rate, -f 4 the double-speed SuperVCD
// rate, and ignores -r; -f 8 takes -r. mplex writes
// the program end code, and in its SuperVCD and DVD profiles starts each sequence
// header at the start of a packet's payload.
//
// ffmpeg: the mpeg, vcd, vob, svcd and dvd muxers write one PES packet per pack of
// -packetsize bytes (2048 unless told) at -muxrate; vcd pads the audio packets, dvd
// writes PCI/DSI navigation packs at each VOBU. The mpegts muxer writes transport
// packets, or source packets with -mpegts_m2ts_mode 1 (BDAV, as on Blu-ray Disc and
// AVCHD).
constexpr FixedValues generic = {-1, -1, -1, 0, 0, 0};
constexpr FixedValues mplexVcd = {facts::cdXaSectorDataBytes, 1, facts::vcdMuxRate, 1, 0, 0};
constexpr FixedValues mplexSvcd = {facts::cdXaSectorDataBytes, 1, facts::svcdMaxMuxRate, 0, 1, 0};
constexpr FixedValues mplexDvd = {facts::dvdSectorBytes, 1, facts::dvdMaxMuxRate, 0, 1, 1};
constexpr FixedValues ffmpegPs = {-1, 1, -1, 0, -1, 0};
constexpr FixedValues ffmpegVcd = {-1, 1, facts::vcdMuxRate, 1, -1, 0};
// Left to itself the svcd muxer computes a rate from the streams, which can pass
// the double-speed ceiling: the rate is always given.
constexpr FixedValues ffmpegSvcd = {-1, 1, facts::svcdMaxMuxRate, 0, -1, 0};
constexpr FixedValues ffmpegDvd = {-1, 1, -1, 0, -1, 1};
constexpr FixedValues transport = {facts::transportPacketBytes, -1, -1, 0, 0, 0};
constexpr FixedValues sourcePackets = {facts::sourcePacketBytes, -1, -1, 0, 0, 0};

// type, muxer, format, user-rate format, packaging, fixed values, reads back as, inputs
constexpr MuxRoute routes[] = {
    {MPLEX_MPEG1, mplex, "0", "0", ps, generic, MPLEX_MPEG1, InputNote::Mpeg1},
    {MPLEX_MPEG1, ffmpeg, "mpeg", "", ps, ffmpegPs, MPLEX_MPEG1, InputNote::Mpeg1},
    {MPLEX_VCD, mplex, "1", "", ps, mplexVcd, MPLEX_VCD, InputNote::Vcd},
    {MPLEX_VCD, ffmpeg, "vcd", "", ps, ffmpegVcd, MPLEX_VCD, InputNote::Vcd},
    {MPLEX_MPEG2, mplex, "3", "3", ps, generic, MPLEX_MPEG2, InputNote::Mpeg2},
    {MPLEX_MPEG2, ffmpeg, "vob", "", ps, ffmpegPs, MPLEX_MPEG2, InputNote::Mpeg2},
    {MPLEX_SVCD, mplex, "4", "5", ps, mplexSvcd, MPLEX_SVCD, InputNote::Svcd},
    {MPLEX_SVCD, ffmpeg, "svcd", "", ps, ffmpegSvcd, MPLEX_SVCD, InputNote::Svcd},
    {MPLEX_DVD, mplex, "8", "8", ps, mplexDvd, MPLEX_DVD, InputNote::Dvd},
    {MPLEX_DVD, ffmpeg, "dvd", "", ps, ffmpegDvd, MPLEX_DVD, InputNote::Dvd},
    {MPLEX_MPEG1_DVD, mplex, "8", "8", ps, mplexDvd, MPLEX_MPEG1_DVD, InputNote::Mpeg1Dvd},
    {MPLEX_MPEG1_DVD, ffmpeg, "dvd", "", ps, ffmpegDvd, MPLEX_MPEG1_DVD, InputNote::Mpeg1Dvd},
    {MPLEX_TS, ffmpeg, "mpegts", "", ts, transport, MPLEX_TS, InputNote::Transport},
    {MPLEX_DVB, ffmpeg, "mpegts", "", ts, transport, MPLEX_TS, InputNote::Transport},
    {MPLEX_MICROMV, ffmpeg, "mpegts", "", ts, transport, MPLEX_TS, InputNote::Transport},
    {MPLEX_DVHS, ffmpeg, "mpegts", "", ts, transport, MPLEX_TS, InputNote::Transport},
    {MPLEX_ATSC, ffmpeg, "mpegts", "", ts, transport, MPLEX_TS, InputNote::Transport},
    {MPLEX_ATSC_HIGH, ffmpeg, "mpegts", "", ts, transport, MPLEX_TS, InputNote::Transport},
    {MPLEX_HDV_HD1, ffmpeg, "mpegts", "", ts, transport, MPLEX_HDV_HD1, InputNote::Hd1},
    {MPLEX_HDV_HD2, ffmpeg, "mpegts", "", ts, transport, MPLEX_HDV_HD2, InputNote::Hd2},
    {MPLEX_CABLELABS, ffmpeg, "mpegts", "", ts, transport, MPLEX_TS, InputNote::Transport},
    {MPLEX_BLURAY, ffmpeg, "mpegts", "", bdav, sourcePackets, MPLEX_BLURAY, InputNote::BluRay},
    {MPLEX_AVCHD, ffmpeg, "mpegts", "", bdav, sourcePackets, MPLEX_AVCHD, InputNote::Avchd},
};

constexpr UnmadeType unmade[] = {
    {MPLEX_OFF, Unmade::Off,
     "multiplexing is turned off: the streams are meant to stay elementary"},
    {MPLEX_DVD_VR, Unmade::NeedsRdiPacks,
     "DVD-VR streams need real-time data (RDI) packs, which neither mplex nor "
     "ffmpeg writes"},
    {MPLEX_MPEG1_DVD_VR, Unmade::NeedsRdiPacks,
     "DVD-VR streams need real-time data (RDI) packs, which neither mplex "
     "nor ffmpeg writes"},
    {MPLEX_D10, Unmade::NotInMpegStreams,
     "D10 (SMPTE 356M) is carried in MXF or on IMX tape, not in an MPEG system "
     "stream; ffmpeg's mxf_d10 writes MXF, which the stream-info library cannot "
     "read back"},
    {MPLEX_HD_DVD, Unmade::NeedsHdDvdNavigation,
     "HD DVD enhanced video objects need HD DVD navigation packs, which neither "
     "mplex nor ffmpeg writes"},
};

const UnmadeType* unmadeEntry(int32_t type) {
    for (const UnmadeType& entry : unmade) {
        if (entry.type == type) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace

RouteList findRoutes(int32_t type) {
    RouteList list{{nullptr, nullptr}, 0};
    for (const MuxRoute& route : routes) {
        if (route.type == type && list.count < 2) {
            list.routes[list.count++] = &route;
        }
    }
    return list;
}

const char* whyNotMade(int32_t type) {
    if (const UnmadeType* entry = unmadeEntry(type)) {
        return entry->reason;
    }
    if (findRoutes(type).count > 0) {
        return nullptr;
    }
    return "not a multiplex type of the preset catalogue";
}

const char* MuxRoute::inputNote() const {
    switch (inputs) {
    case InputNote::Mpeg1:
        return "MPEG-1 video and audio";
    case InputNote::Vcd:
        return "MPEG-1 video of 352x288 (or 352x240) and MPEG-1 Layer II audio";
    case InputNote::Mpeg2:
        return "MPEG-2 video and audio";
    case InputNote::Svcd:
        return "MPEG-2 video of 480x576 (or 480x480) and MPEG-1 Layer II audio";
    case InputNote::Dvd:
        return "MPEG-2 video of 720x576 (or 720x480) with MPEG audio or AC-3";
    case InputNote::Mpeg1Dvd:
        return "MPEG-1 video with MPEG audio or AC-3";
    case InputNote::Transport:
        return "MPEG-1/2 or H.264 video with MPEG audio or AC-3";
    case InputNote::Hd1:
        return "MPEG-2 video of 1280x720, progressive, with MPEG audio";
    case InputNote::Hd2:
        return "MPEG-2 video of 1440x1080 with MPEG audio";
    case InputNote::BluRay:
        return "MPEG-2 video (or H.264 at level 4.1) with AC-3 or LPCM audio";
    case InputNote::Avchd:
        return "H.264 video (not at level 4.1) with AC-3 or LPCM audio";
    }
    return "";
}

Unmade whyNotMadeCode(int32_t type) {
    if (const UnmadeType* entry = unmadeEntry(type)) {
        return entry->code;
    }
    return findRoutes(type).count > 0 ? Unmade::None : Unmade::NotInCatalogue;
}

const char* muxerProgram(Muxer muxer) {
    return muxer == Muxer::Mplex ? "mplex" : "ffmpeg";
}

const char* muxerPackage(Muxer muxer) {
    return muxer == Muxer::Mplex ? "mjpegtools" : "ffmpeg";
}

} // namespace muxcommand
