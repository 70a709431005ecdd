#include "mux_run.h"

#include <mp2m/mp2m_companion.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <pty.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

std::string readAll(int descriptor) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(descriptor, buffer, sizeof buffer);
        if (got > 0) {
            text.append(buffer, static_cast<size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            return text; // EIO at the end of a pseudo-terminal
        }
    }
}

std::vector<std::string> childEnvironment(const std::vector<std::string>& extra) {
    std::vector<std::string> dropped = {"DISPLAY=", "WAYLAND_DISPLAY=", "MP2M_MODULE="};
    for (const std::string& entry : extra) {
        dropped.push_back(entry.substr(0, entry.find('=') + 1));
    }
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        bool keep = true;
        for (const std::string& name : dropped) {
            keep = keep && text.rfind(name, 0) != 0;
        }
        if (keep) {
            environment.push_back(text);
        }
    }
    environment.insert(environment.end(), extra.begin(), extra.end());
    return environment;
}

int waitFor(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

ProgramRun runMp2mconfig(const std::vector<std::string>& arguments, const RunOptions& options) {
    return runProgram(programWords(arguments, options), options);
}

std::vector<std::string> programWords(const std::vector<std::string>& arguments,
                                      const RunOptions& options) {
    std::vector<std::string> words;
    if (options.user >= 0) {
        const std::string id = std::to_string(options.user);
        words = {"/usr/bin/setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups", "--"};
    }
    words.insert(words.end(), {MP2M_PROGRAM, "--module", MP2M_MODULE_PATH});
    words.insert(words.end(), arguments.begin(), arguments.end());
    return words;
}

ProgramRun runProgram(std::vector<std::string> words, const RunOptions& options) {
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> environment = childEnvironment(options.extraEnvironment);
    std::vector<char*> envp;
    for (std::string& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);

    ProgramRun run;
    if (options.terminal) {
        int master = -1;
        const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
        if (pid == 0) {
            if (!options.directory.empty() && chdir(options.directory.c_str()) != 0) {
                _exit(126);
            }
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        run.out = readAll(master);
        close(master);
        run.exitCode = waitFor(pid);
        return run;
    }
    int outPipe[2];
    int errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) {
        throw std::runtime_error("no pipes");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, outPipe[0]);
    posix_spawn_file_actions_addclose(&actions, errPipe[0]);
    if (!options.directory.empty()) {
        posix_spawn_file_actions_addchdir_np(&actions, options.directory.c_str());
    }
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(outPipe[1]);
    close(errPipe[1]);
    if (spawned != 0) {
        throw std::runtime_error("cannot start " + words[0]);
    }
    // Small outputs: stdout first, then stderr, stays below the pipe buffers.
    run.out = readAll(outPipe[0]);
    run.err = readAll(errPipe[0]);
    close(outPipe[0]);
    close(errPipe[0]);
    run.exitCode = waitFor(pid);
    return run;
}

MuxerSettings muxerDefaults(int32_t type) {
    MuxerSettings settings = {};
    void* library = dlopen(MP2M_MUXER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        throw std::runtime_error("no muxer library");
    }
    auto defaults =
        reinterpret_cast<MpegOutMP2MuxDefaultsFn>(dlsym(library, "mpegOutMP2MuxDefaults"));
    settings.mplex_type = type;
    defaults(&settings, type);
    dlclose(library);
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
