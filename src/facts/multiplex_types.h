// The multiplex types: one row each, read by the module's built-in defaults, the
// muxer library's defaults, the dialog's preset list, the host programs and the tests.
#ifndef MP2M_FACTS_MULTIPLEX_TYPES_H
#define MP2M_FACTS_MULTIPLEX_TYPES_H

#include <mp2m/mp2m_module.h>

#include <cstddef>
#include <cstdint>

namespace facts {

// Families share the fixed parts of their default records.
enum class Family { ProgramStream, VideoCd, SuperVcd, Dvd, HdDvd, Transport, D10, Off };

struct MultiplexType {
    int32_t type;     // MplexType
    const char* name; // English preset name, as the dialog lists it
    Family family;
    int32_t muxRate;       // default user_mux_rate_bps; 0 is the automatic rate
    int64_t streamDelayMs; // default video and audio delay alike
    int32_t featureFlags;  // 1 BDAV, 4 DVB service information, 16 CableLabs
    // Whether the module's own defaults (settings derived from a stream) know the type;
    // those that do not come out "Turned OFF" there.
    bool builtinDefaults;
};

constexpr size_t multiplexTypeCount = 22;
// The 22 preset types, in the order the preset list is filled.
extern const MultiplexType multiplexTypes[multiplexTypeCount];

// The row of type, or null. The transport variants 28 to 31 have none of their own.
const MultiplexType* findMultiplexType(int32_t type);
// The English preset name of type, or null.
const char* multiplexTypeName(int32_t type);
// The variants 28 to 31 are plain transport streams to the muxer.
int32_t withoutTransportVariant(int32_t type);

// Zero-fills settings and writes the defaults of type: those of its row, or a "Turned
// OFF" record (result 1) when it has none.
int32_t fillTypeDefaults(MuxerSettings& settings, int32_t type);

} // namespace facts

#endif
