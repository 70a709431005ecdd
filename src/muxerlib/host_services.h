// What the host hands the settings check through its name resolver.
#ifndef MP2M_HOST_SERVICES_H
#define MP2M_HOST_SERVICES_H

#include "facts/muxer_messages.h"

#include <mp2m/mp2m_companion.h>

namespace muxerlib {

using namespace facts::messages;

struct HostServices {
    // The host's allocator is part of every call's services; the check itself
    // works on the stack and keeps nothing, so it never needs to allocate.
    Mp2mMallocFn allocate = nullptr;
    Mp2mFreeFn release = nullptr;
    Mp2mPrintfFn error = nullptr;
    Mp2mPrintfFn warning = nullptr;
    Mp2mPrintfFn info = nullptr;
    Mp2mPrintfFn progress = nullptr;

    Mp2mPrintfFn sinkFor(MessageKind kind) const;
};

// Asks for every service by name; a null resolver or a null answer leaves that
// service out.
HostServices resolveHostServices(Mp2mNameResolver resolve);

} // namespace muxerlib

#endif
