// The output of a mux: never one of its own inputs, and written under a temporary
// name beside it until the muxer has finished.
#ifndef MP2MCONFIG_OUTPUT_FILE_H
#define MP2MCONFIG_OUTPUT_FILE_H

#include <string>
#include <vector>

// False, with the reason on stderr, when output is a folder or would replace an
// input or the settings file.
bool outputIsSafe(const std::string& output, const std::vector<std::string>& inputs,
                  const std::string& settings);

// A fresh name beside the output, in the same file system, so that the final
// rename is atomic. Empty when none can be made.
std::string makeTemporaryBeside(const std::string& output);

#endif
