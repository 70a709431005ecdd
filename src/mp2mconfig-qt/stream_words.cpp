#include "stream_words.h"

#include "facts/mpeg_codes.h"
#include "facts/multiplex_types.h"
#include "muxcommand/mux_routes.h"

#include <QLocale>

#include <cmath>
#include <utility>

namespace {

// What the catalogue says a type's streams hold; null for a type it does not know.
const facts::MediaFacts* mediaOf(int32_t type) {
    const facts::MultiplexType* row = facts::findMultiplexType(type);
    return row ? &row->media : nullptr;
}

// The catalogue's bit for a stream's audio: MPEG audio by its layer where known.
uint32_t audioBit(const StreamFacts& facts) {
    switch (facts.details.audio_coding) {
    case 3:
        return facts.audioLayer == 2   ? facts::mpegLayer2Audio
               : facts.audioLayer != 0 ? facts::mpegOtherLayerAudio
                                       : facts::mpegAudio;
    case 15:
        return facts::aacAudio;
    case 129:
        return facts::ac3Audio;
    default:
        return 0;
    }
}

QString videoSetName(uint32_t set) {
    QStringList names;
    for (const auto& [bit, name] :
         {std::pair{facts::mpeg1Video, "MPEG-1"}, std::pair{facts::mpeg2Video, "MPEG-2"},
          std::pair{facts::h264Video, "H.264"}, std::pair{facts::vc1Video, "VC-1"}}) {
        if (set & bit) {
            names << QLatin1String(name);
        }
    }
    return names.join(QLatin1Char('/'));
}

QString audioSetName(uint32_t set) {
    QStringList names;
    if ((set & facts::mpegAudio) == facts::mpegAudio) {
        names << QStringLiteral("MPEG");
    } else if (set & facts::mpegLayer2Audio) {
        names << StreamWords::tr("MPEG layer II");
    } else if (set & facts::mpegOtherLayerAudio) {
        names << StreamWords::tr("MPEG layer I or III");
    }
    for (const auto& [bit, name] :
         {std::pair{facts::ac3Audio, "AC-3"}, std::pair{facts::lpcmAudio, "LPCM"},
          std::pair{facts::dtsAudio, "DTS"}, std::pair{facts::aacAudio, "AAC"}}) {
        if (set & bit) {
            names << QLatin1String(name);
        }
    }
    return names.join(QLatin1Char('/'));
}

QString videoCodingName(uint32_t coding) {
    switch (coding) {
    case 1:
        return QStringLiteral("MPEG-1");
    case 2:
        return QStringLiteral("MPEG-2");
    case 27:
        return QStringLiteral("H.264");
    case 234:
        return QStringLiteral("VC-1");
    default:
        return QString();
    }
}

QString audioCodingName(uint32_t coding) {
    switch (coding) {
    case 3:
        return QStringLiteral("MPEG");
    case 15:
        return QStringLiteral("AAC");
    case 129:
        return QStringLiteral("AC-3");
    default:
        return QString();
    }
}

QString frameRateText(uint32_t code) {
    const char* rate = facts::frameRateName(code);
    return rate ? QString::fromLatin1(rate) : QString();
}

QString kilohertz(int rate) {
    return QLocale().toString(rate / 1000.0, 'g', 4);
}

QString durationText(double seconds) {
    const int whole = static_cast<int>(std::lround(seconds));
    if (seconds < 60) {
        return StreamWords::tr("%1 s").arg(QLocale().toString(seconds, 'f', seconds < 10 ? 2 : 1));
    }
    return QStringLiteral("%1:%2:%3")
        .arg(whole / 3600)
        .arg(whole / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(whole % 60, 2, 10, QLatin1Char('0'));
}

bool isMultiplex(const StreamFacts& facts) {
    return facts.details.container == MPEGIN_CONTAINER_PROGRAM_STREAM ||
           facts.details.container == MPEGIN_CONTAINER_TRANSPORT_STREAM ||
           facts.details.container == MPEGIN_CONTAINER_INFORMATION_FILE;
}

QStringList videoProblems(const MpegInDetails& d, const facts::MediaFacts& media,
                          const QString& format) {
    QStringList problems;
    const uint32_t coding = facts::videoCodingBit(d.video_coding);
    if (media.videoCodings != 0 && (media.videoCodings & coding) == 0) {
        problems << StreamWords::tr("%1 takes %2 video, not %3")
                        .arg(format, videoSetName(media.videoCodings),
                             coding != 0 ? videoSetName(coding)
                                         : StreamWords::tr("an unknown coding"));
    }
    QStringList sizes;
    bool fits = false;
    for (const facts::PictureSize& size : media.pictureSizes) {
        if (size.width != 0) {
            fits = fits || (size.width == d.width && size.height == d.height);
            sizes << QStringLiteral("%1×%2").arg(size.width).arg(size.height);
        }
    }
    if (!sizes.isEmpty() && d.width != 0 && !fits) {
        problems << StreamWords::tr("%1 pictures are %2, not %3×%4")
                        .arg(format, sizes.join(QStringLiteral(", ")))
                        .arg(d.width)
                        .arg(d.height);
    }
    const uint32_t rate = facts::frameRateBit(d.frame_rate_code);
    if (media.frameRates != 0 && rate != 0 && (media.frameRates & rate) == 0) {
        QStringList rates;
        for (uint32_t code = 1; code <= 8; ++code) {
            if (media.frameRates & facts::frameRateBit(code)) {
                rates << frameRateText(code);
            }
        }
        problems << StreamWords::tr("%1 runs at %2 frames/s, not %3")
                        .arg(format, rates.join(QStringLiteral(", ")),
                             frameRateText(d.frame_rate_code));
    }
    return problems;
}

QStringList audioProblems(const StreamFacts& facts, const facts::MediaFacts& media,
                          const QString& format) {
    QStringList problems;
    const uint32_t coding = audioBit(facts);
    if (media.audioCodings != 0 && (media.audioCodings & coding) == 0) {
        problems << StreamWords::tr("%1 takes %2 audio, not %3")
                        .arg(format, audioSetName(media.audioCodings),
                             coding != 0 ? audioSetName(coding)
                                         : StreamWords::tr("an unknown coding"));
        return problems;
    }
    QStringList rates;
    bool fits = false;
    for (int32_t rate : media.audioSampleRates) {
        if (rate != 0) {
            fits = fits || rate == facts.audioSampleRate;
            rates << kilohertz(rate);
        }
    }
    if (!rates.isEmpty() && facts.audioSampleRate != 0 && !fits) {
        problems << StreamWords::tr("%1 audio is sampled at %2 kHz, not %3 kHz")
                        .arg(format, rates.join(QLatin1Char('/')),
                             kilohertz(facts.audioSampleRate));
    }
    return problems;
}

} // namespace

QString StreamWords::presetName(int32_t type) {
    const char* name = facts::multiplexTypeName(type);
    if (!name) {
        return tr("multiplex type %1").arg(type);
    }
    // The names are the dialog's, in its context.
    return QCoreApplication::translate("MPEG2MuxerDlg", name);
}

QString StreamWords::describe(const StreamFacts& facts) {
    if (!facts.readable) {
        return tr("cannot be read");
    }
    if (!facts.recognised) {
        return tr("not recognised as MPEG video, audio or a multiplex");
    }
    const MpegInDetails& d = facts.details;
    QStringList parts;
    if (d.container == MPEGIN_CONTAINER_VIDEO_ELEMENTARY) {
        const QString coding = videoCodingName(d.video_coding);
        parts << (coding.isEmpty() ? tr("video") : tr("%1 video").arg(coding));
        if (d.width != 0) {
            parts << QStringLiteral("%1×%2").arg(d.width).arg(d.height);
        }
        if (!frameRateText(d.frame_rate_code).isEmpty()) {
            parts << tr("%1 frames/s").arg(frameRateText(d.frame_rate_code));
        }
    } else if (d.container == MPEGIN_CONTAINER_AUDIO_ELEMENTARY) {
        const QString coding = audioCodingName(d.audio_coding);
        parts << (coding.isEmpty() ? tr("audio") : tr("%1 audio").arg(coding));
        if (facts.audioSampleRate != 0) {
            parts << tr("%1 kHz").arg(kilohertz(facts.audioSampleRate));
        }
        if (facts.audioBitRate != 0) {
            parts << tr("%1 kbit/s").arg(facts.audioBitRate / 1000);
        }
    } else {
        parts << tr("%1 multiplex").arg(presetName(facts.multiplexType));
        if (d.width != 0) {
            parts << tr("%1 video %2×%3")
                         .arg(videoCodingName(d.video_coding))
                         .arg(d.width)
                         .arg(d.height);
        }
    }
    if (facts.durationSeconds > 0) {
        parts << (facts.durationEstimated ? tr("about %1").arg(durationText(facts.durationSeconds))
                                          : durationText(facts.durationSeconds));
    }
    return parts.join(QStringLiteral(", "));
}

QStringList StreamWords::unfitFor(const StreamFacts& facts, int32_t type) {
    if (!facts.readable) {
        return {tr("the file cannot be read")};
    }
    if (!facts.recognised) {
        return {tr("no muxer takes a stream that is not MPEG video or audio")};
    }
    if (isMultiplex(facts)) {
        return {tr("already a multiplex: open it as the settings source instead, or add its "
                   "elementary streams")};
    }
    const facts::MediaFacts* media = mediaOf(type);
    if (!media) {
        return {};
    }
    const QString format = presetName(type);
    if (facts.details.container == MPEGIN_CONTAINER_VIDEO_ELEMENTARY) {
        QStringList problems = videoProblems(facts.details, *media, format);
        // ffmpeg's transport streams cannot time raw H.264 with B-frames.
        const muxcommand::RouteList routes = muxcommand::findRoutes(type);
        if (facts.rawH264WithBFrames && routes.count > 0 &&
            routes.routes[0]->packaging != muxcommand::Packaging::ProgramStream) {
            problems << tr("raw H.264 with B-frames carries no presentation times a transport "
                           "stream can take: have the encoder write MP4 or Matroska and add "
                           "that, or encode without B-frames");
        }
        return problems;
    }
    if (facts.details.container == MPEGIN_CONTAINER_AUDIO_ELEMENTARY) {
        return audioProblems(facts, *media, format);
    }
    return {};
}

QString StreamWords::extensionFor(int32_t type) {
    const muxcommand::RouteList routes = muxcommand::findRoutes(type);
    if (routes.count == 0) {
        return QStringLiteral(".mpg");
    }
    switch (routes.routes[0]->packaging) {
    case muxcommand::Packaging::Transport:
        return QStringLiteral(".ts");
    case muxcommand::Packaging::SourcePackets:
        return QStringLiteral(".m2ts");
    case muxcommand::Packaging::ProgramStream:
        break;
    }
    return QStringLiteral(".mpg");
}
