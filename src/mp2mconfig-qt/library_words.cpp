#include "library_words.h"

#include <QStringList>

#include <string>
#include <vector>

namespace {

// A value the library handed back: a name of the system's encoding, a number or a
// technical name; empty where the library gave fewer.
QString valueAt(const std::vector<std::string>& values, size_t index) {
    return index < values.size() ? QString::fromLocal8Bit(values[index].c_str()) : QString();
}

// A list of names joined as the language joins them.
QString listOf(const QStringList& items, const QString& joiner) {
    QString text;
    for (int i = 0; i < items.size(); ++i) {
        text = i == 0 ? items[i] : joiner.arg(text, items[i]);
    }
    return text;
}

QStringList valuesOf(const std::vector<std::string>& values) {
    QStringList list;
    for (size_t i = 0; i < values.size(); ++i) {
        list << valueAt(values, i);
    }
    return list;
}

} // namespace

QString LibraryWords::refusal(const muxoutput::Refusal& refusal) {
    using muxoutput::Reason;
    const QString first = valueAt(refusal.values, 0);
    const QString second = valueAt(refusal.values, 1);
    switch (refusal.reason) {
    case Reason::None:
        return {};
    case Reason::CannotUse:
        return tr("cannot use %1 as the output: %2").arg(first, second);
    case Reason::IsDirectory:
        return tr("%1 is a directory").arg(first);
    case Reason::IsInput:
        return tr("the output %1 is also an input").arg(first);
    case Reason::IsSettings:
        return tr("the output %1 is the settings file").arg(first);
    case Reason::IsSettingsFile:
        return tr("%1 is a settings file (by its name or its first line); nothing was "
                  "multiplexed. Name a stream file, or give --force to write the stream there")
            .arg(first);
    case Reason::FolderTakesNoFiles:
        return tr("cannot create %1: the folder %2 does not take new files from you")
            .arg(first, second);
    case Reason::NotWritable:
        return tr("%1 is not writable by you; it stays as it is and nothing was multiplexed")
            .arg(first);
    case Reason::PiecesNeedAFolder:
        return tr("max_file_size cuts the stream into numbered files beside %1, which is not a "
                  "file in a folder of yours; set max_file_size = 0 to write it whole")
            .arg(first);
    case Reason::NoPrivateFolder:
        return tr("cannot create a private folder in %1 for the stream: %2").arg(first, second);
    case Reason::CannotPlacePiece:
        return tr("cannot put the finished piece in place as %1: %2").arg(first, second);
    case Reason::CannotPlace:
        return tr("cannot put the finished stream in place as %1: %2").arg(first, second);
    case Reason::NoFifoReader:
        return tr("nothing reads from the FIFO %1; start the program that reads it, then "
                  "multiplex again")
            .arg(first);
    case Reason::CannotOpen:
        return tr("cannot open %1 for writing: %2").arg(first, second);
    case Reason::Replaced:
        return tr("%1 was replaced by another file while the muxer ran; nothing was written to "
                  "it")
            .arg(first);
    case Reason::WriteFailed:
        return tr("writing the stream into %1 failed: %2").arg(first, second);
    }
    return QString::fromLocal8Bit(refusal.text.c_str());
}

QString LibraryWords::problem(const muxcommand::MuxCommand& command) {
    using muxcommand::Problem;
    const std::vector<std::string>& values = command.problemValues;
    switch (command.problemCode) {
    case Problem::None:
        break;
    case Problem::NotMade: {
        const QString type = valueAt(values, 0);
        QString why;
        switch (muxcommand::whyNotMadeCode(type.toInt())) {
        case muxcommand::Unmade::None:
            break;
        case muxcommand::Unmade::Off:
            why = tr("multiplexing is turned off: the streams are meant to stay elementary");
            break;
        case muxcommand::Unmade::NeedsRdiPacks:
            why = tr("DVD-VR streams need real-time data (RDI) packs, which neither mplex nor "
                     "ffmpeg writes");
            break;
        case muxcommand::Unmade::NotInMpegStreams:
            why = tr("D10 (SMPTE 356M) is carried in MXF or on IMX tape, not in an MPEG system "
                     "stream; ffmpeg's mxf_d10 writes MXF, which the stream-info library cannot "
                     "read back");
            break;
        case muxcommand::Unmade::NeedsHdDvdNavigation:
            why = tr("HD DVD enhanced video objects need HD DVD navigation packs, which neither "
                     "mplex nor ffmpeg writes");
            break;
        case muxcommand::Unmade::NotInCatalogue:
            why = tr("not a multiplex type of the preset catalogue");
            break;
        }
        if (why.isEmpty()) {
            break;
        }
        return tr("no muxer here makes multiplex type %1: %2").arg(type, why);
    }
    case Problem::OtherMuxer:
        return tr("%1 does not make multiplex type %2; %3 does")
            .arg(valueAt(values, 0), valueAt(values, 1), valueAt(values, 2));
    case Problem::DelayTooLong:
        return tr("a delay of %1 ms is more than a day; no muxer offsets a stream so far")
            .arg(valueAt(values, 0));
    case Problem::MplexSectorSize:
        return tr("mplex writes packs of %1 to %2 bytes, not sector_size %3; ffmpeg (--muxer "
                  "ffmpeg) writes larger packs")
            .arg(valueAt(values, 0), valueAt(values, 1), valueAt(values, 2));
    case Problem::MplexPacketsPerPack:
        return tr("mplex puts 1 to %1 packets in a pack, not packets_per_pack %2")
            .arg(valueAt(values, 0), valueAt(values, 1));
    case Problem::FfmpegCutsNoPieces:
        return tr("max_file_size = %1: ffmpeg cannot cut a stream into numbered files, it only "
                  "stops at a size, which would end the stream early; mplex (--muxer mplex) "
                  "cuts it into numbered files, or set max_file_size = 0")
            .arg(valueAt(values, 0));
    case Problem::FfmpegCutsNoStream:
        return tr("max_file_size = %1: ffmpeg cannot cut a stream into numbered files, it only "
                  "stops at a size, which would end the stream early; set max_file_size = 0 "
                  "and cut the stream afterwards")
            .arg(valueAt(values, 0));
    }
    return QString::fromStdString(command.problem);
}

