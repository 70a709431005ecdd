#include "companions.h"

#include "conformance/stream_facts.h"
#include "facts/mpeg_codes.h"
#include "facts/multiplex_types.h"
#include "facts/stream_kinds.h"
#include "hostclient/muxer_messages.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// The first frame header of elementary MPEG audio or AC-3 in head.
void readAudioHeader(const QByteArray& head, uint32_t coding, StreamFacts& facts) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(head.constData());
    for (int i = 0; i + 5 < head.size(); ++i) {
        if (coding == 129 && bytes[i] == 0x0B && bytes[i + 1] == 0x77) {
            const int fscod = bytes[i + 4] >> 6;
            const int frmsizecod = bytes[i + 4] & 0x3F;
            if (fscod < 3 && frmsizecod < 38) {
                facts.audioSampleRate =
                    static_cast<int>(facts::ac3SampleRate(static_cast<uint32_t>(fscod)));
                facts.audioBitRate =
                    static_cast<int>(facts::ac3BitrateKbps(static_cast<uint32_t>(frmsizecod))) *
                    1000;
                return;
            }
        }
        if (coding == 3 && bytes[i] == 0xFF && (bytes[i + 1] & 0xE0) == 0xE0) {
            const int version = (bytes[i + 1] >> 3) & 3; // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
            const int layer = 4 - ((bytes[i + 1] >> 1) & 3);
            const int rateIndex = bytes[i + 2] >> 4;
            const int sampleIndex = (bytes[i + 2] >> 2) & 3;
            if (version == 1 || layer == 4 || rateIndex == 0 || rateIndex == 15 ||
                sampleIndex == 3) {
                continue;
            }
            const int divisor = version == 3 ? 1 : (version == 2 ? 2 : 4);
            facts.audioSampleRate =
                static_cast<int>(facts::mpegAudioSampleRate(static_cast<uint32_t>(sampleIndex))) /
                divisor;
            facts.audioBitRate = static_cast<int>(facts::mpegAudioBitrateKbps(
                                     version == 3, layer, static_cast<uint32_t>(rateIndex))) *
                                 1000;
            facts.audioLayer = layer;
            return;
        }
    }
}

// Counting pictures reads the file: beyond this much, the count of the part read is
// scaled to the whole, an estimate.
constexpr qint64 countedVideoBytes = qint64{64} * 1024 * 1024;

// Pictures of elementary MPEG-1/2 video in its first bytes: picture start codes
// (00 00 01 00).
qint64 countPictures(QFile& file, qint64 bytes) {
    file.seek(0);
    qint64 pictures = 0;
    uint32_t window = 0xFFFFFFFF;
    QByteArray chunk;
    while (file.pos() < bytes && !(chunk = file.read(1 << 20)).isEmpty()) {
        for (const char c : chunk) {
            window = (window << 8) | static_cast<uint8_t>(c);
            if (window == 0x00000100) {
                ++pictures;
            }
        }
    }
    return pictures;
}

} // namespace

void Companions::open(const QString& modulePath) {
    const std::string path = QFile::encodeName(modulePath).toStdString();
    muxerReady = muxer.open(path);
    streamInfoReady = streamInfo.open(path);
}

MuxerSettings Companions::preset(int32_t type) const {
    MuxerSettings settings{};
    if (muxerReady) {
        muxer.defaults(&settings, type);
        settings.mplex_type = type;
    } else {
        facts::fillTypeDefaults(settings, type);
    }
    return settings;
}

bool Companions::check(const MuxerSettings& settings, QList<CheckMessage>& messages) const {
    if (!muxerReady) {
        return true;
    }
    std::vector<hostclient::MuxerMessage> reported;
    const int32_t result =
        hostclient::checkCollectingMessages(muxer.checkSettings, settings, reported);
    for (const hostclient::MuxerMessage& message : reported) {
        const Severity severity = message.kind == hostclient::MessageKind::Error ? Severity::Error
                                  : message.kind == hostclient::MessageKind::Warning
                                      ? Severity::Warning
                                      : Severity::Info;
        messages.append({severity, QString::fromStdString(message.text).trimmed()});
    }
    return result == 0;
}

StreamFacts Companions::recognise(const QString& path) const {
    StreamFacts facts;
    QFile file(path);
    const QFileInfo info(path);
    // A FIFO or device would block the window: regular files only.
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        return facts;
    }
    facts.readable = true;
    if (!streamInfoReady) {
        return facts;
    }
    // The record is large: it lives on the heap.
    auto record = std::make_unique<MpegInInfo>();
    if (streamInfo.analyse(QFile::encodeName(info.absoluteFilePath()).toStdString(), *record) !=
        0) {
        return facts;
    }
    facts.recognised = true;
    facts.streamKind = record->stream_kind;
    std::memcpy(&facts.details,
                reinterpret_cast<const uint8_t*>(record.get()) + MPEGIN_DETAILS_OFFSET,
                sizeof facts.details);
    facts.details.description[MPEGIN_DESCRIPTION_SIZE - 1] = 0;
    int32_t type = MPLEX_OFF;
    if (facts::typeOfStream(record->stream_kind, record->has_subtype != 0, record->subtype, type) ==
        facts::StreamVerdict::UseType) {
        facts.multiplexType = type;
    }
    const MpegInDetails& d = facts.details;
    if (d.container == MPEGIN_CONTAINER_VIDEO_ELEMENTARY && d.video_coding == 27) {
        facts.rawH264WithBFrames = conformance::rawH264HasBFrames(
            QFile::encodeName(info.absoluteFilePath()).toStdString());
    }
    if (d.container == MPEGIN_CONTAINER_AUDIO_ELEMENTARY) {
        readAudioHeader(file.read(qint64{64} * 1024), d.audio_coding, facts);
        if (facts.audioBitRate > 0) {
            facts.durationSeconds = static_cast<double>(info.size()) * 8.0 / facts.audioBitRate;
        }
    } else if (d.container == MPEGIN_CONTAINER_VIDEO_ELEMENTARY &&
               (d.video_coding == 1 || d.video_coding == 2) && d.frame_rate_code >= 1 &&
               d.frame_rate_code <= 8) {
        const qint64 counted = std::min(info.size(), countedVideoBytes);
        const double pictures = static_cast<double>(countPictures(file, counted)) *
                                static_cast<double>(info.size()) / static_cast<double>(counted);
        facts.durationSeconds = pictures / facts::frameRateValue(d.frame_rate_code);
        facts.durationEstimated = counted < info.size();
    }
    return facts;
}
