// The preset defaults of every multiplex type.
#ifndef MP2M_MUXER_DEFAULTS_H
#define MP2M_MUXER_DEFAULTS_H

#include <mp2m/mp2m_module.h>

#include <cstdint>

namespace muxerlib {

// Replaces the whole record, reserved tail included, by the defaults of type.
// Catalogue types get their own defaults with mplex_type = type; the transport
// variants 28 to 31 get the transport-stream defaults as type 5. Every other value
// has no defaults: the record becomes the "Turned OFF" record and the result is 1.
// Otherwise the result is 0.
int32_t fillDefaults(MuxerSettings& settings, int32_t type);

} // namespace muxerlib

#endif
