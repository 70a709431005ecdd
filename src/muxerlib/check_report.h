// Delivers the check's findings to the host's sinks and counts the errors.
#ifndef MP2M_CHECK_REPORT_H
#define MP2M_CHECK_REPORT_H

#include "facts/muxer_messages.h"
#include "format_arguments.h"
#include "host_services.h"

namespace muxerlib {

using namespace facts::messages;

class CheckReport {
public:
    explicit CheckReport(const HostServices& services) : services(services) {}

    // Arguments must be int, long long or const char*, matching the format.
    template <MuxMessage id, typename... Args> void print(Args... args) {
        constexpr const MessageFormat& message = messageFormat(id);
        static_assert(formatTakes<Args...>(message.format),
                      "the arguments do not match the message's format");
        if (message.kind == MessageKind::Error) {
            ++errors;
        }
        // Constant formats only: values travel as arguments, never as format text.
        if (Mp2mPrintfFn sink = services.sinkFor(message.kind)) {
            sink(message.format, args...);
        }
    }

    int errorCount() const { return errors; }

private:
    const HostServices& services;
    int errors = 0;
};

} // namespace muxerlib

#endif
