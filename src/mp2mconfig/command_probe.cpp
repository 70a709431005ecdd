/*
 * Asks the stream-info library about each file in a list, lets the module load the same file, and
 * prints both answers as text or as a JSON object per file. probeFiles gathers the answers into a
 * Probe and hands it to printJson or printText, which turn numeric codes into words through the
 * small tables at the top. A code missing from a table gives a null name or an "unknown" text, not
 * a failure. A file that is not recognised is reported and skipped, and the worst result becomes
 * the exit code.
 */
#include "command_probe.h"

#include "exit_codes.h"
#include "file_diagnosis.h"
#include "hostclient/companion_library.h"
#include "json_output.h"
#include "json_writer.h"
#include "probe_words.h"
#include "program_output.h"
#include "settings_text.h"

#include "facts/mpeg_codes.h"
#include "platform/paths.h"

#include <mp2m/mp2m_companion.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// The values may have gaps and stand in any order, since nameOf compares them one by one.
struct Code {
    uint32_t value;
    const char* name;
};

// Stream kinds of the stream-info library's record.
constexpr Code streamKinds[] = {
    {0, "elementary audio"},
    {1, "MPEG-1 system stream"},
    {2, "MPEG-2 program stream"},
    {3, "transport stream"},
    {4, "elementary video"},
    {5, "kind 5"},
    {6, "transport stream, 204-byte packets"},
};

// These names appear in both the JSON and the text output, so changing one changes what scripts
// read.
constexpr Code containers[] = {
    {MPEGIN_CONTAINER_NONE, "none"},
    {MPEGIN_CONTAINER_PROGRAM_STREAM, "program_stream"},
    {MPEGIN_CONTAINER_TRANSPORT_STREAM, "transport_stream"},
    {MPEGIN_CONTAINER_VIDEO_ELEMENTARY, "video_elementary"},
    {MPEGIN_CONTAINER_AUDIO_ELEMENTARY, "audio_elementary"},
    {MPEGIN_CONTAINER_INFORMATION_FILE, "information_file"},
};

// Video: MPEG video (ISO/IEC 11172-2, 13818-2), H.264 and VC-1 by the stream_type values of
// ISO/IEC 13818-1 Table 2-34 (0x1B) and SMPTE RP 227 (0xEA).
constexpr Code videoCodings[] = {{1, "MPEG-1"}, {2, "MPEG-2"}, {27, "H.264"}, {234, "VC-1"}};
// A coding that is not listed is still reported: JSON gives its number with a null name, and the
// text says "unknown coding".
constexpr Code audioCodings[] = {{3, "MPEG audio"}, {15, "AAC"}, {129, "AC-3"}};

// The array length is deduced from the table, so rows can be added without keeping a count. The
// result is null for an unknown value, and callers must provide for that before printing it.
template <size_t N> const char* nameOf(const Code (&codes)[N], uint32_t value) {
    for (const Code& code : codes) {
        if (code.value == value) {
            return code.name;
        }
    }
    return nullptr;
}

// Holds what the printers need, so that they do not depend on the library's large record. subtype
// counts only with hasSubtype, and mplexType only with loaded; otherwise they may hold values that
// mean nothing.
struct Probe {
    std::string library;
    bool recognised = false;
    int32_t streamKind = 0;
    bool hasSubtype = false;
    int32_t subtype = 0;
    MpegInDetails details{};
    bool loaded = false; // the module's own load of the file
    int32_t mplexType = 0;
};

