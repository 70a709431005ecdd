// mp2mconfig mux: running a real multiplexer for a settings file.
#ifndef MP2MCONFIG_COMMAND_MUX_H
#define MP2MCONFIG_COMMAND_MUX_H

#include "mux_arguments.h"

#include "muxcommand/mux_command.h"

#include <mp2m/mp2m_module.h>

#include <string>
#include <vector>

// mplex stops on MPEG-1 video coded at a variable rate when no mux rate bounds it: gives
// such a command the peak rate of its inputs (-r), and says so on standard error when
// tell is set. A reason when no rate can be found, else empty.
std::string boundVariableRate(muxcommand::MuxCommand& command,
                              const std::vector<std::string>& inputs, bool tell);

// Checks the settings, runs the muxer and reads its output back; the exit code.
int runMux(const std::string& modulePath, const MuxArguments& arguments,
           const MuxerSettings& settings);

#endif
