// Which files the module's load and save understand, by extension (any ASCII case), and
// the one way every part of the project matches a path against a list of extensions.
#ifndef MP2M_FACTS_STREAM_EXTENSIONS_H
#define MP2M_FACTS_STREAM_EXTENSIONS_H

namespace facts {

// With their leading ".", each list ended by a null.
inline const char* const configExtensions[] = {".cfg", ".ini", nullptr};
// MPEG files, analysed by the stream-info library: the eight of the original module,
// then what discs and cameras write, .m2ts and .mts (BDMV/STREAM of Blu-ray and AVCHD),
// .vob (VIDEO_TS of DVD-Video) and .dat (MPEGAV of VideoCD, AVSEQnn.DAT: CD-XA files).
inline const char* const streamExtensions[] = {".m2p", ".m2t", ".mp2", ".mpeg", ".mpg",
                                               ".trp", ".ts",  ".ifo", ".m2ts", ".mts",
                                               ".vob", ".dat", nullptr};

// The text from the last "." of the whole path to its end, or null when there is none.
// Load searches the whole path: a file name without a dot in a folder with one yields a
// tail holding a separator, which no list holds.
const char* extensionOf(const char* path);
// Whether path ends in one of the extensions of list (null-ended, each with its "."),
// ASCII letters compared without regard to case, whatever the locale. False for null.
bool hasExtensionIn(const char* path, const char* const* list);

inline bool isConfigPath(const char* path) {
    return hasExtensionIn(path, configExtensions);
}
inline bool isStreamPath(const char* path) {
    return hasExtensionIn(path, streamExtensions);
}

} // namespace facts

#endif
