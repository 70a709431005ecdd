/*
 * Keeps one process-wide log of lookups and messages behind plain functions, because the sinks it
 * hands out are bare function pointers with nowhere to carry an object. A name passed to resolve
 * is logged, then answered with malloc, free or one of four variadic sinks; each sink forwards its
 * arguments to record, which stores the finished text under its kind. State lasts until reset, so
 * limits and translations are set after it.
 */
#include "recording_host.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::vector<std::string> asked;
std::vector<HostMessage> recorded;
std::set<std::string> answered;
bool answerAll = true;
LocalizeConvertStrFn converter = nullptr;

// The converter may swap the format, so its result must take the same arguments as the original; a
// null result keeps the original. The buffer holds 1023 characters and the terminator, so a longer
// message is stored shortened.
void record(MessageKind kind, const char* format, va_list args) {
    if (converter) {
        if (const char* translated = converter(format)) {
            format = translated;
        }
    }
    char buffer[1024];
    vsnprintf(buffer, sizeof buffer, format, args);
    recorded.push_back({kind, buffer});
}

void recordError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    record(MessageKind::Error, format, args);
    va_end(args);
}

void recordWarning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    record(MessageKind::Warning, format, args);
    va_end(args);
}

void recordInfo(const char* format, ...) {
    va_list args;
    va_start(args, format);
    record(MessageKind::Info, format, args);
    va_end(args);
}

void recordProgress(const char* format, ...) {
    va_list args;
    va_start(args, format);
    record(MessageKind::Progress, format, args);
    va_end(args);
}

void* answer(const std::string& name) {
    if (name == MP2M_CALLBACK_MALLOC) {
        return reinterpret_cast<void*>(&malloc);
    }
    if (name == MP2M_CALLBACK_FREE) {
        return reinterpret_cast<void*>(&free);
    }
    if (name == MP2M_CALLBACK_ERROR) {
        return reinterpret_cast<void*>(&recordError);
    }
    if (name == MP2M_CALLBACK_WARNING) {
        return reinterpret_cast<void*>(&recordWarning);
    }
    if (name == MP2M_CALLBACK_INFO) {
        return reinterpret_cast<void*>(&recordInfo);
    }
    if (name == MP2M_CALLBACK_PROGRESS) {
        return reinterpret_cast<void*>(&recordProgress);
    }
    return nullptr;
}

} // namespace

void PrintTo(const HostMessage& message, std::ostream* out) {
    // Indexed by the enumerator's value, so the order here must follow MessageKind.
    static const char* const kinds[] = {"error", "warning", "info", "progress"};
    *out << kinds[static_cast<int>(message.kind)] << ": \"" << message.text << '"';
}

namespace recordingHost {

void reset() {
    asked.clear();
    recorded.clear();
    answered.clear();
    answerAll = true;
    converter = nullptr;
}

void answerOnly(const std::set<std::string>& names) {
    answered = names;
    answerAll = false;
}

void translateWith(LocalizeConvertStrFn convert) {
    converter = convert;
}

void* resolve(const char* name) {
    // Logged before the answer is decided, so refused names appear in askedNames too.
    asked.emplace_back(name ? name : "");
    if (!name || (!answerAll && answered.count(name) == 0)) {
        return nullptr;
    }
    return answer(name);
}

const std::vector<std::string>& askedNames() {
    return asked;
}

const std::vector<HostMessage>& messages() {
    return recorded;
}

std::vector<std::string> texts(MessageKind kind) {
    std::vector<std::string> result;
    for (const HostMessage& message : recorded) {
        if (message.kind == kind) {
            result.push_back(message.text);
        }
    }
    return result;
}

} // namespace recordingHost
