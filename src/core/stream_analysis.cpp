// Settings derived from an existing MPEG file through the stream-info library.
#include "module_services.h"

#include "file_paths.h"

#include "facts/stream_kinds.h"
#include "loader/dynamic_library.h"
#include "platform/zeroed_memory.h"

#include <mp2m/mp2m_companion.h>

#include <atomic>
#include <cstring>

// The exported services stand at the C boundary; the core's own work is in core.
using namespace core;

using loader::DynamicLibrary;
using loader::releaseDynamicLibrary;

namespace {

const char16_t* const streamInfoLibraries[] = {u"" MP2M_STREAM_INFO_BASENAME,
                                               u"" MP2M_STREAM_INFO_ALTERNATIVE_BASENAME};

// The stream-info library of one call; released on every way out of the call.
struct StreamProbe {
    DynamicLibrary* library = nullptr;
    MpegInInfoInitFn infoInit = nullptr;
    MpegInGetInfoFn getInfo = nullptr;

    StreamProbe() {
        library = new DynamicLibrary();
        for (const char16_t* baseName : streamInfoLibraries) {
            if (library->load(baseName) == 1) {
                infoInit = reinterpret_cast<MpegInInfoInitFn>(
                    library->resolve(MP2M_STREAM_INFO_INIT_ENTRY));
                getInfo =
                    reinterpret_cast<MpegInGetInfoFn>(library->resolve(MP2M_STREAM_INFO_GET_ENTRY));
                break;
            }
        }
    }
    ~StreamProbe() { releaseDynamicLibrary(library); }
    StreamProbe(const StreamProbe&) = delete;
    StreamProbe& operator=(const StreamProbe&) = delete;
};

// The info record: far too large for the stack of a host's GUI thread, and handed over
// zero-filled. The module keeps one in its own zero-filled data: the first call takes it
// as the system gave it (fresh pages, touched only where the library writes), a later
// call clears what the one before left. A call that overlaps another (a host's second
// thread) gets fresh pages of its own.
MP2M_ZEROED_DATA_LAST("shared_info_record") MpegInInfo sharedRecord;
std::atomic_flag sharedRecordBusy = ATOMIC_FLAG_INIT;
bool sharedRecordUsed = false; // written only while sharedRecordBusy is held

struct InfoRecord {
    MpegInInfo* info = nullptr;
    bool shared = false;

    InfoRecord() {
        if (!sharedRecordBusy.test_and_set(std::memory_order_acquire)) {
            shared = true;
            info = &sharedRecord;
            if (sharedRecordUsed) {
                std::memset(info, 0, sizeof *info);
            }
            sharedRecordUsed = true;
        } else {
            info = static_cast<MpegInInfo*>(platform::allocateZeroedPages(sizeof(MpegInInfo)));
        }
    }
    ~InfoRecord() {
        if (shared) {
            sharedRecordBusy.clear(std::memory_order_release);
        } else {
            platform::releaseZeroedPages(info, sizeof(MpegInInfo));
        }
    }
    InfoRecord(const InfoRecord&) = delete;
    InfoRecord& operator=(const InfoRecord&) = delete;
};

} // namespace

int32_t core::analyseStreamFile(MuxerSettings* settings, const char* path) {
    if (settings == nullptr || path == nullptr || isExistingNonRegularFile(path)) {
        return 1;
    }
    StreamProbe probe;
    if (probe.infoInit == nullptr || probe.getInfo == nullptr) {
        return 1;
    }
    InfoRecord record;
    MpegInInfo* info = record.info;
    if (info == nullptr) {
        return 1;
    }
    probe.infoInit(info);
    info->path = path;
    if (probe.getInfo(info) != 0) {
        return 1;
    }

    int32_t type = 0;
    switch (facts::typeOfStream(info->stream_kind, info->has_subtype != 0, info->subtype, type)) {
    case facts::StreamVerdict::TurnOff:
        settings->mplex_type = MPLEX_OFF;
        return 0;
    case facts::StreamVerdict::UseType:
        applyBuiltinDefaults(settings, type);
        return 0;
    case facts::StreamVerdict::Refuse:
    default:
        return 1;
    }
}
