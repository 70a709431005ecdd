// The module's own defaults per multiplex type, used when settings come from a stream.
#include "module_services.h"

#include "facts/multiplex_types.h"

namespace core {

void applyBuiltinDefaults(MuxerSettings* settings, int32_t type) {
    if (settings == nullptr) {
        return;
    }
    const facts::MultiplexType* row =
        facts::findMultiplexType(facts::withoutTransportVariant(type));
    // No defaults of our own for this type: the multiplexer is turned off.
    facts::fillTypeDefaults(*settings, row != nullptr && row->builtinDefaults ? type : MPLEX_OFF);
}

} // namespace core
