#include "muxer_check.h"

#include "hostclient/companion_library.h"

#include <mp2m/mp2m_companion.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The messages of the one check in progress; the sinks are plain C functions.
std::vector<MuxerMessage>* collected = nullptr;

void collect(Severity severity, const char* format, va_list arguments) {
    if (collected == nullptr || format == nullptr) {
        return;
    }
    va_list copy;
    va_copy(copy, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    if (length > 0) {
        text.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(&text[0], text.size(), format, arguments);
        text.resize(static_cast<size_t>(length));
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    collected->push_back({severity, text});
}

void errorSink(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    collect(Severity::Error, format, arguments);
    va_end(arguments);
}

void warningSink(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    collect(Severity::Warning, format, arguments);
    va_end(arguments);
}

void infoSink(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    collect(Severity::Info, format, arguments);
    va_end(arguments);
}

void progressSink(const char*, ...) {}

void* resolveName(const char* name) {
    struct Service {
        const char* name;
        void* function;
    };
    const Service services[] = {
        {MP2M_CALLBACK_MALLOC, reinterpret_cast<void*>(&std::malloc)},
        {MP2M_CALLBACK_FREE, reinterpret_cast<void*>(&std::free)},
        {MP2M_CALLBACK_ERROR, reinterpret_cast<void*>(&errorSink)},
        {MP2M_CALLBACK_WARNING, reinterpret_cast<void*>(&warningSink)},
        {MP2M_CALLBACK_INFO, reinterpret_cast<void*>(&infoSink)},
        {MP2M_CALLBACK_PROGRESS, reinterpret_cast<void*>(&progressSink)},
    };
    for (const Service& service : services) {
        if (name != nullptr && std::strcmp(name, service.name) == 0) {
            return service.function;
        }
    }
    return nullptr;
}

} // namespace

MuxerCheck runMuxerCheck(const std::string& modulePath, const MuxerSettings& settings) {
    MuxerCheck check;
    hostclient::CompanionLibrary muxer;
    if (!muxer.open(modulePath, {MP2M_MUXER_BASENAME, MP2M_MUXER_ALTERNATIVE_BASENAME})) {
        return check;
    }
    auto checkSettings =
        reinterpret_cast<MpegOutMP2MuxChkSettingsFn>(muxer.resolve(MP2M_MUXER_CHECK_ENTRY));
    if (checkSettings == nullptr) {
        return check;
    }
    check.library = muxer.path();
    // The library may write to the record it checks: it gets a copy.
    MuxerSettings copy = settings;
    collected = &check.messages;
    check.result = checkSettings(&resolveName, &copy, 0, 0);
    collected = nullptr;
    return check;
}
