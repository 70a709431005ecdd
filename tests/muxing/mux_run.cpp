#include "mux_run.h"

#include "hostclient/companion_library.h"

#include <mp2m/mp2m_companion.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

ProgramRun runMp2mconfig(const std::vector<std::string>& arguments, const RunOptions& options) {
    testsupport::ProgramCall call;
    if (options.user >= 0) {
        const std::string id = std::to_string(options.user);
        call.arguments = {"/usr/bin/setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups",
                          "--"};
    }
    call.arguments.insert(call.arguments.end(), {MP2M_PROGRAM, "--module", MP2M_MODULE_PATH});
    call.arguments.insert(call.arguments.end(), arguments.begin(), arguments.end());
    call.dropEnvironment = {"DISPLAY", "WAYLAND_DISPLAY", "MP2M_MODULE"};
    call.extraEnvironment = options.extraEnvironment;
    call.directory = options.directory;
    call.terminal = options.terminal;
    call.output = options.output;
    call.pipeSignal = options.pipeSignal;
    ProgramRun run = testsupport::runProgram(call);
    if (!run.started) {
        throw std::runtime_error("cannot start mp2mconfig");
    }
    return run;
}

ProgramRun runTool(const std::vector<std::string>& words, const RunOptions& options) {
    testsupport::ProgramCall call;
    call.arguments = words;
    call.searchPath = true;
    call.extraEnvironment = options.extraEnvironment;
    call.directory = options.directory;
    ProgramRun run = testsupport::runProgram(call);
    if (!run.started) {
        throw std::runtime_error("cannot start " + words.front());
    }
    return run;
}

MuxerSettings muxerDefaults(int32_t type) {
    MuxerSettings settings = {};
    // The muxer library beside the module, as the host program finds it.
    hostclient::MuxerLibrary library;
    if (!library.open(MP2M_MODULE_PATH)) {
        throw std::runtime_error("no muxer library");
    }
    settings.mplex_type = type;
    library.defaults(&settings, type);
    return settings;
}

std::string settingsText(const MuxerSettings& s) {
    const struct {
        const char* key;
        long long value;
    } fields[] = {
        {"mplex_type", s.mplex_type},
        {"sectors_delay", s.sectors_delay},
        {"video_delay_ms", s.video_delay_ms},
        {"audio_delay_ms", s.audio_delay_ms},
        {"sector_size", s.sector_size},
        {"packets_per_pack", s.packets_per_pack},
        {"extra_padding_packs", s.extra_padding_packs},
        {"user_mux_rate_bps", s.user_mux_rate_bps},
        {"vcd_audio_pad", s.vcd_audio_pad},
        {"align_sequence_headers", s.align_sequence_headers},
        {"put_private2", s.put_private2},
        {"frame_timestamps", s.frame_timestamps},
        {"VBR_multiplex", s.VBR_multiplex},
        {"mux_SVCD_scan_offsets", s.mux_SVCD_scan_offsets},
        {"max_file_size", s.max_file_size},
        {"feature_flags", s.feature_flags},
        {"reset_clocks", s.reset_clocks},
        {"write_pec", s.write_pec},
        {"write_end_codes", s.write_end_codes},
        {"set_broken_link", s.set_broken_link},
    };
    std::string text = "[MP2M Settings]\n";
    for (const auto& field : fields) {
        text += std::string(field.key) + " = " + std::to_string(field.value) + "\n";
    }
    return text;
}

std::string defaultSettingsText(int32_t type) {
    return settingsText(muxerDefaults(type));
}

std::string streamPath(const std::string& name) {
    return std::string(MP2M_STREAM_DIR) + "/" + name;
}

std::vector<std::string> folderEntries(const std::string& path) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string fakeMuxerPath(const std::string& folder, const std::string& program,
                          const std::string& body) {
    const std::string bin = folder + "/bin";
    std::filesystem::create_directories(bin);
    const std::string path = bin + "/" + program;
    {
        std::ofstream script(path);
        script << "#!/bin/sh\n" << body << "\n";
    }
    std::filesystem::permissions(
        path, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                  std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                  std::filesystem::perms::others_exec);
    return "PATH=" + bin + ":" + std::string(getenv("PATH"));
}

bool startsWithPack(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char head[4] = {};
    in.read(head, 4);
    return in.gcount() == 4 && head[0] == 0 && head[1] == 0 && head[2] == 1 &&
           static_cast<unsigned char>(head[3]) == 0xBA;
}
