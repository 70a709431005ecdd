// The command line of mp2mconfig args and mp2mconfig mux.
#ifndef MP2MCONFIG_MUX_ARGUMENTS_H
#define MP2MCONFIG_MUX_ARGUMENTS_H

#include "muxcommand/mux_command.h"

#include <cstddef>
#include <string>
#include <vector>

struct MuxArguments {
    std::string modulePath;
    std::string command;
    std::string settings;
    std::string output;
    muxcommand::MuxerChoice choice = muxcommand::MuxerChoice::Preferred;
    std::vector<std::string> inputs;
    bool help = false;
    bool force = false; // mux may write over a settings file
};

// Where the command word stands, past the options before it; 0 when there is none
// or when an option other than --module comes first.
size_t findMuxCommand(int argc, char** argv);

// Reads the words around the command at commandAt; empty on success, else what is
// wrong.
std::string parseMuxArguments(int argc, char** argv, size_t commandAt, MuxArguments& arguments);

#endif
