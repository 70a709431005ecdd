// mp2mconfig args: the muxer command line that mux would run, after the same check.
#ifndef MP2MCONFIG_COMMAND_ARGS_H
#define MP2MCONFIG_COMMAND_ARGS_H

#include "mux_arguments.h"

#include <mp2m/mp2m_module.h>

#include <string>

// EXIT_OK; EXIT_REFUSED when mux would refuse the settings.
int printMuxArgs(const std::string& modulePath, const MuxArguments& arguments,
                 const MuxerSettings& settings);

#endif
