// Which multiplex type a stream of a given kind and sub-type is muxed again with: the
// mapping from the stream-info library's answer to a preset, shared by the module's
// load and the host program.
#ifndef MP2M_FACTS_STREAM_KINDS_H
#define MP2M_FACTS_STREAM_KINDS_H

#include <cstdint>

namespace facts {

enum class StreamVerdict {
    UseType, // type holds the multiplex type
    TurnOff, // an elementary stream: nothing to multiplex again
    Refuse,  // a kind outside the contract
};

// kind is an MpegInStreamKind; a sub-type counts only where it belongs to its kind.
StreamVerdict typeOfStream(int32_t kind, bool hasSubtype, int32_t subtype, int32_t& type);

} // namespace facts

#endif
