/* Stand-in for the stream-info library. The file named in the record carries the answer
 * to give: "kind has_subtype subtype result". The record's contract is checked on the
 * way: all zero before init, the path stored after init and before the analysis. */
#include <mp2m/mp2m_companion.h>

#include <stdio.h>
#include <string.h>

#include "platform/export.h"
#define EXPORTED MP2M_EXPORT

enum {
    CONTRACT_BROKEN = 90,
    NO_CASE_FILE = 91,
};

static const char initPath[] = "set by init";
static const uint8_t initMark = 0x7E;

EXPORTED int32_t mpegInInfoInit(MpegInInfo* info) {
    static const uint8_t zeros[sizeof(MpegInInfo)];
    if (memcmp(info, zeros, sizeof *info) == 0) {
        info->reserved1[0] = initMark;
    }
    /* A module that stored the path before init would lose it here. */
    info->path = initPath;
    return 0;
}

#ifndef STREAM_DOUBLE_INIT_ONLY
EXPORTED int32_t mpegInGetInfo(MpegInInfo* info) {
    if (info->reserved1[0] != initMark || info->path == NULL || info->path == initPath) {
        return CONTRACT_BROKEN;
    }
    FILE* file = fopen(info->path, "r");
    if (file == NULL) {
        return NO_CASE_FILE;
    }
    int32_t kind = 0, hasSubtype = 0, subtype = 0, result = 0;
    const int fields = fscanf(file, "%d %d %d %d", &kind, &hasSubtype, &subtype, &result);
    fclose(file);
    if (fields != 4) {
        return NO_CASE_FILE;
    }
    info->stream_kind = kind;
    info->has_subtype = hasSubtype;
    info->subtype = subtype;
    return result;
}
#endif
