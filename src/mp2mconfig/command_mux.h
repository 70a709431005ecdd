// mp2mconfig mux: running a real multiplexer for a settings file.
#ifndef MP2MCONFIG_COMMAND_MUX_H
#define MP2MCONFIG_COMMAND_MUX_H

#include "mux_arguments.h"

#include <mp2m/mp2m_module.h>

#include <string>

// Checks the settings, runs the muxer and reads its output back; the exit code.
int runMux(const std::string& modulePath, const MuxArguments& arguments,
           const MuxerSettings& settings);

#endif
