#include "companion_libraries.h"

#include "facts/stream_kinds.h"
#include "platform/libraries.h"
#include "platform/paths.h"

#include <mp2m/mp2m_companion.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

class Library {
public:
    // The first of the base names that loads from the directory.
    Library(const std::string& directory, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            const std::string path =
                platform::joinPath(directory.empty() ? "." : directory,
                                   name + std::string(".") + platform::libraryExtension());
            std::string error;
            handle = platform::openLibraryFile(path, error);
            if (handle) {
                return;
            }
        }
    }
    ~Library() {
        if (handle) {
            platform::closeLibrary(handle);
        }
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    template <typename Function> Function find(const char* name) const {
        std::string error;
        return handle ? reinterpret_cast<Function>(platform::librarySymbol(handle, name, error))
                      : nullptr;
    }

private:
    void* handle = nullptr;
};

void printMessage(const char* kind, const char* format, va_list values) {
    std::fprintf(stderr, "mp2mconfig: %s", kind);
    std::vfprintf(stderr, format, values);
    const size_t length = std::strlen(format);
    if (length == 0 || format[length - 1] != '\n') {
        std::fputc('\n', stderr);
    }
}

void errorSink(const char* format, ...) {
    va_list values;
    va_start(values, format);
    printMessage("error: ", format, values);
    va_end(values);
}

void warningSink(const char* format, ...) {
    va_list values;
    va_start(values, format);
    printMessage("warning: ", format, values);
    va_end(values);
}

void infoSink(const char* format, ...) {
    va_list values;
    va_start(values, format);
    printMessage("", format, values);
    va_end(values);
}

void progressSink(const char*, ...) {}

void* resolveName(const char* name) {
    if (!name) {
        return nullptr;
    }
    const struct {
        const char* name;
        void* function;
    } services[] = {
        {MP2M_CALLBACK_MALLOC, reinterpret_cast<void*>(&std::malloc)},
        {MP2M_CALLBACK_FREE, reinterpret_cast<void*>(&std::free)},
        {MP2M_CALLBACK_ERROR, reinterpret_cast<void*>(&errorSink)},
        {MP2M_CALLBACK_WARNING, reinterpret_cast<void*>(&warningSink)},
        {MP2M_CALLBACK_INFO, reinterpret_cast<void*>(&infoSink)},
        {MP2M_CALLBACK_PROGRESS, reinterpret_cast<void*>(&progressSink)},
    };
    for (const auto& service : services) {
        if (std::strcmp(service.name, name) == 0) {
            return service.function;
        }
    }
    return nullptr;
}

// The type loading would derive; MPLEX_OFF for elementary streams and unknown kinds.
int32_t typeOfStream(int32_t kind, bool hasSubtype, int32_t subtype) {
    int32_t type = MPLEX_OFF;
    return facts::typeOfStream(kind, hasSubtype, subtype, type) == facts::StreamVerdict::UseType
               ? type
               : MPLEX_OFF;
}

} // namespace

CheckOutcome checkWithMuxerLibrary(const std::string& moduleDirectory,
                                   const MuxerSettings& settings) {
    Library library(moduleDirectory, {"ov_mux_mp2", "ov_mpgmux"});
    const auto check = library.find<MpegOutMP2MuxChkSettingsFn>("mpegOutMP2MuxChkSettings");
    if (!check) {
        return CheckOutcome::NoLibrary;
    }
    MuxerSettings copy = settings;
    return check(resolveName, &copy, 0, 0) == 0 ? CheckOutcome::Passed : CheckOutcome::Refused;
}

Recognition recogniseStream(const std::string& moduleDirectory, const std::string& path) {
    Recognition recognition;
    Library library(moduleDirectory, {"ov_mfimport", "ov_mpegin"});
    const auto init = library.find<MpegInInfoInitFn>("mpegInInfoInit");
    const auto getInfo = library.find<MpegInGetInfoFn>("mpegInGetInfo");
    if (!init || !getInfo) {
        return recognition;
    }
    recognition.library = true;
    auto info = std::make_unique<MpegInInfo>();
    std::memset(info.get(), 0, sizeof(MpegInInfo));
    init(info.get());
    info->path = path.c_str();
    if (getInfo(info.get()) != 0) {
        return recognition;
    }
    if (info->stream_kind < 0 || info->stream_kind > 6) {
        return recognition;
    }
    // Elementary audio and video are streams, but no multiplex.
    recognition.recognised =
        info->stream_kind != MP2M_STREAM_KIND_AUDIO && info->stream_kind != MP2M_STREAM_KIND_VIDEO;
    recognition.type = typeOfStream(info->stream_kind, info->has_subtype != 0, info->subtype);
    return recognition;
}
