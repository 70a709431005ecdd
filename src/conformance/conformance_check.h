// Whether a multiplexed stream is what a multiplex type asks for: the packaging, the
// video's coding, picture size and rate, the audio's coding and sampling rate and the
// rates the disc formats allow. Each finding says what was found, where, and which rule
// it breaks.
#ifndef CONFORMANCE_CONFORMANCE_CHECK_H
#define CONFORMANCE_CONFORMANCE_CHECK_H

#include "stream_facts.h"

#include <cstdint>
#include <string>
#include <vector>

namespace conformance {

enum class Severity { Error, Warning };

// Which rule a finding is about, for a program that words findings in its own language;
// the values of found are given after each.
enum class Check {
    Unreadable,            // the reason
    ProgramNotTransport,   // a program stream where a transport stream is asked for
    TransportNotProgram,   // and the other way round
    NoSystemStreamProgram, // no MPEG system stream where a program stream is asked for
    NoSystemStreamTransport,
    Mpeg1Packs,       // MPEG-1 pack headers where MPEG-2 ones are asked for
    Mpeg2Packs,       // and the other way round
    PackSize,         // bytes found, bytes asked for
    PackSizeUnsteady, // bytes asked for
    MuxRateFixed,     // bit/s found, bit/s asked for
    MuxRateMaximum,   // bit/s found, most bit/s
    MuxRateMinimum,   // bit/s found, fewest bit/s
    NoNavigationPacks,
    TransportPacketSize, // bytes found, bytes asked for
    SourcePacketSize,    // bytes found, bytes asked for
    NoVideo,             // allowed: the codings, none for any
    NoVideoOrAudio,
    VideoCoding,     // the picture (coding, width, height, frames/s, level; empty
    PictureSize,     // where not known); allowed: codings, picture sizes or
    FrameRate,       // frame rates
    AudioCoding,     // coding, Hz (empty where not known); allowed: codings
    AudioSampleRate, // coding, Hz; allowed: sampling rates in Hz
};

// Where a finding was read; the values of at are given after each.
enum class Place {
    File,
    Start,          // byte 0
    FirstPack,      // the first pack, byte 0
    FirstPacks,     // the first packs, byte 0
    PackAt,         // byte
    FirstBytes,     // bytes read
    VideoStream,    // stream id, byte of its first packet
    VideoPid,       // PID, byte
    VideoSubStream, // sub-stream id of private stream 1, byte
    AudioStream,
    AudioPid,
    AudioSubStream,
};

struct Finding {
    Severity severity = Severity::Error;
    std::string what;  // what was found
    std::string where; // the stream and byte it was read at
    std::string rule;  // what the type asks for
    // The same in parts.
    Check check = Check::Unreadable;
    Place place = Place::File;
    std::string typeName; // the preset name of the type whose rule it is
    std::vector<std::string> found;
    std::vector<std::string> at;
    std::vector<std::string> allowed;
};

struct Report {
    StreamFacts facts;
    std::vector<Finding> findings;
    bool checked = false; // the type has rules here
    bool passed() const;  // no error
};

// The rules of a type; false for a type that has none here (the report says so).
bool hasRules(int32_t type);

Report checkFacts(const StreamFacts& facts, int32_t type);
Report checkStreamFile(const std::string& path, int32_t type);
// The same for a caller that may stop it between the blocks it reads (the report then
// holds the finding that the stream could not be read: "stopped").
Report checkStreamFile(const std::string& path, int32_t type, const std::atomic<bool>& stop);

// "error: WHAT at WHERE (RULE)" as a line for people.
std::string findingText(const Finding& finding);

} // namespace conformance

#endif