// The top-level keys are written for every file, with null where something was not found, so a
// reader can rely on their presence.
void printJson(const std::string& path, const Probe& probe) {
    const MpegInDetails& d = probe.details;
    JsonWriter json;
    json.beginObject();
    json.key("file").string(path);
    json.key("library").string(probe.library);
    json.key("recognised").boolean(probe.recognised);
    json.key("stream_kind").number(probe.streamKind);
    // The cast makes a negative kind a very large number (-1 becomes 4294967295), which matches no
    // row and so gives a null name.
    json.key("stream_kind_name")
        .stringOrNull(nameOf(streamKinds, static_cast<uint32_t>(probe.streamKind)));
    json.key("subtype").numberOrNull(probe.hasSubtype, probe.subtype);
    json.key("subtype_name").stringOrNull(probe.hasSubtype ? presetName(probe.subtype) : nullptr);
    json.key("container").stringOrNull(nameOf(containers, d.container));
    json.key("unit_size").number(d.unit_size);
    json.key("start_offset").number(d.start_offset);
    json.key("mux_rate_bps").number(d.mux_rate_bps);
    json.key("video");
    // Either fact is enough: a picture size with an unknown coding still gets a video object, with
    // a null coding name.
    if (d.video_coding != 0 || d.width != 0) {
        json.beginObject();
        json.key("coding").number(d.video_coding);
        json.key("coding_name").stringOrNull(nameOf(videoCodings, d.video_coding));
        const bool information = d.container == MPEGIN_CONTAINER_INFORMATION_FILE;
        const IfoVideo ifo = information ? readIfoVideo(path) : IfoVideo{};
        // For an information file the size comes from readIfoVideo, not from the library's
        // details; only such files are read a second time.
        const uint32_t width = information ? ifo.width : d.width;
        const uint32_t height = information ? ifo.height : d.height;
        // Zero stands for "not stated" and becomes null. The two rates, mux_rate_bps and
        // bit_rate_bps, are written as numbers even when they are zero.
        json.key("width").numberOrNull(width != 0, width);
        json.key("height").numberOrNull(height != 0, height);
        json.key("profile").numberOrNull(d.profile != 0, d.profile);
        json.key("level").numberOrNull(d.level != 0, d.level);
        const std::string profile = profileAndLevel(d.video_coding, d.profile, d.level);
        json.key("profile_level").stringOrNull(profile.empty() ? nullptr : profile.c_str());
        json.key("system").stringOrNull(ifo.stated ? ifo.system : nullptr);
        json.key("aspect").stringOrNull(ifo.stated ? ifo.aspect : nullptr);
        json.key("bit_rate_bps").number(d.video_bit_rate_bps);
        json.key("frame_rate_code").number(d.frame_rate_code);
        json.key("frame_rate").stringOrNull(facts::frameRateName(d.frame_rate_code));
        json.key("progressive").boolean(d.progressive != 0);
        json.endObject();
    } else {
        json.null();
    }
    json.key("audio");
    if (d.audio_coding != 0) {
        json.beginObject();
        json.key("coding").number(d.audio_coding);
        json.key("coding_name").stringOrNull(nameOf(audioCodings, d.audio_coding));
        json.endObject();
    } else {
        json.null();
    }
    json.key("description").string(d.description);
    json.key("bytes_read").number(static_cast<int64_t>(d.bytes_read));
    // Both keys are null together when the module did not load the file, so that the value left in
    // the settings record is not shown as a type.
    json.key("mplex_type").numberOrNull(probe.loaded, probe.mplexType);
    json.key("preset").stringOrNull(probe.loaded ? presetName(probe.mplexType) : nullptr);
    json.endObject();
    writeOut(json.text());
}

// Only what was found: a size, profile or rate the stream does not state is said so.
void printVideo(const std::string& path, const MpegInDetails& d) {
    // Builds one line piece by piece. An information file takes its own way out early, as its
    // facts come from the file itself.
    const char* coding = nameOf(videoCodings, d.video_coding);
    std::string line = std::string("video: ") + (coding ? coding : "unknown coding");
    if (d.container == MPEGIN_CONTAINER_INFORMATION_FILE) {
        const IfoVideo ifo = readIfoVideo(path);
        if (!ifo.stated) {
            printOut("%s; size, system and aspect not stated\n", line.c_str());
            return;
        }
        printOut("%s %" PRIu32 "x%" PRIu32 " %s, %s, as the information file states\n",
                 line.c_str(), ifo.width, ifo.height, ifo.system, ifo.aspect);
        return;
    }
    // Both dimensions must be known; one alone is treated as no size.
    if (d.width != 0 && d.height != 0) {
        line += " " + std::to_string(d.width) + "x" + std::to_string(d.height);
    } else {
        line += ", size not stated";
    }
    if (d.progressive) {
        line += " progressive";
    }
    const std::string profile = profileAndLevel(d.video_coding, d.profile, d.level);
    if (!profile.empty()) {
        line += ", " + profile;
    } else if (d.video_coding != 1) { // MPEG-1 has none
        line += ", profile and level not stated";
    }
    // A frame rate code without a name is left out silently, unlike a missing size or profile,
    // which the line mentions.
    const char* rate = facts::frameRateName(d.frame_rate_code);
    if (rate != nullptr) {
        line += std::string(", ") + rate + " frames/s";
    }
    if (d.video_bit_rate_bps != 0) {
        line += ", " + std::to_string(d.video_bit_rate_bps) + " bit/s";
    }
    printOut("%s\n", line.c_str());
}

