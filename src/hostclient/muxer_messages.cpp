#include "muxer_messages.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace hostclient {
namespace {

// The messages of the check in progress on this thread: the sinks are plain C functions.
thread_local std::vector<MuxerMessage>* collected = nullptr;

void collect(MessageKind kind, const char* format, va_list arguments) {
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
    collected->push_back({kind, text});
}

void errorSink(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    collect(MessageKind::Error, format, arguments);
    va_end(arguments);
}

void warningSink(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    collect(MessageKind::Warning, format, arguments);
    va_end(arguments);
}

void infoSink(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    collect(MessageKind::Info, format, arguments);
    va_end(arguments);
}

void progressSink(const char*, ...) {}

void* resolveName(const char* name) {
    struct Service {
        const char* name;
        void* function;
    };
    static const Service services[] = {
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

int32_t checkCollectingMessages(MpegOutMP2MuxChkSettingsFn check, const MuxerSettings& settings,
                                std::vector<MuxerMessage>& messages) {
    MuxerSettings copy = settings;
    std::vector<MuxerMessage>* outer = collected;
    collected = &messages;
    const int32_t result = check(&resolveName, &copy, 0, 0);
    collected = outer;
    return result;
}

} // namespace hostclient
