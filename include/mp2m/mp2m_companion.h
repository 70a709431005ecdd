/*
 * Contracts between the configuration module and the companion libraries of its
 * family: the muxer library (defaults and settings check), the stream-info library
 * (analysis of existing MPEG files) and the localization library (translated
 * muxer messages). Each is loaded at run time by base name plus "." plus the system's
 * extension ("so", "dll"), from the folder of the module itself first.
 */
#ifndef MP2M_COMPANION_H
#define MP2M_COMPANION_H

#include <stddef.h>
#include <stdint.h>

#include "mp2m_module.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Muxer library: "ov_mux_mp2", else "ov_mpgmux" ---- */

/* Base names, tried in this order. A C++ caller needing UTF-16 writes u"" MP2M_..._BASENAME. */
#define MP2M_MUXER_BASENAME "ov_mux_mp2"
#define MP2M_MUXER_ALTERNATIVE_BASENAME "ov_mpgmux"
/* Entry points: MpegOutMP2MuxDefaultsFn and MpegOutMP2MuxChkSettingsFn below. */
#define MP2M_MUXER_DEFAULTS_ENTRY "mpegOutMP2MuxDefaults"
#define MP2M_MUXER_CHECK_ENTRY "mpegOutMP2MuxChkSettings"

/* Callback names the module's resolver answers; any other name gives null. */
#define MP2M_CALLBACK_MALLOC "malloc"
#define MP2M_CALLBACK_FREE "free"
#define MP2M_CALLBACK_ERROR "err_printf"
#define MP2M_CALLBACK_WARNING "wrn_printf"
#define MP2M_CALLBACK_INFO "inf_printf"
#define MP2M_CALLBACK_PROGRESS "prg_printf"

typedef void* (*Mp2mNameResolver)(const char* name);
typedef void* (*Mp2mMallocFn)(size_t size);
typedef void (*Mp2mFreeFn)(void* block);
/* One call delivers one message, formatted in the C printf manner. */
typedef void (*Mp2mPrintfFn)(const char* format, ...);

/* Fills the whole record with the defaults of type; the result is not used. */
typedef int32_t (*MpegOutMP2MuxDefaultsFn)(MuxerSettings* settings, int32_t type);
/* 0 when the record is acceptable; the module passes 0 for both trailing arguments. */
typedef int32_t (*MpegOutMP2MuxChkSettingsFn)(Mp2mNameResolver resolve, MuxerSettings* settings,
                                              intptr_t reserved1, intptr_t reserved2);

/* ---- Stream-info library: "ov_mfimport", else "ov_mpegin" ---- */

#define MP2M_STREAM_INFO_BASENAME "ov_mfimport"
#define MP2M_STREAM_INFO_ALTERNATIVE_BASENAME "ov_mpegin"
/* Entry points: MpegInInfoInitFn and MpegInGetInfoFn below. */
#define MP2M_STREAM_INFO_INIT_ENTRY "mpegInInfoInit"
#define MP2M_STREAM_INFO_GET_ENTRY "mpegInGetInfo"

#define MPEGIN_INFO_SIZE 77532

/* Values of MpegInInfo.stream_kind. */
enum MpegInStreamKind {
    MP2M_STREAM_KIND_AUDIO = 0,         /* elementary audio */
    MP2M_STREAM_KIND_MPEG1_SYSTEM = 1,  /* MPEG-1 system stream family */
    MP2M_STREAM_KIND_MPEG2_PROGRAM = 2, /* MPEG-2 program stream family */
    MP2M_STREAM_KIND_TRANSPORT = 3,     /* 188- or 192-byte transport packets */
    MP2M_STREAM_KIND_VIDEO = 4,         /* elementary video */
    MP2M_STREAM_KIND_UNUSED = 5,        /* never reported by ov_mfimport */
    MP2M_STREAM_KIND_TRANSPORT_204 = 6  /* 204-byte packets (188 + 16 parity bytes) */
};

/* Provided by the module, zero-filled before mpegInInfoInit. Only the named fields
 * are part of the contract; the reserved areas belong to the library. */
#pragma pack(push, 4)
typedef struct MpegInInfo {
    const char* path;         /*     0: zero-terminated path, set after init */
    uint8_t reserved1[32];    /*     8 */
    int32_t stream_kind;      /*    40: MpegInStreamKind */
    int32_t has_subtype;      /*    44: non-zero when subtype is reported */
    uint8_t reserved2[3292];  /*    48 */
    int32_t subtype;          /*  3340: an MplexType value */
    uint8_t reserved3[74188]; /*  3344 */
} MpegInInfo;
#pragma pack(pop)

