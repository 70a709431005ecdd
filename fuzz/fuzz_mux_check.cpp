// Any 220-byte record through the muxer library's check, with a resolver that
// answers every callback: no crash, no undefined behaviour, whatever the fields, and the
// check fails exactly when it printed an error.
#include <mp2m/mp2m_companion.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>

namespace {
int errorsPrinted = 0;

void sink(const char* format, ...) {
    char text[544];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
}

void errorSink(const char* format, ...) {
    ++errorsPrinted;
    char text[544];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
}

void* resolve(const char* name) {
    if (std::strcmp(name, MP2M_CALLBACK_MALLOC) == 0)
        return reinterpret_cast<void*>(&std::malloc);
    if (std::strcmp(name, MP2M_CALLBACK_FREE) == 0)
        return reinterpret_cast<void*>(&std::free);
    if (std::strcmp(name, MP2M_CALLBACK_ERROR) == 0)
        return reinterpret_cast<void*>(&errorSink);
    if (std::strcmp(name, MP2M_CALLBACK_WARNING) == 0 ||
        std::strcmp(name, MP2M_CALLBACK_INFO) == 0 ||
        std::strcmp(name, MP2M_CALLBACK_PROGRESS) == 0)
        return reinterpret_cast<void*>(&sink);
    return nullptr;
}

struct MuxLibrary {
    MpegOutMP2MuxDefaultsFn defaults = nullptr;
    MpegOutMP2MuxChkSettingsFn check = nullptr;
    MuxLibrary() {
        void* handle = dlopen(MUX_LIBRARY_PATH, RTLD_NOW);
        if (!handle)
            std::abort();
        defaults =
            reinterpret_cast<MpegOutMP2MuxDefaultsFn>(dlsym(handle, "mpegOutMP2MuxDefaults"));
        check =
            reinterpret_cast<MpegOutMP2MuxChkSettingsFn>(dlsym(handle, "mpegOutMP2MuxChkSettings"));
        if (!defaults || !check)
            std::abort();
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const MuxLibrary library;
    MuxerSettings settings;
    std::memset(&settings, 0, sizeof settings);
    std::memcpy(&settings, data, size < sizeof settings ? size : sizeof settings);

    errorsPrinted = 0;
    if ((library.check(resolve, &settings, 0, 0) != 0) != (errorsPrinted > 0))
        std::abort();
    library.check(nullptr, &settings, 0, 0);

    MuxerSettings defaults;
    library.defaults(&defaults, settings.mplex_type);
    return 0;
}
