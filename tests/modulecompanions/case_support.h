// What the tests over module copies share: the case folders, the caller's record and
// the case files that tell the stream-info double what to answer.
#ifndef MP2M_CASE_SUPPORT_H
#define MP2M_CASE_SUPPORT_H

#include <mp2m/mp2m_module.h>

#include "module_host.h"
#include "test_files.h"

#include "platform/libraries.h"
#include "platform/paths.h"

#include <cstring>
#include <string>

namespace cases {

inline std::string folder(const std::string& name) {
    return std::string(MP2M_CASE_ROOT) + "/" + name;
}

// A library's file name on this system.
inline std::string libraryFile(const std::string& baseName) {
    return baseName + "." + platform::libraryExtension();
}

inline std::string moduleIn(const std::string& name) {
    return folder(name) + "/" + libraryFile("gui_mp2m");
}

// Whether the library file is mapped into this process right now.
inline bool isMapped(const std::string& path) {
    return platform::isLibraryLoaded(path);
}

// A record that a caller already filled: DVD-like, with bytes in the reserved tail.
inline MuxerSettings callersSettings() {
    MuxerSettings s = {};
    s.mplex_type = 4;
    s.sector_size = 2048;
    s.packets_per_pack = 1;
    s.user_mux_rate_bps = 10080000;
    s.video_delay_ms = 120;
    s.frame_timestamps = 2;
    std::memset(s.reserved, 0xC3, sizeof s.reserved);
    return s;
}

inline bool sameBytes(const MuxerSettings& a, const MuxerSettings& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// What the stream-info double reports for the file holding this text.
inline std::string caseText(int32_t kind, int32_t hasSubtype, int32_t subtype, int32_t result) {
    return std::to_string(kind) + " " + std::to_string(hasSubtype) + " " + std::to_string(subtype) +
           " " + std::to_string(result) + "\n";
}

// Loads a case file named fileName, telling the double caseText, into settings (the
// caller's record first) through the module copy of caseFolder; the load's result.
inline int32_t loadCase(const std::string& caseFolder, const std::string& fileName,
                        const std::string& caseText, MuxerSettings& settings) {
    ModuleHost host(moduleIn(caseFolder));
    EXPECT_TRUE(host.ready());
    if (!host.ready()) {
        return -1;
    }
    testfiles::ScratchDir dir;
    const std::string path = dir.file(fileName);
    testfiles::writeFile(path, caseText);
    settings = callersSettings();
    return host.load(&settings, path.c_str());
}

// Shows nothing, leaves the record alone and keeps no library when none is usable.
inline void expectNoDialogFrom(const std::string& caseFolder) {
    ModuleHost host(moduleIn(caseFolder));
    ASSERT_TRUE(host.ready());
    MuxerSettings settings;
    std::memset(&settings, 0x11, sizeof settings);
    const MuxerSettings before = settings;
    EXPECT_EQ(host.showDialog(&settings, 0x51, nullptr), MP2M_DIALOG_NOT_SHOWN);
    EXPECT_EQ(host.showDialog(&settings, 0x51, nullptr), MP2M_DIALOG_NOT_SHOWN);
    EXPECT_TRUE(sameBytes(settings, before));
    EXPECT_FALSE(isMapped(folder(caseFolder) + "/" + libraryFile("gui_mp2m_dialog")));
}

} // namespace cases

#endif
