// mp2mconfig conform: streams made anywhere, held against their type's rules.
#ifndef MP2MCONFIG_COMMAND_CONFORM_H
#define MP2MCONFIG_COMMAND_CONFORM_H

#include "file_list.h"
#include "hostclient/module_client.h"

#include <cstdint>
#include <string>

// Checks each file against type (when typeGiven), else against the type the stream-info
// library beside the module recognises in it, held for the call; the worst exit code of
// the files.
int conformFiles(hostclient::ModuleClient& module, FileList& files, bool typeGiven, int32_t type,
                 bool json);

#endif
