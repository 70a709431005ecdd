// Runs mp2mconfig as a user does, for the multiplexing tests.
#ifndef MUXING_MUX_RUN_H
#define MUXING_MUX_RUN_H

#include <mp2m/mp2m_module.h>

#include "child_process.h"

#include <string>
#include <vector>

using testsupport::ProgramRun;

struct RunOptions {
    std::string directory;                     // the child's working directory, or ours
    std::vector<std::string> extraEnvironment; // NAME=value, replacing what it names
    bool terminal = false;                     // stdout and stderr on a pseudo-terminal
};

// mp2mconfig with the module of the build and the arguments given.
ProgramRun runMp2mconfig(const std::vector<std::string>& arguments, const RunOptions& options = {});

// The muxer library's defaults of a type, as config text the module loads.
std::string defaultSettingsText(int32_t type);
std::string settingsText(const MuxerSettings& settings);
MuxerSettings muxerDefaults(int32_t type);

// The names in a folder, sorted.
std::vector<std::string> folderEntries(const std::string& path);

// Where the elementary streams made for this run lie.
std::string streamPath(const std::string& name);

#endif
