// A stream-info library that recognises nothing.
#include <mp2m/mp2m_companion.h>

extern "C" __attribute__((visibility("default"))) int32_t mpegInInfoInit(MpegInInfo*) {
    return 0;
}

extern "C" __attribute__((visibility("default"))) int32_t mpegInGetInfo(MpegInInfo*) {
    return 1;
}
