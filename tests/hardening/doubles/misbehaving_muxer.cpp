// Muxer libraries that misbehave the way a careless but not malicious one might. One
// behaviour per build, chosen by a definition:
//   MUX_LONG_MESSAGES  texts far longer than the module's message buffer
//   MUX_ODD_FORMATS    a null format, odd but well-formed conversions, invalid UTF-8
//   MUX_UNKNOWN_NAMES  asks the resolver for names it does not answer
//   MUX_DEFAULTS_ERROR defaults that fail and leave the record as it was
#include <mp2m/mp2m_companion.h>

#include <cstring>
#include <string>

#include "platform/export.h"
#define EXPORTED extern "C" MP2M_EXPORT

namespace {

Mp2mPrintfFn sink(Mp2mNameResolver resolve, const char* name) {
    return resolve ? reinterpret_cast<Mp2mPrintfFn>(resolve(name)) : nullptr;
}

#ifdef MUX_LONG_MESSAGES
// "0123456789" repeated, so that any cut shows where it fell.
std::string digits(size_t length) {
    std::string text;
    while (text.size() < length) {
        text += static_cast<char>('0' + text.size() % 10);
    }
    return text;
}
#endif

} // namespace

EXPORTED int32_t mpegOutMP2MuxDefaults(MuxerSettings* settings, int32_t type) {
#ifdef MUX_DEFAULTS_ERROR
    static_cast<void>(settings);
    static_cast<void>(type);
    return -1;
#else
    std::memset(settings, 0, sizeof(MuxerSettings));
    settings->mplex_type = type;
    settings->sector_size = 2048;
    return 0;
#endif
}

EXPORTED int32_t mpegOutMP2MuxChkSettings(Mp2mNameResolver resolve, MuxerSettings*, intptr_t,
                                          intptr_t) {
    const Mp2mPrintfFn error = sink(resolve, MP2M_CALLBACK_ERROR);
    const Mp2mPrintfFn warning = sink(resolve, MP2M_CALLBACK_WARNING);
    const Mp2mPrintfFn info = sink(resolve, MP2M_CALLBACK_INFO);
    if (!error || !warning || !info) {
        return 2;
    }
#if defined(MUX_LONG_MESSAGES)
    const std::string text = digits(5000);
    error("E:%s", text.c_str());
    warning(("W:" + digits(3000)).c_str()); // a format with no conversion, far too long
    info("I:%s|%s|%s", text.c_str(), text.c_str(), text.c_str());
    return 1;
#elif defined(MUX_ODD_FORMATS)
    info(nullptr);
    error("E:%%d %5.2f|%-6s|%c|%x|%+05d", 3.14159, "ab", 'q', 255u, 42);
    warning("W:\xff\xfe invalid \xc3 UTF-8 \xed\xa0\x80 end");
    info("I:%.3s|%10.4s|%*d", "truncated", "cut", 4, 7);
    sink(resolve, MP2M_CALLBACK_PROGRESS)("%d%%", 50);
    return 1;
#elif defined(MUX_UNKNOWN_NAMES)
    const char* const unknown[] = {"printf",     "ERR_PRINTF", "err_printf ", "err",
                                   "malloc\x01", "",           "dbg_printf"};
    for (const char* name : unknown) {
        if (resolve(name) != nullptr) {
            error("E:answered %s", name);
            return 1;
        }
    }
    if (resolve(nullptr) != nullptr) {
        error("E:answered a null name");
        return 1;
    }
    info("I:unknown names unanswered");
    return 0;
#else
    info("I:defaults failed, check passes");
    return 0;
#endif
}
