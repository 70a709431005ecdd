/*
 * Passes the record to the shared type defaults, returning their result.
 */
#include "muxer_defaults.h"

#include "facts/multiplex_types.h"

namespace muxmp2 {

int32_t fillDefaults(MuxerSettings& settings, int32_t type) {
    return facts::fillTypeDefaults(settings, type);
}

} // namespace muxmp2