// Lines whose value is zero or empty, such as the mux rate or the evidence, are left out, while
// stream kind, sub-type, container, bytes read and mplex_type are always printed.
void printText(const std::string& path, const Probe& probe) {
    const MpegInDetails& d = probe.details;
    const char* kindName = nameOf(streamKinds, static_cast<uint32_t>(probe.streamKind));
    printOut("file: %s\n", path.c_str());
    printOut("stream kind: %d (%s)\n", probe.streamKind, kindName ? kindName : "unknown");
    if (probe.hasSubtype) {
        const char* name = presetName(probe.subtype);
        printOut("sub-type: %d (%s)\n", probe.subtype, name ? name : "no preset");
    } else {
        printOut("sub-type: none\n");
    }
    const char* container = nameOf(containers, d.container);
    printOut("container: %s\n", container ? container : "unknown");
    // A transport stream reads, for example, "packet size: 188 bytes, the first at byte 0"; other
    // containers say "pack".
    if (d.unit_size != 0) {
        printOut("%s size: %" PRIu32 " bytes, the first at byte %" PRIu32 "\n",
                 d.container == MPEGIN_CONTAINER_TRANSPORT_STREAM ? "packet" : "pack", d.unit_size,
                 d.start_offset);
    }
    if (d.mux_rate_bps != 0) {
        printOut("mux rate: %" PRIu32 " bit/s\n", d.mux_rate_bps);
    }
    if (d.video_coding != 0 || d.width != 0) {
        printVideo(path, d);
    }
    if (d.audio_coding != 0) {
        const char* coding = nameOf(audioCodings, d.audio_coding);
        printOut("audio: %s\n", coding ? coding : "unknown coding");
    }
    // A first byte of zero means an empty description, so no "evidence:" line without text is
    // printed.
    if (d.description[0] != 0) {
        printOut("evidence: %s\n", d.description);
    }
    printOut("bytes read: %" PRIu64 "\n", static_cast<uint64_t>(d.bytes_read));
    if (probe.loaded) {
        const char* name = presetName(probe.mplexType);
        printOut("mplex_type: %d (%s)\n", probe.mplexType, name ? name : "no preset");
    } else {
        printOut("mplex_type: not loaded by the module (the extension is not one it "
                 "analyses)\n");
    }
}

} // namespace

// The caller keeps the module and the library loaded for the whole call, and each file goes
// through both in turn. Neither a file that is not recognised nor a failed module load ends the
// loop.
int probeFiles(const hostclient::ModuleClient& module, const hostclient::StreamInfoLibrary& library,
               FileList& files, bool json) {
    if (!library.ready()) {
        // An empty path means that no library was found; a path without ready() means that one was
        // found but cannot serve as a stream-info library.
        if (library.library.path().empty()) {
            std::fprintf(stderr, "mp2mconfig: no stream-info library (%s.%s) beside the module\n",
                         MP2M_STREAM_INFO_BASENAME, platform::libraryExtension());
        } else {
            std::fprintf(stderr, "mp2mconfig: %s is not a stream-info library\n",
                         library.library.path().c_str());
        }
        return EXIT_NO_MODULE;
    }
    // The record is large; it lives on the heap.
    auto info = std::make_unique<MpegInInfo>();
    // Raised with std::max, so it depends on the numeric order of the exit codes: EXIT_FILE_FAILED
    // must be larger than EXIT_OK to be kept.
    int worst = EXIT_OK;
    bool first = true;
    std::string path;
    // Lost output is tested first, so no further file is taken from the list once nobody can
    // receive the results.
    while (!outputLost() && files.next(path)) {
        Probe probe;
        probe.library = library.library.path();
        probe.recognised = library.analyse(path, *info) == 0;
        if (!probe.recognised) {
            const std::string reason = probeFailureReason(path);
            // The results before it stay ahead of the reason where both go to one place.
            flushOut();
            std::fprintf(stderr, "mp2mconfig: %s: %s\n", path.c_str(), reason.c_str());
            // The failure is written to standard output as well, so that a reader of the JSON gets
            // an object for this file too.
            if (json) {
                JsonWriter writer;
                writeFailureJson(writer, path, reason, EXIT_FILE_FAILED);
                writeOut(writer.text());
            }
            worst = std::max<int>(worst, EXIT_FILE_FAILED);
            // Skips the change to first, so the blank line between text results appears only after
            // a result was really printed.
            continue;
        }
        probe.streamKind = info->stream_kind;
        probe.hasSubtype = info->has_subtype != 0;
        probe.subtype = info->subtype;
        // The details lie at a fixed byte offset inside the record. Copying the bytes avoids
        // reading them through a pointer of another type, which could break alignment or aliasing
        // rules.
        std::memcpy(&probe.details,
                    reinterpret_cast<const uint8_t*>(info.get()) + MPEGIN_DETAILS_OFFSET,
                    sizeof probe.details);
        // Forces an end to the text, since it is later printed with %s and would otherwise be read
        // past the array if the library had filled it completely.
        probe.details.description[MPEGIN_DESCRIPTION_SIZE - 1] = 0;
        // Cleared for each file, so that no value from the previous one remains when the load
        // fails. A failed load shows up only in the output and does not change the exit code.
        MuxerSettings settings = {};
        probe.loaded = module.load(&settings, path.c_str()) == 0;
        probe.mplexType = settings.mplex_type;
        if (json) {
            printJson(path, probe);
        } else {
            printOut("%s", first ? "" : "\n");
            printText(path, probe);
        }
        first = false;
    }
    return worst;
}
