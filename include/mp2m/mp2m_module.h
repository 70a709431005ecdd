/*
 * MPEG-1/2 multiplexer configuration module: the interface for host programs.
 *
 * A host loads gui_mp2m.so at run time, looks up the one exported function
 * MP2MConfigGetAPIExt and asks it for the services it wants by identifier.
 * All functions use the plain C calling convention; results are 0 for success
 * and 1 for failure, except the dialog call (MP2M_DIALOG_*).
 */
#ifndef MP2M_MODULE_H
#define MP2M_MODULE_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Values of MuxerSettings.mplex_type. */
enum MplexType {
    MPLEX_MPEG1 = 0,           /* "MPEG-1" */
    MPLEX_VCD = 1,             /* "MPEG-1 VideoCD" */
    MPLEX_MPEG2 = 2,           /* "MPEG-2" */
    MPLEX_SVCD = 3,            /* "MPEG-2 SuperVCD" */
    MPLEX_DVD = 4,             /* "MPEG-2 DVD" */
    MPLEX_TS = 5,              /* "Transport Stream" */
    MPLEX_OFF = 7,             /* "Turned OFF" */
    MPLEX_DVB = 8,             /* "MPEG-2 DVB" */
    MPLEX_MICROMV = 9,         /* "MPEG-2 MICROMV" */
    MPLEX_DVHS = 10,           /* "MPEG-2 DVHS" */
    MPLEX_ATSC = 11,           /* "MPEG-2 ATSC" */
    MPLEX_ATSC_HIGH = 12,      /* "MPEG-2 ATSC high" */
    MPLEX_MPEG1_DVD = 13,      /* "MPEG-1 DVD" */
    MPLEX_DVD_VR = 14,         /* "MPEG-2 DVD-VR" */
    MPLEX_MPEG1_DVD_VR = 15,   /* "MPEG-1 DVD-VR" */
    MPLEX_HDV_HD1 = 18,        /* "MPEG-2 HDV HD1" */
    MPLEX_HDV_HD2 = 19,        /* "MPEG-2 HDV HD2" */
    MPLEX_D10 = 23,            /* "MPEG-2 D10" */
    MPLEX_CABLELABS = 24,      /* "MPEG-2 CableLabs" */
    MPLEX_HD_DVD = 25,         /* "MPEG-2 HD DVD" */
    MPLEX_TS_SUBTYPE_26 = 26,  /* transport sub-type without defaults */
    MPLEX_BLURAY = 27,         /* "MPEG-2 Blu-ray Disc" */
    MPLEX_TS_VARIANT_28 = 28,  /* transport variants 28 to 31 */
    MPLEX_TS_VARIANT_31 = 31,
    MPLEX_STREAM_KIND_5 = 32,  /* what stream kind 5 maps to; no defaults */
    MPLEX_AVCHD = 44           /* "AVC HD" */
};

/* The host's settings record: 220 bytes, little-endian, packed to 4 bytes. */
#pragma pack(push, 4)
typedef struct MuxerSettings {
    int32_t mplex_type;             /*   0 */
    int64_t sectors_delay;          /*   4 */
    int64_t video_delay_ms;         /*  12 */
    int64_t audio_delay_ms;         /*  20 */
    int32_t sector_size;            /*  28 */
    int32_t packets_per_pack;       /*  32 */
    int32_t extra_padding_packs;    /*  36 */
    int32_t user_mux_rate_bps;      /*  40 */
    int32_t vcd_audio_pad;          /*  44 */
    int32_t align_sequence_headers; /*  48 */
    int32_t put_private2;           /*  52 */
    int32_t frame_timestamps;       /*  56: 0 all frames, 1 only I and P, 2 only I */
    int32_t VBR_multiplex;          /*  60 */
    int32_t mux_SVCD_scan_offsets;  /*  64 */
    int32_t max_file_size;          /*  68 */
    int32_t feature_flags;          /*  72 */
    int32_t reset_clocks;           /*  76 */
    int32_t write_pec;              /*  80 */
    int32_t write_end_codes;        /*  84 */
    int32_t set_broken_link;        /*  88 */
    uint8_t reserved[128];          /*  92: carried through unchanged */
} MuxerSettings;
#pragma pack(pop)

