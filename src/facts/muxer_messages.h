// Every message the settings check can print, as printf formats so that the
// localization library can hand back a translated format with the same
// conversions. The localization library includes this header too.
#ifndef MP2M_MUX_MESSAGES_H
#define MP2M_MUX_MESSAGES_H

#include <cstddef>

// The catalogue is imported whole by the libraries that print or translate it.
namespace facts::messages {

// Pairs each message id with a severity and a printf format in one constant table, and turns an id
// into its row by plain array indexing. The enum's numeric values, the row order and the
// conversions in the formats therefore form one contract. Two compile-time checks compare the ids
// with their positions and the row count with the last enumerator, so a mismatch stops the build.
// No text is formatted here: a caller takes a row and supplies arguments that fit its format.
enum class MessageKind { Error, Warning, Info, Progress };

// The values start at 0 and rise by one, because they serve as array indices: UnknownType is 0,
// SectorSizeFixed 1, CheckingSettings 32. A new message needs its enumerator and its row at the
// same position. Inserting one shifts the values of all that follow, so whatever else includes
// this header must be rebuilt with it.
enum class MuxMessage {
    UnknownType,
    SectorSizeFixed,
    SectorSizeEither,
    SectorSizeRange,
    PacketsPerPackTooFew,
    PacketsPerPackSingle,
    MuxRateNegative,
    MuxRateNotFixed,
    MuxRateAboveMaximum,
    MuxRateBelowMinimum,
    PaddingNegative,
    PaddingFillsRate,
    SectorDelayNegative,
    VideoDelayNegative,
    AudioDelayNegative,
    SectorDelayTooLong,
    VideoDelayTooLong,
    AudioDelayTooLong,
    TimestampModeUnknown,
    VbrNotAllowed,
    MaxFileSizeNegative,
    FlagNotBoolean,
    VcdAudioPadMissing,
    VcdAudioPadMisplaced,
    SvcdScanOffsetsMissing,
    SvcdScanOffsetsMisplaced,
    NavigationPacksMissing,
    VideoDelayBeyondBuffer,
    AudioDelayBeyondBuffer,
    MuxingOff,
    SummaryWithRate,
    SummaryAutomaticRate,
    CheckingSettings,
};

// The conversions are part of the interface, since printf-style arguments are not converted to
// fit: a wrong width or order is undefined behaviour. SectorSizeFixed, for example, takes a text,
// then the required size, then the actual one.
struct MessageFormat {
    // Lookup goes by position and does not read this; it lets messagesInEnumOrder() prove that the
    // position is right.
    MuxMessage id;
    MessageKind kind;
    // Conversions used: %d for int, %lld for long long, %s for texts of this library.
    const char* format;
};

// In enum order; messageFormat() relies on it.
inline constexpr MessageFormat messageFormats[] = {
    {MuxMessage::UnknownType, MessageKind::Error, "Multiplex type %d is unknown."},
    {MuxMessage::SectorSizeFixed, MessageKind::Error,
     "%s needs a sector size of %d bytes, not %d."},
    {MuxMessage::SectorSizeEither, MessageKind::Error,
     "%s needs a sector size of %d or %d bytes, not %d."},
    {MuxMessage::SectorSizeRange, MessageKind::Error,
     "Sector size %d bytes is outside the range of %d to %d bytes."},
    {MuxMessage::PacketsPerPackTooFew, MessageKind::Error,
     "Packets per pack must be at least 1, not %d."},
    {MuxMessage::PacketsPerPackSingle, MessageKind::Error,
     "%s needs exactly one packet per pack, not %d."},
    {MuxMessage::MuxRateNegative, MessageKind::Error, "Mux rate %d bit/s is negative."},
    {MuxMessage::MuxRateNotFixed, MessageKind::Error,
     "Mux rate %d bit/s does not match the %s rate of %d bit/s."},
    {MuxMessage::MuxRateAboveMaximum, MessageKind::Error,
     "Mux rate %d bit/s exceeds the %s maximum of %d bit/s."},
    {MuxMessage::MuxRateBelowMinimum, MessageKind::Error,
     "Mux rate %d bit/s is below the %s minimum of %d bit/s."},
    {MuxMessage::PaddingNegative, MessageKind::Error,
     "Extra padding of %d packets per second is negative."},
    {MuxMessage::PaddingFillsRate, MessageKind::Error,
     "Extra padding of %d packets per second takes %lld bit/s and leaves no room in the mux "
     "rate of %d bit/s."},
    {MuxMessage::SectorDelayNegative, MessageKind::Error, "Sector delay %lld ms is negative."},
    {MuxMessage::VideoDelayNegative, MessageKind::Error, "Video delay %lld ms is negative."},
    {MuxMessage::AudioDelayNegative, MessageKind::Error, "Audio delay %lld ms is negative."},
    {MuxMessage::SectorDelayTooLong, MessageKind::Error,
     "Sector delay %lld ms exceeds the timestamp range of %lld ms."},
    {MuxMessage::VideoDelayTooLong, MessageKind::Error,
     "Video delay %lld ms exceeds the timestamp range of %lld ms."},
    {MuxMessage::AudioDelayTooLong, MessageKind::Error,
     "Audio delay %lld ms exceeds the timestamp range of %lld ms."},
    {MuxMessage::TimestampModeUnknown, MessageKind::Error,
     "Timestamp mode %d is unknown; use 0 (all frames), 1 (only I and P) or 2 (only I)."},
    {MuxMessage::VbrNotAllowed, MessageKind::Error,
     "%s is a constant-rate format; turn VBR muxing off."},
    {MuxMessage::MaxFileSizeNegative, MessageKind::Error, "Maximum file size %d is negative."},
    {MuxMessage::FlagNotBoolean, MessageKind::Warning,
     "Option %s holds %d and counts as off; use 0 or 1."},
    {MuxMessage::VcdAudioPadMissing, MessageKind::Warning,
     "VideoCD players expect padded audio sectors; turn Pad VCD Audio on."},
    {MuxMessage::VcdAudioPadMisplaced, MessageKind::Warning,
     "Pad VCD Audio is meant for VideoCD, not for %s."},
    {MuxMessage::SvcdScanOffsetsMissing, MessageKind::Warning,
     "SuperVCD players need scan offsets for fast search; turn Add SVCD scan offsets on."},
    {MuxMessage::SvcdScanOffsetsMisplaced, MessageKind::Warning,
     "SVCD scan offsets are meant for SuperVCD, not for %s."},
    {MuxMessage::NavigationPacksMissing, MessageKind::Warning,
     "%s needs navigation packs in private stream 2, but they are turned off."},
    {MuxMessage::VideoDelayBeyondBuffer, MessageKind::Warning,
     "Video delay %lld ms is longer than the %d ms a decoder may hold data in its buffer."},
    {MuxMessage::AudioDelayBeyondBuffer, MessageKind::Warning,
     "Audio delay %lld ms is longer than the %d ms a decoder may hold data in its buffer."},
    {MuxMessage::MuxingOff, MessageKind::Info, "Multiplexing is turned off."},
    {MuxMessage::SummaryWithRate, MessageKind::Info, "%s: %d-byte sectors, mux rate %d bit/s."},
    {MuxMessage::SummaryAutomaticRate, MessageKind::Info,
     "%s: %d-byte sectors, automatic mux rate."},
    {MuxMessage::CheckingSettings, MessageKind::Progress, "Checking the %s settings."},
};

// Derived from the array itself, so it follows when a row is added or removed.
inline constexpr std::size_t messageCount = sizeof messageFormats / sizeof messageFormats[0];

// Evaluated at compile time by the assertion below. If rows 1 and 2 were swapped, i = 1 would meet
// SectorSizeEither, whose value is 2, and the result would be false. A row missing at the end goes
// unnoticed here, because the remaining ones still match; the count check covers that case.
constexpr bool messagesInEnumOrder() {
    for (std::size_t i = 0; i < messageCount; ++i) {
        if (static_cast<std::size_t>(messageFormats[i].id) != i) {
            return false;
        }
    }
    return true;
}
static_assert(messagesInEnumOrder(), "messageFormats must list the messages in enum order");
// CheckingSettings has the value 32, so exactly 33 rows are required. It must stay the last
// enumerator for this to cover them all; a new last one has to be named here instead.
static_assert(messageCount == static_cast<std::size_t>(MuxMessage::CheckingSettings) + 1,
              "every message needs a format");

// Constant time, with the precondition that id is one of the named enumerators, as the value is
// used directly as index. The reference points into the static table, so it stays valid and the
// caller owns nothing.
constexpr const MessageFormat& messageFormat(MuxMessage id) {
    return messageFormats[static_cast<std::size_t>(id)];
}

} // namespace facts::messages

#endif
