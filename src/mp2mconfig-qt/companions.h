// The companion libraries beside the module, as the program uses them: the muxer
// library's defaults and check, and the stream-info library's recognition.
#ifndef MP2MCONFIG_QT_COMPANIONS_H
#define MP2MCONFIG_QT_COMPANIONS_H

#include "hostclient/companion_library.h"

#include <mp2m/mp2m_companion.h>

#include <QString>
#include <QStringList>

// What recognition and a look at the first frame header find in one file; every
// number 0 when not known.
struct StreamFacts {
    bool readable = false;
    bool recognised = false;
    int32_t streamKind = -1;
    int32_t multiplexType = MPLEX_OFF; // what a load of the file would give
    MpegInDetails details{};
    int audioSampleRate = 0; // Hz, from the first audio frame header
    int audioBitRate = 0;    // bit/s, from the first audio frame header
    int audioLayer = 0;      // MPEG audio: 1, 2 or 3
    double durationSeconds = 0;
    bool durationEstimated = false;  // from the first part of a long stream
    bool rawH264WithBFrames = false; // raw H.264 whose slices include B slices
};

enum class Severity { Error, Warning, Info };

struct CheckMessage {
    Severity severity;
    QString text;
};

class Companions {
public:
    // Loads what is there beside the module; a missing library leaves its part out.
    void open(const QString& modulePath);

    bool hasMuxerLibrary() const { return muxerReady; }
    bool hasStreamInfo() const { return streamInfoReady; }

    // The preset of type: the muxer library's defaults, else the shared table's.
    MuxerSettings preset(int32_t type) const;
    // The muxer library's check; true when it passes (or there is no library).
    bool check(const MuxerSettings& settings, QList<CheckMessage>& messages) const;
    StreamFacts recognise(const QString& path) const;

private:
    hostclient::MuxerLibrary muxer;
    hostclient::StreamInfoLibrary streamInfo;
    bool muxerReady = false;
    bool streamInfoReady = false;
};

#endif