#ifdef __cplusplus
#define MP2M_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
#else
#define MP2M_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#endif
#define MP2M_CHECK_OFFSET(field, offset)                                                          \
    MP2M_STATIC_ASSERT(offsetof(MuxerSettings, field) == (offset),                     \
                       "MuxerSettings." #field " must lie at offset " #offset)
MP2M_STATIC_ASSERT(sizeof(MuxerSettings) == 220, "MuxerSettings must be 220 bytes");
MP2M_CHECK_OFFSET(mplex_type, 0);
MP2M_CHECK_OFFSET(sectors_delay, 4);
MP2M_CHECK_OFFSET(video_delay_ms, 12);
MP2M_CHECK_OFFSET(audio_delay_ms, 20);
MP2M_CHECK_OFFSET(sector_size, 28);
MP2M_CHECK_OFFSET(packets_per_pack, 32);
MP2M_CHECK_OFFSET(extra_padding_packs, 36);
MP2M_CHECK_OFFSET(user_mux_rate_bps, 40);
MP2M_CHECK_OFFSET(vcd_audio_pad, 44);
MP2M_CHECK_OFFSET(align_sequence_headers, 48);
MP2M_CHECK_OFFSET(put_private2, 52);
MP2M_CHECK_OFFSET(frame_timestamps, 56);
MP2M_CHECK_OFFSET(VBR_multiplex, 60);
MP2M_CHECK_OFFSET(mux_SVCD_scan_offsets, 64);
MP2M_CHECK_OFFSET(max_file_size, 68);
MP2M_CHECK_OFFSET(feature_flags, 72);
MP2M_CHECK_OFFSET(reset_clocks, 76);
MP2M_CHECK_OFFSET(write_pec, 80);
MP2M_CHECK_OFFSET(write_end_codes, 84);
MP2M_CHECK_OFFSET(set_broken_link, 88);
MP2M_CHECK_OFFSET(reserved, 92);

/* Service identifiers of MP2MConfigGetAPIExt. */
#define MP2M_API_GET_INFO 1
#define MP2M_API_LOAD 0x2001
#define MP2M_API_SAVE 0x2002
#define MP2M_API_SHOW_DIALOG 0x2008

/* Queries of MP2MConfigGetInfo. Texts are written without a terminating zero. */
#define MP2M_INFO_NAME 1          /* module name, at most 127 characters */
#define MP2M_INFO_INTEGER_ZERO 2  /* the int32 0 */
#define MP2M_INFO_INTEGER_ONE 3   /* the int32 1 */
#define MP2M_INFO_VERSION 4       /* "8.5.0.14577", 11 characters */
#define MP2M_INFO_PLATFORM 5      /* "OVPLATFORM_X64", 14 characters */

/* Bits of the dialog flags word. */
#define MP2M_DLG_SHOW_OPTION_PAGES 0x1
#define MP2M_DLG_SHOW_LOAD_SAVE 0x10
#define MP2M_DLG_NO_INITIAL_CHECK 0x20
#define MP2M_DLG_COLOR_MESSAGES 0x40
#define MP2M_DLG_HIDE_BANNER 0x1000
#define MP2M_DLG_LOCK_PRESET 0x2000
/* host is the host's QApplication; without it, host is a native window (X11 id) or null */
#define MP2M_DLG_HOST_APPLICATION 0x10000000

/* Results of the dialog call. */
#define MP2M_DIALOG_NOT_SHOWN 1
#define MP2M_DIALOG_ACCEPTED 1000
#define MP2M_DIALOG_REJECTED 1001

typedef void (*MP2MConfigFunction)(void);
typedef MP2MConfigFunction (*MP2MConfigGetAPIExtFn)(int32_t id);
typedef int32_t (*MP2MConfigGetInfoFn)(int32_t query, void* out);
typedef int32_t (*MP2MConfigLoadFn)(MuxerSettings* settings, const char* path);
typedef int32_t (*MP2MConfigSaveFn)(const MuxerSettings* settings, const char* path);
typedef int32_t (*MP2MConfigShowDialogFn)(MuxerSettings* settings, uint32_t flags, void* host);

/* The module's only export; cast the result to the service's type. */
MP2MConfigFunction MP2MConfigGetAPIExt(int32_t id);

#ifdef __cplusplus
}
#endif

#endif
