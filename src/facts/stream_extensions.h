// Which files the module's load and save understand, by extension (any ASCII case).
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

} // namespace facts

#endif
