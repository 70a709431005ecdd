/*
 * Maps a stream's kind to a multiplex type, letting the sub-type refine the choice only within the
 * kind's own family.
 */
#include "stream_kinds.h"

#include <mp2m/mp2m_companion.h>

#include <initializer_list>

namespace facts {

namespace {

bool isOneOf(int32_t value, std::initializer_list<int32_t> candidates) {
    for (int32_t candidate : candidates) {
        if (value == candidate) {
            return true;
        }
    }
    return false;
}

} // namespace

// type is written only on the paths that return UseType; otherwise it keeps the caller's value, so
// the verdict must be looked at first.
StreamVerdict typeOfStream(int32_t kind, bool hasSubtype, int32_t subtype, int32_t& type) {
    switch (kind) {
    case MP2M_STREAM_KIND_AUDIO:
    case MP2M_STREAM_KIND_VIDEO:
        return StreamVerdict::TurnOff;
    case MP2M_STREAM_KIND_MPEG1_SYSTEM:
        // A sub-type of another family falls back to the plain type instead of being refused:
        // MPLEX_DVD on an MPEG-1 system stream gives MPLEX_MPEG1. Without hasSubtype the value in
        // subtype is not looked at.
        type = hasSubtype && isOneOf(subtype, {MPLEX_VCD, MPLEX_MPEG1_DVD, MPLEX_MPEG1_DVD_VR})
                   ? subtype
                   : MPLEX_MPEG1;
        return StreamVerdict::UseType;
    case MP2M_STREAM_KIND_MPEG2_PROGRAM:
        type = hasSubtype && isOneOf(subtype, {MPLEX_SVCD, MPLEX_DVD, MPLEX_DVD_VR}) ? subtype
                                                                                     : MPLEX_MPEG2;
        return StreamVerdict::UseType;
    case MP2M_STREAM_KIND_TRANSPORT:
        type = hasSubtype && isOneOf(subtype, {MPLEX_MICROMV, MPLEX_HDV_HD1, MPLEX_HDV_HD2,
                                               MPLEX_TS_SUBTYPE_26, MPLEX_BLURAY, MPLEX_AVCHD})
                   ? subtype
                   : MPLEX_TS;
        return StreamVerdict::UseType;
    case MP2M_STREAM_KIND_UNUSED:
        type = MPLEX_STREAM_KIND_5;
        return StreamVerdict::UseType;
    case MP2M_STREAM_KIND_TRANSPORT_204:
        type = MPLEX_TS_VARIANT_28;
        return StreamVerdict::UseType;
    default:
        return StreamVerdict::Refuse;
    }
}

} // namespace facts
