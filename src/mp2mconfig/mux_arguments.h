// What args and mux are asked to do, as the command line gave it.
#ifndef MP2MCONFIG_MUX_ARGUMENTS_H
#define MP2MCONFIG_MUX_ARGUMENTS_H

#include "command_line.h"

#include "muxcommand/mux_command.h"

#include <string>
#include <vector>

struct MuxArguments {
    std::string command; // "args" or "mux"
    std::string settings;
    std::string output;
    muxcommand::MuxerChoice choice = muxcommand::MuxerChoice::Preferred;
    std::vector<std::string> inputs;
    bool json = false;
    bool force = false; // mux may write over a settings file
};

// From a parsed command line of args or mux.
MuxArguments muxArgumentsOf(const Invocation& invocation);

#endif
