// The real fixtures (prefixes of files made by ffmpeg, mplex and dvdauthor) and what a
// user expects each to be recognised as.
#ifndef STREAMINFO_TEST_FIXTURE_TABLE_H
#define STREAMINFO_TEST_FIXTURE_TABLE_H

#include "mp2m/mp2m_module.h"

namespace fixtures {

constexpr int none = -1;

struct RealFixture {
    const char* file;
    int kind;       // -1: not recognised
    int subtype;    // none: no sub-type
    int presetType; // what loading it through the module gives; none: the load fails
};

inline constexpr RealFixture realFixtures[] = {
    {"ffmpeg_vcd.mpg", 1, MPLEX_VCD, MPLEX_VCD},
    {"mplex_vcd.mpg", 1, MPLEX_VCD, MPLEX_VCD},
    {"vcdimager_AVSEQ01.DAT", 1, MPLEX_VCD, MPLEX_VCD}, // CD-XA sectors, as on the disc
    {"ffmpeg_mpeg1.mpg", 1, none, MPLEX_MPEG1},
    {"ffmpeg_mpeg1_dvd.mpg", 1, MPLEX_MPEG1_DVD, MPLEX_MPEG1_DVD},
    {"ffmpeg_svcd.mpg", 2, MPLEX_SVCD, MPLEX_SVCD},
    {"mplex_svcd.mpg", 2, MPLEX_SVCD, MPLEX_SVCD},
    {"ffmpeg_dvd.mpg", 2, MPLEX_DVD, MPLEX_DVD},
    {"mplex_dvd.mpg", 2, MPLEX_DVD, MPLEX_DVD},
    {"dvdauthor_VTS_01_1.VOB", 2, MPLEX_DVD, MPLEX_DVD},
    {"dvdauthor_VIDEO_TS.IFO", 2, MPLEX_DVD, MPLEX_DVD},
    {"dvdauthor_VTS_01_0.IFO", 2, MPLEX_DVD, MPLEX_DVD},
    {"dvdauthor_mpeg1_VIDEO_TS.IFO", 1, MPLEX_MPEG1_DVD, MPLEX_MPEG1_DVD},
    {"dvdauthor_mpeg1_VTS_01_1.VOB", 1, MPLEX_MPEG1_DVD, MPLEX_MPEG1_DVD},
    {"ffmpeg_vob.vob", 2, none, MPLEX_MPEG2},
    {"ffmpeg_mpeg2_ps.m2p", 2, none, MPLEX_MPEG2},
    {"ffmpeg_mpeg2_2324_6M.mpg", 2, none, MPLEX_MPEG2},
    {"ffmpeg_ts.ts", 3, none, MPLEX_TS},
    {"ffmpeg_h264.ts", 3, none, MPLEX_TS},
    {"ffmpeg_hdv_hd1.m2t", 3, MPLEX_HDV_HD1, MPLEX_HDV_HD1},
    {"ffmpeg_hdv_hd2.m2t", 3, MPLEX_HDV_HD2, MPLEX_HDV_HD2},
    {"ffmpeg_avchd.m2ts", 3, MPLEX_AVCHD, MPLEX_AVCHD},
    {"ffmpeg_bluray_h264.m2ts", 3, MPLEX_BLURAY, MPLEX_BLURAY},
    {"ffmpeg_bluray_mpeg2.m2ts", 3, MPLEX_BLURAY, MPLEX_BLURAY},
    // An "HDMV" registration in 188-byte packets is no BDAV evidence; in 192-byte ones BDAV.
    {"gst_h264.ts", 3, none, MPLEX_TS},
    {"gst_two_programs.ts", 3, none, MPLEX_TS},
    {"gst_m2ts.m2ts", 3, MPLEX_BLURAY, MPLEX_BLURAY},
    {"ffmpeg_audio.mp2", 0, none, MPLEX_OFF},
    {"ffmpeg_audio.mp3", 0, none, MPLEX_OFF},
    {"ffmpeg_audio.ac3", 0, none, MPLEX_OFF},
    {"ffmpeg_video.m1v", 4, none, MPLEX_OFF},
    {"ffmpeg_video.m2v", 4, none, MPLEX_OFF},
    {"ffmpeg_video.h264", 4, none, MPLEX_OFF},
    {"not_mpeg.mp4", -1, none, none},
};

} // namespace fixtures

#endif
