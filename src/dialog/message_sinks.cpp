#include "message_sinks.h"

#include "host/localization.h"

#include <mp2m/mp2m_companion.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

QString errorText;
QString warningText;
QString infoText;
QColor errorColor;
QColor warningColor;
QColor infoColor;
QTextEdit* messageWindow = nullptr;

namespace {

// Backs a cut off before an incomplete UTF-8 sequence so no stray byte survives.
size_t completeUtf8Length(const char* text, size_t length) {
    size_t start = length;
    while (start > 0 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80) {
        --start;
    }
    if (start == 0) {
        return length;
    }
    const auto lead = static_cast<unsigned char>(text[start - 1]);
    size_t needed = 1;
    if ((lead & 0xE0) == 0xC0) {
        needed = 2;
    } else if ((lead & 0xF0) == 0xE0) {
        needed = 3;
    } else if ((lead & 0xF8) == 0xF0) {
        needed = 4;
    }
    return length - (start - 1) >= needed ? length : start - 1;
}

// Called by the muxer library, which may be written in C: nothing thrown may reach it.
// A message that does not fit in memory is dropped.
void collect(QString& target, const char* format, va_list args) noexcept {
    try {
        if (format && host::localizeConvertStr) {
            if (const char* localized = host::localizeConvertStr(format)) {
                format = localized;
            }
        }
        target += formatMessage(format, args);
    } catch (...) {
    }
}

} // namespace

QString formatMessage(const char* format, va_list args) {
    char buffer[messageBufferSize];
    // One byte stays free for the line feed.
    const int wanted = vsnprintf(buffer, sizeof buffer - 1, format ? format : "", args);
    size_t length = wanted < 0 ? 0 : strlen(buffer);
    if (wanted >= static_cast<int>(sizeof buffer - 1)) {
        length = completeUtf8Length(buffer, length);
    }
    buffer[length] = '\n';
    return QString::fromUtf8(buffer, static_cast<qsizetype>(length) + 1);
}

void printError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    collect(errorText, format, args);
    va_end(args);
}

void printWarning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    collect(warningText, format, args);
    va_end(args);
}

void printInfo(const char* format, ...) {
    va_list args;
    va_start(args, format);
    collect(infoText, format, args);
    va_end(args);
}

void printProgress(const char*, ...) {}

void* resolveCallback(const char* name) {
    if (!name) {
        return nullptr;
    }
    struct Callback {
        const char* name;
        void* function;
    };
    const Callback callbacks[] = {
        {MP2M_CALLBACK_MALLOC, reinterpret_cast<void*>(&malloc)},
        {MP2M_CALLBACK_FREE, reinterpret_cast<void*>(&free)},
        {MP2M_CALLBACK_ERROR, reinterpret_cast<void*>(&printError)},
        {MP2M_CALLBACK_WARNING, reinterpret_cast<void*>(&printWarning)},
        {MP2M_CALLBACK_INFO, reinterpret_cast<void*>(&printInfo)},
        {MP2M_CALLBACK_PROGRESS, reinterpret_cast<void*>(&printProgress)},
    };
    for (const Callback& callback : callbacks) {
        if (strcmp(callback.name, name) == 0) {
            return callback.function;
        }
    }
    return nullptr;
}