namespace {

QString placeText(const conformance::Finding& finding) {
    using conformance::Place;
    const QString first = valueAt(finding.at, 0);
    const QString second = valueAt(finding.at, 1);
    switch (finding.place) {
    case Place::File:
        return LibraryWords::tr("the file");
    case Place::Start:
        return LibraryWords::tr("byte 0");
    case Place::FirstPack:
        return LibraryWords::tr("the first pack, byte 0");
    case Place::FirstPacks:
        return LibraryWords::tr("the first packs, byte 0");
    case Place::PackAt:
        return LibraryWords::tr("the pack at byte %1").arg(first);
    case Place::FirstBytes:
        return LibraryWords::tr("the first %1 bytes").arg(first);
    case Place::VideoStream:
        return LibraryWords::tr("video stream %1, first packet at byte %2").arg(first, second);
    case Place::VideoPid:
        return LibraryWords::tr("video PID %1, first packet at byte %2").arg(first, second);
    case Place::VideoSubStream:
        return LibraryWords::tr("video sub-stream %1 of 0xBD, first packet at byte %2")
            .arg(first, second);
    case Place::AudioStream:
        return LibraryWords::tr("audio stream %1, first packet at byte %2").arg(first, second);
    case Place::AudioPid:
        return LibraryWords::tr("audio PID %1, first packet at byte %2").arg(first, second);
    case Place::AudioSubStream:
        return LibraryWords::tr("audio sub-stream %1 of 0xBD, first packet at byte %2")
            .arg(first, second);
    }
    return QString::fromStdString(finding.where);
}

// The video found: coding, then picture size, rate and level where known.
QString pictureText(const std::vector<std::string>& found) {
    QString text = valueAt(found, 0);
    if (!valueAt(found, 1).isEmpty()) {
        text = LibraryWords::tr("%1 of %2x%3").arg(text, valueAt(found, 1), valueAt(found, 2));
    }
    if (!valueAt(found, 3).isEmpty()) {
        text = LibraryWords::tr("%1 at %2 frames/s").arg(text, valueAt(found, 3));
    }
    if (!valueAt(found, 4).isEmpty()) {
        text = LibraryWords::tr("%1, level %2").arg(text, valueAt(found, 4));
    }
    return text;
}

QString audioText(const std::vector<std::string>& found) {
    return valueAt(found, 1).isEmpty()
               ? valueAt(found, 0)
               : LibraryWords::tr("%1 at %2 Hz").arg(valueAt(found, 0), valueAt(found, 1));
}

// What was found and what the rule asks for; false for a check this program does not know.
bool checkTexts(const conformance::Finding& finding, QString& what, QString& rule) {
    using conformance::Check;
    const QString first = valueAt(finding.found, 0);
    const QString second = valueAt(finding.found, 1);
    const QString orJoin = LibraryWords::tr("%1 or %2");
    const QString listJoin = LibraryWords::tr("%1, %2");
    switch (finding.check) {
    case Check::Unreadable:
        what = LibraryWords::tr("a file that cannot be read (%1)").arg(first);
        rule = LibraryWords::tr("a stream to check");
        return true;
    case Check::ProgramNotTransport:
        what = LibraryWords::tr("a program stream");
        rule = LibraryWords::tr("a transport stream");
        return true;
    case Check::TransportNotProgram:
        what = LibraryWords::tr("a transport stream");
        rule = LibraryWords::tr("a program stream of packs");
        return true;
    case Check::NoSystemStreamProgram:
        what = LibraryWords::tr("no MPEG system stream");
        rule = LibraryWords::tr("a program stream of packs");
        return true;
    case Check::NoSystemStreamTransport:
        what = LibraryWords::tr("no MPEG system stream");
        rule = LibraryWords::tr("a transport stream");
        return true;
    case Check::Mpeg1Packs:
        what = LibraryWords::tr("ISO/IEC 11172-1 (MPEG-1) pack headers");
        rule = LibraryWords::tr("MPEG-2 pack headers");
        return true;
    case Check::Mpeg2Packs:
        what = LibraryWords::tr("ISO/IEC 13818-1 (MPEG-2) pack headers");
        rule = LibraryWords::tr("MPEG-1 pack headers");
        return true;
    case Check::PackSize:
        what = LibraryWords::tr("packs of %1 bytes").arg(first);
        rule = LibraryWords::tr("packs of %1 bytes").arg(second);
        return true;
    case Check::PackSizeUnsteady:
        what = LibraryWords::tr("a pack that is not %1 bytes long").arg(first);
        rule = LibraryWords::tr("packs of %1 bytes").arg(first);
        return true;
    case Check::MuxRateFixed:
    case Check::MuxRateMaximum:
    case Check::MuxRateMinimum:
        what = LibraryWords::tr("a mux rate of %1 bit/s").arg(first);
        rule = finding.check == Check::MuxRateFixed
                   ? LibraryWords::tr("a mux rate of %1 bit/s").arg(second)
               : finding.check == Check::MuxRateMaximum
                   ? LibraryWords::tr("a mux rate of at most %1 bit/s").arg(second)
                   : LibraryWords::tr("a mux rate of at least %1 bit/s").arg(second);
        return true;
    case Check::NoNavigationPacks:
        what = LibraryWords::tr("no navigation packs (private stream 2)");
        rule = LibraryWords::tr("a navigation pack at the start of each video object unit");
        return true;
    case Check::TransportPacketSize:
        what = LibraryWords::tr("%1-byte packets").arg(first);
        rule = LibraryWords::tr("%1-byte transport packets").arg(second);
        return true;
    case Check::SourcePacketSize:
        what = LibraryWords::tr("%1-byte packets").arg(first);
        rule = LibraryWords::tr(
                   "%1-byte source packets (an arrival time stamp and a transport packet)")
                   .arg(second);
        return true;
    case Check::NoVideo:
        what = LibraryWords::tr("no video stream");
        rule = LibraryWords::tr("a video stream (%1)")
                   .arg(finding.allowed.empty() ? LibraryWords::tr("any coding")
                                                : listOf(valuesOf(finding.allowed), orJoin));
        return true;
    case Check::NoVideoOrAudio:
        what = LibraryWords::tr("no video or audio stream");
        rule = LibraryWords::tr("at least one elementary stream");
        return true;
    case Check::VideoCoding:
        what = pictureText(finding.found);
        rule = listOf(valuesOf(finding.allowed), orJoin);
        return true;
    case Check::PictureSize:
        what = pictureText(finding.found);
        rule = LibraryWords::tr("pictures of %1").arg(listOf(valuesOf(finding.allowed), listJoin));
        return true;
    case Check::FrameRate:
        what = pictureText(finding.found);
        rule = LibraryWords::tr("a frame rate of %1 frames/s")
                   .arg(listOf(valuesOf(finding.allowed), listJoin));
        return true;
    case Check::AudioCoding:
        what = audioText(finding.found);
        rule = listOf(valuesOf(finding.allowed), listJoin);
        return true;
    case Check::AudioSampleRate: {
        what = audioText(finding.found);
        QStringList rates;
        for (const QString& rate : valuesOf(finding.allowed)) {
            rates << LibraryWords::tr("%1 Hz").arg(rate);
        }
        rule = LibraryWords::tr("audio sampled at %1").arg(listOf(rates, orJoin));
        return true;
    }
    }
    return false;
}

} // namespace

QString LibraryWords::finding(const conformance::Finding& finding) {
    QString what;
    QString rule;
    if (!checkTexts(finding, what, rule)) {
        return QString::fromStdString(conformance::findingText(finding));
    }
    // The type's name is the dialog's, in its context.
    const QString type = QCoreApplication::translate("MPEG2MuxerDlg", finding.typeName.c_str());
    const QString line = finding.severity == conformance::Severity::Error
                             ? tr("error: %1 (%2); %3: %4")
                             : tr("warning: %1 (%2); %3: %4");
    return line.arg(what, placeText(finding), type, rule);
}
