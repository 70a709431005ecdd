// mp2mconfig probe FILE...: what the stream-info library found in an MPEG file and the
// facts behind it, and the multiplex type the module derives from that.
#ifndef MP2MCONFIG_COMMAND_PROBE_H
#define MP2MCONFIG_COMMAND_PROBE_H

#include "file_list.h"
#include "hostclient/module_client.h"

#include <string>

// The worst of the files' results: EXIT_OK; EXIT_FILE_FAILED when nothing MPEG is
// recognised in a file; EXIT_NO_MODULE without a stream-info library. library is the
// one beside the module, held for the call.
int probeFiles(const hostclient::ModuleClient& module, const hostclient::StreamInfoLibrary& library,
               FileList& files, bool json);

#endif
