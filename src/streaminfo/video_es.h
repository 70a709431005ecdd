// Video elementary stream headers: MPEG-1/2 sequence header and extension, H.264
// sequence parameter set.
#ifndef STREAMINFO_VIDEO_ES_H
#define STREAMINFO_VIDEO_ES_H

#include "byte_view.h"

#include <vector>

namespace streaminfo {

enum class VideoCoding : int32_t { None = 0, Mpeg1 = 1, Mpeg2 = 2, H264 = 27, Vc1 = 234 };

struct VideoInfo {
    VideoCoding coding = VideoCoding::None;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t bitRate = 0;       // bit/s from the sequence header; 0 when unknown
    uint32_t profile = 0;       // MPEG-2: 4 Main, 1 High...; H.264: profile_idc
    uint32_t level = 0;         // MPEG-2: 4 High, 6 High-1440, 8 Main...; H.264: level_idc
    bool progressive = false;   // MPEG-2 progressive_sequence, H.264 frame_mbs_only_flag
    uint32_t frameRateCode = 0; // MPEG-1/2 frame_rate_code (ISO/IEC 13818-2 Table 6-4)
};

// Parses a sequence header starting at its start code 00 00 01 B3. An MPEG-2 sequence
// extension (00 00 01 B5, first nibble 1) must follow the header, after any quantiser
// matrices, for the stream to count as MPEG-2. False when the header is invalid.
bool parseMpegSequenceHeader(ByteView bytes, VideoInfo& info);

// Parses an H.264 sequence parameter set NAL unit starting at its header byte
// (nal_unit_type 7), with emulation prevention bytes still in place.
bool parseH264Sps(ByteView nal, VideoInfo& info);

// Looks for the first valid MPEG-1/2 sequence header or H.264 sequence parameter set
// in a video payload. With coding None, either is accepted.
bool findVideoHeader(ByteView bytes, VideoCoding expected, VideoInfo& info);
// The same from offset from on; the header's offset, or bytes.size when none parses.
size_t findVideoHeaderFrom(ByteView bytes, size_t from, VideoCoding expected, VideoInfo& info);

// A video stream's payload, gathered packet by packet up to limit bytes until its first
// header is settled. A header that parsed with a kilobyte of payload behind it cannot
// change with more (the sequence header, its matrices and extension, or a parameter
// set, are far shorter), so gathering stops there instead of copying the whole limit.
class VideoHeaderSearch {
public:
    explicit VideoHeaderSearch(size_t limit) : limit_(limit) {}
    bool wantsMore() const { return !settled_ && payload_.size() < limit_; }
    void add(ByteView payload, VideoCoding expected);
    // The first header of what was gathered; false when there is none.
    bool finish(VideoCoding expected, VideoInfo& info);

private:
    static constexpr size_t settledMargin = 1024;
    size_t limit_;
    std::vector<uint8_t> payload_;
    size_t scanFrom_ = 0; // candidates before this failed with the margin behind them
    bool settled_ = false;
    VideoInfo found_;
};

} // namespace streaminfo

#endif
