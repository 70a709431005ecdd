/*
 * Hands the record and type to facts::fillTypeDefaults and returns its result.
 */
#include "muxer_defaults.h"

#include "facts/multiplex_types.h"

namespace muxerlib {

int32_t fillDefaults(MuxerSettings& settings, int32_t type) {
    return facts::fillTypeDefaults(settings, type);
}

} // namespace muxerlib
