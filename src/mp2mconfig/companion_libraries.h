// The companion libraries that sit beside the module, used by mux: the muxer
// library's settings check and the stream-info library's recognition.
#ifndef MP2MCONFIG_COMPANION_LIBRARIES_H
#define MP2MCONFIG_COMPANION_LIBRARIES_H

#include "hostclient/companion_library.h"

#include <mp2m/mp2m_module.h>

#include <string>

enum class CheckOutcome { Passed, Refused, NoLibrary };

// Runs the muxer library's check of the record (MP2M_MUXER_BASENAME, else its alternative, beside
// the module at modulePath); its errors, warnings and notes go to stderr.
CheckOutcome checkWithMuxerLibrary(const std::string& modulePath, const MuxerSettings& settings);
// The check that args and mux both run before a muxer: false when the library refuses the
// record, with its messages and then "the muxer library refuses these settings; " + outcome
// on stderr; without a library a warning, and true.
bool muxerLibraryAccepts(const std::string& modulePath, const MuxerSettings& settings,
                         const char* outcome);

struct Recognition {
    bool library = false; // a stream-info library was found
    bool recognised = false;
    bool elementary = false; // an elementary audio or video stream: a stream, but no multiplex
    // A DVD information file (.IFO) or DVD-VR manager file: it tells the disc's type, but
    // the streams lie in other files.
    bool informationFile = false;
    int32_t type = MPLEX_OFF;
};

// What the stream-info library (MP2M_STREAM_INFO_BASENAME, else its alternative) makes of a file,
// as the multiplex type that loading it would give.
Recognition recogniseStream(const std::string& modulePath, const std::string& path);
// The same through a library already loaded, for a call over many files.
Recognition recogniseStream(const hostclient::StreamInfoLibrary& library, const std::string& path);

#endif
