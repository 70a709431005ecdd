// Which real multiplexer of this platform makes each multiplex type, and how.
#ifndef MUXCOMMAND_MUX_ROUTES_H
#define MUXCOMMAND_MUX_ROUTES_H

#include <cstdint>

namespace muxcommand {

enum class Muxer { Mplex, Ffmpeg };

// How a stream's packets are laid out, which decides the options that apply.
enum class Packaging {
    ProgramStream, // packs of sectors (ISO/IEC 11172-1, 13818-1 program streams)
    Transport,     // transport packets (ISO/IEC 13818-1)
    SourcePackets, // BDAV source packets: an arrival time stamp + a transport packet
};

// A value the muxer writes by itself for this format, whatever the record says.
// -1: nothing fixed, the record's value is passed on (or the field is not honoured).
struct FixedValues {
    int32_t sectorSize;
    int32_t packetsPerPack;
    int32_t muxRate; // bit/s: the format's rate, used when the record asks none (0)
    int8_t vcdAudioPad;
    int8_t alignSequenceHeaders;
    int8_t navigationPacks; // put_private2
};

// What the inputs of a route must be for its stream to read back as the type itself.
enum class InputNote { Mpeg1, Vcd, Mpeg2, Svcd, Dvd, Mpeg1Dvd, Transport, Hd1, Hd2, BluRay, Avchd };

// A row of constant data without pointers: the program carries it as it is, with nothing
// for the loader to relocate.
struct MuxRoute {
    int32_t type;
    Muxer muxer;
    // mplex: the -f profile; ffmpeg: the -f muxer name.
    char format[8];
    // mplex: the user-rate profile used when the record asks another rate; else empty.
    char userRateFormat[4];
    Packaging packaging;
    FixedValues fixed;
    // The type the stream-info library reads back from such a stream: transport
    // streams carry nothing that tells a DVB or ATSC multiplex from a plain one.
    int32_t readsBackAs;
    InputNote inputs;

    // What the inputs must be for the stream to read back as the type itself.
    const char* inputNote() const;
};

// Why no muxer here makes a type, for a program that words it itself.
enum class Unmade {
    None,
    Off,
    NeedsRdiPacks,
    NotInMpegStreams,
    NeedsHdDvdNavigation,
    NotInCatalogue
};

struct UnmadeType {
    int32_t type;
    Unmade code;
    const char* reason;
};

// The routes of a type in order of preference (mplex first where it knows the
// format); count is 0 when no muxer here makes the type.
struct RouteList {
    const MuxRoute* routes[2];
    int count;
};

RouteList findRoutes(int32_t type);
// Why no muxer here makes the type, or null when one does.
const char* whyNotMade(int32_t type);
Unmade whyNotMadeCode(int32_t type);

const char* muxerProgram(Muxer muxer);
// The Debian package that installs the muxer.
const char* muxerPackage(Muxer muxer);

} // namespace muxcommand

#endif
