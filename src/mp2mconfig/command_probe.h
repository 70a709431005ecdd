// mp2mconfig probe FILE: what the stream-info library found in an MPEG file and the
// facts behind it, and the multiplex type the module derives from that.
#ifndef MP2MCONFIG_COMMAND_PROBE_H
#define MP2MCONFIG_COMMAND_PROBE_H

#include "module_client.h"

#include <string>

// EXIT_OK; EXIT_NO_MODULE without a stream-info library; EXIT_FILE_FAILED when nothing
// MPEG is recognised.
int probeFile(const ModuleClient& module, const std::string& modulePath, const std::string& path,
              bool json);

#endif
