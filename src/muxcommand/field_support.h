// For each field of a MuxerSettings record: whether each muxer honours it.
#ifndef MUXCOMMAND_FIELD_SUPPORT_H
#define MUXCOMMAND_FIELD_SUPPORT_H

#include "mux_routes.h"

#include <cstddef>

namespace muxcommand {

enum class Support {
    Honoured,      // passed to the muxer as an option
    Approximate,   // passed, with a loss the warning names
    ByFormat,      // the muxer's format decides; honoured when the record agrees
    NotHonoured,   // no option carries it; honoured only when off (0)
    NotApplicable, // means nothing for this packaging
};

enum class Field {
    SectorsDelay,
    VideoDelay,
    AudioDelay,
    SectorSize,
    PacketsPerPack,
    ExtraPaddingPacks,
    MuxRate,
    VcdAudioPad,
    AlignSequenceHeaders,
    PutPrivate2,
    FrameTimestamps,
    VbrMultiplex,
    SvcdScanOffsets,
    MaxFileSize,
    FeatureFlags,
    ResetClocks,
    WritePec,
    WriteEndCodes,
    SetBrokenLink,
};

struct FieldSupport {
    Field field;
    Support mplex;
    Support ffmpegProgram;
    Support ffmpegTransport;
    const char* how; // one line for people
};

const FieldSupport& fieldSupport(Field field);
// The settings key of field, as the config file and the record name it.
const char* fieldKey(Field field);
const FieldSupport* fieldSupportTable(size_t& count);
Support supportFor(const FieldSupport& entry, Muxer muxer, Packaging packaging);
const char* supportName(Support support);

} // namespace muxcommand

#endif
