// A stream-info library that reports what no stream is: STREAM_KIND, STREAM_SUBTYPE (with
// the sub-type flag set) and the result STREAM_RESULT of the analysis.
#include <mp2m/mp2m_companion.h>

#include <cstring>

#include "platform/export.h"
#define EXPORTED extern "C" MP2M_EXPORT

EXPORTED int32_t mpegInInfoInit(MpegInInfo* info) {
    std::memset(info, 0xA5, sizeof *info); // nothing a caller may rely on survives init
    return 0;
}

EXPORTED int32_t mpegInGetInfo(MpegInInfo* info) {
    info->stream_kind = STREAM_KIND;
    info->has_subtype = 1;
    info->subtype = STREAM_SUBTYPE;
    return STREAM_RESULT;
}
