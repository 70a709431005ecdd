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
    int user = -1; // run as this user and group id (through setpriv, as the super-user)
    testsupport::OutputSink output = testsupport::OutputSink::Captured; // where stdout goes
    testsupport::PipeSignal pipeSignal = testsupport::PipeSignal::Inherited;
};

// mp2mconfig with the module of the build and the arguments given.
ProgramRun runMp2mconfig(const std::vector<std::string>& arguments, const RunOptions& options = {});

// Any program with its arguments, found on PATH, without a shell.
ProgramRun runTool(const std::vector<std::string>& words, const RunOptions& options = {});

// The muxer library's defaults of a type, as config text the module loads.
std::string defaultSettingsText(int32_t type);
std::string settingsText(const MuxerSettings& settings);
MuxerSettings muxerDefaults(int32_t type);

// The names in a folder, sorted.
std::vector<std::string> folderEntries(const std::string& path);

// A stand-in muxer named program in folder/bin running the shell body; the PATH that
// puts it before the real one.
std::string fakeMuxerPath(const std::string& folder, const std::string& program,
                          const std::string& body);

// Whether a file starts as an MPEG program stream does (a pack header).
bool startsWithPack(const std::string& path);

// Where the elementary streams made for this run lie.
std::string streamPath(const std::string& name);

#endif
