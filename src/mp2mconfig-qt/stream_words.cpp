#include "stream_words.h"

#include "facts/multiplex_types.h"
#include "muxcommand/mux_routes.h"

#include <QLocale>

#include <cmath>

namespace {

// Video and audio the disc and camera formats carry (VideoCD White Book, SuperVCD,
// DVD-Video, HDV, Blu-ray and AVCHD): codings by the details' numbers (1 MPEG-1,
// 2 MPEG-2, 27 H.264, 234 VC-1; audio 3 MPEG audio, 129 AC-3), sizes as width x height.
struct Size {
    uint32_t width;
    uint32_t height;
};

struct FormatRule {
    int32_t type;
    bool needsVideo;
    std::initializer_list<uint32_t> videoCodings;
    std::initializer_list<Size> sizes; // empty: any
    std::initializer_list<uint32_t> audioCodings;
    std::initializer_list<int> audioRates; // empty: any
};

const Size dvdSizes[] = {{720, 576}, {704, 576}, {352, 576}, {352, 288},
                         {720, 480}, {704, 480}, {352, 480}, {352, 240}};

const FormatRule rules[] = {
    {MPLEX_MPEG1, false, {1}, {}, {3}, {}},
    {MPLEX_VCD, true, {1}, {{352, 288}, {352, 240}}, {3}, {44100}},
    {MPLEX_MPEG2, false, {1, 2}, {}, {3, 129}, {}},
    {MPLEX_SVCD, true, {2}, {{480, 576}, {480, 480}}, {3}, {44100}},
    {MPLEX_DVD,
     true,
     {2},
     {dvdSizes[0], dvdSizes[1], dvdSizes[2], dvdSizes[3], dvdSizes[4], dvdSizes[5], dvdSizes[6],
      dvdSizes[7]},
     {3, 129},
     {48000}},
    {MPLEX_MPEG1_DVD, true, {1}, {{352, 288}, {352, 240}}, {3, 129}, {48000}},
    {MPLEX_HDV_HD1, true, {2}, {{1280, 720}}, {3}, {48000}},
    {MPLEX_HDV_HD2, true, {2}, {{1440, 1080}}, {3}, {48000}},
    {MPLEX_BLURAY, true, {2, 27, 234}, {}, {3, 129}, {48000}},
    {MPLEX_AVCHD, true, {27}, {}, {129}, {48000}},
};

const FormatRule* ruleOf(int32_t type) {
    for (const FormatRule& rule : rules) {
        if (rule.type == type) {
            return &rule;
        }
    }
    return nullptr;
}

template <typename T> bool contains(std::initializer_list<T> list, T value) {
    for (const T& item : list) {
        if (item == value) {
            return true;
        }
    }
    return false;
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
    static const char* const rates[] = {"",   "23.976", "24",    "25", "29.97",
                                        "30", "50",     "59.94", "60"};
    return code >= 1 && code <= 8 ? QString::fromLatin1(rates[code]) : QString();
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

QStringList videoProblems(const MpegInDetails& d, const FormatRule& rule, const QString& format) {
    QStringList problems;
    if (!contains(rule.videoCodings, d.video_coding)) {
        QStringList names;
        for (uint32_t coding : rule.videoCodings) {
            names << videoCodingName(coding);
        }
        problems << StreamWords::tr("%1 takes %2 video, not %3")
                        .arg(format, names.join(QLatin1Char('/')), videoCodingName(d.video_coding));
    }
    if (rule.sizes.size() > 0 && d.width != 0) {
        bool fits = false;
        QStringList sizes;
        for (const Size& size : rule.sizes) {
            fits = fits || (size.width == d.width && size.height == d.height);
            sizes << QStringLiteral("%1×%2").arg(size.width).arg(size.height);
        }
        if (!fits) {
            problems << StreamWords::tr("%1 pictures are %2, not %3×%4")
                            .arg(format, sizes.join(QStringLiteral(", ")))
                            .arg(d.width)
                            .arg(d.height);
        }
    }
    return problems;
}

QStringList audioProblems(const StreamFacts& facts, const FormatRule& rule, const QString& format) {
    QStringList problems;
    const uint32_t coding = facts.details.audio_coding;
    if (!contains(rule.audioCodings, coding)) {
        QStringList names;
        for (uint32_t each : rule.audioCodings) {
            names << audioCodingName(each);
        }
        problems << StreamWords::tr("%1 takes %2 audio, not %3")
                        .arg(format, names.join(QLatin1Char('/')), audioCodingName(coding));
    } else if (rule.audioRates.size() > 0 && facts.audioSampleRate != 0 &&
               !contains(rule.audioRates, facts.audioSampleRate)) {
        problems << StreamWords::tr("%1 audio is sampled at %2 kHz, not %3 kHz")
                        .arg(format, kilohertz(*rule.audioRates.begin()),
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
        parts << durationText(facts.durationSeconds);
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
    const FormatRule* rule = ruleOf(type);
    if (!rule) {
        return {};
    }
    const QString format = presetName(type);
    if (facts.details.container == MPEGIN_CONTAINER_VIDEO_ELEMENTARY) {
        return videoProblems(facts.details, *rule, format);
    }
    if (facts.details.container == MPEGIN_CONTAINER_AUDIO_ELEMENTARY) {
        return audioProblems(facts, *rule, format);
    }
    return {};
}

QStringList StreamWords::resultFindings(const StreamFacts& result, const QList<StreamFacts>& inputs,
                                        int32_t type) {
    QStringList findings;
    const QString format = presetName(type);
    if (!result.recognised) {
        return {tr("the result is not recognised as an MPEG multiplex")};
    }
    const muxcommand::RouteList routes = muxcommand::findRoutes(type);
    const int32_t readsBackAs = routes.count > 0 ? routes.routes[0]->readsBackAs : type;
    if (result.multiplexType != type && result.multiplexType != readsBackAs) {
        findings << tr("the result reads back as %1, not %2")
                        .arg(presetName(result.multiplexType), format);
    }
    const FormatRule* rule = ruleOf(type);
    if (!rule) {
        return findings;
    }
    bool video = false;
    for (const StreamFacts& input : inputs) {
        if (input.details.container == MPEGIN_CONTAINER_VIDEO_ELEMENTARY) {
            video = true;
            findings << videoProblems(input.details, *rule, format);
        } else if (input.details.container == MPEGIN_CONTAINER_AUDIO_ELEMENTARY) {
            findings << audioProblems(input, *rule, format);
        }
    }
    if (rule->needsVideo && !video) {
        findings << tr("%1 needs a video stream, and there is none").arg(format);
    }
    return findings;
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