MP2M_STATIC_ASSERT(sizeof(MpegInInfo) == MPEGIN_INFO_SIZE, "the info record is 77,532 bytes");
MP2M_STATIC_ASSERT(offsetof(MpegInInfo, path) == 0, "path at 0");
MP2M_STATIC_ASSERT(offsetof(MpegInInfo, stream_kind) == 40, "stream kind at 40");
MP2M_STATIC_ASSERT(offsetof(MpegInInfo, has_subtype) == 44, "sub-type flag at 44");
MP2M_STATIC_ASSERT(offsetof(MpegInInfo, subtype) == 3340, "sub-type at 3340");

/* What ov_mfimport found besides the kind, written on success inside the first reserved
 * area and zeroed by mpegInInfoInit. Little-endian, packed, every field 0 when unknown; a
 * stream-info library that does not fill it leaves it zero. Not read by the module. */
#define MPEGIN_DETAILS_OFFSET 48
#define MPEGIN_DESCRIPTION_SIZE 160

/* MpegInDetails.container */
#define MPEGIN_CONTAINER_NONE 0
#define MPEGIN_CONTAINER_PROGRAM_STREAM 1
#define MPEGIN_CONTAINER_TRANSPORT_STREAM 2
#define MPEGIN_CONTAINER_VIDEO_ELEMENTARY 3
#define MPEGIN_CONTAINER_AUDIO_ELEMENTARY 4
#define MPEGIN_CONTAINER_INFORMATION_FILE 5 /* DVD .IFO or DVD-VR manager file */

#pragma pack(push, 4)
typedef struct MpegInDetails {
    uint32_t container;    /* MPEGIN_CONTAINER_* */
    uint32_t unit_size;    /* pack pitch (program stream) or packet size (transport) */
    uint32_t start_offset; /* of the first pack header or transport packet */
    uint32_t mux_rate_bps; /* program stream: the first pack's mux rate */
    uint32_t video_coding; /* 1 MPEG-1, 2 MPEG-2, 27 H.264, 234 VC-1 */
    uint32_t width;
    uint32_t height;
    uint32_t profile;      /* MPEG-2: 4 Main, 1 High; H.264: profile_idc */
    uint32_t level;        /* MPEG-2: 4 High, 6 High-1440, 8 Main; H.264: level_idc */
    uint32_t audio_coding; /* elementary audio: 3 MPEG audio, 15 AAC, 129 AC-3 */
    uint64_t bytes_read;   /* how much of the file was read */
    char description[MPEGIN_DESCRIPTION_SIZE]; /* zero-terminated English summary */
    uint32_t video_bit_rate_bps; /* MPEG video: the sequence header's bit rate */
    uint32_t frame_rate_code;    /* MPEG video: 1 23.976, 2 24, 3 25, 4 29.97, 5 30, 6 50,
                                    7 59.94, 8 60 frames/s (ISO/IEC 13818-2 Table 6-4) */
    uint32_t progressive;        /* 1 progressive_sequence or frame_mbs_only_flag */
} MpegInDetails;
#pragma pack(pop)

MP2M_STATIC_ASSERT(MPEGIN_DETAILS_OFFSET == __builtin_offsetof(MpegInInfo, reserved2),
                   "the details open the second reserved area");
MP2M_STATIC_ASSERT(sizeof(MpegInDetails) <= sizeof(((MpegInInfo*)0)->reserved2),
                   "the details fit their reserved area");

/* Prepares the record; the result is not used. */
typedef int32_t (*MpegInInfoInitFn)(MpegInInfo* info);
/* Analyses the file named by info->path; 0 on success. */
typedef int32_t (*MpegInGetInfoFn)(MpegInInfo* info);

/* ---- Localization library: "gui_mp2m_localize" ---- */

#define MP2M_LOCALIZE_BASENAME "gui_mp2m_localize"
/* Entry points: LocalizeSetLanguageFn and LocalizeConvertStrFn below. */
#define MP2M_LOCALIZE_SET_LANGUAGE_ENTRY "localizeSetLanguage"
#define MP2M_LOCALIZE_CONVERT_ENTRY "localizeConvertStr"

/* 7 German, 17 Japanese. */
typedef void (*LocalizeSetLanguageFn)(uint32_t primaryLanguage);
/* The replacement format (same conversions, same order, UTF-8), or null to keep it.
 * The caller neither frees nor keeps the result. */
typedef const char* (*LocalizeConvertStrFn)(const char* format);

#ifdef __cplusplus
}
#endif

#endif
