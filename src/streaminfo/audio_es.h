// Audio elementary stream frames: MPEG audio (layers I-III, MPEG-1/2/2.5), AC-3 and
// AAC in ADTS. Each parser returns the frame length in bytes, or 0 when the bytes at
// the start of the view are not a valid frame header of that kind.
#ifndef STREAMINFO_AUDIO_ES_H
#define STREAMINFO_AUDIO_ES_H

#include "byte_view.h"

namespace streaminfo {

enum class AudioCoding : int32_t { None = 0, MpegAudio = 3, Aac = 15, Ac3 = 129 };

struct AudioInfo {
    AudioCoding coding = AudioCoding::None;
    uint32_t layer = 0; // MPEG audio layer 1 to 3
    uint32_t sampleRate = 0;
    uint32_t frames = 0; // consecutive frames found
};

size_t mpegAudioFrameLength(ByteView bytes, uint32_t* sampleRate = nullptr,
                            uint32_t* layer = nullptr);
size_t ac3FrameLength(ByteView bytes, uint32_t* sampleRate = nullptr);
size_t adtsFrameLength(ByteView bytes, uint32_t* sampleRate = nullptr);

// Length of an ID3v2 tag at the start of the view (header, body and footer), else 0.
size_t id3v2Length(ByteView bytes);

// Recognises an audio elementary stream: after any ID3v2 tag, the first frame must lie
// within a short distance and be followed by further frames of the same kind, back to
// back, until minFrames are found or the buffer ends after at least two.
bool detectAudioElementary(ByteView bytes, AudioInfo& info, uint32_t minFrames = 4);

} // namespace streaminfo

#endif
