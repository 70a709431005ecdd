/*
 * Runs the muxer library's check of a settings record and reads what the stream-info library says
 * about a file, turning both into small results for the caller. In the check, messages go to
 * stderr as they come and only the outcome is returned, which muxerLibraryAccepts then reduces to
 * go on or stop. In recognition, the overload that takes a module path loads a library for one
 * call and hands it to the other overload, which does the work.
 */
#include "companion_libraries.h"

#include "hostclient/companion_library.h"
#include "muxer_check.h"

#include "facts/stream_kinds.h"

#include <mp2m/mp2m_companion.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// The type loading would derive; MPLEX_OFF for elementary streams and unknown kinds.
int32_t typeOfStream(int32_t kind, bool hasSubtype, int32_t subtype) {
    // Any verdict but UseType discards what the call may have left in type.
    int32_t type = MPLEX_OFF;
    return facts::typeOfStream(kind, hasSubtype, subtype, type) == facts::StreamVerdict::UseType
               ? type
               : MPLEX_OFF;
}

// Info leaves the switch and gets the empty prefix, so a note prints as plain text after
// "mp2mconfig: ".
const char* prefixOf(Severity severity) {
    switch (severity) {
    case Severity::Error:
        return "error: ";
    case Severity::Warning:
        return "warning: ";
    case Severity::Info:
        break;
    }
    return "";
}

} // namespace

// An empty library name means nothing was run, so result is not looked at. Messages are printed
// whatever the result, so a record that passes can still show warnings.
CheckOutcome checkWithMuxerLibrary(const std::string& modulePath, const MuxerSettings& settings) {
    const MuxerCheck check = runMuxerCheck(modulePath, settings);
    if (check.library.empty()) {
        return CheckOutcome::NoLibrary;
    }
    for (const MuxerMessage& message : check.messages) {
        std::fprintf(stderr, "mp2mconfig: %s%s\n", prefixOf(message.severity),
                     message.text.c_str());
    }
    return check.result == 0 ? CheckOutcome::Passed : CheckOutcome::Refused;
}

// Only Refused stops the caller: a missing library warns and returns true, just as a pass does.
bool muxerLibraryAccepts(const std::string& modulePath, const MuxerSettings& settings,
                         const char* outcome) {
    switch (checkWithMuxerLibrary(modulePath, settings)) {
    case CheckOutcome::Refused:
        std::fprintf(stderr, "mp2mconfig: the muxer library refuses these settings; %s\n", outcome);
        return false;
    case CheckOutcome::NoLibrary:
        std::fprintf(stderr,
                     "mp2mconfig: warning: no muxer library (" MP2M_MUXER_BASENAME ") beside the "
                     "module; the settings go unchecked\n");
        break;
    case CheckOutcome::Passed:
        break;
    }
    return true;
}

// What open returns is not needed, since the overload tests ready() itself. The library lives only
// for this call; the Recognition holds plain values and outlives it.
Recognition recogniseStream(const std::string& modulePath, const std::string& path) {
    hostclient::StreamInfoLibrary library;
    library.open(modulePath);
    return recogniseStream(library, path);
}

Recognition recogniseStream(const hostclient::StreamInfoLibrary& library, const std::string& path) {
    Recognition recognition;
    // The defaults stand for failure, so each early return tells how far it got: library stays
    // false here, but is true once a loaded library fails to analyse the file.
    if (!library.ready()) {
        return recognition;
    }
    recognition.library = true;
    auto info = std::make_unique<MpegInInfo>();
    if (library.analyse(path, *info) != 0) {
        return recognition;
    }
    // Kinds 0 to 6 go on; -1 or 7 leaves recognised false and the type MPLEX_OFF.
    if (info->stream_kind < 0 || info->stream_kind > 6) {
        return recognition;
    }
    // Elementary audio and video are streams, but no multiplex.
    recognition.elementary =
        info->stream_kind == MP2M_STREAM_KIND_AUDIO || info->stream_kind == MP2M_STREAM_KIND_VIDEO;
    recognition.recognised = !recognition.elementary;
    // The container is the first field of the details the library writes beside the kind.
    uint32_t container = MPEGIN_CONTAINER_NONE;
    // Copying the bytes reads the field at its offset without needing a suitably aligned or typed
    // pointer.
    std::memcpy(&container, reinterpret_cast<const uint8_t*>(info.get()) + MPEGIN_DETAILS_OFFSET,
                sizeof container);
    recognition.informationFile = container == MPEGIN_CONTAINER_INFORMATION_FILE;
    recognition.type = typeOfStream(info->stream_kind, info->has_subtype != 0, info->subtype);
    return recognition;
}
