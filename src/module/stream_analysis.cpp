// Settings derived from an existing MPEG file through the stream-info library.
#include "module_services.h"

#include "file_paths.h"
#include "loader/dynamic_library.h"

#include <mp2m/mp2m_companion.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>

// The exported services stand at the C boundary; the core's own work is in core.
using namespace core;

using loader::DynamicLibrary;
using loader::releaseDynamicLibrary;

namespace {

const char16_t* const streamInfoLibraries[] = {u"ov_mfimport", u"ov_mpegin"};

// The stream-info library of one call; released on every way out of the call.
struct StreamProbe {
    DynamicLibrary* library = nullptr;
    MpegInInfoInitFn infoInit = nullptr;
    MpegInGetInfoFn getInfo = nullptr;

    StreamProbe() {
        library = new DynamicLibrary();
        for (const char16_t* baseName : streamInfoLibraries) {
            if (library->load(baseName) == 1) {
                infoInit = reinterpret_cast<MpegInInfoInitFn>(library->resolve("mpegInInfoInit"));
                getInfo = reinterpret_cast<MpegInGetInfoFn>(library->resolve("mpegInGetInfo"));
                break;
            }
        }
    }
    ~StreamProbe() { releaseDynamicLibrary(library); }
    StreamProbe(const StreamProbe&) = delete;
    StreamProbe& operator=(const StreamProbe&) = delete;
};

enum class StreamVerdict { UseType, TurnOff, Refuse };

bool isOneOf(int32_t value, std::initializer_list<int32_t> candidates) {
    for (int32_t candidate : candidates) {
        if (value == candidate) {
            return true;
        }
    }
    return false;
}

StreamVerdict chooseType(const MpegInInfo& info, int32_t& type) {
    const bool hasSubtype = info.has_subtype != 0;
    const int32_t subtype = info.subtype;
    switch (info.stream_kind) {
    case MP2M_STREAM_KIND_AUDIO:
    case MP2M_STREAM_KIND_VIDEO:
        return StreamVerdict::TurnOff;
    case MP2M_STREAM_KIND_MPEG1_SYSTEM:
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

} // namespace

int32_t core::analyseStreamFile(MuxerSettings* settings, const char* path) {
    if (settings == nullptr || path == nullptr || isExistingNonRegularFile(path)) {
        return 1;
    }
    StreamProbe probe;
    if (probe.infoInit == nullptr || probe.getInfo == nullptr) {
        return 1;
    }
    // Far too large for the stack of a host's GUI thread. calloc hands it over zero-filled
    // without writing fresh pages: the library touches only the pages it reports in.
    std::unique_ptr<MpegInInfo, void (*)(void*)> info(
        static_cast<MpegInInfo*>(std::calloc(1, sizeof(MpegInInfo))), std::free);
    if (info == nullptr) {
        return 1;
    }
    probe.infoInit(info.get());
    info->path = path;
    if (probe.getInfo(info.get()) != 0) {
        return 1;
    }

    int32_t type = 0;
    switch (chooseType(*info, type)) {
    case StreamVerdict::TurnOff:
        settings->mplex_type = MPLEX_OFF;
        return 0;
    case StreamVerdict::UseType:
        applyBuiltinDefaults(settings, type);
        return 0;
    case StreamVerdict::Refuse:
    default:
        return 1;
    }
}
