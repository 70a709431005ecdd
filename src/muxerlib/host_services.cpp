/*
 * Turns the host's name resolver into a table of typed callbacks and picks from that table the
 * print callback for a message kind. A service the host does not supply stays null, and sinkFor
 * passes that null on, so the result must be tested before it is called.
 */
#include "host_services.h"

namespace muxerlib {

namespace {

// Nothing checks the cast: Fn has to be the signature the host uses for that name.
template <typename Fn> Fn lookUp(Mp2mNameResolver resolve, const char* name) {
    return resolve ? reinterpret_cast<Fn>(resolve(name)) : nullptr;
}

} // namespace

Mp2mPrintfFn HostServices::sinkFor(MessageKind kind) const {
    switch (kind) {
    case MessageKind::Error:
        return error;
    case MessageKind::Warning:
        return warning;
    case MessageKind::Info:
        return info;
    case MessageKind::Progress:
        return progress;
    }
    return nullptr;
}

HostServices resolveHostServices(Mp2mNameResolver resolve) {
    HostServices services;
    services.allocate = lookUp<Mp2mMallocFn>(resolve, MP2M_CALLBACK_MALLOC);
    services.release = lookUp<Mp2mFreeFn>(resolve, MP2M_CALLBACK_FREE);
    services.error = lookUp<Mp2mPrintfFn>(resolve, MP2M_CALLBACK_ERROR);
    services.warning = lookUp<Mp2mPrintfFn>(resolve, MP2M_CALLBACK_WARNING);
    services.info = lookUp<Mp2mPrintfFn>(resolve, MP2M_CALLBACK_INFO);
    services.progress = lookUp<Mp2mPrintfFn>(resolve, MP2M_CALLBACK_PROGRESS);
    return services;
}

} // namespace muxerlib
