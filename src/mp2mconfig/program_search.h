// Whether a program can be found on PATH, as the muxer runner would find it.
#ifndef MP2MCONFIG_PROGRAM_SEARCH_H
#define MP2MCONFIG_PROGRAM_SEARCH_H

#include <string>

// True when a regular file of that name (on Windows also name.exe) stands in a folder of
// PATH.
bool programOnPath(const std::string& name);

#endif
