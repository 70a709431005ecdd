// mp2mconfig check FILE: what in a settings file the module reads otherwise than it is
// written, then the muxer library's verdict on the record it loads into.
#ifndef MP2MCONFIG_COMMAND_CHECK_H
#define MP2MCONFIG_COMMAND_CHECK_H

#include "starting_record.h"

#include "hostclient/module_client.h"

#include <string>

// EXIT_OK, EXIT_CHECK_WARNINGS or EXIT_CHECK_ERRORS; EXIT_FILE_FAILED when the module
// does not load the file.
// The record checked starts from the preset of the file's type.
int checkFile(const hostclient::ModuleClient& module, const Presets& presets,
              const std::string& modulePath, const std::string& path, bool json);

#endif
