// What a multiplexed stream holds, read from its first megabytes: the packaging, the
// video's coding, picture size and rate, the audio's coding and sampling rate, each with
// the byte where it was read.
#ifndef CONFORMANCE_STREAM_FACTS_H
#define CONFORMANCE_STREAM_FACTS_H

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace conformance {

enum class Container { Unknown, ProgramStream, Transport };
enum class VideoCoding { Unknown, Mpeg1, Mpeg2, H264, Vc1 };
enum class AudioCoding { Unknown, MpegLayer1, MpegLayer2, MpegLayer3, Ac3, Lpcm, Dts, Aac };

struct VideoFacts {
    VideoCoding coding = VideoCoding::Unknown;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t frameRateMilli = 0; // frames per 1000 s: 25000, 29970, ...
    uint32_t frameRateCode = 0;  // MPEG frame_rate_code (ISO/IEC 13818-2 Table 6-4)
    uint32_t bitRate = 0;        // the sequence header's, bit/s; 0 when not stated
    uint32_t profile = 0;        // H.264 profile_idc
    uint32_t level = 0;          // H.264 level_idc (40 for 4.0)
    bool progressive = false;
    uint64_t offset = 0; // the byte of the header the facts come from
    uint32_t stream = 0; // the stream id (program stream) or PID (transport)
};

struct AudioFacts {
    AudioCoding coding = AudioCoding::Unknown;
    uint32_t sampleRate = 0;
    uint64_t offset = 0;
    uint32_t stream = 0;
};

struct StreamFacts {
    bool opened = false;
    std::string problem; // why it could not be read
    Container container = Container::Unknown;
    bool mpeg1System = false;   // ISO/IEC 11172-1 pack headers
    uint32_t packSize = 0;      // the distance between the first packs (program stream)
    uint64_t packSizeAt = 0;    // where the pack that breaks the pitch starts, when one does
    bool packSizeSteady = true; // every pack read was that far from the next
    uint32_t packetSize = 0;    // 188 or 192 (transport)
    uint32_t muxRate = 0;       // the highest pack mux rate read, bit/s
    uint64_t muxRateAt = 0;
    bool navigationPacks = false; // private stream 2 (DVD PCI/DSI)
    std::vector<VideoFacts> video;
    std::vector<AudioFacts> audio;
    uint64_t bytesRead = 0;
};

// How much of a stream the check reads.
constexpr uint64_t headBytes = 8u << 20;

// Reads up to limit bytes of the file.
StreamFacts readStreamFacts(const std::string& path, uint64_t limit = headBytes);
// The same in blocks, for a reader that may be told to stop: once stop is set it ends
// before the next block, as a file that could not be read, with the reason "stopped".
StreamFacts readStreamFacts(const std::string& path, uint64_t limit, const std::atomic<bool>& stop);
// The same over bytes in memory.
StreamFacts streamFactsOf(const uint8_t* data, size_t size);

// An H.264 elementary stream (Annex B): whether any of its first slices is a B slice,
// which a muxer of raw H.264 cannot time.
bool rawH264HasBFrames(const std::string& path, uint64_t limit = 4u << 20);

// The sequence header (or H.264 parameter set) of a video elementary stream; false when
// none is found in its first bytes.
bool readElementaryVideo(const std::string& path, VideoFacts& video, uint64_t limit = 1u << 20);

// The highest rate of MPEG video over any second of it, in bit/s: the sizes between
// picture start codes over the whole file, a second being as many pictures as the frame
// rate gives. 0 when the file has no pictures or cannot be read.
uint64_t peakVideoBitRate(const std::string& path, uint32_t frameRateMilli);

const char* videoCodingName(VideoCoding coding);
const char* audioCodingName(AudioCoding coding);

} // namespace conformance

#endif
